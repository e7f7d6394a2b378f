// The kinds of things that can stand where the database file belongs, and their texts.
#include "startup/database_path.h"
#include "core/two_languages.h"
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace engine {

namespace {

struct Kind {
    QString english;   // what is there, as it completes "'<path>' is ..."
    QString arabic;    // the same, as it completes "في مكان ملف قاعدة البيانات ..."
};

Kind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return {QStringLiteral("a folder"), QStringLiteral("مجلد")};
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return {QStringLiteral("a device"), QStringLiteral("جهاز")};
    if (S_ISFIFO(mode))
        return {QStringLiteral("a pipe"), QStringLiteral("أنبوب")};
    if (S_ISSOCK(mode))
        return {QStringLiteral("a socket"), QStringLiteral("مقبس")};
    return {QStringLiteral("a special file"), QStringLiteral("ملف خاص")};
}

QString message(const QString& path, const Kind& kind)
{
    return core::inBothLanguages(
        QStringLiteral("'%1' is %2, not a database file: the program cannot use it and has made nothing in its "
                       "place. Move it away, or put the database file there, then start the program again.")
            .arg(path, kind.english),
        QStringLiteral("في مكان ملف قاعدة البيانات %1 وليس ملف قاعدة بيانات، فلا يستطيع البرنامج استعماله ولم يُنشئ "
                       "شيئا مكانه. انقله من هناك أو ضع ملف قاعدة البيانات في مكانه، ثم شغّل البرنامج من جديد:")
            .arg(kind.arabic),
        path);
}

}  // namespace

std::optional<QString> NotADatabaseFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat link {};
    if (::lstat(name.constData(), &link) != 0)
        return std::nullopt;   // nothing there: the database is missing
    struct stat target {};
    const bool leads = ::stat(name.constData(), &target) == 0;
    if (leads && S_ISREG(target.st_mode))
        return std::nullopt;
    if (!S_ISLNK(link.st_mode))
        return message(path, kindOf(link.st_mode));
    // A new database made over a link would put the link out of use for ever.
    const QString to = QFileInfo(path).symLinkTarget();
    if (!leads)
        return message(path, {QStringLiteral("a link to '%1', which does not exist").arg(to),
                              QStringLiteral("رابط إلى ملف غير موجود")});
    const Kind kind = kindOf(target.st_mode);
    return message(path, {QStringLiteral("a link to %1 ('%2')").arg(kind.english, to),
                          QStringLiteral("رابط إلى %1").arg(kind.arabic)});
}

}  // namespace engine
