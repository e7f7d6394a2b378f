// Creating a database file from the schema description, and compacting one.
#include "data/database.h"
#include "ddl.h"
#include "file_keys.h"
#include "file_problems.h"
#include "session.h"
#include "core/error.h"
#include "core/two_languages.h"
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Makes the empty file with exactly this mode (no umask), refusing an existing one, so
// that the database is private from its first byte: the engine then writes into it, and
// gives its journal the same mode.
void makeEmptyFile(const QString& path, mode_t mode)
{
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        const int e = errno;
        if (e == EEXIST)
            throw core::Error(core::err::FileAlreadyExists, QStringLiteral("File already exists: '%1'.").arg(path));
        if (e == EACCES || e == EROFS || e == EPERM)
            throw FileRefused(FileProblem::ReadOnlyFolder, QFileInfo(path).absolutePath());
        if (e == ENOSPC || e == EDQUOT) throw FileRefused(FileProblem::DiskFull, path);
        throw FileRefused(FileProblem::DiskError, path);
    }
    ::fchmod(fd, mode);
    ::close(fd);
}

// The file and the journal the engine may have left beside it.
void removeWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

}  // namespace

void Database::create(const QString& path, const QString& password, const Schema& schema)
{
    if (QFileInfo::exists(path))
        throw core::Error(core::err::FileAlreadyExists, QStringLiteral("File already exists: '%1'.").arg(path));
    makeEmptyFile(path, PrivateMode);
    std::shared_ptr<Session> s;
    try {
        s = Session::open(path, password, true);
        s->exec(QStringLiteral("BEGIN"));
        for (const Table& t : schema.tables) {
            s->exec(createTableSql(t));
            for (const QString& ix : createIndexSql(t)) s->exec(ix);
        }
        s->exec(QStringLiteral("COMMIT"));
        s->close();
    } catch (...) {
        if (s) s->close();
        removeWithJournal(path);   // only ever a file this call began
        throw;
    }
}

