// A recordset: the rows of a query or a table, with a current row, moves, filtering,
// finding, editing and adding, written back to the file row by row (or all at once in
// batch mode), and the record events fired synchronously inside the call that causes
// them. Rows of tables without a key are written back by SQLite's hidden rowid; a column
// under an alias writes back to the column it names.
//
// A static recordset over one table holds the rowids of its rows, fixed at open and at
// requery, and reads their values a page at a time as they are looked at, keeping only
// the pages looked at last: a row's values are those stored when its page is read.
// Filters and finds read the columns they test in one pass. Results that cannot be
// found again by rowid (joins, groups, DISTINCT, TOP) hold every value.
//
// Order of events for an edit: the first setValue on a row raises willChangeRecord
// (adRsnFirstChange) before the value changes, then willChangeField; update, or a move
// away from a changed row, raises willChangeRecord(adRsnUpdate) before the write. A
// handler may call cancelUpdate; a row no longer changed after the handler is not
// written. Every completed move raises moveComplete. addNew raises willChangeRecord
// (adRsnAddNew) after saving a pending row.
#pragma once
#include "data/connection.h"
#include "data/field.h"
#include <functional>
#include <memory>
#include <vector>

namespace db {

struct RecordsetImpl;

// Handlers of the form that owns the recordset (one of each).
struct RecordsetEvents {
    std::function<void(int reason, int recordCount, int& status)> willChangeRecord;
    std::function<void(int reason, int recordCount, int status)> recordChangeComplete;
    std::function<void(Field& field, int& status)> willChangeField;
    std::function<void(Field& field, int status)> fieldChangeComplete;
    std::function<void(int reason, int& status)> willMove;
    std::function<void(int reason, int status)> moveComplete;
};

// Bound controls (grids, text boxes) listen here; several may listen at once.
class RecordsetListener {
public:
    virtual ~RecordsetListener() = default;
    virtual void rowsChanged(Recordset&) {}       // rows added, removed, re-read, filtered, closed
    virtual void currentChanged(Recordset&) {}    // the current row moved
    virtual void valueChanged(Recordset&, int viewRow, int field) {}   // one stored value changed
    // The recordset is being destroyed: drop every reference to it.
    virtual void recordsetGone(Recordset&) {}
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // source: SQL text, or a table name ("ledger", "[general]"). The codes -1 take the
    // presets below. Given a connection string, the recordset opens a private connection
    // that closes with it. A forward-only cursor streams its rows without holding them
    // (no moving back, recordCount -1). A table opened by name reads its rows only when
    // first asked for them, so one opened just to add rows loads none.
    void open(const QString& source, Connection* connection, int cursorType = -1,
              int lockType = -1, int options = -1, const Params& params = {});
    void open(const QString& source, const QString& connectionString, int cursorType = -1,
              int lockType = -1, int options = -1, const Params& params = {});
    void close();                     // a pending edit is dropped, as a closing does
    bool isOpen() const;
    QString source() const;           // the text as given

    void setCursorType(int t);
    int lockType() const;
    void setCursorLocation(int l);

    long recordCount();               // rows passing the filter; -1 for forward-only
    bool eof();
    bool bof();
    long absolutePosition();          // 1-based in the filtered rows, or adPos… codes
    void setAbsolutePosition(long position);
    core::Variant bookmark();         // a Long > 0 naming the current row
    void setBookmark(const core::Variant& bookmark);
    void moveFirst();                 // Error 3021 "BOF or EOF" when there are no rows
    void moveLast();
    void moveNext();                  // Error 3021 at EOF
    void movePrevious();              // Error 3021 at BOF

    int fieldCount() const;
    Field& field(int index);          // Error 3265 when out of range
    Field& field(const QString& name);   // without letter case; Error 3265 when absent
    // The same for a name written in the code ("amount"): found without making a text of
    // it, as a row recorded field by field asks for every one of its columns by name.
    Field& field(const char* name);
    bool hasField(const QString& name) const;
    core::Variant value(const QString& name) { return field(name).value(); }
    core::Variant value(const char* name) { return field(name).value(); }
    void setValue(const QString& name, const core::Variant& v) { field(name).setValue(v); }
    void setValue(const char* name, const core::Variant& v) { field(name).setValue(v); }

    void addNew();                    // saves a pending row first
    void update();
    void cancelUpdate();
    void updateBatch();               // writes every pending row (batch mode) or the current edit
    void cancelBatch();
    int editMode() const;

    // "valid=true", "(creditordebit = true)", "( name='a'  or  name='b' ) and valid=false";
    // text compares as the file does (letter case ignored). "" shows every row.
    void setFilter(const QString& criteria);
    QString filter() const;
    // "transactionid = 5": from the current row forward; not found leaves EOF.
    void find(const QString& criteria);
    // A second recordset over the same rows, held once for both: its own position and
    // filter, the rows this one had when it was made (what either saves, both show).
    // It outlives this recordset, its requery and its next open; after the private
    // connection of a recordset opened on a connection string has closed, it shows the
    // rows whose values were read.
    Recordset clone();
    void requery();                   // re-runs the query, keeps the filter, stands on row 1
    void resync();                    // re-reads every held row's values

    RecordsetEvents& events();
    void addListener(RecordsetListener* l);
    void removeListener(RecordsetListener* l);

    // Read-only random access for bound grids: no moves, no events.
    int viewCount() const;                                // rows passing the filter
    core::Variant viewValue(int viewRow, int field) const;
    int currentViewRow() const;                           // -1 at BOF/EOF
    // The values of one field for every row passing the filter, in order, read in one
    // pass (for sorting a grid on what is stored rather than on what it shows).
    std::vector<core::Variant> columnValues(int field) const;
    // The same values handed over one by one, in no set order, without holding the
    // column: a grid sorts a million rows on them at the cost of its own keys.
    void forEachColumnValue(int field, const std::function<void(int viewRow, const core::Variant& value)>& visit) const;

    // The type codes Field::type() reports, one per field in select order (202 text,
    // 6 currency, 7 date, 11 boolean, 3 long; 0 keeps the layer's own): for expression
    // columns whose kind the file cannot tell. Set after open; open and close clear it.
    void declareFieldTypes(const std::vector<int>& adoTypes);

private:
    friend class Field;
    friend struct RecordsetImpl;
    std::unique_ptr<RecordsetImpl> d;
};

}  // namespace db
