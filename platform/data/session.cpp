// Opening, keying and closing files, statement preparation and error translation.
#include "session.h"
#include "file_keys.h"
#include "file_problems.h"
#include "sqlfunctions.h"
#include "storage.h"
#include "core/files.h"
#include "core/two_languages.h"
#include "core/error.h"
#include "data/constants.h"
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <malloc.h>
#include <memory>

namespace db {

namespace {

// Constraint names are "<column>:<rule>" (see ddl.cpp).
QString describeCheck(const QString& name)
{
    // The last colon splits the name, so a column name holding colons stays whole: "a:b:length"
    // gives column "a:b" and rule "length". With no colon, or one at position 0, the whole text is
    // taken as the column, the rule is empty and the closing mismatch message is used.
    const int colon = name.lastIndexOf(':');
    const QString column = colon > 0 ? name.left(colon) : name;
    const QString rule = colon > 0 ? name.mid(colon + 1) : QString();
    if (rule == QLatin1String("empty"))
        return QStringLiteral("Field '%1' cannot be a zero-length string.").arg(column);
    if (rule == QLatin1String("length"))
        return QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add. "
                              "Try inserting or pasting less data.").arg(column);
    if (rule == QLatin1String("range"))
        return QStringLiteral("The value for field '%1' is out of range or of the wrong type.").arg(column);
    if (rule == QLatin1String("date"))
        return QStringLiteral("The value for field '%1' is not a valid date.").arg(column);
    return QStringLiteral("Data type mismatch in field '%1'.").arg(column);
}

}  // namespace

QString canonicalPath(const QString& path) { return core::canonicalFilePath(path); }

int openCount(const QString& canonical) { return core::openFileCount(canonical); }

int pageSizeOf(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        size = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return size;
}

QString describeRefusal(const QString& m)
{
    if (m.startsWith(QLatin1String("UNIQUE constraint failed")))
        return QStringLiteral("The changes you requested to the table were not successful because they would create "
                              "duplicate values in the index (%1). Change the data in the field that contains "
                              "duplicate data and try again.").arg(m.section(':', 1).trimmed());
    if (m.startsWith(QLatin1String("CHECK constraint failed")))
        return describeCheck(m.section(':', 1).trimmed());
    if (m.startsWith(QLatin1String("no such table")))
        return QStringLiteral("The database engine cannot find the input table or query '%1'. "
                              "Make sure it exists and that its name is spelled correctly.").arg(m.section(':', 1).trimmed());
    if (m.startsWith(QLatin1String("no such column")))
        return QStringLiteral("Unknown field name: '%1'.").arg(m.section(':', 1).trimmed());
    if (m.contains(QLatin1String("syntax error")))
        return QStringLiteral("Syntax error in the statement (%1).").arg(m);
    if (m.contains(QLatin1String("already exists")))
        return core::inBothLanguages(QStringLiteral("The table already exists (%1).").arg(m),
                                     QStringLiteral("الجدول موجود من قبل."));
    if (m.contains(QLatin1String("database is locked")))
        return core::inBothLanguages(
            QStringLiteral("The database is in use by another connection and could not be written; try again."),
            QStringLiteral("قاعدة البيانات مشغولة باتصال آخر فلم يُكتب فيها شيء؛ أعد المحاولة."));
    return m;
}

