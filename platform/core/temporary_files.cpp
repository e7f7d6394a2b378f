// The hold is an exclusive flock on the writer's own descriptor: the system lets it go
// when the writer ends, however it ends. Where the file system keeps no locks, no file
// can be shown to be abandoned, and none is removed.
#include "core/temporary_files.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

bool holdNewTemporary(int fd)
{
    if (::flock(fd, LOCK_EX) != 0)
        return true;
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

void removeLeftoverTemporaries(const QString& folder, const QRegularExpression& pattern,
                               const std::function<bool(int fd)>& ours)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // Never through a link; a pipe of that name does not hold the opening up.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        const bool mine = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
        // The lock taken here also keeps a writer that has just made the file from
        // holding it until the file is gone, which that writer then sees.
        if (mine && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ours(fd))
            ::unlink(path.constData());
        ::close(fd);
    }
}

}  // namespace core
