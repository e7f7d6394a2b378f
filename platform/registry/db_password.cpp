// Reading and first-time creation of the settings file. Creation writes a private
// temporary file and links it into place, so two starts at once cannot both write a
// password, and the file is never seen half-written or readable by others. A start
// stopped meanwhile leaves that temporary file, which holds the password: every start
// removes such leftovers first.
#include "registry/db_password.h"
#include "registry/config_folder.h"
#include "core/error.h"
#include "core/temporary_files.h"
#include "core/two_languages.h"
#include <QFile>
#include <QRegularExpression>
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

// What a new settings file holds, byte for byte.
QByteArray defaultContents()
{
    return "# Settings of this tolvane installation. Keep this file private: the\n"
           "# database cannot be opened without the password it holds.\n" +
           (PasswordName + "=" + defaultPassword() + "\n").toUtf8();
}

// The writer's temporary files are private from birth and hold a beginning of what it
// writes; one that was already given the settings file's name is a second name of it.
void removeLeftovers(const QString& path)
{
    struct stat settings {};
    const bool settingsThere = ::stat(QFile::encodeName(path).constData(), &settings) == 0;
    const QByteArray contents = defaultContents();
    static const QRegularExpression names(
        QRegularExpression::anchoredPattern(QStringLiteral("tolvane\\.conf\\.[A-Za-z0-9]{6}")));
    core::removeLeftoverTemporaries(
        programConfigFolder(), names,
        [&](int fd) {
            struct stat st {};
            if (::fstat(fd, &st) != 0)
                return false;
            if (settingsThere && st.st_dev == settings.st_dev && st.st_ino == settings.st_ino)
                return true;
            if ((st.st_mode & 07777) != 0600 || st.st_size > contents.size())
                return false;
            QByteArray bytes(qsizetype(st.st_size), '\0');
            return ::pread(fd, bytes.data(), size_t(bytes.size()), 0) == ssize_t(bytes.size()) &&
                   contents.startsWith(bytes);
        });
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
    QByteArray temp;
    int fd = -1;
    // Held until its name is gone; one taken for a leftover by a start beside this one,
    // before the hold, is made again.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = QFile::encodeName(path + ".XXXXXX");
        fd = ::mkstemp(temp.data());     // mode 0600 from birth
        if (fd < 0)
            fail("The settings file cannot be created:", "لا يمكن إنشاء ملف الإعدادات:");
        if (!core::holdNewTemporary(fd)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        fail("The settings file cannot be created:", "لا يمكن إنشاء ملف الإعدادات:");
    try {
        writeAll(fd, defaultContents());
        if (::fsync(fd) != 0)
            fail("The settings file cannot be written:", "لا يمكن الكتابة في ملف الإعدادات:");
    } catch (...) {
        ::unlink(temp.constData());
        ::close(fd);
        throw;
    }
    // link() refuses an existing name: whoever came first keeps the file.
    const int linked = ::link(temp.constData(), QFile::encodeName(path).constData());
    const int linkError = errno;
    ::unlink(temp.constData());
    ::close(fd);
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
    removeLeftovers(path);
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
