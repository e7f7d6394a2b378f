// Runs of the real executable from a person's side: a login cancelled or closed ends the
// program with status 0 on a first and on a later start, an error box with status 1, a start killed at any moment
// leaves either no database or a whole one, a program folder that refuses new files
// is named in the message, and so is a folder in the database's place; a damaged page
// the start never reads is told once the main window is up. Real windows are used, on
// an X server of the test's own (Xvfb); the scripted user reports on standard error what
// it saw and did. Where nobody can see a window (no display, one that does not answer,
// the platforms that draw into memory) the program ends by itself with status 1 and
// says why on standard error, with no core dump.
// Everything a run loads from the build (the executable and the scripted user) is copied
// into the test's own temporary folder, so that a run as another user does not depend on
// whether that user may read the build tree (a clone in root's home folder, say).
#include "core/error.h"
#include "data/connection.h"
#include "data/recordset.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The default database password of a new installation, as its settings file holds it.
QString settingsPassword(const QString& config)
{
    QFile f(config + "/tolvane/tolvane.conf");
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("dbpassword=")) return QString::fromUtf8(line.mid(11));
    return {};
}

// An X server of the test's own, on a display number it chooses itself, started on first
// use; the runs with real windows show them there.
class VirtualDisplay {
public:
    ~VirtualDisplay()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000)) {
                server_.kill();
                server_.waitForFinished();
            }
        }
    }
    // ":N", or "" when no X server could be started.
    QString name()
    {
        if (!name_.isEmpty() || tried_)
            return name_;
        tried_ = true;
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!server_.waitForStarted(10000))
            return {};
        QByteArray number;
        QElapsedTimer clock;
        clock.start();
        while (!number.contains('\n') && clock.elapsed() < 10000) {
            server_.waitForReadyRead(100);
            number += server_.readAllStandardOutput();
        }
        if (number.trimmed().isEmpty())
            return {};
        name_ = ":" + QString::fromLatin1(number.trimmed());
        return name_;
    }

private:
    QProcess server_;
    QString name_;
    bool tried_ = false;
};

