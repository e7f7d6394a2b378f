// Every size the build drew goes into the one icon.
#include "shell/program_icon.h"
#include <QDir>

namespace shell {

QIcon ProgramIcon()
{
    QIcon icon;
    const QDir drawn(QStringLiteral(":/icons"));
    for (const QString& name : drawn.entryList(QDir::Files))
        icon.addFile(drawn.filePath(name));
    return icon;
}

}  // namespace shell
