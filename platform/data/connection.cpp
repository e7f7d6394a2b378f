// Connections: the connection string, statements in the program's dialect, nested
// transactions through savepoints, and the list of tables.
#include "data/connection.h"
#include "ddl.h"
#include "jetsql.h"
#include "jetsql_catalog.h"
#include "session.h"
#include "sqltokens.h"
#include "core/error.h"
#include "core/two_languages.h"
#include <QMap>
#include <algorithm>

namespace db {

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const int eq = text.indexOf('=', i);
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        QString value;
        while (i < n && text[i] == ' ') ++i;
        if (i < n && (text[i] == '"' || text[i] == '\'')) {
            // A quoted value may hold ';'; a doubled quote stands for one.
            const QChar q = text[i++];
            while (i < n) {
                if (text[i] == q) {
                    if (i + 1 < n && text[i + 1] == q) { value += q; i += 2; continue; }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            const int semi = text.indexOf(';', i);
            i = semi < 0 ? n : semi + 1;
        } else {
            const int semi = text.indexOf(';', i);
            value = text.mid(i, (semi < 0 ? n : semi) - i);
            i = semi < 0 ? n : semi + 1;
        }
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0) cs.path = value.trimmed();
        else if (key.compare(QLatin1String("Jet OLEDB:Database Password"), Qt::CaseInsensitive) == 0
                 || key.compare(QLatin1String("Database Password"), Qt::CaseInsensitive) == 0)
            cs.password = value;
    }
    if (cs.path.isEmpty())
        throw core::Error(core::err::EngineRefused, QStringLiteral("The connection string names no database file."));
    return cs;
}

Connection::Connection() = default;
Connection::~Connection() { close(); }

void Connection::open(const QString& connectionString, const QString&, const QString&, int)
{
    if (isOpen())
        throw core::Error(3705, QStringLiteral("Operation is not allowed when the object is open."));
    const ConnectionString cs = ConnectionString::parse(connectionString);
    session_ = Session::open(cs.path, cs.password);
    connectionString_ = connectionString;
    path_ = cs.path;
}

void Connection::close()
{
    if (session_) session_->close();
    session_.reset();
}

bool Connection::isOpen() const { return session_ && session_->isOpen(); }

void Connection::useWriteAheadJournal()
{
    if (!isOpen())
        throw core::Error(core::err::ObjectClosed);
    // The engine answers with the mode it is in: one it cannot change keeps the old one.
    sqlite3_stmt* st = session_->prepare(QStringLiteral("PRAGMA journal_mode=WAL"));
    const bool wal = sqlite3_step(st) == SQLITE_ROW &&
                     QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower() == "wal";
    sqlite3_reset(st);
    if (!wal)
        throw core::Error(core::err::EngineRefused, QStringLiteral("The file cannot keep a write-ahead journal."));
    session_->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // Such a file takes many small commits in a row: the journal is copied back into the
    // file on a thread of its own (or, where the engine cannot be shared between threads,
    // every 40 MB rather than every 4 MB), it keeps its length when it starts over (about
    // 40 MB, cut back only past 64 MB: growing it again costs every cycle), and the pages
    // every commit reads again stay in 32 MB of memory.
    session_->exec(QStringLiteral("PRAGMA journal_size_limit=67108864"));
    session_->exec(QStringLiteral("PRAGMA cache_size=-32768"));
    if (session_->checkpointer) return;
    if (sqlite3_threadsafe()) {
        const ConnectionString cs = ConnectionString::parse(connectionString_);
        session_->checkpointer = std::make_unique<WalCheckpointer>(session_->db, Session::open(cs.path, cs.password));
    } else {
        session_->exec(QStringLiteral("PRAGMA wal_autocheckpoint=10000"));
    }
}
QString Connection::connectionString() const { return connectionString_; }
QString Connection::path() const { return path_; }

static Session& openSession(const std::shared_ptr<Session>& s)
{
    if (!s || !s->isOpen())
        throw core::Error(core::err::ObjectClosed);
    return *s;
}

int Connection::pageCacheKib()
{
    Session& s = openSession(session_);
    sqlite3_stmt* st = s.prepare(QStringLiteral("PRAGMA cache_size"));
    const int pages = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_reset(st);
    // A negative size is in KiB, a positive one in pages.
    return pages < 0 ? -pages : int(int64_t(pages) * pageSizeOf(s.db) / 1024);
}

void Connection::setPageCacheKib(int kib)
{
    openSession(session_).exec(QStringLiteral("PRAGMA cache_size=-%1").arg(std::max(kib, 1)));
}

