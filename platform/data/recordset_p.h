// The recordset's private state: the rows it holds, the filtered view over them, the
// current position and the edit in progress. Shared by recordset.cpp and field.cpp.
#pragma once
#include "criteria.h"
#include "jetsql.h"
#include "session.h"
#include "storage.h"
#include "data/recordset.h"
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace db {

// A field's lower-case name as plain ASCII bytes, for names written in the code.
struct AsciiName {
    std::string name;
    int field;
};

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
    std::vector<core::Variant> original;   // as last read from the file; none for a row added
    std::vector<bool> changed;             // columns set since the last write
};

// What a row holds only while it is looked at or changed, apart from the row: its
// values and its edit. A million rows held by key cost one pointer each for both until
// their pages are read. Rows of a result read whole hold theirs in places made with
// their block, one allocation fewer a row to read and to free.
class HeldValues {
public:
    struct Held {
        std::vector<core::Variant> values;
        std::unique_ptr<RowEdit> edit;
    };
    HeldValues() = default;
    HeldValues(const HeldValues&) = delete;
    HeldValues& operator=(const HeldValues&) = delete;
    HeldValues(HeldValues&& o) noexcept : bits_(o.bits_) { o.bits_ = 0; }
    HeldValues& operator=(HeldValues&& o) noexcept
    {
        if (this != &o) {
            drop();
            bits_ = o.bits_;
            o.bits_ = 0;
        }
        return *this;
    }
    ~HeldValues() { drop(); }

    // Holds in h from now on; h is not freed with the row.
    void holdIn(Held* h)
    {
        drop();
        bits_ = reinterpret_cast<uintptr_t>(h) | Lent;
    }
    bool empty() const { return !held() || held()->values.empty(); }
    core::Variant& operator[](size_t i) { return held()->values[i]; }
    const core::Variant& operator[](size_t i) const { return held()->values[i]; }
    void resize(size_t n) { own().values.resize(n); }
    void assign(size_t n, const core::Variant& v) { own().values.assign(n, v); }
    void take(std::vector<core::Variant>&& v) { own().values = std::move(v); }
    HeldValues& operator=(const std::vector<core::Variant>& v)
    {
        own().values = v;
        return *this;
    }
    // Lets the values' memory go; an edit stays.
    void release()
    {
        if (held() && (held()->edit || (bits_ & Lent))) std::vector<core::Variant>().swap(held()->values);
        else drop();
    }
    operator const std::vector<core::Variant>&() const
    {
        static const std::vector<core::Variant> none;
        return held() ? held()->values : none;
    }
    RowEdit* edit() const { return held() ? held()->edit.get() : nullptr; }
    void setEdit(std::unique_ptr<RowEdit> e) { own().edit = std::move(e); }
    void dropEdit()
    {
        if (held()) held()->edit.reset();
    }

private:
    static constexpr uintptr_t Lent = 1;   // the Held is not this row's to free
    Held* held() const { return reinterpret_cast<Held*>(bits_ & ~Lent); }
    Held& own()
    {
        if (!bits_) bits_ = reinterpret_cast<uintptr_t>(new Held);
        return *held();
    }
    void drop()
    {
        if (!(bits_ & Lent)) delete held();
        bits_ = 0;
    }
    uintptr_t bits_ = 0;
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

// Walks a list of rows by position, giving each row.
template <class List>
class RowIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Row*;
    using difference_type = std::ptrdiff_t;
    using pointer = Row* const*;
    using reference = Row*;
    RowIterator() = default;
    RowIterator(const List* l, size_t i) : l_(l), i_(i) {}
    Row* operator*() const { return (*l_)[i_]; }
    RowIterator& operator++() { ++i_; return *this; }
    RowIterator operator++(int) { RowIterator t = *this; ++i_; return t; }
    RowIterator& operator--() { --i_; return *this; }
    RowIterator operator--(int) { RowIterator t = *this; --i_; return t; }
    RowIterator& operator+=(difference_type n) { i_ = size_t(difference_type(i_) + n); return *this; }
    RowIterator& operator-=(difference_type n) { return *this += -n; }
    RowIterator operator+(difference_type n) const { RowIterator t = *this; return t += n; }
    RowIterator operator-(difference_type n) const { RowIterator t = *this; return t -= n; }
    friend RowIterator operator+(difference_type n, const RowIterator& it) { return it + n; }
    difference_type operator-(const RowIterator& o) const { return difference_type(i_) - difference_type(o.i_); }
    Row* operator[](difference_type n) const { return (*l_)[size_t(difference_type(i_) + n)]; }
    auto operator<=>(const RowIterator& o) const { return i_ <=> o.i_; }
    bool operator==(const RowIterator& o) const { return i_ == o.i_; }

private:
    const List* l_ = nullptr;
    size_t i_ = 0;
};