namespace {

// The first bytes of a file: its salt, readable without the key.
QByteArray saltOf(const QString& path)
{
    QFile f(path);
    // An unopened file gives an empty array and a short one fewer bytes, so the caller must
    // compare the size with SaltBytes before using the result.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(keys::SaltBytes);
}

void closeHandle(sqlite3*& db)
{
    // Takes the pointer by reference and nulls it, so that neither another tryOpen nor
    // Session::close() meets a dead handle. A null handle is accepted.
    sqlite3_close_v2(db);
    db = nullptr;
}

// One try at opening, keying with the raw key and reading the schema with one page size.
int tryOpen(sqlite3*& db, const QByteArray& path, int flags, const QByteArray& rawKey, int pageSize)
{
    // SQLite may set db even when opening fails, so on any failure the handle is left to the
    // caller to close.
    int rc = sqlite3_open_v2(path.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_key(db, rawKey.constData(), int(rawKey.size()));
    if (rc != SQLITE_OK) return rc;
    // The page size must be set after the key and before the first read, because that read already
    // decrypts a page with both.
    const QByteArray pragma = "PRAGMA cipher_page_size = " + QByteArray::number(pageSize);
    rc = sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // sqlite3_key does not test the key. This query forces the first page to be read, and a wrong
    // key or page size shows up here as SQLITE_NOTADB.
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

// The sessions open now, and the files whose writes are refused, for refuseWritesTo.
struct Refusals {
    QMutex lock;
    QSet<Session*> open;
    QSet<QString> files;
};
// Never destroyed: sessions held by static objects close during the program's exit.
Refusals& refusals()
{
    static Refusals* r = new Refusals;
    return *r;
}

bool writesRefused(const QString& canonical)
{
    Refusals& r = refusals();
    QMutexLocker guard(&r.lock);
    return r.files.contains(canonical);
}

// The engine's own switch: every statement that would change the file fails with
// SQLITE_READONLY, a statement prepared before as much as one prepared after.
void refuseWritesOn(sqlite3* db)
{
    sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
}

// A folder's problem is told with the folder's path, any other with the file's.
void throwIfFileProblem(int rc, const QString& path)
{
    if ((rc & 0xff) == SQLITE_READONLY && writesRefused(canonicalPath(path)))
        throw FileRefused(FileProblem::Damaged, path);
    if (auto problem = fileProblemOf(rc, path)) {
        if (*problem == FileProblem::ReadOnlyFolder) throw FileRefused(*problem, QFileInfo(path).absolutePath());
        throw FileRefused(*problem, path);
    }
}

// Closes the handle of a failed opening and raises what was wrong.
[[noreturn]] void refuseFile(int rc, sqlite3*& db, const QString& path)
{
    const QString m = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    closeHandle(db);
    throwIfFileProblem(rc, path);
    throw core::Error(core::err::EngineRefused,
                      core::inBothLanguages(QStringLiteral("Cannot open the database file '%1': %2").arg(path, m),
                                            QStringLiteral("تعذر فتح ملف قاعدة البيانات:"), path));
}

// A recordset holds its rows' values in many small blocks of the heap and gives them all
// back when it closes. The C library hands the freed top of the heap back to the system
// past 128 KB, and takes each block of more than 128 KB straight from the system until
// one such block has been given back: a statement opened again then took its megabytes
// from the system anew, a page fault for every 4 KB, a quarter of a yearly family
// statement's time. Blocks up to 4 MB come from the heap, and up to 16 MB of freed heap
// is kept for the next result; larger blocks (the browser's million rows) still go back
// to the system as soon as they are freed.
void keepFreedHeapForTheNextResult()
{
    static const bool kept = mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024) == 1
                             && mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024) == 1;
    (void)kept;
}

}  // namespace

void refuseWritesTo(const QString& path)
{
    const QString canonical = canonicalPath(path);
    Refusals& r = refusals();
    QMutexLocker guard(&r.lock);
    r.files.insert(canonical);
    // A read-only session has nothing to refuse, and may be busy on another thread.
    for (Session* s : std::as_const(r.open))
        if (s->path == canonical && !s->readOnly) refuseWritesOn(s->db);
}

bool writesRefusedTo(const QString& path) { return writesRefused(canonicalPath(path)); }

