// Starts that are stopped or meet a file in a bad state: a creation stopped at any
// moment leaves no database under the database's name, its leftovers go at the next
// start, the files are private, and a file or settings file that does not fit is told
// for what it is.
#include "startup_fixture.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include "startup/main_sequence.h"
#include "registry/db_password.h"
#include "core/error.h"
#include "data/database.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace startup_test {
namespace {

// Runs database creation and whole program starts against files in a bad state, then compares the
// disk and the boxes shown with what is expected. The creation tests watch the build file beside
// the database, through a hook called during the work or by planting leftovers. The table-driven
// tests run their cases in one program folder, so a round first resets the engine state, the files
// and the script, then arranges the damage, copies the bytes and calls RunMain. Return value 1, a
// single box, no login and unchanged bytes together show that the start stopped early.
class StartFaultsTest : public StartupTest {
public:
    static unsigned modeOf(const QString& file)
    {
        struct stat st {};
        ::stat(QFile::encodeName(file).constData(), &st);
        return st.st_mode & 0777;
    }
    void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // A failed assertion returns from this helper only, and the calling test goes on. The file
        // closes when f goes out of scope, so the bytes are written before the next step.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // These initialisers run during construction, before SetUp, so the program folder must already
    // have its path by then.
    const QString dbPath = programPath("tolvane.mdb");
    const QString partial = engine::PartialDbPath(programPath("tolvane.mdb"));
};

TEST_F(StartFaultsTest, AStopAtAnyMomentOfACreationLeavesNoFileUnderTheDatabaseName)
{
    QStringList stages;
    QStringList visible;
    // The hook holds references to this test's locals, so it must not outlive the test; TearDown
    // clears it.
    engine::createDbFault() = [&](const QString& stage) {
        stages << stage;
        if (QFileInfo::exists(dbPath))
            visible << stage;
        // What a kill at this moment would leave: the build beside the database, no more.
        EXPECT_GT(QFileInfo(partial).size(), 0) << stage.toStdString();
    };
    ASSERT_TRUE(engine::CreateDb("tolvane", password()));
    // The exact list proves that the hook ran at these stages. Without it, an empty visible list
    // would also pass if the hook were never called.
    EXPECT_EQ(stages, (QStringList{"created", "settings", "relations", "sexes", "details"}));
    EXPECT_TRUE(visible.isEmpty()) << visible.join(',').toStdString();
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_EQ(query("select count(*) from details").asInt(), 19);
}

TEST_F(StartFaultsTest, TheLeftoversOfAStoppedCreationGoAtTheNextStart)
{
    struct Case {
        const char* what;
        bool database;   // a database already there beside the leftovers
    };
    for (const Case& c : {Case{"first start", false}, Case{"later start", true}}) {
        SCOPED_TRACE(c.what);
        engine::ResetSharedState();
        ui.clear();
        if (c.database) {
            makeDatabase();
            makeMarker();
        } else {
            ui.expectMsgBox(forms::vbOK);   // the first-run notice
        }
        // Planted after makeDatabase, since a completed creation leaves no build file and could
        // clear these away before the start under test.
        write(partial, QByteArray(5000, 'p'));
        write(partial + "-journal", "journal");
        expectLogin(false);

        EXPECT_EQ(engine::RunMain(), 0);

        EXPECT_FALSE(QFileInfo::exists(partial));
        EXPECT_FALSE(QFileInfo::exists(partial + "-journal"));
        EXPECT_EQ(query("select count(*) from details").asInt(), 19);
    }
}

TEST_F(StartFaultsTest, TheDatabaseAndItsBackupAreReadableByTheirOwnerOnly)
{
    // With no mask the modes come from the program alone. A mask of 077 would turn a plain 0666
    // into 0600 and let the test pass by luck.
    const mode_t before = ::umask(0);
    write(dbPath, "an old database");
    ::chmod(QFile::encodeName(dbPath).constData(), 0644);
    // The result is kept in a variable so that the mask is restored before an assertion can leave
    // the test.
    const bool made = engine::CreateDb("tolvane", password());
    ::umask(before);
    ASSERT_TRUE(made);
    EXPECT_EQ(modeOf(dbPath), 0600u);
    EXPECT_EQ(modeOf(programPath("tolvane_backup.mdb")), 0600u);
    EXPECT_EQ(bytesOf(programPath("tolvane_backup.mdb")), "an old database");
}

TEST_F(StartFaultsTest, AFileOrSettingsFileThatDoesNotFitIsToldForWhatItIs)
{
    struct Case {
        const char* what;
        std::function<void(StartFaultsTest&)> arrange;
        QStringList says;
        // Whether the settings file should exist after the start; false means the start must not
        // leave a new one behind.
        bool settingsRemain;
    };
    const Case cases[] = {
        {"an empty database file",
         [](StartFaultsTest& t) { t.write(t.dbPath, {}); },
         {"is empty", "This is not a password problem"},
         true},
        {"a database cut short",
         [](StartFaultsTest& t) {
             // The file loses its last 100 bytes while everything before them stays as it was.
             t.makeDatabase();
             const QByteArray whole = t.bytesOf(t.dbPath);
             t.write(t.dbPath, whole.left(whole.size() - 100));
         },
         {"is incomplete"},
         true},
        {"a settings file lost and made again with the default",
         [](StartFaultsTest& t) {
             // The database is made with a password other than the default, so once the settings
             // file is gone the default cannot open it.
             ASSERT_TRUE(engine::CreateDb("tolvane", "the installation's own"));
             QFile::remove(registry::settingsFilePath());
         },
         {"was missing", registry::settingsFilePath(), "default database password"},
         false},
    };
    // With the marker present these do not count as first starts, so the box that appears is the
    // error and not the first-run notice.
    makeMarker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ResetSharedState();
        QFile::remove(dbPath);
        password();   // the settings file as the installation had it
        ui.clear();
        c.arrange(*this);
        // Taken after arrange, because the damage itself is not a change made by the start.
        const QByteArray before = bytesOf(dbPath);
        ui.expectMsgBox(forms::vbOK);

        EXPECT_EQ(engine::RunMain(), 1);

        ASSERT_EQ(ui.shown().size(), 1u);
        const QString box = ui.shown()[0].prompt;
        for (const QString& part : c.says)
            EXPECT_TRUE(box.contains(part)) << box.toStdString();
        EXPECT_TRUE(box.contains(QChar(0x0627))) << "an Arabic sentence as well";
        EXPECT_FALSE(box.contains("Not a valid password")) << box.toStdString();
        EXPECT_EQ(QFileInfo::exists(registry::settingsFilePath()), c.settingsRemain);
        EXPECT_EQ(bytesOf(dbPath), before);
        EXPECT_EQ(loginsShown, 0);
        EXPECT_FALSE(engine::DbConnection.isOpen());
    }
}

