// The recordset's private state: the rows it holds, the filtered view over them, the
// current position and the edit in progress. Shared by recordset.cpp and field.cpp.
#pragma once
#include "criteria.h"
#include "jetsql.h"
#include "session.h"
#include "storage.h"
#include "data/recordset.h"
#include <functional>
#include <memory>
#include <vector>

namespace db {

struct ColumnInfo {
    QString name;              // as written in the select list
    QString baseTable, baseColumn;
    store::Kind kind = store::Kind::None;
    int size = 0;
    bool autoIncrement = false;
    bool updatable = false;
    int valueType = 0;         // expressions: the kind of their first non-null value
    int declaredType = 0;      // set by declareFieldTypes; wins over both above
};

// What a row carries only while it holds changes, so that unchanged rows stay small.
struct RowEdit {
    std::vector<core::Variant> original;   // as last read from the file
    std::vector<bool> changed;             // columns set since the last write
};

struct Row {
    std::vector<core::Variant> values;
    std::unique_ptr<RowEdit> edit;
    int64_t rowid = 0;
    int bookmark = 0;
    int viewIndex = -1;
    bool added = false;        // not yet in the file
    bool dirty = false;        // holds changes the file does not have

    std::unique_ptr<Row> copy() const;
};

struct RecordsetImpl {
    Recordset* q = nullptr;
    std::shared_ptr<Session> session;
    Connection* connection = nullptr;
    std::unique_ptr<Connection> own;       // the private connection of a connection-string open

    QString source;
    Params params;
    int cursorType = adOpenStatic;
    int lockType = adLockReadOnly;
    int cursorLocation = adUseServer;
    bool open = false;

    QString selectSql;        // what runs, hidden rowid included when there is one
    QString rereadSql;        // one row by rowid
    QString baseTable;        // where rows are written
    bool hasRowid = false;
    bool tableSource = false;
    bool loaded = false;      // table sources read their rows on first need
    bool streaming = false;   // forward-only and read-only: rows are not held

    std::vector<ColumnInfo> cols;
    std::vector<std::unique_ptr<Field>> fields;
    QHash<QString, int> byName;             // lower-case name -> first field of that name
    // INSERT and UPDATE texts by the columns they write ('i' or 'u', then the column
    // indexes), so that adding thousands of rows builds each text once.
    QHash<QByteArray, QString> writeTexts;

    std::vector<std::unique_ptr<Row>> rows;
    std::vector<Row*> view;
    long pos = 0;             // index into view; -1 BOF, view.size() EOF
    int nextBookmark = 1;

    QString filterText;
    Criteria filter;

    int editMode = adEditNone;
    Row* editRow = nullptr;
    Row* beforeAdd = nullptr;
    bool inSaveEvent = false;

    sqlite3_stmt* stream = nullptr;
    bool streamHasRow = false;
    Row streamRow;

    RecordsetEvents events;
    QList<RecordsetListener*> listeners;

    // Helpers used by Field.
    void requireOpen() const;
    Row* currentRow();
    void ensureReady();
    static std::unique_ptr<Field> makeField(RecordsetImpl* d, int index);       // reads a table source's rows when they are first needed
    void setValue(int field, const core::Variant& v);

    ~RecordsetImpl();
};

// The recordset's inner steps, shared by the files that implement it.
namespace rs {
[[noreturn]] void noCurrentRow();
[[noreturn]] void notAllowed(const QString& why);
[[noreturn]] void readOnly();
[[noreturn]] void cancelled();

void notifyRows(RecordsetImpl& d);
void notifyCurrent(RecordsetImpl& d);
void fireMoveComplete(RecordsetImpl& d, int reason);
void fireWillMove(RecordsetImpl& d, int reason);

Session& liveSession(RecordsetImpl& d);
void bindAll(sqlite3_stmt* st, const Params& params);
void rebuildView(RecordsetImpl& d);
void applyDeclaredTypes(RecordsetImpl& d);
void loadRows(RecordsetImpl& d);
void stepStream(RecordsetImpl& d);
void ensureLoaded(RecordsetImpl& d);
void reread(RecordsetImpl& d, Row* r);
void openQuery(RecordsetImpl& d, const QString& source, int options);
void resetState(RecordsetImpl& d);

bool isBatch(const RecordsetImpl& d);
void removeRow(RecordsetImpl& d, Row* row);
void writeRows(RecordsetImpl& d, const std::vector<Row*>& rows);
void finishEdit(RecordsetImpl& d);
void saveEdit(RecordsetImpl& d);
void undoRow(RecordsetImpl& d, Row* r);
void cancelEdit(RecordsetImpl& d);
void moveTo(RecordsetImpl& d, int reason, const std::function<long()>& target);
}  // namespace rs

}  // namespace db
