// Creating a database file from the schema description, and compacting one.
#include "data/database.h"
#include "ddl.h"
#include "session.h"
#include "core/error.h"
#include <QFile>
#include <QFileInfo>

namespace db {

void Database::create(const QString& path, const QString& password, const Schema& schema)
{
    if (QFileInfo::exists(path))
        throw core::Error(core::err::FileAlreadyExists, QStringLiteral("File already exists: '%1'.").arg(path));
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
        QFile::remove(path);   // only ever a file this call began
        throw;
    }
}

void Database::compact(const QString& src, const QString& dst, const QString& password)
{
    if (!QFileInfo(src).isFile())
        throw core::Error(core::err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(src));
    // Opened with the right to create, an empty file would pass for an empty database.
    if (QFileInfo(src).size() == 0)
        throw core::Error(core::err::EngineRefused,
                          QStringLiteral("Not a valid password, or '%1' is not a database file of this program.").arg(src));
    if (openCount(canonicalPath(src)) > 0)
        throw core::Error(core::err::EngineRefused,
                          QStringLiteral("The database '%1' is in use. Close every connection to it before compacting.").arg(src));
    if (canonicalPath(src) == canonicalPath(dst))
        throw core::Error(core::err::EngineRefused, QStringLiteral("The compacted copy must be another file than '%1'.").arg(src));
    if (QFileInfo::exists(dst) && !QFile::remove(dst))
        throw core::Error(core::err::PermissionDenied, QStringLiteral("Cannot delete the old file '%1'.").arg(dst));

    // Opened with the right to create files, which ATTACH needs to make dst.
    std::shared_ptr<Session> s = Session::open(src, password, true);
    try {
        sqlite3_stmt* attach = s->prepare(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
        const QByteArray d = dst.toUtf8(), k = password.toUtf8();
        sqlite3_bind_text(attach, 1, d.constData(), d.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(attach, 2, k.constData(), k.size(), SQLITE_TRANSIENT);
        int rc = sqlite3_step(attach);
        sqlite3_reset(attach);
        if (rc != SQLITE_DONE) s->fail(rc, QStringLiteral("compacting"));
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
            throw core::Error(core::err::EngineRefused, QStringLiteral("The compacted copy failed its check: %1").arg(result));
    } catch (...) {
        s->close();
        QFile::remove(dst);
        throw;
    }
}

int Database::openConnections(const QString& path) { return openCount(canonicalPath(path)); }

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