// A display name on which no X server listens, neither by a socket file nor by an
// abstract socket.
QString deadDisplay()
{
    QFile sockets("/proc/net/unix");
    const QByteArray listening = sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
    for (int n = 600; n < 700; ++n) {
        const QByteArray socket = "/tmp/.X11-unix/X" + QByteArray::number(n);
        if (!QFileInfo::exists(QString::fromLatin1(socket)) && !listening.contains(socket + '\n') &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return ":" + QString::number(n);
    }
    return ":699";
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        folder = root.filePath("program");
        config = root.filePath("config");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(config));
        // The program's folder is the executable's: a copy makes it the test's own.
        ASSERT_TRUE(QFile::copy(TOLVANE_EXECUTABLE, exe()));
        QFile::setPermissions(exe(), QFile::permissions(TOLVANE_EXECUTABLE));
        ASSERT_TRUE(QFile::copy(SCRIPTED_USER, preload()));
        QFile::setPermissions(preload(), QFile::permissions(SCRIPTED_USER));
    }
    QString exe() const { return folder + "/tolvane"; }
    QString preload() const { return root.filePath("scripted_user.so"); }
    QString dbPath() const { return folder + "/tolvane.mdb"; }

    // The run's environment: the display is the test's own X server, or none at all
    // (never the machine's).
    void prepare(QProcess& p, const QString& login, bool withWindows = true) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(name);
        if (withWindows) {
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("DISPLAY", display->name());
        }
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("HOME", root.path());
        env.insert("LD_PRELOAD", preload());
        env.insert("SCRIPTED_USER_LOGIN", login);
        p.setProcessEnvironment(env);
        p.setProgram(exe());
        p.setWorkingDirectory(folder);
        // Core dumps allowed as far as the system lets them: only the program itself
        // may refuse them.
        p.setChildProcessModifier([] {
            rlimit core {};
            ::getrlimit(RLIMIT_CORE, &core);
            core.rlim_cur = core.rlim_max;
            ::setrlimit(RLIMIT_CORE, &core);
        });
    }

    struct Run {
        int status = -1;
        bool crashed = false;
        QString seen;
    };
    // A run with real windows and the scripted user.
    Run run(const QString& login = "close", const QStringList& wrap = {}) const
    {
        if (display->name().isEmpty())
            return {-1, false, "no X server for the windows: Xvfb (Debian package xvfb) did not start"};
        QProcess p;
        prepare(p, login);
        if (!wrap.isEmpty()) {
            p.setArguments(wrap.mid(1) + QStringList{exe()});
            p.setProgram(wrap.first());
        }
        return finish(p);
    }

    // A run without the scripted user, its environment changed by "NAME=value" settings
    // ("NAME=" removes the variable).
    Run runAlone(const QStringList& settings) const
    {
        QProcess p;
        prepare(p, "close", false);
        QProcessEnvironment env = p.processEnvironment();
        env.remove("LD_PRELOAD");
        for (const QString& s : settings) {
            const QString name = s.section('=', 0, 0);
            const QString value = s.section('=', 1);
            if (value.isEmpty())
                env.remove(name);
            else
                env.insert(name, value);
        }
        p.setProcessEnvironment(env);
        return finish(p);
    }

    Run finish(QProcess& p) const
    {
        p.start();
        Run r;
        // Without its scripted user the program would wait at the login for ever: the
        // loader's refusal ends the run at once.
        QByteArray seen;
        QElapsedTimer clock;
        clock.start();
        while (!p.waitForFinished(100)) {
            seen += p.readAllStandardError();
            if (seen.contains("cannot be preloaded") || clock.elapsed() > 60000) {
                p.kill();
                p.waitForFinished();
                r.seen = seen.contains("cannot be preloaded") ? "scripted user not loaded: " + QString::fromUtf8(seen)
                                                              : "did not end";
                return r;
            }
        }
        r.crashed = p.exitStatus() == QProcess::CrashExit;
        r.status = p.exitCode();
        r.seen = QString::fromUtf8(seen + p.readAllStandardError());
        return r;
    }

    // A user of the database, so that a start goes on to the login.
    void addUser() const
    {
        db::Connection c;
        c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dbPath() +
               ";Jet OLEDB:Database Password=" + settingsPassword(config));
        c.execute("insert into users (userid, password, rank, valid) values ('admin', 'x', 1, true)");
        c.close();
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Rows of a lookup table, or -1 when the database does not open.
    long details() const
    {
        try {
            db::Connection c;
            c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dbPath() +
                   ";Jet OLEDB:Database Password=" + settingsPassword(config));
            db::Recordset rs;
            rs.open("select count(*) from details", &c, db::adOpenStatic);
            const long n = rs.field(0).value().asInt();
            rs.close();
            c.close();
            return n;
        } catch (const core::Error&) {
            return -1;
        }
    }

    QTemporaryDir root;
    QString folder;
    QString config;
    std::unique_ptr<VirtualDisplay> display = std::make_unique<VirtualDisplay>();
};

TEST_F(ProgramTest, ALoginCancelledOrClosedEndsTheProgramCleanly)
{
    for (const char* how : {"close", "cancel"}) {
        for (const char* start : {"first start", "later start"}) {
            SCOPED_TRACE(std::string(how) + ", " + start);
            const Run r = run(how);
            EXPECT_FALSE(r.crashed) << r.seen.toStdString();
            EXPECT_EQ(r.status, 0) << r.seen.toStdString();
            EXPECT_TRUE(r.seen.contains("scripted-user: " + QString(how) + ": frmLogin")) << r.seen.toStdString();
            EXPECT_EQ(details(), 19);
        }
    }
    struct stat st {};
    ::stat(QFile::encodeName(dbPath()).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProgramTest, AnErrorBoxEndsTheProgramWithItsStatusAndNoCrash)
{
    {
        QFile junk(dbPath());
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(8192, '\x17'));
    }
    const Run r = run();
    EXPECT_FALSE(r.crashed) << r.seen.toStdString();
    EXPECT_EQ(r.status, 1) << r.seen.toStdString();
    EXPECT_TRUE(r.seen.contains("scripted-user: box: Run-time error")) << r.seen.toStdString();
    EXPECT_EQ(QFileInfo(dbPath()).size(), 8192);
}