void Database::compact(const QString& src, const QString& dst, const QString& password)
{
    if (!QFileInfo(src).isFile())
        throw core::Error(core::err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(src));
    // Opened with the right to create, an empty file would pass for an empty database.
    if (QFileInfo(src).size() == 0) throw FileRefused(FileProblem::Empty, src);
    if (openCount(canonicalPath(src)) > 0)
        throw core::Error(core::err::EngineRefused,
                          core::inBothLanguages(
                              QStringLiteral("The database '%1' is in use. Close every connection to it before compacting.").arg(src),
                              QStringLiteral("قاعدة البيانات مفتوحة الآن، فأغلق كل اتصال بها قبل ضغطها:"), src));
    if (canonicalPath(src) == canonicalPath(dst))
        throw core::Error(core::err::EngineRefused,
                          core::inBothLanguages(
                              QStringLiteral("The compacted copy must be another file than '%1'.").arg(src),
                              QStringLiteral("يجب أن تكون النسخة المضغوطة ملفا غير هذا الملف:"), src));
    if (openCount(canonicalPath(dst)) > 0)
        throw core::Error(core::err::PermissionDenied,
                          core::inBothLanguages(
                              QStringLiteral("The file '%1' is open in this program as a database; it cannot receive the "
                                             "compacted copy.").arg(dst),
                              QStringLiteral("هذا الملف مفتوح في البرنامج كقاعدة بيانات، فلا يمكن أن يستقبل النسخة المضغوطة:"),
                              dst));
    if (QFileInfo::exists(dst) && !QFile::remove(dst))
        throw core::Error(core::err::PermissionDenied,
                          core::inBothLanguages(QStringLiteral("Cannot delete the old file '%1'.").arg(dst),
                                                QStringLiteral("لا يمكن حذف الملف القديم:"), dst));
    QFile::remove(dst + QStringLiteral("-journal"));

    // The copy gets the original's permissions, whatever the umask of this run.
    struct stat original {};
    const mode_t mode = ::stat(QFile::encodeName(src).constData(), &original) == 0 ? (original.st_mode & 07777)
                                                                                   : PrivateMode;
    // Opened with the right to create files, which ATTACH needs to make dst.
    std::shared_ptr<Session> s = Session::open(src, password, true);
    try {
        makeEmptyFile(dst, mode);
        // The copy gets a salt of its own, hence one derivation, and the larger pages.
        QByteArray key = keys::newFileKey(password);
        sqlite3_stmt* attach = s->prepare(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
        const QByteArray d = QFile::encodeName(dst);
        sqlite3_bind_text(attach, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(attach, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(attach);
        sqlite3_reset(attach);
        sqlite3_clear_bindings(attach);
        keys::wipe(key);
        if (rc != SQLITE_DONE) s->fail(rc, QStringLiteral("compacting"));
        s->exec(QStringLiteral("PRAGMA compacted.cipher_page_size = %1").arg(Session::NewPageSize));
        s->exec(QStringLiteral("SELECT sqlcipher_export('compacted')"));
        s->exec(QStringLiteral("DETACH DATABASE compacted"));
        s->close();

        // The copy must open with the same password and be whole before anyone uses it.
        std::shared_ptr<Session> check = Session::open(dst, password);
        sqlite3_stmt* st = check->prepare(QStringLiteral("PRAGMA integrity_check"));
        rc = sqlite3_step(st);
        const QString result = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : QString();
        sqlite3_reset(st);
        check->close();
        if (result != QLatin1String("ok"))
            throw core::Error(core::err::EngineRefused,
                              core::inBothLanguages(QStringLiteral("The compacted copy failed its check: %1").arg(result),
                                                    QStringLiteral("لم تجتز النسخة المضغوطة فحص السلامة، فلم تُستعمل.")));
    } catch (...) {
        s->close();
        removeWithJournal(dst);
        throw;
    }
}

int Database::openConnections(const QString& path) { return openCount(canonicalPath(path)); }

int Database::pageSize(const QString& path, const QString& password)
{
    std::shared_ptr<Session> s = Session::open(path, password);
    const int size = pageSizeOf(s->db);
    s->close();
    return size;
}

void Database::requireWritable(const QString& path)
{
    const QFileInfo fi(path);
    if (!folderAcceptsFiles(fi.absolutePath())) throw FileRefused(FileProblem::ReadOnlyFolder, fi.absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) throw FileRefused(FileProblem::ReadOnlyFile, path);
}

QString Database::quickCheck(const QString& path, const QString& password, const std::atomic<bool>& stop)
{
    std::shared_ptr<Session> s = Session::open(path, password, false, true);
    // Looked at between the engine's steps; the check of the pages is one long step, so
    // a stop during it takes effect as it ends.
    sqlite3_progress_handler(
        s->db, 1000, [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; },
        const_cast<std::atomic<bool>*>(&stop));
    sqlite3_stmt* st = s->prepare(QStringLiteral("PRAGMA quick_check"));
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    sqlite3_progress_handler(s->db, 0, nullptr, nullptr);
    s->close();
    if (stop.load() || (rc == SQLITE_DONE && found == QStringList{QStringLiteral("ok")}))
        return {};
    // The engine may also give up on a page it cannot read at all, rather than report it.
    if (rc != SQLITE_DONE)
        found << QString::fromUtf8(sqlite3_errstr(rc));
    return found.join('\n');
}

void Database::refuseWrites(const QString& path) { refuseWritesTo(path); }
bool Database::writesRefused(const QString& path) { return writesRefusedTo(path); }

bool Database::integrityOk(const QString& path, const QString& password)
{
    try {
        std::shared_ptr<Session> s = Session::open(path, password);
        sqlite3_stmt* st = s->prepare(QStringLiteral("PRAGMA integrity_check"));
        const bool ok = sqlite3_step(st) == SQLITE_ROW
                        && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_reset(st);
        s->close();
        return ok;
    } catch (const core::Error&) {
        return false;
    }
}

}  // namespace db
