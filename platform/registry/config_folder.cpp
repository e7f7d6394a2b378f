// The program's configuration folder, resolved from the environment as the XDG base
// directory rules say: a relative XDG_CONFIG_HOME is ignored.
#include "registry/config_folder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <sys/stat.h>

namespace registry {

QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::cleanPath(QDir::homePath() + "/.config");
}

QString programConfigFolder()
{
    return configHome() + "/tolvane";
}

bool ensureProgramConfigFolder()
{
    const QString folder = programConfigFolder();
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(configHome()))
        return false;
    // Made by hand rather than by mkpath so that it is private from its first moment.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && !QFileInfo(folder).isDir())
        return false;
    return true;
}

}  // namespace registry