std::shared_ptr<Session> Session::open(const QString& path, const QString& password, bool create, bool readOnly)
{
    keepFreedHeapForTheNextResult();
    if (path.isEmpty())
        throw core::Error(core::err::EngineRefused, QStringLiteral("The connection string names no database file."));
    const QFileInfo fi(path);
    if (!create && !fi.isFile())
        throw core::Error(core::err::EngineRefused, QStringLiteral("Could not find file '%1'.").arg(path));
    const bool fresh = create && (!fi.exists() || (fi.isFile() && fi.size() == 0));
    // SQLite would take an empty file for a new database and write into it.
    if (!fresh && fi.size() == 0) throw FileRefused(FileProblem::Empty, path);
    // Every database file is whole pages; anything shorter than one was cut short.
    if (!fresh && (fi.size() < OldPageSize || fi.size() % OldPageSize != 0))
        throw FileRefused(FileProblem::Incomplete, path);

    auto s = std::make_shared<Session>();
    const QByteArray p = QFile::encodeName(path);
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc;
    if (fresh) {
        QByteArray key = keys::newFileKey(password);
        rc = tryOpen(s->db, p, flags, key, NewPageSize);
        keys::wipe(key);
        if (rc != SQLITE_OK) refuseFile(rc, s->db, path);
    } else {
        const QByteArray salt = saltOf(path);
        if (salt.size() != keys::SaltBytes) {
            if (!fi.isReadable()) throw FileRefused(FileProblem::Unreadable, path);
            throw FileRefused(FileProblem::Incomplete, path);
        }
        QList<int> sizes;
        const int known = keys::knownPageSize(salt);
        for (int size : {known, NewPageSize, OldPageSize})
            if (size > 0 && fi.size() % size == 0 && !sizes.contains(size)) sizes << size;
        QByteArray key = keys::rawKeyFor(salt, password);
        rc = SQLITE_NOTADB;
        for (int size : std::as_const(sizes)) {
            rc = tryOpen(s->db, p, flags, key, size);
            if (rc == SQLITE_OK) {
                keys::rememberPageSize(salt, size);
                break;
            }
            // Another page size reads the file as noise, exactly as another password would.
            if ((rc & 0xff) != SQLITE_NOTADB) break;
            closeHandle(s->db);
        }
        keys::wipe(key);
        if (rc != SQLITE_OK) refuseFile(rc, s->db, path);
    }
    sqlite3_busy_timeout(s->db, 5000);
    sqlite3_extended_result_codes(s->db, 1);
    try {
        registerFunctions(s->db);
    } catch (...) {
        closeHandle(s->db);
        throw;
    }
    s->path = canonicalPath(path);
    s->held = core::holdOpenFile(path);
    s->readOnly = readOnly;
    Refusals& r = refusals();
    QMutexLocker guard(&r.lock);
    r.open.insert(s.get());
    if (r.files.contains(s->path) && !readOnly) refuseWritesOn(s->db);
    return s;
}

Session::~Session() { close(); }

void Session::close()
{
    if (!db) return;
    {
        Refusals& r = refusals();
        QMutexLocker guard(&r.lock);
        r.open.remove(this);
    }
    checkpointer.reset();
    for (sqlite3_stmt* st : std::as_const(cache)) sqlite3_finalize(st);
    cache.clear();
    ++generation;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);   // a streaming recordset's statement may still be alive
    db = nullptr;
    level = 0;
    core::releaseOpenFile(held);
}

void Session::requireOpen() const
{
    if (!db)
        throw core::Error(core::err::ObjectClosed);
}

void Session::fail(int rc, const QString& context) const
{
    // A problem of the file itself is told as such, in both languages, whatever the statement.
    throwIfFileProblem(rc, path);
    // This is the connection's latest error, so fail() must be called before another call on the
    // handle replaces it.
    QString m = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    m = describeRefusal(m);
    if (!context.isEmpty()) m += QStringLiteral(" (") + context + ')';
    throw core::Error(core::err::EngineRefused, m);
}

