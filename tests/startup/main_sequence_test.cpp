// Scripted starts of the program: each run of Main with a program folder, a
// configuration folder and a clock of the test's own, every box answered by script.
#include "startup_fixture.h"
#include "startup/compact_db.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include "startup/main_sequence.h"
#include "entry/recording.h"
#include "registry/db_password.h"
#include "registry/registry.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include "data/database.h"
#include "data/param.h"
#include "forms/qtuihost.h"
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace startup_test {
namespace {

// The notice of a first run is nothing but a line break.
const QString Notice = QStringLiteral("\r\n");
const QString NotFound = QStringLiteral("Database CANNOT BE FOUND! CANNOT continue ") + "\r\n" +
                         QStringLiteral("قاعدة البيانات ليست في مكانها المعهود   حصل خطأ جسيم ولن يستطيع البرنامج الإكمال");
const QString CreateQuestion =
    QStringLiteral("Do you want to create a new Database from scratch?  هل ترغب في إنشاء قاعدة بيانات جديده ؟");
const QString CreationFailed = QStringLiteral("db creation failed.. try again later");
// Besides being expected, this text is compared inside a hook to find the moment the wait box is
// up.
const QString PleaseWait = QStringLiteral("Please wait..  database is being maintained") + "\r\n\r\n" +
                           QStringLiteral("فضلا إنتظر قليلا حتى تتم صيانة قاعدة البيانات");
const QString Successful = QStringLiteral("Successful") + "\r\n" + QStringLiteral("تمت العمليه بنجاح");
const QString Failed = QStringLiteral("Failed") + "\r\n" + QStringLiteral("لم تتم العمليه بنجاح");

// Adds direct access to the date that decides on a compaction, and a way to see whether the
// database file was replaced by another one.
class MainTest : public StartupTest {
public:
    // Reads the date from the file itself; engine::LastCompacted is the program's own copy in
    // memory and is checked separately.
    core::Variant lastCompacted() { return query("select lastcompacted from settings"); }
    // Uses a connection of its own and closes it before returning, so the start that follows does
    // not meet an open one.
    void setLastCompacted(const core::Variant& v)
    {
        db::Connection c;
        c.open(connectionString());
        c.execute("update settings set lastcompacted=?", {db::Param::date(v)});
        c.close();
    }
    QString connectionString() const;
    // A compaction puts a new file in the old one's place, which shows as a new inode under the
    // same path. For a path that does not exist the zeroed structure is returned as 0.
    static ino_t inodeOf(const QString& path)
    {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_ino;
    }
    // Worked out once, when the test object is made. A test that moves the program folder later
    // must build its own path.
    const QString dbPath = programPath("tolvane.mdb");
};

// Written out in full and not taken from ConnectionStringFor, so the comparison with
// engine::ConnString is made against an independent text.
QString MainTest::connectionString() const
{
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dbPath + ";Jet OLEDB:Database Password=" + password();
}

// The order is the point here: the file is made without a question, the database is opened, the
// run is marked, and then the notice and the login appear. The hooks note the state at those
// moments, as the end state alone would not show the order.
TEST_F(MainTest, FirstRunWithoutADatabaseMakesItSilentlyThenMarksTheRun)
{
    // Starts as true, so the check below also fails if the hook is not reached.
    bool markerWhileCreating = true;
    engine::createDbFault() = [&](const QString& stage) {
        if (stage == "created")
            markerWhileCreating = markerExists();
    };
    bool openAtNotice = false;
    bool markedAtNotice = false;
    // The interface of a first start is Arabic: Qt's box already speaks it.
    QString okAtNotice;
    Qt::LayoutDirection directionAtNotice = Qt::LeftToRight;
    // Runs while the scripted box is up. Besides noting the state, it builds the real Qt box, to
    // see that the button's text and the direction are already Arabic at this point.
    ui.atMsgBox = [&](const QString& prompt) {
        openAtNotice = engine::DbConnection.isOpen();
        markedAtNotice = markerExists();
        auto box = forms::QtUiHost::buildMessageBox(prompt, forms::vbOKOnly + forms::vbMsgBoxRight, "tolvane");
        box->ensurePolished();
        okAtNotice = box->button(QMessageBox::Ok)->text();
        directionAtNotice = box->layoutDirection();
    };
    ui.expectMsgBox(Notice, forms::vbOK);
    expectLogin(true);

    EXPECT_EQ(engine::RunMain(), 0);

    // Two entries, as the list holds the login form as well as the message box.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].flags, forms::vbOKOnly + forms::vbMsgBoxRight);
    EXPECT_EQ(ui.shown()[0].title, "tolvane");
    EXPECT_FALSE(markerWhileCreating);
    EXPECT_TRUE(openAtNotice);
    EXPECT_TRUE(markedAtNotice);
    EXPECT_EQ(okAtNotice, QStringLiteral("حسنًا"));
    EXPECT_EQ(directionAtNotice, Qt::RightToLeft);
    // A registry value is a file named after the value in its key's folder, so the path can be
    // read back as plain bytes.
    const QString dbpathValue = registry::keyFolder(registry::ProgramKey) + "/dbpath";
    EXPECT_EQ(bytesOf(dbpathValue), dbPath.toUtf8());
    EXPECT_TRUE(engine::FirstRun);
    EXPECT_EQ(core::CDate(lastCompacted()), today());
    // The seeded name is the English one, although the notice already appears in Arabic.
    EXPECT_EQ(core::CStr(query("select desceased from settings")), "unknown");
    EXPECT_EQ(core::CStr(engine::DeceasedName), "unknown");
    EXPECT_FALSE(QFileInfo::exists(programPath("tolvane_backup.mdb")));
    EXPECT_EQ(engine::MainForm, mainWindow.get());
    EXPECT_TRUE(engine::DbConnection.isOpen());
    EXPECT_FALSE(engine::SharedRecordset.isOpen());
}

// Checks what the start has worked out by the time the login opens: the paths beside the program,
// the connection string and the provisional user.
TEST_F(MainTest, PathsPasswordAndTheUserBeforeTheLogin)
{
    makeDatabase();
    makeMarker();
    QString idAtLogin;
    core::Variant rankAtLogin;
    // The user and rank are copied while the login is open, so the test sees the values from
    // before it. Hiding the form lets the modal call return.
    ui.expectModal("frmLogin", [&](forms::Form& f) {
        idAtLogin = engine::CurrentUserId;
        rankAtLogin = engine::CurrentUserRank;
        f.hide();
    });

    EXPECT_EQ(engine::RunMain(), 0);

    EXPECT_EQ(idAtLogin, "TEST");
    EXPECT_TRUE(rankAtLogin.sameAs(core::Variant::integer(10)));
    EXPECT_EQ(engine::DbFilePath, dbPath);
    EXPECT_EQ(engine::CompactTempPath, programPath("tolvanex.mdb"));
    EXPECT_EQ(engine::TutorialDbPath, programPath("testdb.mdb"));
    EXPECT_EQ(engine::DbPassword, password());
    EXPECT_EQ(engine::ConnString, connectionString());
    EXPECT_TRUE(engine::MaxUserRank.isEmpty());
    EXPECT_EQ(engine::LanguageCode, "");
    EXPECT_FALSE(engine::FirstRun);
}

// With the file there and no marker, the start shows its notice and sets the marker. The date in
// the settings row is today's, so neither a compaction nor a new date is due and the bytes can be
// compared exactly.
TEST_F(MainTest, FirstRunWithAnExistingFileOnlyMarksTheRun)
{
    makeDatabase();
    const QByteArray before = bytesOf(dbPath);
    ui.expectMsgBox(Notice, forms::vbOK);
    expectLogin(true);

    EXPECT_EQ(engine::RunMain(), 0);

    EXPECT_EQ(shownPrompts(), QStringList{Notice});
    EXPECT_TRUE(markerExists());
    EXPECT_EQ(bytesOf(dbPath), before) << "the existing file is neither made again nor written";
    EXPECT_FALSE(QFileInfo::exists(programPath("tolvane_backup.mdb")));
    EXPECT_EQ(engine::MainForm, mainWindow.get());
}

// The marker stands for a start that got as far as an open database, so a first run
// that ends on a file that does not open leaves the next start a first run again.
TEST_F(MainTest, AFirstRunWhoseDatabaseDoesNotOpenLeavesNoMarker)
{
    {
        // The inner block closes the file at its end, so the bytes are written out before bytesOf
        // reads them.
        QFile f(dbPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, '\x17'));
    }
    const QByteArray before = bytesOf(dbPath);
    ui.expectMsgBox(forms::vbOK);

    // 1 is the result of a start that ended without its database; a cancelled login, by contrast,
    // gives 0.
    EXPECT_EQ(engine::RunMain(), 1);

    EXPECT_TRUE(ui.shown()[0].prompt.contains("Run-time error"));
    EXPECT_FALSE(markerExists());
    EXPECT_EQ(bytesOf(dbPath), before);
    EXPECT_EQ(loginsShown, 0);
}

// A ';', a quote or a blank at the end must not cut the folder or the password short:
// the file is made, filled and opened again with the key the setting holds.
TEST_F(MainTest, AProgramFolderAndAPasswordWithSeparatorsStillNameTheirFileAndKey)
{
    const QString folder = program.path() + "/estate; 'family' \"copy\"";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder changes after dbPath was set, so the rest of the test uses its own path.
    core::App::setPath(folder);
    const QString key = QStringLiteral(" key;with=\"quotes\" 'and' blanks ");
    {
        // The folder has to exist first, since opening a QFile does not make one.
        QDir().mkpath(config.path() + "/tolvane");
        QFile f(registry::settingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("dbpassword=" + key + "\n").toUtf8());
    }
    ui.expectMsgBox(Notice, forms::vbOK);
    expectLogin(true);

    EXPECT_EQ(engine::RunMain(), 0);

    const QString file = folder + "/tolvane.mdb";
    EXPECT_EQ(engine::DbFilePath, file);
    EXPECT_TRUE(db::Database::integrityOk(file, key));
    // The key begins and ends with a blank. That the trimmed key fails shows that the blanks are
    // part of the key and were not lost between the setting and the file.
    EXPECT_FALSE(db::Database::integrityOk(file, key.trimmed()));

    // The next start opens what the first one made, without a question.
    engine::ResetSharedState();
    // Together with the reset above, this clears what the first start left in the process, so the
    // second RunMain behaves like a new start.
    mainWindow->unload();
    ui.clear();
    expectLogin(true);

    EXPECT_EQ(engine::RunMain(), 0);

    // The marker is there now and the file opens, so neither the notice nor a question appears.
    EXPECT_TRUE(shownPrompts().isEmpty());
    EXPECT_EQ(core::CLng(query("select count(*) from details", file)), 19);
}

TEST_F(MainTest, MissingDatabaseAfterTheFirstRunAsksBeforeMakingOne)
{
    // The marker alone makes this a later run. Without it the missing file would be made without
    // asking.
    makeMarker();
    ui.expectMsgBox(NotFound, forms::vbOK);
    ui.expectMsgBox(CreateQuestion, forms::vbNo);

    // The program ends without its database, which is an error of the start.
    EXPECT_EQ(engine::RunMain(), 1);

    EXPECT_EQ(ui.shown()[0].flags, forms::vbOKOnly);
    EXPECT_EQ(ui.shown()[1].flags, forms::vbYesNo);
    EXPECT_FALSE(QFileInfo::exists(dbPath));
    // Hidden entries are listed too, so a partial file or a journal left in the folder would show.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{});
    EXPECT_EQ(loginsShown, 0);
    EXPECT_EQ(engine::MainForm, nullptr);
    EXPECT_FALSE(engine::DbConnection.isOpen());

    // A second start in the same folder, answered with Yes: the refusal before must not have
    // spoiled it.
    ui.clear();
    ui.expectMsgBox(NotFound, forms::vbOK);
    ui.expectMsgBox(CreateQuestion, forms::vbYes);
    expectLogin(true);

    EXPECT_EQ(engine::RunMain(), 0);

    EXPECT_EQ(core::CLng(query("select count(*) from details")), 19);
    EXPECT_EQ(engine::MainForm, mainWindow.get());
}

// Two boxes follow one another: CreateDb tells its own error, then the start tells that the
// creation failed. No marker is set, so the next start makes the file without asking again.
TEST_F(MainTest, FailedCreationEndsTheProgramAndTheNextStartIsAFirstRunAgain)
{
    engine::createDbFault() = [](const QString& stage) {
        if (stage == "details")
            throw core::Error(61, "the disk is full");
    };
    ui.expectMsgBox("the disk is full", forms::vbOK);
    ui.expectMsgBox(CreationFailed, forms::vbOK);

    EXPECT_EQ(engine::RunMain(), 1);

    EXPECT_FALSE(QFileInfo::exists(dbPath));
    EXPECT_FALSE(markerExists());
    EXPECT_EQ(loginsShown, 0);
}

// daysAgo counts back from today, so a negative number is a date in the future.
struct CompactionCase {
    int daysAgo;
    bool compacts;
};

TEST_F(MainTest, CompactsWhenTheLastCompactionIsThirtyOrMoreDaysOld)
{
    makeDatabase();
    makeMarker();
    // 30 and 29 stand on either side of the limit. -45 shows that the sign counts: by its size
    // alone it would be past 30 and compact.
    const CompactionCase cases[] = {{30, true}, {31, true}, {400, true}, {29, false}, {0, false}, {-1, false}, {-45, false}};
    for (const CompactionCase& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        engine::ResetSharedState();
        ui.clear();
        // 23:00 thirty dates ago is less than thirty full days before today's midnight, yet it
        // must compact, so the dates are compared and not the hours.
        const core::DateTime last = today().addDays(-c.daysAgo).addSeconds(23 * 3600);   // the hour plays no part
        setLastCompacted(core::Variant(last));
        const ino_t before = inodeOf(dbPath);
        bool openAtWait = false;
        // Set anew in each round, because the hook refers to that round's own openAtWait.
        ui.atMsgBox = [&](const QString& prompt) {
            if (prompt == PleaseWait)
                openAtWait = engine::DbConnection.isOpen();
        };
        if (c.compacts) {
            ui.expectMsgBox(PleaseWait, forms::vbOK);
            ui.expectMsgBox(Successful, forms::vbOK);
        }
        expectLogin(true);

        EXPECT_EQ(engine::RunMain(), 0);

        if (c.compacts) {
            EXPECT_TRUE(openAtWait) << "the wait box comes before the work";
            for (const auto& shown : ui.shown()) {
                if (shown.kind == forms::ScriptedUiHost::Kind::MsgBox) {
                    EXPECT_EQ(shown.flags, forms::vbOKOnly) << "no icon, no title of its own";
                }
            }
            // A new inode shows that the file was really replaced and not just stamped with a new
            // date.
            EXPECT_NE(inodeOf(dbPath), before);
            EXPECT_EQ(core::CDate(lastCompacted()), today());
            // The copy in memory is text in the general date form, while the settings row holds a
            // date.
            EXPECT_TRUE(engine::LastCompacted.isText());
            EXPECT_EQ(engine::LastCompacted.asString(), core::generalDate(today()));
            EXPECT_TRUE(engine::CompactResult);
        } else {
            EXPECT_TRUE(shownPrompts().isEmpty());
            EXPECT_EQ(inodeOf(dbPath), before);
            // Compared with the 23:00 still in it, so a rewrite of the row with the date alone
            // would be noticed.
            EXPECT_EQ(core::CDate(lastCompacted()), last);
        }
        EXPECT_FALSE(QFileInfo::exists(programPath("tolvanex.mdb")));
        EXPECT_TRUE(engine::DbConnection.isOpen());
        // The next round starts the program again in the same process, so the window of this one
        // has to go first.
        if (mainWindow)
            mainWindow->unload();
    }
}

TEST_F(MainTest, FailedCompactionLeavesTheSettingsAndGoesOnToTheLogin)
{
    makeDatabase();
    makeMarker();
    const core::DateTime last = today().addDays(-60);
    setLastCompacted(core::Variant(last));
    const QByteArray before = bytesOf(dbPath);
    // A folder with something in it stands where the compaction wants its temporary file, so it
    // cannot be written there or simply deleted.
    QDir().mkpath(programPath("tolvanex.mdb/in the way"));
    ui.expectMsgBox(PleaseWait, forms::vbOK);
    ui.expectMsgBox(Failed, forms::vbOK);
    expectLogin(true);

    // A failed compaction does not end the start: the old file is opened again and the login
    // follows, hence 0.
    EXPECT_EQ(engine::RunMain(), 0);

    EXPECT_FALSE(engine::CompactResult);
    EXPECT_EQ(bytesOf(dbPath), before);
    // The old date stays, so the compaction is due again at the next start.
    EXPECT_EQ(core::CDate(lastCompacted()), last);
    EXPECT_TRUE(engine::DbConnection.isOpen());
    EXPECT_EQ(engine::MainForm, mainWindow.get());
}

// The reopening is not start-up's to mend: its error ends the start in the error box,
// before any result box, and the settings row is never written on a closed connection.
TEST_F(MainTest, AReopenThatFailsAfterTheCompactionEndsWithTheErrorBox)
{
    makeDatabase();
    makeMarker();
    setLastCompacted(core::Variant(today().addDays(-40)));
    // Stands in for the rename at the end of the compaction: it drops the compacted file, puts
    // 8192 bytes that are no database under the final name and reports success. The compaction
    // thus counts as done, and the failure shows up in the reopening.
    engine::compactDbFaults().rename = [](const QString& from, const QString& to) {
        QFile::remove(from);
        QFile f(to);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray(8192, '\x17')) == 8192;
    };
    ui.expectMsgBox(PleaseWait, forms::vbOK);
    ui.expectMsgBox(forms::vbOK);

    EXPECT_EQ(engine::RunMain(), 1);
    // The hook belongs to the engine and not to this test, so it is emptied for later users.
    engine::compactDbFaults() = {};

    // The wait box and the error box, with neither Successful nor Failed between them.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[1].prompt.startsWith("Run-time error")) << ui.shown()[1].prompt.toStdString();
    EXPECT_TRUE(ui.shown()[1].prompt.contains(dbPath)) << "the box names the file";
    // The message names the file, but must not carry the password from the connection string.
    EXPECT_FALSE(ui.shown()[1].prompt.contains(password()));
    EXPECT_EQ(loginsShown, 0);
    EXPECT_FALSE(engine::DbConnection.isOpen());
}