// SELECT ... INTO: a new table with the source's column definitions (no indexes, no
// auto-increment), filled by INSERT ... SELECT, all or nothing.
static int selectInto(Session& s, const sql::Statement& st, const Params& params)
{
    QString create;
    if (st.selectStar && !st.baseTable.isEmpty()) {
        sqlite3_stmt* q = s.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        const QByteArray name = st.baseTable.toUtf8();
        sqlite3_bind_text(q, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW)
            create = copyTableSql(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))), st.intoTable);
        sqlite3_reset(q);
        if (create.isEmpty())
            throw core::Error(core::err::EngineRefused,
                              describeRefusal(QStringLiteral("no such table: ") + st.baseTable));
    }
    s.savepoint("select_into");
    try {
        int n;
        if (!create.isEmpty()) {
            s.exec(create);
            n = s.run(QStringLiteral("INSERT INTO ") + sql::quoteName(st.intoTable) + ' ' + st.sql, params);
        } else {
            s.run(QStringLiteral("CREATE TABLE ") + sql::quoteName(st.intoTable) + QStringLiteral(" AS ") + st.sql, params);
            sqlite3_stmt* c = s.prepare(QStringLiteral("SELECT count(*) FROM ") + sql::quoteName(st.intoTable));
            sqlite3_step(c);
            n = sqlite3_column_int(c, 0);
            sqlite3_reset(c);
        }
        s.release("select_into");
        return n;
    } catch (...) {
        s.rollbackTo("select_into");
        throw;
    }
}

int Connection::execute(const QString& text, const Params& params, int)
{
    Session& s = openSession(session_);
    const sql::Statement st = rewrittenFor(s, text);
    if (!st.intoTable.isEmpty()) {
        const int n = selectInto(s, st, params);
        s.forgetStatements();
        return n;
    }
    const int n = s.run(st.sql, params);
    const QString head = text.trimmed().section(' ', 0, 0).toLower();
    if (head == QLatin1String("drop") || head == QLatin1String("create") || head == QLatin1String("alter"))
        s.forgetStatements();
    return n;
}

int Connection::beginTrans()
{
    Session& s = openSession(session_);
    if (s.level == 0) s.exec(QStringLiteral("BEGIN"));
    else s.exec(QStringLiteral("SAVEPOINT level%1").arg(s.level + 1));
    return ++s.level;
}

static void noTransaction()
{
    throw core::Error(err::NoTransaction, QStringLiteral("No transaction is active."));
}

void Connection::commitTrans()
{
    Session& s = openSession(session_);
    if (s.level == 0) noTransaction();
    if (s.level == 1) {
        // A failure that ended the transaction inside SQLite already leaves nothing to commit.
        if (sqlite3_get_autocommit(s.db)) {
            s.level = 0;
            throw core::Error(core::err::EngineRefused,
                              core::inBothLanguages(
                                  QStringLiteral("The transaction was ended by an earlier error and nothing was saved."),
                                  QStringLiteral("أُنهيت العملية بسبب خطأ سابق، ولم يُحفظ شيء.")));
        }
        s.exec(QStringLiteral("COMMIT"));
    } else {
        s.exec(QStringLiteral("RELEASE level%1").arg(s.level));
    }
    --s.level;
}

std::function<void()>& rollbackFault()
{
    static std::function<void()> fault;
    return fault;
}

void Connection::rollbackTrans()
{
    Session& s = openSession(session_);
    if (s.level == 0) noTransaction();
    try {
        if (rollbackFault())
            rollbackFault()();
        if (s.level == 1) {
            if (!sqlite3_get_autocommit(s.db)) s.exec(QStringLiteral("ROLLBACK"));
            s.forgetStatements();   // the rollback may have undone DDL
        } else {
            s.exec(QStringLiteral("ROLLBACK TO level%1").arg(s.level));
            s.exec(QStringLiteral("RELEASE level%1").arg(s.level));
            s.forgetStatements();
        }
    } catch (const core::Error&) {
        // What is left of the transaction would take every later write of the run into
        // it, to be lost when the file closes. The file is closed now instead, which ends
        // it (the engine rolls it back as it closes, or from its journal at the next
        // opening), and opened again for the work that follows; where it cannot be, later
        // work is refused as on a closed connection rather than lost in silence.
        s.close();
        try {
            const ConnectionString cs = ConnectionString::parse(connectionString_);
            session_ = Session::open(cs.path, cs.password);
        } catch (const core::Error&) {
        }
        throw;
    }
    --s.level;
}

void Connection::rollbackAfterError()
{
    try {
        if (inTransaction())
            rollbackTrans();
    } catch (const core::Error&) {
    }
}

int Connection::transactionLevel() const { return isOpen() ? session_->level : 0; }

QList<TableInfo> Connection::tables()
{
    Session& s = openSession(session_);
    QList<TableInfo> out;
    out.append({QStringLiteral("sqlite_master"), QStringLiteral("SYSTEM TABLE")});
    sqlite3_stmt* q = s.prepare(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view')"));
    while (sqlite3_step(q) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
        QString kind = type == QLatin1String("view") ? QStringLiteral("VIEW") : QStringLiteral("TABLE");
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) kind = QStringLiteral("SYSTEM TABLE");
        out.append({name, kind});
    }
    sqlite3_reset(q);
    std::sort(out.begin(), out.end(), [](const TableInfo& a, const TableInfo& b) {
        if (a.type != b.type) return a.type < b.type;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

QStringList Connection::indexColumns(const QString& index)
{
    Session& s = openSession(session_);
    // The engine's pragma takes no parameter: the name goes in as a quoted text.
    sqlite3_stmt* q = s.prepare(QStringLiteral("PRAGMA index_info(%1)").arg(sql::quoteText(index)));
    QMap<int, QString> bySeqno;
    while (sqlite3_step(q) == SQLITE_ROW)
        bySeqno.insert(sqlite3_column_int(q, 0), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 2))));
    sqlite3_reset(q);
    return bySeqno.values();
}

}  // namespace db
