// The application object, the files the program deletes and renames, the user name,
// the clock and the random source.
#include "core/app.h"
#include "core/error.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <chrono>
#include <cstdlib>
#include <pwd.h>
#include <random>
#include <unistd.h>

#ifndef TOLVANE_VERSION_MAJOR
#define TOLVANE_VERSION_MAJOR 1
#define TOLVANE_VERSION_MINOR 0
#define TOLVANE_VERSION_PATCH 0
#endif

namespace core {

namespace {
struct AppState {
    QString path, exeName, title;
    int major = TOLVANE_VERSION_MAJOR, minor = TOLVANE_VERSION_MINOR, revision = TOLVANE_VERSION_PATCH;
};
AppState& app() { static AppState s; return s; }

QString stripSeparator(QString p) {
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
}

QString executableBaseName() {
    QString file;
    if (QCoreApplication::instance()) file = QCoreApplication::applicationFilePath();
    if (file.isEmpty()) file = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QString base = QFileInfo(file).completeBaseName();
    return base.isEmpty() ? QStringLiteral("tolvane") : base;
}
}  // namespace

QString App::path() {
    if (!app().path.isEmpty()) return app().path;
    if (QCoreApplication::instance()) return stripSeparator(QCoreApplication::applicationDirPath());
    return stripSeparator(QDir::currentPath());
}

QString App::exeName() { return app().exeName.isEmpty() ? executableBaseName() : app().exeName; }
QString App::title() { return app().title.isEmpty() ? QStringLiteral("tolvane") : app().title; }
int App::major() { return app().major; }
int App::minor() { return app().minor; }
int App::revision() { return app().revision; }
void App::setPath(const QString& folder) { app().path = folder.isEmpty() ? QString() : stripSeparator(folder); }
void App::setExeName(const QString& name) { app().exeName = name; }
void App::setTitle(const QString& title) { app().title = title; }
void App::setVersion(int major, int minor, int revision) {
    app().major = major; app().minor = minor; app().revision = revision;
}

QString App::join(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    QString n = name;
    while (n.startsWith(u'/') || n.startsWith(u'\\')) n.remove(0, 1);
    if (folder.endsWith(u'/')) return folder + n;
    return folder + u'/' + n;
}

// ---- files ----

bool fileExists(const QString& path) {
    if (path.isEmpty()) return false;
    QFileInfo fi(path);
    return fi.exists() && fi.isFile() && !fi.fileName().startsWith(u'.');
}

namespace {
struct OpenFiles {
    QMutex lock;
    QHash<QString, int> counts;
};
// Never destroyed: a connection held by a static object closes after every
// function-local static of this file would have been destroyed.
OpenFiles& openFiles() {
    static OpenFiles* files = new OpenFiles;
    return *files;
}

void refuseOpenDatabase(const QString& path) {
    if (openFileCount(path) > 0)
        throw Error(err::PermissionDenied,
                    QStringLiteral("The file '%1' is open in this program as a database; close it before deleting "
                                   "or renaming it.").arg(path));
}
}  // namespace

QString canonicalFilePath(const QString& path) {
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

QString holdOpenFile(const QString& path) {
    const QString key = canonicalFilePath(path);
    OpenFiles& f = openFiles();
    QMutexLocker guard(&f.lock);
    ++f.counts[key];
    return key;
}

void releaseOpenFile(const QString& key) {
    OpenFiles& f = openFiles();
    QMutexLocker guard(&f.lock);
    auto it = f.counts.find(key);
    if (it != f.counts.end() && --*it <= 0) f.counts.erase(it);
}

int openFileCount(const QString& path) {
    if (path.isEmpty()) return 0;
    OpenFiles& f = openFiles();
    QMutexLocker guard(&f.lock);
    return f.counts.value(canonicalFilePath(path), 0);
}

void killFile(const QString& path) {
    QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile()) throw Error(err::FileNotFound);
    refuseOpenDatabase(path);
    // A read-only file (no write permission for its owner) is refused, as the runtime
    // refuses a file with the read-only attribute, also for root.
    if (!(fi.permissions() & QFileDevice::WriteOwner)) throw Error(err::PathFileAccess);
    if (!QFile::remove(path)) throw Error(err::PermissionDenied);
}

void renameFile(const QString& from, const QString& to) {
    QFileInfo src(from);
    if (from.isEmpty() || !src.exists()) throw Error(err::FileNotFound);
    if (QFileInfo::exists(to)) throw Error(err::FileAlreadyExists);
    refuseOpenDatabase(from);
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (!QFile::rename(from, to)) throw Error(err::PathFileAccess);
    }
}

QString osUserName() {
    for (const char* var : {"USER", "LOGNAME"}) {
        const char* v = std::getenv(var);
        if (v && *v) return QString::fromLocal8Bit(v);
    }
    if (struct passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return QString();
}

// ---- clock ----

namespace {
std::function<DateTime()>& clockFn() { static std::function<DateTime()> f; return f; }
}

DateTime now() {
    if (clockFn()) return DateTime::fromSeconds(clockFn()().seconds());
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

DateTime today() { return now().dateOnly(); }

void setClock(std::function<DateTime()> clock) { clockFn() = std::move(clock); }

// ---- random ----

namespace {
std::mt19937_64& engine() { static std::mt19937_64 e(0x746f6c76616e65ULL); return e; }
std::function<double()>& randomSource() { static std::function<double()> f; return f; }
}

void randomize() {
    auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine().seed(uint64_t(t) ^ (uint64_t(::getpid()) << 32));
}

void randomize(uint64_t seed) { engine().seed(seed); }

double rnd() {
    if (randomSource()) return randomSource()();
    return double(engine()() >> 11) * 0x1.0p-53;
}

void setRandomSource(std::function<double()> source) { randomSource() = std::move(source); }

}  // namespace core
