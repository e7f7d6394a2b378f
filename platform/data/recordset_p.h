// The recordset's private state: the rows it holds, the filtered view over them, the
// current position and the edit in progress. Shared by recordset.cpp and field.cpp.
#pragma once
#include "criteria.h"
#include "jetsql.h"
#include "session.h"
#include "storage.h"
#include "data/recordset.h"
#include <functional>
#include <deque>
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
    int sameColumnAs = -1;     // an earlier field that writes the same base column
};

// What a row carries only while it holds changes, so that unchanged rows stay small.
struct RowEdit {
    std::vector<core::Variant> original;   // as last read from the file
    std::vector<bool> changed;             // columns set since the last write
};

// What a row holds only while it is looked at or changed, apart from the row: its
// values and its edit. A million rows held by key cost one pointer each for both until
// their pages are read.
class HeldValues {
public:
    bool empty() const { return !held_ || held_->values.empty(); }
    core::Variant& operator[](size_t i) { return held_->values[i]; }
    const core::Variant& operator[](size_t i) const { return held_->values[i]; }
    void clear()
    {
        if (held_) held_->values.clear();
    }
    void reserve(size_t n) { own().values.reserve(n); }
    void push_back(core::Variant v) { own().values.push_back(std::move(v)); }
    template <typename... Args>
    void emplace_back(Args&&... args) { own().values.emplace_back(std::forward<Args>(args)...); }
    void resize(size_t n) { own().values.resize(n); }
    void assign(size_t n, const core::Variant& v) { own().values.assign(n, v); }
    HeldValues& operator=(const std::vector<core::Variant>& v)
    {
        own().values = v;
        return *this;
    }
    // Lets the values' memory go; an edit stays.
    void release()
    {
        if (held_ && held_->edit) std::vector<core::Variant>().swap(held_->values);
        else held_.reset();
    }
    operator const std::vector<core::Variant>&() const
    {
        static const std::vector<core::Variant> none;
        return held_ ? held_->values : none;
    }
    RowEdit* edit() const { return held_ ? held_->edit.get() : nullptr; }
    void setEdit(std::unique_ptr<RowEdit> e) { own().edit = std::move(e); }
    void dropEdit()
    {
        if (held_) held_->edit.reset();
    }

private:
    struct Held {
        std::vector<core::Variant> values;
        std::unique_ptr<RowEdit> edit;
    };
    Held& own()
    {
        if (!held_) held_ = std::make_unique<Held>();
        return *held_;
    }
    std::unique_ptr<Held> held_;
};

// 24 bytes a row: a table of a million rows is held by its keys at a small cost.
struct Row {
    HeldValues values;         // empty while the row's page is not held
    int64_t rowid = 0;
    int bookmark = 0;
    int index : 27 = 0;        // position in the store
    bool added : 1 = false;    // not yet in the file
    bool dirty : 1 = false;    // holds changes the file does not have
    bool stale : 1 = false;    // written since it was read: read again when next looked at
    bool inBlock : 1 = false;  // made with the other rows of its query, freed with them
    // The values as last read and the columns set since, while the row holds changes.
    RowEdit* edit() const { return values.edit(); }
    void setEdit(std::unique_ptr<RowEdit> e) { values.setEdit(std::move(e)); }
    void dropEdit() { values.dropEdit(); }
};
static_assert(sizeof(Row) <= 24);

// Rows read by key are made in one block per query, the rows of a result read whole in a
// few blocks; rows added one by one on their own.
struct RowDelete {
    void operator()(Row* r) const
    {
        if (!r->inBlock) delete r;
    }
};
using RowPtr = std::unique_ptr<Row, RowDelete>;

// A whole column read in one pass for filters, finds and sorts. Columns of few distinct
// values (flags, names, kinds) keep each value once and a number per row.
struct ColumnCopy {
    bool read = false;
    std::vector<core::Variant> plain;      // by store position, when values are many
    std::vector<core::Variant> distinct;
    std::vector<uint32_t> code;            // by store position, into distinct
    core::Variant at(size_t i) const
    {
        if (!plain.empty()) return i < plain.size() ? plain[i] : core::Variant();
        return i < code.size() ? distinct[code[i]] : core::Variant();
    }
    size_t size() const { return plain.empty() ? code.size() : plain.size(); }
    void set(size_t i, const core::Variant& v);
};

// The rows of a query, shared by a recordset and its clones. Rows that can be found again
// by their rowid are held as keys: their values are read a page at a time when they are
// looked at, and only the pages looked at last are kept. Other results hold every value.
struct RowStore {
    std::vector<std::unique_ptr<Row[]>> blocks;   // the rows read by key, or a result's rows read whole
    std::vector<RowPtr> rows;                 // in the query's order
    int nextBookmark = 1;
    bool keyed = false;
    bool inRowidOrder = false;                // rows stand by ascending rowid
    QString pageSql;                          // the query's rows among a page of rowids
    QString rangeSql;                         // the query's rows between two rowids
    std::deque<int> pages;                    // pages held, the oldest first
    std::vector<ColumnCopy> columns;          // by field
    std::vector<std::pair<int64_t, int>> byRowid;   // (rowid, position) in rowid order, when needed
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
    std::vector<int> declaredTypes;         // by field, 0 = the stored kind's own
    // INSERT and UPDATE statements by the columns they write, so that adding thousands of
    // rows builds and looks up each text once. The statement is valid while the
    // session's generation is the one it was prepared in.
    struct WriteText {
        QString text;
        sqlite3_stmt* st = nullptr;
        quint64 generation = 0;
    };
    QHash<QByteArray, WriteText> writeTexts;

    std::shared_ptr<RowStore> store = std::make_shared<RowStore>();
    std::vector<Row*> view;
    long pos = 0;             // index into view; -1 BOF, view.size() EOF

    QString filterText;
    Criteria filter;
    std::vector<int> filterFields;          // the fields the filter reads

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
// Rows read a page at a time; tests make them small to cross pages with few rows.
inline int PageRows = 256;
inline int HeldPages = 64;

void rebuildView(RecordsetImpl& d);
std::vector<RowPtr>& rowsOf(RecordsetImpl& d);
// The values of a row, its page read first when it is not held.
const std::vector<core::Variant>& values(RecordsetImpl& d, Row& r);
// One value for filters and finds: from the row when held, else from a column read whole.
core::Variant cellValue(RecordsetImpl& d, Row& r, int field);
void readColumns(RecordsetImpl& d, const std::vector<int>& fields);
// Hands every filtered row's value of one field to visit, in no set order, read in one
// pass without holding the column when the rows are many and held by key.
void scanColumn(RecordsetImpl& d, int field, const std::function<void(int viewRow, const core::Variant&)>& visit);
void loadPage(RecordsetImpl& d, int page);
int viewIndexOf(const RecordsetImpl& d, const Row* r);
void renumber(RowStore& s);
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
