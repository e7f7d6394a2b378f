// Times what a user waits for at a start: from the moment the program's process is made
// to the first paint of its login window, the program itself (copied beside a file of a
// million ledger rows, or of the count given as the first argument) launched as a child
// that tells the moment through TOLVANE_FIRST_PAINT_FD (see forms/first_paint.h). On the
// offscreen platform, the default, the first expose paints the window; with
// QT_QPA_PLATFORM and DISPLAY set the starts are timed on that display. Beside it, taken
// in turn with it: the same start on a file without ledger rows, and the floor the goal
// names, an empty Qt window of this benchmark's own launched the same way to its first
// paint plus one key derivation of the file, with the ratios (medians of the starts).
// It also prints the key derivations a start needs and the time of a further connection
// once the key is known, then the check of the whole file that the program runs once its
// main window is up (median of three), how long a write that comes while it runs has to
// wait, and how long stopping it takes. Every file is made in folders of this run under
// TMPDIR and removed at the end.
#include "access/frm_login.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include "startup/form_hooks.h"
#include "startup/main_sequence.h"
#include "registry/db_password.h"
#include "registry/registry.h"
#include "core/app.h"
#include "core/clock.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/file_keys.h"
#include "forms/form.h"
#include "forms/scriptedui.h"
#include "forms/uihost.h"
#include "bench/in_turn.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void makeDatabase(long rows)
{
    if (!engine::CreateDb("tolvane", registry::DatabasePassword())) std::exit(2);
    registry::CreateRegKey(registry::ProgramKey, core::App::join(core::App::path(), "tolvane.mdb"));
    db::Connection cn;
    cn.open(engine::ConnectionStringFor(core::App::join(core::App::path(), "tolvane.mdb"), registry::DatabasePassword()));
    cn.execute("insert into users (userid, password, rank, valid) values ('admin', 'x', 1, true)");
    cn.beginTrans();
    // Entries arrive in date order, a few a day, as in a real ledger.
    for (long i = 0; i < rows; ++i) {
        const core::DateTime day = core::DateTime::fromParts(2000, 1, 1).addDays(i / 40);
        cn.execute("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, "
                   "enteredon, enteredby, paymentmethod, gtype) values (?, ?, ?, ?, ?, true, ?, ?, 'admin', 'cash', ?)",
                   {db::Param::text(QString("member %1").arg(i % 12)), db::Param::lng(int(i / 12)),
                    db::Param::boolean(i % 3 != 0), db::Param::currency(core::Currency::fromInt(100000 + i % 997)),
                    db::Param::currency(core::Currency::fromInt(1200000)), db::Param::date(day), db::Param::date(day),
                    db::Param::lng(int(1 + i % 19))});
    }
    cn.commitTrans();
    cn.close();
}

// One start in this process, as far as the login window, for what it costs the file:
// the key derivations it needed and the time of each further connection to the file.
int countOneStart()
{
    forms::ScriptedUiHost ui;
    forms::ScopedUiHost scoped(ui);
    bool seen = false;
    ui.expectModal("frmLogin", [&](forms::Form& login) {
        seen = true;
        login.hide();
    });
    engine::setLoginDialog(&useraccess::RunLoginDialog);
    engine::setMainWindow([]() -> forms::Form* { return nullptr; });
    const int derivationsBefore = db::keys::derivationCount();
    if (engine::RunMain() != 0 || !seen) {
        std::fprintf(stderr, "the start did not reach the login window\n");
        return 3;
    }
    const int derivations = db::keys::derivationCount() - derivationsBefore;
    std::vector<double> opens;
    for (int i = 0; i < 21; ++i) {
        const Clock::time_point t = Clock::now();
        db::Connection c;
        c.open(engine::ConnString);
        c.close();
        opens.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    }
    std::printf("%d %.3f\n", derivations, bench::median(opens));
    return 0;
}

// The program's executable in a folder, as an installation holds it beside its file: a
// link to the built one where the file system allows it, else a copy.
bool placeProgram(const QString& built, const QString& folder)
{
    const QString placed = core::App::join(folder, "tolvane");
    return ::link(QFile::encodeName(built).constData(), QFile::encodeName(placed).constData()) == 0
           || QFile::copy(built, placed);
}

