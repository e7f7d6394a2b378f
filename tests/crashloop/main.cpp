// The crash loop: on a fresh copy of a new database, a worker process records entries,
// saves members, edits and cancels transactions in the browser and archives tables,
// through the program's forms and procedures; the loop kills it with SIGKILL at a random
// moment, reopens the file and checks it. Half the moments fall anywhere in the
// worker's round; the other half fall shortly after it began a step, where its
// transaction is being written, as a uniform moment would seldom land there. With a
// fixed seed the moments and the steps repeat (the timing of the machine aside), so a
// short run serves as a test and a long one as evidence.
//
//   crashloop [--kills N] [--seed S] [--max-delay-ms M] [--keep DIR]
//
// Prints "crashloop: <kills> kills, <damaged> damaged files, <partial> partial
// transactions" and exits 0 only when both counts are 0 and every worker ran as meant.
#include "file_checks.h"
#include "journal.h"
#include "names.h"
#include "worker.h"
#include "fresh_file.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace crashloop;

namespace {

const QString Password = QStringLiteral("crash-loop-key");

// How long after a step began a kill anchored on it may come: a step's transaction
// ends within a few milliseconds on this machine's disks.
constexpr int64_t StepWindowUs = 8000;

struct Options {
    int kills = 50;
    unsigned seed = 1;
    int maxDelayMs = 400;
    QString keep;           // where files with findings are copied, for a look
};

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (a == "--kills" && hasValue) o.kills = std::atoi(argv[++i]);
        else if (a == "--seed" && hasValue) o.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--max-delay-ms" && hasValue) o.maxDelayMs = std::atoi(argv[++i]);
        else if (a == "--keep" && hasValue) o.keep = QString::fromLocal8Bit(argv[++i]);
        else return false;
    }
    return o.kills > 0 && o.maxDelayMs >= 0;
}

// Reads what is there within the time left; false once the pipe is closed.
bool readSome(int fd, QByteArray& into, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0)
        return true;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    into.append(buffer, n);
    return true;
}

struct Run {
    Journal journal;
    QString trouble;        // the worker did not run as meant
};

// When to kill: the delay after the worker is ready, or after it began its step number
// afterBegin when that is not 0.
struct Moment {
    int afterBegin = 0;
    std::chrono::microseconds delay{0};
};

int begins(const QByteArray& text) { return int(text.count("\nbegin\t")); }

Run runWorker(const QByteArray& self, const QString& folder, unsigned seed, const Moment& moment)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {{}, "no pipe"};
    const QByteArray folderArg = folder.toLocal8Bit(), seedArg = QByteArray::number(seed);
    const QByteArray passwordArg = Password.toUtf8();
    char* args[] = {const_cast<char*>(self.constData()), const_cast<char*>("--worker"),
                    const_cast<char*>(folderArg.constData()), const_cast<char*>(passwordArg.constData()),
                    const_cast<char*>(seedArg.constData()), nullptr};
    const pid_t child = fork();
    if (child < 0)
        return {{}, "no fork"};
    if (child == 0) {
        dup2(fds[1], 3);
        if (fds[0] != 3) close(fds[0]);
        if (fds[1] != 3) close(fds[1]);
        execv(self.constData(), args);
        _exit(127);
    }
    close(fds[1]);

    Run run;
    QByteArray text;
    bool open = true;
    const auto started = std::chrono::steady_clock::now();
    while (open && !text.contains("ready\n") && std::chrono::steady_clock::now() - started < std::chrono::seconds(30))
        open = readSome(fds[0], text, 100);
    while (open && text.contains("ready\n") && begins(text) < moment.afterBegin)
        open = readSome(fds[0], text, 100);
    if (text.contains("ready\n")) {
        const auto killAt = std::chrono::steady_clock::now() + moment.delay;
        while (open) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            open = readSome(fds[0], text, int(left.count()));
        }
        std::this_thread::sleep_until(killAt);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (readSome(fds[0], text, 1000)) {}
    close(fds[0]);

    run.journal = Journal::parse(text);
    if (!run.journal.faults.isEmpty())
        run.trouble = run.journal.faults.join("; ");
    else if (!run.journal.ready)
        run.trouble = "the worker never became ready";
    else if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        run.trouble = QString("the worker ended on its own (status %1)").arg(status);
    return run;
}