// A null date means there is no age to judge, so today's date is stored and the compaction starts
// to count from there. The date is written before the login, which is why a cancelled login does
// not take it back.
TEST_F(MainTest, NullLastCompactedIsSetToTodayWithoutCompactingAndStaysWhenTheLoginIsCancelled)
{
    makeDatabase();
    makeMarker();
    execute("update settings set lastcompacted=null");
    const ino_t before = inodeOf(dbPath);
    expectLogin(false);

    EXPECT_EQ(engine::RunMain(), 0);

    EXPECT_TRUE(shownPrompts().isEmpty());
    EXPECT_EQ(inodeOf(dbPath), before);
    EXPECT_EQ(core::CDate(lastCompacted()), today());
    EXPECT_EQ(engine::LastCompacted.asString(), core::generalDate(today()));
    // Cancelling leaves no main window, yet the start still returns 0, as it is no error.
    EXPECT_EQ(engine::MainForm, nullptr);
    EXPECT_EQ(loginsShown, 1);
}

// The compaction and its date come before the login, so cancelling there undoes neither and the
// next start has nothing to do.
TEST_F(MainTest, CompactionStaysDoneWhenTheLoginIsCancelled)
{
    makeDatabase();
    makeMarker();
    setLastCompacted(core::Variant(today().addDays(-30)));
    ui.expectMsgBox(PleaseWait, forms::vbOK);
    ui.expectMsgBox(Successful, forms::vbOK);
    expectLogin(false);

    EXPECT_EQ(engine::RunMain(), 0);

    EXPECT_EQ(core::CDate(lastCompacted()), today());
    EXPECT_EQ(engine::MainForm, nullptr);
}

