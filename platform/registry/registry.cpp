// The marker store on the file system. Values are written through a temporary file
// and a rename, so a crash never leaves a half-written value behind.
#include "registry/registry.h"
#include "registry/config_folder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cerrno>
#include <unistd.h>

namespace registry {

int32_t RegResult = 0;

QString keyFolder(const QString& key)
{
    const QStringList parts = key.split('\\');
    for (const QString& part : parts) {
        if (part.isEmpty() || part == "." || part == ".." || part.contains('/') || part.contains(QChar(0)))
            return {};
    }
    return programConfigFolder() + "/registry/" + parts.join('/');
}

bool KeyExists(const QString& key)
{
    const QString folder = keyFolder(key);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

namespace {

int32_t lastErrorOr(int32_t fallback)
{
    return errno != 0 ? errno : fallback;
}

int32_t writeValue(const QString& folder, const QString& name, const QString& value)
{
    if (folder.isEmpty() || name.isEmpty() || name.contains('/') || name == "." || name == "..")
        return EINVAL;
    if (!QFileInfo(folder).isDir())
        return ENOENT;
    errno = 0;
    QSaveFile file(folder + "/" + name);
    if (!file.open(QIODevice::WriteOnly))
        return lastErrorOr(EACCES);
    file.write(value.toUtf8());
    if (!file.commit())
        return lastErrorOr(EIO);
    return 0;
}

}  // namespace

void CreateRegKey(const QString& key, const QString& dbPath)
{
    const QString folder = keyFolder(key);
    errno = 0;
    if (folder.isEmpty())
        RegResult = EINVAL;
    else if (!ensureProgramConfigFolder() || !QDir().mkpath(folder))
        RegResult = lastErrorOr(EACCES);
    else
        RegResult = 0;
    // As with the registry calls it stands for, the value is tried even when the key
    // could not be made; it then fails in its turn.
    RegResult = writeValue(folder, "dbpath", dbPath);
}

}  // namespace registry
