// The open file behind a connection: the SQLite handle, the transaction level and a
// cache of prepared statements, shared by the connection and the recordsets opened on
// it so that a recordset notices when its connection has been closed. Each opening is
// counted among the files the process holds open (core::openFileCount), which
// compaction, deletion and renaming consult. Also the translation of SQLite's refusals
// into the program's errors.
//
// Files are keyed through db::keys, so the password is turned into a key once per file.
// New files get 4 KiB pages; files of earlier builds, with 1 KiB pages, still open.
#pragma once
#include "data/param.h"
#include "data/jetsql.h"
#include "data/wal_checkpointer.h"
#include <QHash>
#include <QString>
#include <memory>
#include <sqlite3.h>

namespace db {

// The texts that read a page of a query's rows by rowid and a range of them; empty
// when the engine would read the whole query for them.
struct KeyedReads {
    QString pageSql;
    QString rangeSql;
};

struct Session {
    sqlite3* db = nullptr;
    QString path;               // canonical path of the open file
    QString held;               // the key under which the opening is counted
    int level = 0;              // transaction nesting
    bool readOnly = false;      // opened without write access

    static constexpr int NewPageSize = 4096;
    static constexpr int OldPageSize = 1024;

    // create: the file may be made (a new, empty or absent file is keyed as a new one with
    // a fresh salt; an existing one as itself). readOnly: the engine is asked for no write
    // access at all. A refusal of the file raises FileRefused.
    static std::shared_ptr<Session> open(const QString& path, const QString& password, bool create = false,
                                         bool readOnly = false);
    ~Session();
    void close();
    bool isOpen() const { return db != nullptr; }
    void requireOpen() const;   // Error 3704 when closed

    // Prepared once per text and kept; the statement is reset before it is handed out.
    sqlite3_stmt* prepare(const QString& sql);
    void exec(const QString& sql);                          // no parameters, no rows
    int run(const QString& sql, const Params& params);      // rows changed

    // Opens a savepoint around a multi-step write; release() or rollback() ends it.
    void savepoint(const char* name);
    void release(const char* name);
    void rollbackTo(const char* name);

    [[noreturn]] void fail(int rc, const QString& context = {}) const;

    // After DDL the kept statements may describe tables that no longer look that way:
    // their column lists are read before SQLite re-prepares them. None is ever held
    // between calls, so they can all go.
    void forgetStatements();

    QHash<QString, sqlite3_stmt*> cache;
    // Counts the times the kept statements were finalised, so that a caller holding one
    // knows whether it is still alive without looking its text up again.
    quint64 generation = 1;

    // The dialect's view of the columns, and the schema version it was read at.
    std::shared_ptr<const sql::Catalog> catalog;
    int catalogVersion = -1;
    // Texts already rewritten under that view: the rewriting is a function of the two.
    QHash<QString, sql::Statement> rewritten;
    // How the rows of a query are read again by rowid, per query text, under the same view.
    QHash<QString, KeyedReads> keyedReads;

    // For a file with a write-ahead journal: what copies it back, stopped before closing.
    std::unique_ptr<WalCheckpointer> checkpointer;
};

// From now on every session of this process on the file, open or yet to be opened,
// refuses writes, and a refused write raises FileRefused(Damaged): for a file found
// damaged, so that nothing more is written around the damage.
void refuseWritesTo(const QString& path);
// Whether refuseWritesTo was called for the file in this run.
bool writesRefusedTo(const QString& path);

// The canonical form of a path, for the registry.
QString canonicalPath(const QString& path);
int openCount(const QString& canonical);

// Readable text in the old engine's style for a refusal of the file.
QString describeRefusal(const QString& sqliteMessage);

// The page size of the open main database (for tests and compaction).
int pageSizeOf(sqlite3* db);

}  // namespace db