// A wrong or unreadable password setting and a damaged file: the start stops before the
// login with a box that says which, in both languages, and neither the database nor the
// settings file changes.
TEST_F(StartFaultsTest, ABadPasswordSettingOrADamagedFileIsToldAndChangesNothing)
{
    // Overwrites the bytes from "from" up to but not including "to" with a fixed pattern, so a
    // failure repeats. Byte 12288 becomes 13, since 12288 * 7919 is a multiple of 256 and the cast
    // keeps the low byte. The size check stops at the end of a short file.
    const auto scramble = [](StartFaultsTest& t, int from, int to) {
        t.makeDatabase();
        QByteArray whole = t.bytesOf(t.dbPath);
        for (int i = from; i < to && i < whole.size(); ++i)
            whole[i] = char(i * 7919 + 13);
        t.write(t.dbPath, whole);
    };
    struct Case {
        const char* what;
        std::function<void(StartFaultsTest&)> arrange;
        QStringList says;
    };
    const Case cases[] = {
        {"a password setting that is not the file's",
         [](StartFaultsTest& t) {
             t.makeDatabase();
             t.write(registry::settingsFilePath(), "dbpassword=not the one\n");
         },
         {"Not a valid password", "كلمة السر غير صحيحة"}},
        {"a settings file that cannot be read",
         [](StartFaultsTest& t) {
             t.makeDatabase();
             QFile::remove(registry::settingsFilePath());
             // A folder in the file's place cannot be read as a file even by root, whom a mode of
             // 0 would not stop.
             QDir().mkpath(registry::settingsFilePath());
         },
         {"cannot be read", "لا يمكن قراءة ملف الإعدادات", registry::settingsFilePath()}},
        {"a settings file without the password",
         [](StartFaultsTest& t) {
             t.makeDatabase();
             t.write(registry::settingsFilePath(), "# nothing here\n");
         },
         {"password is missing", registry::settingsFilePath()}},
        {"random bytes in a page of the tables", [&](StartFaultsTest& t) { scramble(t, 4096 * 3, 4096 * 4); },
         {"is damaged", "تالف"}},
        {"random bytes in the first page", [&](StartFaultsTest& t) { scramble(t, 100, 4096); },
         {"Not a valid password", "is not a database file of this program"}},
    };
    makeMarker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ResetSharedState();
        QFile::remove(dbPath);
        // Both removals are needed: an earlier case may have left a folder or an ordinary file
        // here, and each call handles one kind. The password() call then makes a fresh settings
        // file before the next damage is arranged.
        QDir(registry::settingsFilePath()).removeRecursively();
        QFile::remove(registry::settingsFilePath());
        password();
        ui.clear();
        loginsShown = 0;
        c.arrange(*this);
        const QByteArray before = bytesOf(dbPath);
        const QByteArray settingsBefore = bytesOf(registry::settingsFilePath());
        ui.expectMsgBox(forms::vbOK);

        EXPECT_EQ(engine::RunMain(), 1);

        ASSERT_EQ(ui.shown().size(), 1u);
        const QString box = ui.shown()[0].prompt;
        for (const QString& part : c.says)
            EXPECT_TRUE(box.contains(part)) << box.toStdString();
        EXPECT_TRUE(box.contains(QChar(0x0627))) << "an Arabic sentence as well";
        EXPECT_EQ(bytesOf(dbPath), before);
        // Where a folder stands at the path, both reads give the text for a file that cannot be
        // opened, so a readable file put there by the start would still show up.
        EXPECT_EQ(bytesOf(registry::settingsFilePath()), settingsBefore);
        EXPECT_EQ(loginsShown, 0);
        EXPECT_FALSE(engine::DbConnection.isOpen());
    }
    QDir(registry::settingsFilePath()).removeRecursively();
}

}  // namespace
}  // namespace startup_test