sqlite3_stmt* Session::prepare(const QString& sql)
{
    requireOpen();
    auto it = cache.find(sql);
    if (it != cache.end()) {
        // A kept statement is handed out rewound and with all parameters Null. Two users of the
        // same text share one statement, so the second call to prepare ends the first user's
        // reading. The cache owns it; callers must not finalise it.
        sqlite3_reset(*it);
        sqlite3_clear_bindings(*it);
        return *it;
    }
    sqlite3_stmt* st = nullptr;
    // tail will point into this array, so it has to outlive the check for trailing text below.
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), text.size(), &st, &tail);
    if (rc != SQLITE_OK) fail(rc);
    // Blank text or a mere comment prepares without error but yields no statement.
    if (!st) throw core::Error(core::err::EngineRefused, QStringLiteral("The statement is empty."));
    // One statement per call: a second one would otherwise be skipped without a word.
    if (tail && !QByteArray(tail, int(text.constData() + text.size() - tail)).trimmed().isEmpty()) {
        // Not in the cache yet, so nothing else would finalise it.
        sqlite3_finalize(st);
        throw core::Error(core::err::EngineRefused, QStringLiteral("Characters found after end of SQL statement."));
    }
    // The cache is emptied as a whole, not by age. With 200 kept the new one makes 201; the next
    // new text clears them and starts again from one. Statements handed out earlier die with it,
    // which the generation tells their holders.
    if (cache.size() > 200) {
        for (sqlite3_stmt* old : std::as_const(cache)) sqlite3_finalize(old);
        cache.clear();
        ++generation;
    }
    cache.insert(sql, st);
    return st;
}

void Session::exec(const QString& sql)
{
    requireOpen();
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // The copy of the message can go at once, since fail() reads the text from the handle.
    sqlite3_free(err);
    if (rc != SQLITE_OK) fail(rc);
}

int Session::run(const QString& sql, const Params& params)
{
    sqlite3_stmt* st = prepare(sql);
    const int expected = sqlite3_bind_parameter_count(st);
    // Checked before binding, because SQLite would silently take an unbound parameter as Null.
    if (expected != params.size())
        throw core::Error(core::err::EngineRefused,
                          QStringLiteral("The statement takes %1 parameters; %2 were given.").arg(expected).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) store::bindParam(st, i + 1, params[i]);
    // The running total also counts rows changed by triggers, and the difference is 0 for a
    // statement that changes nothing; sqlite3_changes would still give the count of an earlier
    // one.
    const int before = sqlite3_total_changes(db);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) {
        // Resetting after a failed step reports the same error again, so its message is still
        // there for fail().
        sqlite3_reset(st);
        fail(rc);
    }
    // Ends the statement now; left unreset, a kept statement could go on holding its locks.
    sqlite3_reset(st);
    return sqlite3_total_changes(db) - before;
}

void Session::forgetStatements()
{
    for (sqlite3_stmt* st : std::as_const(cache)) sqlite3_finalize(st);
    cache.clear();
    // These texts were worked out from the tables as they stood, so they go with the statements.
    keyedReads.clear();
    ++generation;
}

// The name enters the SQL unquoted here and in the two methods below, so it must be a plain
// identifier.
void Session::savepoint(const char* name) { exec(QStringLiteral("SAVEPOINT ") + QLatin1String(name)); }
void Session::release(const char* name) { exec(QStringLiteral("RELEASE ") + QLatin1String(name)); }
void Session::rollbackTo(const char* name)
{
    // Does nothing on a closed session and ignores the results below, so a caller already handling
    // an error does not get a second one in its place.
    if (!db) return;
    const QByteArray n(name);
    sqlite3_exec(db, ("ROLLBACK TO " + n).constData(), nullptr, nullptr, nullptr);
    // ROLLBACK TO undoes the changes but leaves the savepoint open. Without the RELEASE an
    // outermost savepoint would keep its transaction open.
    sqlite3_exec(db, ("RELEASE " + n).constData(), nullptr, nullptr, nullptr);
}

}  // namespace db