// With no transactions on file the new row gets number 1, where a newly made database has 0.
TEST_F(MainTest, AnEmptySettingsTableGetsItsOneRow)
{
    makeDatabase();
    makeMarker();
    execute("delete from settings");
    expectLogin(true);

    EXPECT_EQ(engine::RunMain(), 0);

    EXPECT_EQ(core::CLng(query("select count(*) from settings")), 1);
    EXPECT_EQ(core::CLng(query("select sn from settings")), 1);
    EXPECT_EQ(core::CStr(query("select desceased from settings")), "غير معروف");
    EXPECT_EQ(core::CDate(lastCompacted()), today());
    // The row now holds the Arabic name for unknown, but the copy in memory stays empty in this
    // run.
    EXPECT_TRUE(engine::DeceasedName.isEmpty());
}

TEST_F(MainTest, ASettingsRowMadeAgainContinuesTheNumbersSoTheNextEntryIsNew)
{
    makeDatabase();
    makeMarker();
    // Transactions 1 to 10, the last five archived; an archives row whose table is gone.
    for (int t = 1; t <= 10; ++t)
        execute(QString("insert into [general] (transactionid, amount, valid) values (%1, 1, true)").arg(t));
    // Makes the archive table general1 with 6 to 10; the delete after it leaves 1 to 5 in general.
    execute("select * into [general1] from [general] where transactionid > 5");
    execute("delete from [general] where transactionid > 5");
    // general4 has no table. The search for the highest number has to pass over it and still find
    // the 10 in general1.
    execute("insert into archives ([table], archive, [interval]) values ('general', 'general1', 'a'), "
            "('general', 'general4', 'b')");
    execute("delete from settings");
    expectLogin(true);

    EXPECT_EQ(engine::RunMain(), 0);
    // Looking at general alone would give 5, and the next entries would then repeat the archived
    // numbers 6 to 10.
    EXPECT_EQ(core::CLng(query("select sn from settings")), 10);

    entry::EntryRows rows;
    rows.Credit = false;
    rows.DDate = today();
    rows.EnteredBy = "TEST";
    rows.Note = "x";
    rows.PaymentWord = "x";
    // Makes a real entry through the program's own path. MustExist relies on the settings row the
    // start has just made, and the number given is its sn plus one: 10 + 1 = 11.
    EXPECT_EQ(entry::RecordEntry(engine::DbConnection, rows, {"a"}, [](int) { return core::Currency(); },
                                 entry::SettingsRule::MustExist),
              11);
    EXPECT_EQ(core::CLng(query("select count(*) from [general] where transactionid = 11")), 1);
}