// The rows of a store in the query's order. Rows read by key stand in one block in that
// order: they are counted there, not listed, so that a million of them cost nothing
// more; rows read whole, and rows added, are listed one by one after them.
class RowList {
public:
    using iterator = RowIterator<RowList>;
    size_t size() const { return counted_ + listed_.size(); }
    Row* operator[](size_t i) const { return i < counted_ ? first_ + i : listed_[i - counted_].get(); }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }
    // Position of r, or -1: where its number says, else looked for.
    long indexOf(const Row* r) const
    {
        if (!r) return -1;
        if (r->index >= 0 && size_t(r->index) < size() && (*this)[size_t(r->index)] == r) return r->index;
        for (size_t i = 0; i < size(); ++i)
            if ((*this)[i] == r) return long(i);
        return -1;
    }
    // The rows of a block, in order, as the first rows of an empty list.
    void count(Row* first, size_t n)
    {
        first_ = first;
        counted_ = n;
    }
    void push_back(RowPtr r) { listed_.push_back(std::move(r)); }
    void emplace_back(Row* r) { listed_.emplace_back(r); }
    // Removes the row at position i.
    void erase(size_t i)
    {
        if (i < counted_) listAll();
        listed_.erase(listed_.begin() + long(i - counted_));
    }
    // Keeps only the row r.
    void keepOnly(const Row* r)
    {
        listAll();
        listed_.erase(std::remove_if(listed_.begin(), listed_.end(), [&](const RowPtr& p) { return p.get() != r; }),
                      listed_.end());
    }

private:
    void listAll()
    {
        if (!counted_) return;
        std::vector<RowPtr> all;
        all.reserve(size());
        for (size_t i = 0; i < counted_; ++i) all.emplace_back(first_ + i);
        for (RowPtr& p : listed_) all.push_back(std::move(p));
        listed_ = std::move(all);
        first_ = nullptr;
        counted_ = 0;
    }
    Row* first_ = nullptr;
    size_t counted_ = 0;
    std::vector<RowPtr> listed_;
};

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
class RowView;

struct RowStore {
    std::vector<std::unique_ptr<Row[]>> blocks;   // the rows read by key, or a result's rows read whole
    std::vector<std::unique_ptr<HeldValues::Held[]>> heldBlocks;   // the values of a result's rows read whole
    RowList rows;                             // in the query's order
    int nextBookmark = 1;
    bool keyed = false;
    bool inRowidOrder = false;                // rows stand by ascending rowid
    QString pageSql;                          // the query's rows among a page of rowids
    QString rangeSql;                         // the query's rows between two rowids
    std::deque<int> pages;                    // pages held, the oldest first
    std::vector<ColumnCopy> columns;          // by field
    std::vector<std::pair<int64_t, int>> byRowid;   // (rowid, position) in rowid order, when needed
    std::vector<RowView*> views;              // the recordsets' views over these rows

    // Before a row is added: the other views that show every row take the rows as they
    // are, so that a row added by one recordset is not shown by its clones.
    void beforeAdd(const RowView* adding);
    // Before a row added and not saved leaves the store: no view keeps it.
    void beforeRemove(const Row* r);
};

// The rows a recordset shows, in order. While no filter picks among them it follows its
// store's own list, so that a million rows are not listed twice; otherwise it lists them.
// Once it shows rows of a store, the store knows the view and the view keeps the store.
class RowView {
public:
    using iterator = RowIterator<RowView>;
    RowView() = default;
    RowView(const RowView&) = delete;
    RowView& operator=(const RowView&) = delete;
    ~RowView() { detach(); }

