// The application object and the name of the user the program runs as.
#include "core/app.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#ifndef TOLVANE_VERSION_MAJOR
#define TOLVANE_VERSION_MAJOR 1
#define TOLVANE_VERSION_MINOR 0
#define TOLVANE_VERSION_PATCH 0
#endif

namespace core {

namespace {
// An empty string here means "not set": the getters then work out a value themselves, so a setter
// given an empty text brings the default back.
struct AppState {
    QString path, exeName, title;
    int major = TOLVANE_VERSION_MAJOR, minor = TOLVANE_VERSION_MINOR, revision = TOLVANE_VERSION_PATCH;
};
AppState& app() { static AppState s; return s; }

// Stopping at one character keeps the root folder "/" whole, while "/opt/x//" becomes "/opt/x".
QString stripSeparator(QString p) {
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
}

// Qt knows the file path only once an application object exists; before that the process's own
// link under /proc gives it. Only the last suffix is dropped, so "a.b.bin" gives "a.b".
QString executableBaseName() {
    QString file;
    if (QCoreApplication::instance()) file = QCoreApplication::applicationFilePath();
    if (file.isEmpty()) file = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QString base = QFileInfo(file).completeBaseName();
    return base.isEmpty() ? QStringLiteral("tolvane") : base;
}
}  // namespace

// A folder that was set wins, then the executable's folder, then the current directory.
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

// Leading slashes of either kind are dropped from the name, so "/a" and "/b" give "/a/b", but an
// empty folder returns the name untouched.
QString App::join(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    QString n = name;
    while (n.startsWith(u'/') || n.startsWith(u'\\')) n.remove(0, 1);
    if (folder.endsWith(u'/')) return folder + n;
    return folder + u'/' + n;
}

QString osUserName() {
    for (const char* var : {"USER", "LOGNAME"}) {
        const char* v = std::getenv(var);
        if (v && *v) return QString::fromLocal8Bit(v);
    }
    // Reached only when neither variable holds text; the account is that of the effective user id.
    if (struct passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return QString();
}

}  // namespace core
