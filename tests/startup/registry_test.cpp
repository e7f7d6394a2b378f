// The marker store and the password setting in a configuration folder of the test's own,
// and what a start stopped while it made the settings file leaves for the next one.
#include "registry/config_folder.h"
#include "registry/db_password.h"
#include "registry/registry.h"
#include "core/error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks where the marker store and the password setting put their files, with which access modes,
// and how they answer bad input. SetUp points XDG_CONFIG_HOME at a fresh temporary folder before a
// test makes its first registry call, so the files land there and not in the user's own
// configuration. The tests then call the store and look at the disk directly through readFile and
// modeOf. One check needs another user's rights and runs in a forked child, which inherits the
// environment and reports through its exit status.
class ConfigFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    QString readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<unreadable>");
    }
    static mode_t modeOf(const QString& path)
    {
        // The zeroed struct makes a missing file read as mode 0, which matches none of the
        // expected modes.
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 0777;
    }

    QTemporaryDir dir;
};

TEST_F(ConfigFolder, MarkerIsMissingUntilCreatedThenHoldsTheDatabasePath)
{
    const QString dbPath = "/opt/برنامج/tolvane.mdb";
    EXPECT_FALSE(registry::KeyExists(registry::ProgramKey));

    registry::CreateRegKey(registry::ProgramKey, dbPath);

    EXPECT_EQ(registry::RegResult, 0);
    EXPECT_TRUE(registry::KeyExists(registry::ProgramKey));
    const QString folder = dir.path() + "/tolvane/registry/Software/Brevanto/tolvane";
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(readFile(folder + "/dbpath"), dbPath);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"dbpath"});
}

TEST_F(ConfigFolder, KeyTextsThatNameNoFolderAreMissingAndCannotBeCreated)
{
    // In turn: no name, parts that climb upwards, an empty part between two backslashes, and a
    // slash inside a part. Followed literally, the second would leave the registry folder and end
    // beside it.
    for (const QString key : {"", "Software\\..\\..\\escape", "Software\\\\x", "Software\\a/b"}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(registry::KeyExists(key));
        registry::CreateRegKey(key, "/x.mdb");
        EXPECT_NE(registry::RegResult, 0);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/escape"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/tolvane/escape"));
}