bool freshCopy(const QString& from, const QString& folder)
{
    QDir dir(folder);
    dir.removeRecursively();
    return QDir().mkpath(folder) && QFile::copy(QDir(from).filePath(DbFileName), dir.filePath(DbFileName));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--worker") == 0) {
        WorkerArgs w{QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]),
                     unsigned(std::strtoul(argv[4], nullptr, 10)), 3};
        return RunWorker(1, argv, w);
    }
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: crashloop [--kills N] [--seed S] [--max-delay-ms M] [--keep DIR]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The worker is this very program, even when a build replaces its file meanwhile.
    const QByteArray self = "/proc/self/exe";

    QTemporaryDir root;
    const QString templateFolder = QDir(root.path()).filePath("template");
    const QString runFolder = QDir(root.path()).filePath("run");
    Baseline base;
    // Qt wants a runtime folder of the user's own; the workers share one of the loop's.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir(root.path()).filePath("runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    if (!root.isValid() || !QDir().mkpath(templateFolder) || !MakeFreshFile(templateFolder, Password, base)) {
        std::fprintf(stderr, "crashloop: the first database could not be made\n");
        return 2;
    }

    std::mt19937_64 moments(o.seed);
    std::uniform_int_distribution<int64_t> delayOf(0, int64_t(o.maxDelayMs) * 1000);
    std::uniform_int_distribution<int64_t> inStep(0, StepWindowUs);
    std::uniform_int_distribution<int> whichStep(1, 12);
    int damaged = 0, partial = 0, troubled = 0, cut = 0, cutKept = 0, midWrite = 0;
    size_t done = 0;
    QMap<QString, int> doneByStep;
    for (int k = 1; k <= o.kills; ++k) {
        if (!freshCopy(templateFolder, runFolder)) {
            std::fprintf(stderr, "crashloop: no fresh copy for kill %d\n", k);
            return 2;
        }
        Moment moment;
        if (k % 2 == 1) {
            moment.delay = std::chrono::microseconds(delayOf(moments));
        } else {
            moment.afterBegin = whichStep(moments);
            moment.delay = std::chrono::microseconds(inStep(moments));
        }
        const Run run = runWorker(self, runFolder, o.seed * 1000003u + unsigned(k), moment);
        const QString path = QDir(runFolder).filePath(DbFileName);
        const Verdict v = CheckFile(path, Password, run.journal, base);
        for (const Event& e : run.journal.events)
            if (e.done) {
                ++done;
                ++doneByStep[e.step];
            }
        if (const Event* e = run.journal.inFlight()) {
            ++cut;
            midWrite += e->stages > 0 ? 1 : 0;
            cutKept += v.inFlightKept ? 1 : 0;
        }
        const bool finding = v.damaged || !v.partial.isEmpty() || !run.trouble.isEmpty();
        damaged += v.damaged ? 1 : 0;
        partial += int(v.partial.size());
        troubled += run.trouble.isEmpty() ? 0 : 1;
        if (finding) {
            std::printf("kill %d (%lld us after %s):%s %s %s\n", k, (long long)moment.delay.count(),
                        moment.afterBegin ? qPrintable(QString("step %1 began").arg(moment.afterBegin)) : "ready",
                        v.damaged ? " damaged file;" : "", qPrintable(v.partial.join("; ")),
                        qPrintable(run.trouble));
            if (!o.keep.isEmpty()) {
                QDir().mkpath(o.keep);
                QFile::copy(path, QDir(o.keep).filePath(QString("kill-%1.mdb").arg(k)));
            }
        }
    }
    std::printf("crashloop: %d kills, %d damaged files, %d partial transactions\n", o.kills, damaged, partial);
    std::printf("crashloop: %zu steps done, %d kills inside a step (%d of them amid a transaction's writes; "
                "%d kept whole, %d left out whole), %d workers that did not run as meant\n",
                done, cut, midWrite, cutKept, cut - cutKept, troubled);
    QStringList byStep;
    for (auto it = doneByStep.cbegin(); it != doneByStep.cend(); ++it)
        byStep << QString("%1 %2").arg(it.key()).arg(it.value());
    std::printf("crashloop: steps done: %s\n", qPrintable(byStep.join(", ")));
    return damaged == 0 && partial == 0 && troubled == 0 ? 0 : 1;
}