    bool follows() const { return all_; }
    size_t size() const { return all_ ? store_->rows.size() : listed_.size(); }
    bool empty() const { return size() == 0; }
    Row* operator[](size_t i) const { return all_ ? store_->rows[i] : listed_[i]; }
    Row* front() const { return (*this)[0]; }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }
    // Position of r, or -1.
    long indexOf(const Row* r) const
    {
        if (all_) return store_->rows.indexOf(r);
        for (size_t i = listed_.size(); i-- > 0;)
            if (listed_[i] == r) return long(i);
        return -1;
    }
    // Every row of s, as s holds them now and later.
    void follow(const std::shared_ptr<RowStore>& s)
    {
        attach(s);
        std::vector<Row*>().swap(listed_);
        all_ = true;
    }
    // The rows given, rows of s.
    void assign(const std::shared_ptr<RowStore>& s, std::vector<Row*> rows)
    {
        attach(s);
        listed_ = std::move(rows);
        all_ = false;
    }
    void clear()
    {
        detach();
        std::vector<Row*>().swap(listed_);
        all_ = false;
    }
    // A row just added to s by this view's recordset.
    void added(const std::shared_ptr<RowStore>& s, Row* r)
    {
        attach(s);
        if (!all_) listed_.push_back(r);
    }
    // A row about to leave the store: a view that follows loses it with the store.
    void removing(const Row* r)
    {
        if (all_) return;
        const long i = indexOf(r);
        if (i >= 0) listed_.erase(listed_.begin() + i);
    }
    // Stops following: lists the rows as they stand.
    void list()
    {
        if (!all_) return;
        listed_.assign(store_->rows.begin(), store_->rows.end());
        all_ = false;
    }

private:
    void attach(const std::shared_ptr<RowStore>& s)
    {
        if (store_ == s) return;
        detach();
        store_ = s;
        s->views.push_back(this);
    }
    void detach()
    {
        if (!store_) return;
        auto& v = store_->views;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        store_.reset();
    }
    std::shared_ptr<RowStore> store_;
    bool all_ = false;
    std::vector<Row*> listed_;
};

inline void RowStore::beforeAdd(const RowView* adding)
{
    for (RowView* v : views)
        if (v != adding) v->list();
}

inline void RowStore::beforeRemove(const Row* r)
{
    for (RowView* v : views) v->removing(r);
}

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
    // The same names that are plain ASCII, as their bytes, in field order; a search for
    // one starts after the one found last, as rows are recorded field by field in the
    // same order each time.
    std::vector<AsciiName> asciiNames;
    size_t nextAsciiName = 0;
    std::vector<int> declaredTypes;         // by field, 0 = the stored kind's own
    // INSERT and UPDATE statements by the columns they write, so that adding thousands of
    // rows builds each text once and finds it by the list of columns alone. The statement
    // is valid while the session's generation is the one it was prepared in.
    struct WriteText {
        QString text;
        sqlite3_stmt* st = nullptr;
        quint64 generation = 0;
    };
    struct WriteTexts {
        std::map<std::vector<size_t>, WriteText> inserts, updates;
        void clear()
        {
            inserts.clear();
            updates.clear();
        }
    };
    WriteTexts writeTexts;
    // What a write works with, kept from row to row: the columns a row writes, the bytes
    // of its texts and dates as bound (by parameter), the rowids the file gave the rows added.
    std::vector<size_t> writing;
    std::vector<QByteArray> boundBytes;
    std::vector<int64_t> writtenIds;

    std::shared_ptr<RowStore> store = std::make_shared<RowStore>();
    RowView view;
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

// Resets a statement however the walk over its rows ends, so that no read lock stays.
struct ResetOnExit {
    sqlite3_stmt* st;
    ~ResetOnExit() { sqlite3_reset(st); }
};

// The clauses of a SELECT at its own level: where FROM starts, where ORDER BY starts,
// and whether it has a LIMIT, so that keys and whole columns can be read from the
// table itself; the engine then answers from a small index where it has one.
struct Clauses {
    QString from;            // "from [ledger] where ..." up to the end
    QString fromUnordered;   // the same without the ORDER BY
    bool ordered = false;
    bool limited = false;
};
Clauses clausesOf(const QString& sqliteText);
// A statement that the engine takes with the query's parameters, or nullptr.
sqlite3_stmt* tryPrepare(Session& s, const QString& text, int params);

void rebuildView(RecordsetImpl& d);
RowList& rowsOf(RecordsetImpl& d);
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