// Whether the key or the file is wrong, the start must end in one error box and leave the bytes
// alone, since the file may hold data that another key opens. In particular it must not offer to
// make a new database over it.
TEST_F(MainTest, ADatabaseThatDoesNotOpenEndsWithTheErrorBoxAndIsLeftAlone)
{
    struct Case {
        const char* what;
        std::function<void(MainTest&)> arrange;
    };
    const Case cases[] = {
        {"another password", [](MainTest&) { ASSERT_TRUE(engine::CreateDb("tolvane", "not the setting")); }},
        {"damaged file",
         [](MainTest& t) {
             QFile f(t.dbPath);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(8192, '\x17'));
         }},
        {"settings file without the password",
         [](MainTest& t) {
             // The file is made with the usual password first and the setting is emptied
             // afterwards, so the two no longer agree. This case comes last because the emptied
             // setting stays for the rest of the test.
             t.makeDatabase();
             QFile f(registry::settingsFilePath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("dbpassword=\n");
         }},
    };
    makeMarker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ResetSharedState();
        QFile::remove(dbPath);
        ui.clear();
        // Taken before arrange, as the last case rewrites the setting.
        const QString key = password();
        c.arrange(*this);
        // Taken after arrange, so it holds the very file the start is about to meet.
        const QByteArray before = bytesOf(dbPath);
        ui.expectMsgBox(forms::vbOK);

        EXPECT_EQ(engine::RunMain(), 1);

        ASSERT_EQ(ui.shown().size(), 1u);
        const QString box = ui.shown()[0].prompt;
        EXPECT_TRUE(box.contains("Run-time error")) << box.toStdString();
        EXPECT_FALSE(box.contains(key));
        EXPECT_EQ(ui.shown()[0].flags, forms::vbOKOnly + forms::vbCritical);
        EXPECT_EQ(bytesOf(dbPath), before);
        EXPECT_FALSE(QFileInfo::exists(programPath("tolvane_backup.mdb")));
        EXPECT_EQ(loginsShown, 0);
        EXPECT_FALSE(engine::DbConnection.isOpen());
    }
}

