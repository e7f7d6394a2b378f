// Reading and first-time creation of the settings file. Creation writes a private
// temporary file and links it into place, so two starts at once cannot both write a
// password, and the file is never seen half-written or readable by others.
#include "registry/db_password.h"
#include "registry/config_folder.h"
#include "core/error.h"
#include "core/two_languages.h"
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace registry {

namespace {

const QString PasswordName = QStringLiteral("dbpassword");

// The setting's default: the one password that the program's database files are made
// with unless an installation sets its own. It is written here once and nowhere else.
QString defaultPassword()
{
    return QStringLiteral("Brevanto.tolvane.2002");
}

[[noreturn]] void fail(const QString& what, const char* arabic)
{
    const QString path = settingsFilePath();
    throw core::Error(core::err::PermissionDenied, core::inBothLanguages(what + " " + path, QString::fromUtf8(arabic), path));
}

void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            fail("The settings file cannot be written:", "لا يمكن الكتابة في ملف الإعدادات:");
        done += n;
    }
}

bool createWithDefault(const QString& path)
{
    if (!ensureProgramConfigFolder())
        fail("The configuration folder cannot be created for", "لا يمكن إنشاء مجلد الإعدادات لملف الإعدادات:");
    QByteArray temp = QFile::encodeName(path + ".XXXXXX");
    const int fd = ::mkstemp(temp.data());     // mode 0600 from birth
    if (fd < 0)
        fail("The settings file cannot be created:", "لا يمكن إنشاء ملف الإعدادات:");
    try {
        writeAll(fd, "# Settings of this tolvane installation. Keep this file private: the\n"
                     "# database cannot be opened without the password it holds.\n");
        writeAll(fd, (PasswordName + "=" + defaultPassword() + "\n").toUtf8());
        if (::fsync(fd) != 0)
            fail("The settings file cannot be written:", "لا يمكن الكتابة في ملف الإعدادات:");
    } catch (...) {
        ::close(fd);
        ::unlink(temp.constData());
        throw;
    }
    ::close(fd);
    // link() refuses an existing name: whoever came first keeps the file.
    const int linked = ::link(temp.constData(), QFile::encodeName(path).constData());
    const int linkError = errno;
    ::unlink(temp.constData());
    if (linked != 0 && linkError != EEXIST)
        fail("The settings file cannot be created:", "لا يمكن إنشاء ملف الإعدادات:");
    return linked == 0;
}

}  // namespace

QString settingsFilePath()
{
    return programConfigFolder() + "/tolvane.conf";
}

QString DatabasePassword(bool* made)
{
    const QString path = settingsFilePath();
    const bool making = !QFile::exists(path) && createWithDefault(path);
    if (made)
        *made = making;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("The settings file cannot be read:", "لا يمكن قراءة ملف الإعدادات:");
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (QString line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed() == PasswordName) {
            const QString value = line.mid(eq + 1);
            if (value.isEmpty())
                break;
            return value;
        }
    }
    fail("The database password is missing from the settings file", "كلمة سر قاعدة البيانات غير موجودة في ملف الإعدادات:");
}

}  // namespace registry
