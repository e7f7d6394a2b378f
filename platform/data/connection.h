// A connection to one password-protected database file, opened from the connection
// string the program builds. The object outlives its openings: it is closed and opened
// again on another string, never replaced. Statements are written in the program's SQL
// dialect and translated on execution; values travel only as parameters.
#pragma once
#include "data/constants.h"
#include "data/param.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

struct Session;   // the open file handle, shared with the recordsets opened on it

struct TableInfo {
    QString name;
    QString type;     // "TABLE", "SYSTEM TABLE" or "VIEW"
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Jet OLEDB:Database Password=<pw>".
    // A missing file, a file that is not a database or a wrong password raise an Error
    // and leave the file untouched. Opening an open connection raises an Error too.
    void open(const QString& connectionString, const QString& user = {},
              const QString& password = {}, int options = -1);
    void close();                         // rolls back an unfinished transaction
    bool isOpen() const;
    int state() const { return isOpen() ? adStateOpen : adStateClosed; }
    QString connectionString() const;     // as given to open
    QString path() const;                 // the file of the last opening

    // Kept and reported; every recordset reads its rows on the client anyway.
    void setCursorLocation(int location) { cursorLocation_ = location; }
    int cursorLocation() const { return cursorLocation_; }

    // Runs one statement (DML, DDL, SELECT ... INTO) and returns the rows it changed.
    int execute(const QString& sql, const Params& params = {}, int options = -1);

    // Nested transactions; beginTrans returns the new level (1 for the outermost).
    // commitTrans and rollbackTrans act on the innermost and raise an Error when
    // none is open. A failed statement leaves the transaction open for the rollback.
    int beginTrans();
    void commitTrans();
    // A rollback that fails closes the file and opens it again, so that no later write
    // lands in what is left of the transaction.
    void rollbackTrans();
    // In a catch block: rolls back the innermost transaction, if one is open. A rollback
    // that fails in its turn is passed over, so that the error being handled is the one
    // reported; the file is then opened afresh (see rollbackTrans).
    void rollbackAfterError();
    bool inTransaction() const { return transactionLevel() > 0; }
    int transactionLevel() const;

    // Every table and view, ordered by type and then by name as text
    // (ledger, ledger1, ledger10, ledger2); the engine's own tables are "SYSTEM TABLE".
    QList<TableInfo> tables();

    // The columns of an index in key order, as named when it was made; empty when the
    // file has no index of that name.
    QStringList indexColumns(const QString& index);

    // For a file whose last few commits may be lost to a power cut, never its wholeness:
    // a write-ahead journal, synced at its checkpoints rather than at every commit. Kept
    // by the file; the tutorial's sandbox uses it, the family's accounts never do.
    void useWriteAheadJournal();

    // The file's pages the connection keeps decrypted in memory, in KiB (the engine's
    // own default is 2 MB). The cache takes memory only as pages are read into it, and
    // made smaller it gives back the pages above the new size at once.
    int pageCacheKib();
    void setPageCacheKib(int kib);

    std::shared_ptr<Session> session() const { return session_; }   // for recordsets

private:
    std::shared_ptr<Session> session_;
    QString connectionString_;
    QString path_;
    int cursorLocation_ = adUseServer;
};

// For tests: runs at the start of every rollback, which fails with what it raises.
std::function<void()>& rollbackFault();

// The parts of a connection string that matter here; an Error when it names no file.
struct ConnectionString {
    QString path;
    QString password;
    static ConnectionString parse(const QString& text);
};

}  // namespace db