// Something other than a regular file holds the database's name. Treating it as missing would
// bring the question about a new database, or on a first run the silent making of one; the start
// must say what it found and stop.
TEST_F(MainTest, WhatIsNotADatabaseFileIsToldForWhatItIsAndNothingIsMadeOverIt)
{
    const QString elsewhere = programPath("elsewhere");
    const auto link = [this](const QString& to) {
        // symlink does not need its target to exist, which is what makes the link to nothing
        // possible.
        ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(dbPath).constData()), 0);
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString english;
        QString arabic;
    };
    // The pipe is the delicate case: opening one to read can wait for a writer without end, so its
    // kind has to be found out before it is opened.
    const Case cases[] = {
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(dbPath)); }, "is a folder, not a database file", "مجلد"},
        {"a link to /dev/null", [&] { link("/dev/null"); }, "is a link to a device ('/dev/null'), not a database file",
         "رابط إلى جهاز"},
        {"a link to nothing", [&] { link(elsewhere); },
         "is a link to '" + elsewhere + "', which does not exist, not a database file", "رابط إلى ملف غير موجود"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(dbPath).constData(), 0600), 0); },
         "is a pipe, not a database file", "أنبوب"},
    };
    // The first-run rounds come first because they rely on the marker being absent; the later
    // rounds make it once and keep it.
    for (const bool firstRun : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (firstRun ? ", first run" : ", later run"));
            engine::ResetSharedState();
            ui.clear();
            if (!firstRun && !markerExists())
                makeMarker();
            c.arrange();
            ui.expectMsgBox(forms::vbOK);

            EXPECT_EQ(engine::RunMain(), 1);

            ASSERT_EQ(ui.shown().size(), 1u);
            const QString box = ui.shown()[0].prompt;
            // The message begins with the path and the English text, has the Arabic in between and
            // ends with the path on a line of its own.
            EXPECT_TRUE(box.startsWith("'" + dbPath + "' " + c.english)) << box.toStdString();
            EXPECT_TRUE(box.contains(c.arabic)) << box.toStdString();
            EXPECT_TRUE(box.endsWith("\r\n" + dbPath)) << box.toStdString();
            EXPECT_EQ(loginsShown, 0);
            // The start changes nothing about the marker: none is made on a first run, and an
            // existing one stays.
            EXPECT_EQ(markerExists(), !firstRun);
            EXPECT_FALSE(engine::DbConnection.isOpen());
            // Only the thing itself is there, as it was.
            const QFileInfo there(dbPath);
            // exists() follows links and is false for a link to nothing, so the link itself is
            // asked for too.
            EXPECT_TRUE(there.exists() || there.isSymLink());
            EXPECT_FALSE(there.isFile());
            // Opening the dangling link for writing would have made a file at its target.
            EXPECT_FALSE(QFileInfo::exists(elsewhere));
            // QDir::System is needed for pipes and broken links to be listed. The single name
            // shows that nothing was renamed aside or made next to it.
            EXPECT_EQ(QDir(program.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
                      QStringList{"tolvane.mdb"});
            // A folder needs rmdir, the others remove. isDir() follows links, so the second test
            // keeps a link to a folder on the remove side, which deletes the link and not its
            // target.
            if (there.isDir() && !there.isSymLink())
                QDir().rmdir(dbPath);
            else
                QFile::remove(dbPath);
        }
    }
}

}  // namespace
}  // namespace startup_test