// Launches the executable with the first-paint line asked for on a pipe, and returns the
// milliseconds from just before the process was made to the line's arrival, or -1. The
// child is stopped once it has told; its output goes to the log.
double launchToFirstPaint(const QString& executable, const QString& configFolder, const QString& log,
                          const char* expected)
{
    constexpr int PaintFd = 100;   // the child's end of the pipe, far above its own files
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], PaintFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const QByteArray logFile = QFile::encodeName(log);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    QByteArrayList env;
    for (const QString& kv : QProcessEnvironment::systemEnvironment().toStringList())
        if (!kv.startsWith("TOLVANE_FIRST_PAINT_FD=") && !kv.startsWith("XDG_CONFIG_HOME=")) env << kv.toLocal8Bit();
    env << "TOLVANE_FIRST_PAINT_FD=" + QByteArray::number(PaintFd) << "XDG_CONFIG_HOME=" + QFile::encodeName(configFolder);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) env << "QT_QPA_PLATFORM=offscreen";
    std::vector<char*> envp;
    for (QByteArray& kv : env) envp.push_back(kv.data());
    envp.push_back(nullptr);
    QByteArray exe = QFile::encodeName(executable);
    char* argv[] = {exe.data(), nullptr};

    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, exe.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    double ms = -1;
    QByteArray line;
    if (spawned == 0) {
        pollfd p{fds[0], POLLIN, 0};
        char buf[128];
        while (!line.endsWith('\n') && ::poll(&p, 1, 60000) > 0) {
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, int(n));
        }
        if (line.endsWith('\n')) ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    ::close(fds[0]);
    if (line.trimmed() != expected) {
        std::fprintf(stderr, "%s showed \"%s\" first, not %s (its output is in %s)\n", exe.constData(),
                     line.trimmed().constData(), expected, logFile.constData());
        return -1;
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--count") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        core::App::setExeName("tolvane");
        core::App::setPath(QString::fromLocal8Bit(argv[2]));
        qputenv("XDG_CONFIG_HOME", argv[3]);
        return countOneStart();
    }
    QCoreApplication app(argc, argv);
    core::App::setExeName("tolvane");
    const QStringList args = app.arguments();
    const long rows = args.size() >= 2 ? args[1].toLong() : 1000000;
    // The starts' file and, for the reference, a file with no ledger rows beside it.
    QTemporaryDir program, empty, config;
    if (!program.isValid() || !empty.isValid() || !config.isValid()) {
        std::fprintf(stderr, "no folders for the files under %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    core::App::setPath(empty.path());
    makeDatabase(0);
    core::App::setPath(program.path());
    const Clock::time_point filling = Clock::now();
    makeDatabase(rows);
    std::fprintf(stderr, "made a file of %ld ledger rows in %.1f s\n", rows,
                 std::chrono::duration<double>(Clock::now() - filling).count());
    if (!placeProgram(TOLVANE_PROGRAM, program.path()) || !placeProgram(TOLVANE_PROGRAM, empty.path())) {
        std::fprintf(stderr, "the program %s cannot be placed beside its file\n", TOLVANE_PROGRAM);
        return 1;
    }
    // The files go to the disk before the starts: the system writing out a file just
    // made would otherwise be timed as the program's.
    ::sync();

    const QString log = config.filePath("starts.log");
    struct Side {
        QString executable;
        const char* window;
        std::vector<double> times;
    };
    Side sides[] = {{core::App::join(program.path(), "tolvane"), "frmLogin", {}},
                    {core::App::join(empty.path(), "tolvane"), "frmLogin", {}},
                    {QStringLiteral(EMPTY_WINDOW_PROGRAM), "emptyWindow", {}}};
    // A first round warms the system's caches and is not counted; then each side goes
    // first in turn, so that a change in the machine's load falls on all alike.
    constexpr int Rounds = 9;
    for (int round = -1; round < Rounds; ++round) {
        for (int k = 0; k < 3; ++k) {
            Side& side = sides[(k + std::max(round, 0)) % 3];
            const double ms = launchToFirstPaint(side.executable, config.path(), log, side.window);
            if (ms < 0) return 1;
            if (round >= 0) side.times.push_back(ms);
        }
    }
    // One derivation of a file's key from its password and salt, as the start needs.
    std::vector<double> derivations;
    for (int i = 0; i < 7; ++i) {
        const QByteArray salt(db::keys::SaltBytes, char('a' + i));   // not met before: derived, not remembered
        const Clock::time_point t = Clock::now();
        QByteArray key = db::keys::rawKeyFor(salt, registry::DatabasePassword());
        derivations.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        db::keys::wipe(key);
    }
    const double large = bench::median(sides[0].times), small = bench::median(sides[1].times);
    const double window = bench::median(sides[2].times), derivation = bench::median(derivations);
    const QByteArray largeName = "start_to_login_first_paint_" + QByteArray::number(qlonglong(rows / 1000)) + "k_rows";
    std::printf("bench: %s %.1f ms\n", largeName.constData(), large);
    std::printf("bench: start_to_login_first_paint_empty_file %.1f ms\n", small);
    std::printf("bench: empty_window_first_paint %.1f ms\n", window);
    std::printf("bench: key_derivation %.1f ms\n", derivation);
    std::printf("bench: empty_window_first_paint_plus_key_derivation %.1f ms\n", window + derivation);
    std::printf("bench: %s_ratio %.2f x\n", largeName.constData(), large / (window + derivation));
    std::printf("bench: %s_vs_empty_file_ratio %.2f x\n", largeName.constData(), large / small);

    // What a start costs the file, counted in a start inside a process of this program.
    QProcess count;
    count.start(app.applicationFilePath(), {"--count", program.path(), config.path()});
    if (!count.waitForFinished(60000) || count.exitCode() != 0) {
        std::fprintf(stderr, "%s", count.readAllStandardError().constData());
        return 1;
    }
    const QList<QByteArray> counted = count.readAllStandardOutput().trimmed().split(' ');
    std::printf("bench: start_key_derivations %d count\n", counted.value(0).toInt());
    std::printf("bench: open_connection_known_key %.3f ms\n", counted.value(1).toDouble());

    const QString file = core::App::join(program.path(), "tolvane.mdb");
    const QString password = registry::DatabasePassword();
    const std::atomic<bool> never {false};
    std::vector<double> checks;
    for (int i = 0; i < 3; ++i) {
        const Clock::time_point t = Clock::now();
        const QString found = db::Database::quickCheck(file, password, never);
        checks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        if (!found.isEmpty()) {
            std::fprintf(stderr, "the check found: %s\n", qPrintable(found));
            return 1;
        }
    }
    const QString rowsName = rows == 1000000 ? QStringLiteral("1m") : QStringLiteral("%1k").arg(rows / 1000);
    std::printf("bench: quick_check_%s_rows %.1f ms\n", qPrintable(rowsName), bench::median(checks));

    // A user's save a moment after the check began: the engine lets it wait for the
    // check's read to end.
    db::Connection writer;
    writer.open(engine::ConnectionStringFor(file, password));
    std::thread check([&] { db::Database::quickCheck(file, password, never); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Clock::time_point w = Clock::now();
    writer.execute("update settings set sn = sn + 1");
    const double waited = std::chrono::duration<double, std::milli>(Clock::now() - w).count();
    check.join();
    writer.close();
    std::printf("bench: write_during_quick_check_%s_rows %.1f ms\n", qPrintable(rowsName), waited);

    // The program's end (or a compaction) a moment after the check began: how long the
    // stop of the check keeps it.
    std::atomic<bool> stop {false};
    std::thread stopped([&] { db::Database::quickCheck(file, password, stop); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Clock::time_point s = Clock::now();
    stop = true;
    stopped.join();
    std::printf("bench: quick_check_stop_%s_rows %.1f ms\n", qPrintable(rowsName),
                std::chrono::duration<double, std::milli>(Clock::now() - s).count());
    return 0;
}
