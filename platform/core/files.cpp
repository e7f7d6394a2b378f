// The files the program deletes and renames, and the count of the files this process
// holds open as databases, which must be neither deleted nor renamed meanwhile.
#include "core/files.h"
#include "core/error.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <cstdio>

namespace core {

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

}  // namespace core