TEST_F(ProgramTest, AFirstStartKilledAtAnyMomentLeavesNoDatabaseOrAWholeOne)
{
    // The first start is timed once, then killed at points spread over that time.
    QElapsedTimer clock;
    clock.start();
    const Run whole = run();
    ASSERT_EQ(whole.status, 0) << whole.seen.toStdString();
    const qint64 span = clock.elapsed();
    for (int i = 0; i < 12; ++i) {
        QFile::remove(dbPath());
        QDir(config).removeRecursively();
        QDir().mkpath(config);
        const qint64 at = span * i / 12;
        SCOPED_TRACE("killed after " + std::to_string(at) + " ms");
        QProcess p;
        prepare(p, "close");
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(static_cast<unsigned long>(at));
        p.kill();
        p.waitForFinished();
        if (QFileInfo::exists(dbPath())) {
            EXPECT_EQ(details(), 19);
        }
        // The next start cleans up after the stopped one and gets a usable database.
        const Run next = run();
        EXPECT_EQ(next.status, 0) << next.seen.toStdString();
        EXPECT_EQ(details(), 19);
        EXPECT_FALSE(QFileInfo::exists(dbPath() + ".partial"));
        EXPECT_EQ(QDir(config + "/tolvane").entryList({"tolvane.conf.*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST_F(ProgramTest, AProgramFolderThatRefusesNewFilesIsNamed)
{
    // Root writes into any folder whatever its mode: the program then runs as nobody.
    QStringList wrap;
    if (::geteuid() == 0) {
        const QString setpriv = "/usr/bin/setpriv";
        if (!QFileInfo::exists(setpriv)) GTEST_SKIP() << "running as root without setpriv";
        wrap = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
        // The temporary folder itself may stand in a folder closed to other users.
        QProcess probe;
        probe.start(setpriv, wrap.mid(1) + QStringList{"/usr/bin/test", "-x", exe(), "-a", "-r", preload()});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            GTEST_SKIP() << "user nobody cannot reach " << root.path().toStdString()
                         << " (a folder above it is closed to other users; point TMPDIR elsewhere)";
    }
    const auto giveAway = [&](const QString& path) {
        if (::geteuid() == 0) ::chown(QFile::encodeName(path).constData(), 65534, 65534);
    };
    // Without a database, creation is refused; with one, the start stops before the
    // login, which could show the data but save nothing.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "a database made before" : "no database yet");
        if (existing) {
            ::chmod(QFile::encodeName(folder).constData(), 0755);
            ASSERT_EQ(run("close").status, 0);
        }
        giveAway(config);
        giveAway(config + "/tolvane");
        giveAway(config + "/tolvane/tolvane.conf");
        giveAway(config + "/tolvane/registry");
        giveAway(dbPath());
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        const Run r = run("close", wrap);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        EXPECT_FALSE(r.crashed) << r.seen.toStdString();
        EXPECT_TRUE(r.seen.contains("does not let this program create files")) << r.seen.toStdString();
        EXPECT_TRUE(r.seen.contains(folder)) << r.seen.toStdString();
        EXPECT_FALSE(r.seen.contains("unable to open database file")) << r.seen.toStdString();
        EXPECT_FALSE(r.seen.contains(": frmLogin")) << "no login the user could not pass";
        EXPECT_EQ(QFileInfo::exists(dbPath()), existing);
    }
}

TEST_F(ProgramTest, WithoutADisplayTheBoxesAreToldAndTheProgramEndsWithAStatusAndNoCoreFile)
{
    // The platforms that draw into memory: a first start makes the database and asks for
    // a first user, whose window nobody could close; a later one with a user stops at the
    // login, which nobody could fill in.
    for (const QString platform : {"offscreen", "minimal"}) {
        QFile::remove(dbPath());
        QDir(config).removeRecursively();
        QDir().mkpath(config);
        for (const char* start : {"first start", "later start", "a file with a user"}) {
            SCOPED_TRACE(platform.toStdString() + ", " + start);
            if (QString(start) == "a file with a user")
                addUser();
            const Run r = runAlone({"QT_QPA_PLATFORM=" + platform});
            EXPECT_FALSE(r.crashed) << r.seen.toStdString();
            EXPECT_EQ(r.status, 1) << r.seen.toStdString();
            if (QString(start) == "a file with a user") {
                EXPECT_TRUE(r.seen.contains("frmLogin: a window that cannot be shown on this display (the program ends)"))
                    << r.seen.toStdString();
            } else {
                EXPECT_TRUE(r.seen.contains("(answered OK):\nYou have to create a user SOON!")) << r.seen.toStdString();
                EXPECT_TRUE(r.seen.contains("frmNewUser: a window that cannot be shown on this display (the program ends)"))
                    << r.seen.toStdString();
            }
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "tolvane tolvane.mdb");
            EXPECT_EQ(details(), 19);
        }
    }
}

// With no display to show a window on, the start ends before it has touched anything:
// status 1, the reason in both languages (never Qt's advice to reinstall, nor an abort),
// on a fresh folder and on an existing file alike.
TEST_F(ProgramTest, WithNoDisplayToShowAWindowOnTheStartEndsAndSaysSo)
{
    const struct {
        const char* what;
        QStringList settings;
    } cases[] = {
        {"no display at all", {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="}},
        {"a display that does not answer", {"QT_QPA_PLATFORM=", "DISPLAY=" + deadDisplay()}},
        {"Wayland without its server",
         {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=tolvane-no-server", "XDG_RUNTIME_DIR=" + root.path()}},
        {"the frame buffer without its device", {"QT_QPA_PLATFORM=linuxfb:fb=" + root.filePath("no-frame-buffer")}},
    };
    for (const bool existing : {false, true}) {
        QFile::remove(dbPath());
        QDir(config).removeRecursively();
        QDir().mkpath(config);
        if (existing) {
            ASSERT_EQ(runAlone({"QT_QPA_PLATFORM=offscreen"}).status, 1);
        }
        const QByteArray before = bytesOf(dbPath());
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (existing ? ", an existing file" : ", a fresh folder"));
            const Run r = runAlone(c.settings);
            EXPECT_FALSE(r.crashed) << r.seen.toStdString();
            EXPECT_EQ(r.status, 1) << r.seen.toStdString();
            EXPECT_TRUE(r.seen.contains("There is no display to show the program on")) << r.seen.toStdString();
            EXPECT_TRUE(r.seen.contains(QString::fromUtf8("لا توجد شاشة يُعرض عليها البرنامج"))) << r.seen.toStdString();
            EXPECT_FALSE(r.seen.contains("Reinstalling")) << r.seen.toStdString();
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
            EXPECT_EQ(bytesOf(dbPath()), before);
        }
    }
}

TEST_F(ProgramTest, TheRunningProgramCanLeaveNoCoreDump)
{
    const Run r = run();
    EXPECT_EQ(r.status, 0) << r.seen.toStdString();
    EXPECT_TRUE(r.seen.contains("scripted-user: core dumps: limit 0 0, dumpable 0")) << r.seen.toStdString();
}

// The file is written no more once it was found damaged, in that run and in later ones
// (whose logins would each write the user's last login), until a check finds it sound:
// the backup copy put back in its place is an ordinary file again.
TEST_F(ProgramTest, ADamagedPageTheStartNeverReadsIsToldOnceTheMainWindowIsUpAndTheFileIsWrittenNoMore)
{
    ASSERT_EQ(run().status, 0);
    addUser();
    long root = 0;
    {
        db::Connection c;
        c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dbPath() +
               ";Jet OLEDB:Database Password=" + settingsPassword(config));
        db::Recordset rs;
        rs.open("select rootpage from sqlite_master where name = 'ledger'", &c, db::adOpenStatic);
        root = rs.field(0).value().asInt();
        rs.close();
        c.close();
    }
    ASSERT_GT(root, 1);
    const QByteArray sound = bytesOf(dbPath());
    {
        // Noise over the middle of the ledger's root page (pages of 4 KiB).
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((root - 1) * 4096 + 1024));
        f.write(QByteArray(2048, '\x5a'));
    }
    const QString told = "scripted-user: box: The database file '" + dbPath() + "' is damaged";
    const Run r = run("admin:x");
    EXPECT_FALSE(r.crashed) << r.seen.toStdString();
    EXPECT_EQ(r.status, 0) << r.seen.toStdString();
    const qsizetype main = r.seen.indexOf("scripted-user: main window: frmMain");
    EXPECT_GE(main, 0) << r.seen.toStdString();
    EXPECT_GT(r.seen.indexOf(told), main) << r.seen.toStdString();

    // A settings row that a start would complete (no date of the last compaction) is left
    // as it is too.
    {
        db::Connection c;
        c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dbPath() +
               ";Jet OLEDB:Database Password=" + settingsPassword(config));
        c.execute("update settings set lastcompacted = null");
        c.close();
    }
    // Told at once, before the login, which lets the user in to read.
    const QByteArray found = bytesOf(dbPath());
    for (int later = 0; later < 2; ++later) {
        SCOPED_TRACE("later start " + std::to_string(later + 1));
        const Run again = run("admin:x");
        EXPECT_EQ(again.status, 0) << again.seen.toStdString();
        const qsizetype toldAgain = again.seen.indexOf(told);
        EXPECT_GE(toldAgain, 0) << again.seen.toStdString();
        EXPECT_LT(toldAgain, again.seen.indexOf("scripted-user: login: frmLogin")) << again.seen.toStdString();
        EXPECT_GT(again.seen.indexOf("scripted-user: main window: frmMain"), toldAgain) << again.seen.toStdString();
        EXPECT_EQ(again.seen.count(told), 1) << again.seen.toStdString();
        EXPECT_TRUE(bytesOf(dbPath()) == found) << "the file was written";
    }

    ASSERT_TRUE(QFile::remove(dbPath()));
    {
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sound);
    }
    const Run restored = run("admin:x");
    EXPECT_EQ(restored.status, 0) << restored.seen.toStdString();
    EXPECT_FALSE(restored.seen.contains("is damaged")) << restored.seen.toStdString();
    EXPECT_GE(restored.seen.indexOf("scripted-user: main window: frmMain"), 0) << restored.seen.toStdString();
    EXPECT_FALSE(bytesOf(dbPath()) == sound) << "the login was not recorded";
    EXPECT_TRUE(QDir(config + "/tolvane/damaged").isEmpty());
}

TEST_F(ProgramTest, AFolderInTheDatabasesPlaceIsToldAndNothingIsMadeOverIt)
{
    ASSERT_TRUE(QDir().mkpath(dbPath()));
    for (const char* start : {"first start", "later start"}) {
        SCOPED_TRACE(start);
        const Run r = run();
        EXPECT_FALSE(r.crashed) << r.seen.toStdString();
        EXPECT_EQ(r.status, 1) << r.seen.toStdString();
        EXPECT_TRUE(r.seen.contains("scripted-user: box: '" + dbPath() + "' is a folder, not a database file"))
            << r.seen.toStdString();
        EXPECT_FALSE(r.seen.contains(": frmLogin")) << r.seen.toStdString();
        EXPECT_TRUE(QFileInfo(dbPath()).isDir());
        EXPECT_TRUE(QDir(dbPath()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
        EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).join(' ').toStdString(),
                  "tolvane tolvane.mdb");
    }
}

}  // namespace