// Root writes anywhere, so the check runs in a child that has given up root.
bool keyExistsAs(uid_t uid)
{
    // Exit status 0 means the key exists, 1 that it is missing, 2 that the user could not be
    // changed. _exit ends the child without repeating the test program's own clean-up.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (uid != ::geteuid() && (::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(2);
        ::_exit(registry::KeyExists(registry::ProgramKey) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not drop privileges";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ConfigFolder, AKeyThatCannotBeWrittenCountsAsMissing)
{
    registry::CreateRegKey(registry::ProgramKey, "/x.mdb");
    const QString key = dir.path() + "/tolvane/registry/Software/Brevanto/tolvane";
    // Without root the check runs as the current user and no id changes. The loop below also sets
    // the key folder to 0755, so its 0555 has to come afterwards.
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    // Every folder on the way must be searchable by that user.
    for (QString p = key; p.startsWith(dir.path()); p = QFileInfo(p).path())
        ::chmod(QFile::encodeName(p).constData(), 0755);
    ::chmod(QFile::encodeName(key).constData(), 0555);

    EXPECT_FALSE(keyExistsAs(user));
    ::chmod(QFile::encodeName(key).constData(), 0777);
    // Same folder and same user with a different mode: this shows that the refusal above came from
    // the missing write permission.
    EXPECT_TRUE(keyExistsAs(user));
}

TEST_F(ConfigFolder, PasswordSettingIsMadeOncePrivateWithTheProgramsDefault)
{
    const QString first = registry::DatabasePassword();
    const QString file = registry::settingsFilePath();

    EXPECT_EQ(file, dir.path() + "/tolvane/tolvane.conf");
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(dir.path() + "/tolvane"), 0700u);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(readFile(file).split('\n').contains("dbpassword=" + first));
    EXPECT_EQ(registry::DatabasePassword(), first);
    EXPECT_EQ(QDir(dir.path() + "/tolvane").entryList(QDir::Files | QDir::Hidden), QStringList{"tolvane.conf"});

    // Every installation starts from the same default, the one its database files carry.
    QTemporaryDir other;
    qputenv("XDG_CONFIG_HOME", other.path().toUtf8());
    EXPECT_EQ(registry::DatabasePassword(), first);
}

// The temporary files of the settings writer that a stopped start left (private, holding
// part or all of what the writer writes, or a second name of the settings file itself) go
// at the next start. A file of the user's with a like name stays: other bytes, another
// mode, another shape of name, a link; so does one that a start beside it is writing now.
TEST_F(ConfigFolder, TheSettingsWritersLeftoversGoAtTheNextStartAndNothingElse)
{
    registry::DatabasePassword();
    const QString folder = dir.path() + "/tolvane";
    const QString settings = folder + "/tolvane.conf";
    QFile settingsFile(settings);
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    const QByteArray whole = settingsFile.readAll();
    settingsFile.close();
    const auto plant = [&](const QString& name, const QByteArray& bytes, mode_t mode) {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ::chmod(QFile::encodeName(f.fileName()).constData(), mode);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        mode_t mode;
        bool gone;
    } files[] = {
        {"tolvane.conf.Ab12Cd", {}, 0600, true},              // stopped before its first byte
        {"tolvane.conf.x9Y8z7", whole.left(40), 0600, true},  // halfway
        {"tolvane.conf.QwErTy", whole, 0600, true},           // stopped before it took its name
        {"tolvane.conf.backup", "dbpassword=the family's own\n", 0600, false},
        {"tolvane.conf.Zz1234", whole, 0644, false},
        {"tolvane.conf.old", whole, 0600, false},
        {"tolvane.conf.Ab12Cd.bak", {}, 0600, false},
        {"my.tolvane.conf.Ab12Cd", {}, 0600, false},
    };
    for (const auto& f : files)
        plant(f.name, f.bytes, f.mode);
    // Stopped between giving the file its name and taking the temporary one away.
    ASSERT_EQ(::link(QFile::encodeName(settings).constData(), QFile::encodeName(folder + "/tolvane.conf.Ln0Ln0").constData()), 0);
    // A link of the writer's shape to a file elsewhere.
    QFile elsewhere(dir.path() + "/elsewhere");
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.close();
    ASSERT_TRUE(QFile::link(elsewhere.fileName(), folder + "/tolvane.conf.Sy1Sy1"));
    // Being written by a start beside this one, which holds it.
    plant("tolvane.conf.Hd2Hd2", {}, 0600);
    const int held = ::open(QFile::encodeName(folder + "/tolvane.conf.Hd2Hd2").constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    registry::DatabasePassword();
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(folder + "/" + f.name), !f.gone) << f.name;
    EXPECT_FALSE(QFileInfo::exists(folder + "/tolvane.conf.Ln0Ln0"));
    EXPECT_TRUE(QFileInfo(folder + "/tolvane.conf.Sy1Sy1").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.fileName()));
    EXPECT_TRUE(QFileInfo::exists(folder + "/tolvane.conf.Hd2Hd2"));
    EXPECT_EQ(readFile(settings).toUtf8(), whole);

    // Its writer gone, it is a leftover too.
    ::close(held);
    registry::DatabasePassword();
    EXPECT_FALSE(QFileInfo::exists(folder + "/tolvane.conf.Hd2Hd2"));
}

TEST_F(ConfigFolder, PasswordSettingKeepsWhatTheFileSays)
{
    QDir().mkpath(dir.path() + "/tolvane");
    QFile f(dir.path() + "/tolvane/tolvane.conf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The value runs from the first equals sign to the line end without the carriage return, so
    // the space and the second equals sign stay in it.
    f.write("# ours\r\ndbpassword=an old=key\r\n");
    f.close();

    EXPECT_EQ(registry::DatabasePassword(), "an old=key");
}

TEST_F(ConfigFolder, PasswordSettingWithoutAPasswordIsAnErrorAndStaysAsItWas)
{
    QDir().mkpath(dir.path() + "/tolvane");
    QFile f(dir.path() + "/tolvane/tolvane.conf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dbpassword=\n");
    f.close();

    // An empty value is not replaced by the default, which would hide the broken setting.
    EXPECT_THROW(registry::DatabasePassword(), core::Error);
    EXPECT_EQ(readFile(f.fileName()), "dbpassword=\n");
}

TEST_F(ConfigFolder, RelativeConfigHomeIsIgnored)
{
    qputenv("XDG_CONFIG_HOME", "relative/place");
    EXPECT_EQ(registry::configHome(), QDir::cleanPath(QDir::homePath() + "/.config"));
}

}  // namespace
