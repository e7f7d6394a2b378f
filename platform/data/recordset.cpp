// The recordset's public face: opening and closing, moves and positions, fields,
// adding and saving, filters, finds, clones, requery and resync, and grid access.
#include "data/recordset.h"
#include "recordset_p.h"
#include "core/convert.h"
#include "core/error.h"
#include <algorithm>
#include <cstring>

namespace db {

using namespace rs;

namespace {

// A filter's or a find's criteria over this recordset's fields; `used` gets the
// columns they name, which are all a test of a row must read.
Criteria parseCriteria(const RecordsetImpl& d, const QString& criteria, std::vector<int>& used)
{
    // Both setFilter() and find() come through here, so names resolve alike in the two. The lookup
    // is by lower-case name, as in field(); an unknown name answers -1 and adds nothing to used. A
    // field the parser asks for twice is listed twice, so used is a list of columns to read, not a
    // set.
    return Criteria::parse(criteria, [&](const QString& n) {
        const int i = d.byName.value(n.toLower(), -1);
        if (i >= 0) used.push_back(i);
        return i;
    });
}

}  // namespace

// The state points back at its recordset through q, so whatever hands a state to another Recordset
// must set q again, as both moves below do.
Recordset::Recordset() : d(std::make_unique<RecordsetImpl>()) { d->q = this; }

Recordset::~Recordset()
{
    if (d && d->own) d->own->close();
    // The walk goes over a copy of the list, so a listener may call removeListener() from
    // recordsetGone() without upsetting the loop. The state still stands while they are told.
    if (d)
        for (RecordsetListener* l : QList<RecordsetListener*>(d->listeners)) l->recordsetGone(*this);
}

// Listeners hold the address of the recordset they listen to, so they stay with the
// object and are told when the rows under it change; the rows move.
Recordset::Recordset(Recordset&& o) noexcept : d(std::move(o.d))
{
    // The whole state changes hands, event handlers included; only the listeners go back to o
    // below. Assignment differs here: there the handlers stay with each object as well.
    d->q = this;
    // The source gets a fresh, closed state rather than a null one, since the methods read d
    // without testing it.
    o.d = std::make_unique<RecordsetImpl>();
    o.d->q = &o;
    o.d->listeners = std::move(d->listeners);
    d->listeners.clear();
    if (!o.d->listeners.isEmpty()) notifyRows(*o.d);
}

// The recordset assigned to keeps its own listeners and handlers (those of the form and
// the grid that use it), so `rs = saved.clone()` leaves a bound grid showing the rows
// assigned; the one moved from keeps its own and is left closed.
Recordset& Recordset::operator=(Recordset&& o) noexcept
{
    // Without this test an assignment to itself would close its own private connection and then
    // move the state out from under itself.
    if (this == &o) return *this;
    if (d->own) d->own->close();
    // Both pairs of listeners and handlers are taken out before the states change hands: the next
    // assignment to d destroys the old state and whatever is still in it.
    QList<RecordsetListener*> mine = std::move(d->listeners);
    RecordsetEvents myEvents = std::move(d->events);
    QList<RecordsetListener*> theirs = std::move(o.d->listeners);
    RecordsetEvents theirEvents = std::move(o.d->events);
    d = std::move(o.d);
    d->q = this;
    d->listeners = std::move(mine);
    d->events = std::move(myEvents);
    o.d = std::make_unique<RecordsetImpl>();
    o.d->q = &o;
    o.d->listeners = std::move(theirs);
    o.d->events = std::move(theirEvents);
    // Listeners are told last, when both objects have a whole state again, because a listener may
    // read the recordset at once.
    notifyRows(*d);
    if (!o.d->listeners.isEmpty()) notifyRows(*o.d);
    return *this;
}

// Opens on a connection the caller keeps. A negative cursorType or lockType leaves the one set
// earlier, such as by setCursorType(). A failed open leaves the recordset closed, so it may be
// tried again.
void Recordset::open(const QString& source, Connection* connection, int cursorType, int lockType, int options,
                     const Params& params)
{
    if (d->open) throw core::Error(3705, QStringLiteral("Operation is not allowed when the object is open."));
    if (!connection || !connection->isOpen())
        throw core::Error(core::err::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed (the connection is not open)."));
    if (cursorType >= 0) d->cursorType = cursorType;
    if (lockType >= 0) d->lockType = lockType;
    // The same state object is reused, so handlers and listeners set before the open
    // (and references to events()) stay valid.
    resetState(*d);
    d->connection = connection;
    d->session = connection->session();
    d->source = source;
    d->params = params;
    // Rows are streamed from the running statement only when the cursor is forward-only and the
    // lock is read-only; any other pair works on the view. This is settled here for the whole time
    // the recordset is open, and nearly every method branches on it.
    d->streaming = d->cursorType == adOpenForwardOnly && d->lockType == adLockReadOnly;
    try {
        openQuery(*d, source, options);
    } catch (...) {
        // A private connection made by the overload below is already in d->own at this point, so a
        // failed query must close it here or it would stay open behind a closed recordset.
        if (d->own) d->own->close();
        d->own.reset();
        throw;
    }
    // Set before the events go out, since a handler that reads the recordset passes through
    // requireOpen().
    d->open = true;
    d->pos = 0;
    fireMoveComplete(*d, adRsnMove);
    notifyRows(*d);
}

// Opens a private connection that lives as long as the recordset is open, then goes on through the
// other open().
void Recordset::open(const QString& source, const QString& connectionString, int cursorType, int lockType,
                     int options, const Params& params)
{
    // The other open() makes the same test, but too late for this path: by then d->own would have
    // been replaced, and the connection under the open rows destroyed with it.
    if (d->open) throw core::Error(3705, QStringLiteral("Operation is not allowed when the object is open."));
    auto own = std::make_unique<Connection>();
    // Opened while still a local, so a connection string that fails leaves d->own as it was.
    own->open(connectionString);
    Connection* c = own.get();
    d->own = std::move(own);
    open(source, c, cursorType, lockType, options, params);
}

// Raises on a recordset that is already closed. Source text, cursor settings, handlers and
// listeners are kept for a later open(); the listeners are told that the rows are gone.
void Recordset::close()
{
    d->requireOpen();
    // The statement goes before the connection: SQLite does not fully close a connection that
    // still has unfinalized statements.
    if (d->stream) {
        sqlite3_finalize(d->stream);
        d->stream = nullptr;
    }
    if (d->own) d->own->close();
    d->own.reset();
    d->open = false;
    // The store is replaced, not emptied, because clones may share it and go on showing its rows.
    d->store = std::make_shared<RowStore>();
    d->declaredTypes.clear();
    d->view.clear();
    d->streamHasRow = false;
    d->editMode = adEditNone;
    d->editRow = nullptr;
    notifyRows(*d);
}

bool Recordset::isOpen() const { return d->open; }
QString Recordset::source() const { return d->source; }
// Read by open() when it decides on streaming, so a change while the recordset is open does not
// turn a loaded recordset into a streamed one or back.
void Recordset::setCursorType(int t) { d->cursorType = t; }
int Recordset::lockType() const { return d->lockType; }
void Recordset::setCursorLocation(int l) { d->cursorLocation = l; }

// Answers -1 for a streamed recordset, whose rows are not counted ahead. Otherwise the count is of
// the rows the filter lets through, and asking for it loads the recordset in full.
long Recordset::recordCount()
{
    d->requireOpen();
    if (d->streaming) return -1;
    ensureLoaded(*d);
    return long(d->view.size());
}

bool Recordset::eof()
{
    d->requireOpen();
    if (d->streaming) return !d->streamHasRow;
    // A current row is proof enough that this is not the end, so the usual test at the top of a
    // loop does not force the remaining rows to load. Only without one must the whole view be
    // known.
    if (!d->loaded && d->currentRow()) return false;
    ensureLoaded(*d);
    return d->view.empty() || d->pos >= long(d->view.size());
}

// An empty view is at both ends at once, so bof() and eof() are then both true. A streamed
// recordset answers false even when it has no row.
bool Recordset::bof()
{
    d->requireOpen();
    if (d->streaming) return false;
    if (!d->loaded && d->currentRow()) return false;
    ensureLoaded(*d);
    return d->view.empty() || d->pos < 0;
}

// pos counts from 0 and the answer from 1. With 5 rows, pos 0 gives 1, pos 4 gives 5, pos 5 gives
// adPosEOF and pos -1 gives adPosBOF.
long Recordset::absolutePosition()
{
    d->requireOpen();
    if (d->streaming) return adPosUnknown;
    ensureLoaded(*d);
    if (d->view.empty()) return adPosUnknown;
    if (d->pos < 0) return adPosBOF;
    if (d->pos >= long(d->view.size())) return adPosEOF;
    return d->pos + 1;
}

void Recordset::setAbsolutePosition(long p)
{
    d->requireOpen();
    if (d->streaming) notAllowed(QStringLiteral("a forward-only recordset cannot move to a position"));
    ensureLoaded(*d);
    if (p < 1 || p > long(d->view.size()))
        throw core::Error(3001, QStringLiteral("The position %1 is outside the %2 rows of the recordset.").arg(p).arg(d->view.size()));
    // The bound is taken again inside the move because saving a pending edit can shorten the view
    // after the check above. Position 5 of 5 with one row dropped gives min(4, 4) = 4, the end,
    // rather than an index past it.
    moveTo(*d, adRsnMove, [&] { return std::min(p - 1, long(d->view.size())); });
}

core::Variant Recordset::bookmark()
{
    d->requireOpen();
    if (d->streaming) notAllowed(QStringLiteral("a forward-only recordset has no bookmarks"));
    ensureLoaded(*d);
    Row* r = d->currentRow();
    if (!r) noCurrentRow();
    return core::Variant::lng(r->bookmark);
}

void Recordset::setBookmark(const core::Variant& b)
{
    d->requireOpen();
    if (d->streaming) notAllowed(QStringLiteral("a forward-only recordset has no bookmarks"));
    ensureLoaded(*d);
    // A value CLng() refuses is searched for as 0 instead of raising its own conversion error, so
    // a bookmark that fits no row ends in the same error 3001 whatever its kind.
    int mark = 0;
    try {
        mark = core::CLng(b);
    } catch (const core::Error&) {
    }
    // Bookmarks are looked for in the view, not in the store: a row the filter hides cannot be
    // reached by its bookmark. The search walks the rows one by one, so its cost grows with the
    // view.
    moveTo(*d, adRsnMove, [&]() -> long {
        for (size_t i = 0; i < d->view.size(); ++i)
            if (d->view[i]->bookmark == mark) return long(i);
        throw core::Error(3001, QStringLiteral("The bookmark names no row of the recordset as it is filtered."));
    });
}

void Recordset::moveFirst()
{
    d->requireOpen();
    if (d->streaming) {
        // Forward-only: moving first runs the query again.
        liveSession(*d);
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // must come before bindAll().
        sqlite3_reset(d->stream);
        bindAll(d->stream, d->params);
        stepStream(*d);
        if (!d->streamHasRow) noCurrentRow();
        fireMoveComplete(*d, adRsnMoveFirst);
        return;
    }
    ensureLoaded(*d);
    if (d->view.empty()) noCurrentRow();
    moveTo(*d, adRsnMoveFirst, [] { return 0L; });
}

void Recordset::moveLast()
{
    d->requireOpen();
    if (d->streaming) notAllowed(QStringLiteral("a forward-only recordset cannot move back"));
    ensureLoaded(*d);
    if (d->view.empty()) noCurrentRow();
    // The size is read inside the lambda, after a pending edit has been dealt with, so the last
    // row is that of the view as it then stands.
    moveTo(*d, adRsnMoveLast, [&] { return long(d->view.size()) - 1; });
}

void Recordset::moveNext()
{
    d->requireOpen();
    if (d->streaming) {
        if (!d->streamHasRow) noCurrentRow();
        liveSession(*d);
        stepStream(*d);
        fireMoveComplete(*d, adRsnMoveNext);
        return;
    }
    ensureLoaded(*d);
    if (d->pos >= long(d->view.size())) noCurrentRow();
    // The row and its position are noted before moveTo(), which may save an edit and so change the
    // view before the lambda runs.
    Row* from = d->currentRow();
    const long fromPos = d->pos;
    moveTo(*d, adRsnMoveNext, [&] {
        // Saving may have dropped a cancelled new row: step from where it stood.
        const long n = long(d->view.size());
        long at = fromPos;
        // When the row still stands where it stood, one comparison settles it; the search through
        // the view is left for a view that has changed.
        if (!(fromPos >= 0 && fromPos < n && d->view[size_t(fromPos)] == from)) {
            const long found = d->view.indexOf(from);
            at = found >= 0 ? found : d->pos - 1;
        }
        // Stepping off the last row lands on n, the end: with 5 rows, pos 4 gives min(5, 5) = 5. A
        // further moveNext() is then refused by the test above.
        return std::min(at + 1, n);
    });
}

void Recordset::movePrevious()
{
    d->requireOpen();
    if (d->streaming) notAllowed(QStringLiteral("a forward-only recordset cannot move back"));
    ensureLoaded(*d);
    if (d->pos < 0 || d->view.empty()) noCurrentRow();
    // From the end this lands on the last row and from the first row on -1, the beginning. With 5
    // rows, pos 5 gives 4 and pos 0 gives -1; the inner min brings back a pos left past a view
    // that has shrunk.
    moveTo(*d, adRsnMovePrevious, [&] { return std::max(std::min(d->pos, long(d->view.size())) - 1, -1L); });
}

int Recordset::fieldCount() const { return int(d->cols.size()); }

Field& Recordset::field(int index)
{
    d->requireOpen();
    if (index < 0 || index >= int(d->fields.size()))
        throw core::Error(err::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                            "requested name or ordinal (%1).").arg(index));
    return *d->fields[size_t(index)];
}

Field& Recordset::field(const QString& name)
{
    d->requireOpen();
    // Most callers write names in lower case already: look those up without a copy.
    const bool lower = std::none_of(name.begin(), name.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 ? (u >= 'A' && u <= 'Z') : c.toLower() != c;
    });
    auto it = d->byName.constFind(lower ? name : name.toLower());
    if (it == d->byName.constEnd())
        throw core::Error(err::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                            "requested name or ordinal (%1).").arg(name));
    return *d->fields[size_t(*it)];
}

// The quick way for names written as literals in the code. It allocates nothing when the name is
// found among asciiNames, and falls back to the QString overload in every other case, the error
// included.
Field& Recordset::field(const char* name)
{
    d->requireOpen();
    // Lowered into a buffer of its own; a name of other letters, or a long one, goes the
    // way of a text.
    char lower[64];
    size_t n = 0;
    for (; name[n]; ++n) {
        const unsigned char c = static_cast<unsigned char>(name[n]);
        // The length is tested before the write, so 64 characters fill the buffer and a 65th turns
        // to the other overload. No terminator is stored; the comparison goes by n.
        if (c >= 0x80 || n == sizeof lower) return field(QString::fromUtf8(name));
        lower[n] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
    }
    const std::vector<AsciiName>& names = d->asciiNames;
    // The search starts after the field found last and wraps round, trying each name at most once.
    // Code that reads the same fields in column order for row after row therefore hits at the
    // first comparison: after field 2 of 3, the next start is 0 again.
    for (size_t k = 0, at = d->nextAsciiName; k < names.size(); ++k, at = at + 1 < names.size() ? at + 1 : 0) {
        const AsciiName& a = names[at];
        if (a.name.size() == n && std::memcmp(a.name.data(), lower, n) == 0) {
            d->nextAsciiName = at + 1 < names.size() ? at + 1 : 0;
            return *d->fields[size_t(a.field)];
        }
    }
    return field(QString::fromUtf8(name));   // raises what is missing
}

bool Recordset::hasField(const QString& name) const { return d->byName.contains(name.toLower()); }

void Recordset::addNew()
{
    d->requireOpen();
    if (d->lockType == adLockReadOnly || d->streaming) readOnly();
    // A new row can be written only to a known base table whose rows have a rowid; a recordset
    // without them is read-only for adding, whatever its lock type.
    if (d->baseTable.isEmpty() || !d->hasRowid) readOnly();
    // An edit in progress is saved first, and if that raises, no new row is made.
    if (d->editMode != adEditNone) saveEdit(*d);
    int status = adStatusOK;
    if (d->events.willChangeRecord) d->events.willChangeRecord(adRsnAddNew, 1, status);
    // A handler cancels by changing status. This is asked before the row exists, so a refusal
    // leaves nothing to undo.
    if (status == adStatusCancel) cancelled();
    RowPtr row(new Row);
    row->values.assign(d->cols.size(), core::Variant::null());
    row->added = true;
    row->dirty = true;
    row->bookmark = d->store->nextBookmark++;
    Row* r = row.get();
    // Must be read before the row is added and pos moves to it, or the row remembered would be the
    // new one.
    d->beforeAdd = d->currentRow();
    RowList& rows = rowsOf(*d);
    r->index = int(rows.size());
    // The store is told before the list grows, with this recordset's view named, and the view
    // takes the row in afterwards through added(). Keep the three steps in this order: views may
    // share the store, and r->index is the length before the push.
    d->store->beforeAdd(&d->view);
    rows.push_back(std::move(row));
    d->view.added(d->store, r);
    d->pos = long(d->view.size()) - 1;
    d->editMode = adEditAdd;
    d->editRow = r;
    if (d->events.recordChangeComplete) d->events.recordChangeComplete(adRsnAddNew, 1, adStatusOK);
    fireMoveComplete(*d, adRsnMove);
    notifyRows(*d);
}

void Recordset::update()
{
    d->requireOpen();
    saveEdit(*d);
}

void Recordset::cancelUpdate()
{
    d->requireOpen();
    cancelEdit(*d);
}

// Outside batch mode this is the same as update(). In batch mode every changed row of the store is
// written, including those the filter hides.
void Recordset::updateBatch()
{
    d->requireOpen();
    if (!isBatch(*d)) {
        saveEdit(*d);
        return;
    }
    std::vector<Row*> pending;
    for (Row* r : rowsOf(*d))
        if (r->dirty) pending.push_back(r);
    if (pending.empty()) return;
    int status = adStatusOK;
    if (d->events.willChangeRecord) d->events.willChangeRecord(adRsnUpdate, int(pending.size()), status);
    if (status == adStatusCancel) cancelled();
    // Collected afresh because the handler may have changed more rows or undone some. The count
    // given to recordChangeComplete is thus that of the rows written, which can differ from the
    // one announced.
    pending.clear();
    for (Row* r : rowsOf(*d))
        if (r->dirty) pending.push_back(r);
    writeRows(*d, pending);
    finishEdit(*d);
    if (d->events.recordChangeComplete) d->events.recordChangeComplete(adRsnUpdate, int(pending.size()), adStatusOK);
    notifyRows(*d);
}

void Recordset::cancelBatch()
{
    d->requireOpen();
    Row* current = d->currentRow();
    std::vector<Row*> pending;
    for (Row* r : rowsOf(*d))
        if (r->dirty) pending.push_back(r);
    // The changed rows are gathered first and undone afterwards, so undoRow() is free to alter the
    // row list without disturbing a walk over it.
    for (Row* r : pending) undoRow(*d, r);
    finishEdit(*d);
    // The current row may itself have been an added one that is now gone; the position then falls
    // back to 0.
    d->pos = std::max(d->view.indexOf(current), 0L);
    if (d->events.recordChangeComplete) d->events.recordChangeComplete(adRsnUndoUpdate, int(pending.size()), adStatusOK);
    fireMoveComplete(*d, adRsnMove);
    notifyRows(*d);
}

int Recordset::editMode() const { return d->editMode; }

void Recordset::setFilter(const QString& criteria)
{
    d->requireOpen();
    if (d->streaming) notAllowed(QStringLiteral("a forward-only recordset cannot be filtered"));
    ensureLoaded(*d);
    std::vector<int> used;
    // Parsed before anything changes: criteria that do not parse raise here, with the old filter,
    // the view and the edit in progress untouched.
    Criteria c = parseCriteria(*d, criteria, used);
    if (d->editMode != adEditNone) saveEdit(*d);
    d->filter = c;
    d->filterText = criteria;
    d->filterFields = used;
    rebuildView(*d);
    // The position goes to the first row that passes. When none does, the view is empty and pos 0
    // reads as both beginning and end.
    d->pos = 0;
    fireMoveComplete(*d, adRsnMove);
    notifyRows(*d);
}

QString Recordset::filter() const { return d->filterText; }

// The search begins with the current row itself, so to find the next match the caller must move on
// first; repeating the call finds the same row. Before the first row it starts at 0. With no match
// the recordset stands at the end and nothing is raised.
void Recordset::find(const QString& criteria)
{
    d->requireOpen();
    if (d->streaming) notAllowed(QStringLiteral("a forward-only recordset cannot search"));
    ensureLoaded(*d);
    std::vector<int> used;
    Criteria c = parseCriteria(*d, criteria, used);
    moveTo(*d, adRsnMove, [&] {
        const long n = long(d->view.size());
        // The columns the criteria name are read together before the walk, so the test of each row
        // need not fetch its own. Nothing is read when no row is left to test.
        if (std::max(d->pos, 0L) < n) readColumns(*d, used);
        for (long i = std::max(d->pos, 0L); i < n; ++i) {
            Row* r = d->view[size_t(i)];
            if (c.matches([&](int f) { return cellValue(*d, *r, f); })) return i;
        }
        return n;
    });
}

// The clone has its own position, filter and fields but shares the rows. Handlers, listeners and
// an edit in progress are not carried over, and it starts at its first row, not at this
// recordset's position.
Recordset Recordset::clone()
{
    d->requireOpen();
    if (d->streaming) notAllowed(QStringLiteral("a forward-only recordset cannot be cloned"));
    ensureLoaded(*d);
    Recordset out;
    RecordsetImpl& c = *out.d;
    c.session = d->session;
    // A private connection belongs to this recordset and ends with it, so the clone must not hold
    // its address.
    c.connection = d->own ? nullptr : d->connection;
    c.source = d->source;
    c.params = d->params;
    c.cursorType = d->cursorType;
    c.lockType = d->lockType;
    c.cursorLocation = d->cursorLocation;
    c.open = true;
    c.selectSql = d->selectSql;
    c.rereadSql = d->rereadSql;
    c.baseTable = d->baseTable;
    c.hasRowid = d->hasRowid;
    c.tableSource = d->tableSource;
    c.loaded = true;
    c.cols = d->cols;
    for (size_t i = 0; i < c.cols.size(); ++i) {
        // Fields are made anew because each is tied to the state it reads. They stay good when the
        // clone is returned, since a move hands over the state without changing its address.
        c.fields.push_back(RecordsetImpl::makeField(&c, int(i)));
    }
    c.byName = d->byName;
    c.asciiNames = d->asciiNames;
    c.declaredTypes = d->declaredTypes;
    // The clone reads the same rows, held once for both; an unsaved new row stays with
    // its recordset.
    c.store = d->store;
    // A view that follows the store needs no list of its own. It can be shared that way only while
    // the store has no unsaved new row, which would otherwise show in the clone; if there is one,
    // or the view is filtered, the rows are listed one by one without it.
    if (d->view.follows() && std::none_of(d->store->rows.begin(), d->store->rows.end(), [](Row* r) { return r->added; })) {
        c.view.follow(c.store);
    } else {
        std::vector<Row*> rows;
        rows.reserve(d->view.size());
        for (Row* r : d->view)
            if (!r->added) rows.push_back(r);
        c.view.assign(c.store, std::move(rows));
    }
    c.filter = d->filter;
    c.filterText = d->filterText;
    c.filterFields = d->filterFields;
    // A private connection closes with this recordset: a clone that outlives it holds
    // the values it may need, when they are few enough to hold.
    RowStore& st = *d->store;
    // Pages are loaded only if all of them can be held at once. The last, partly filled page
    // counts too: for 2 * PageRows + 1 rows the loop loads pages 0, 1 and 2.
    if (d->own && st.keyed && st.rows.size() <= size_t(PageRows) * size_t(HeldPages))
        for (size_t p = 0; p * size_t(PageRows) < st.rows.size(); ++p) loadPage(*d, int(p));
    c.pos = 0;
    return out;
}

void Recordset::requery()
{
    d->requireOpen();
    if (d->editMode != adEditNone) saveEdit(*d);
    // In batch mode saved edits wait in their rows until updateBatch(), and loading afresh would
    // lose them, so the call is refused while a row is still changed.
    for (Row* r : rowsOf(*d))
        if (r->dirty) notAllowed(QStringLiteral("there are changes not yet saved; call UpdateBatch or CancelBatch first"));
    if (d->streaming) {
        moveFirst();
        return;
    }
    loadRows(*d);
    d->pos = 0;
    finishEdit(*d);
    fireMoveComplete(*d, adRsnRequery);
    notifyRows(*d);
}

void Recordset::resync()
{
    d->requireOpen();
    if (d->streaming) notAllowed(QStringLiteral("a forward-only recordset cannot be re-read"));
    ensureLoaded(*d);
    if (d->editMode != adEditNone)
        notAllowed(QStringLiteral("an edit is in progress; update or cancel it first"));
    // Without a rowid no single row can be found again, so the whole query is run anew and just
    // the position is kept. With pos 7 and 5 rows coming back, pos becomes 5, the end.
    if (!d->hasRowid) {
        const long keep = d->pos;
        loadRows(*d);
        d->pos = std::min(keep, long(d->view.size()));
    } else if (d->store->keyed) {
        // Values held are let go and read again as they are looked at.
        RowStore& st = *d->store;
        // Rows that are new, changed or being edited keep their values, which exist nowhere else
        // yet. The others are emptied, and an empty row is read when next asked for, so the stale
        // mark has no more use.
        for (Row* r : st.rows)
            if (!r->added && !r->dirty && !r->edit()) {
                r->values.release();
                r->stale = false;
            }
        st.pages.clear();
        st.columns.clear();
        // The view is built again because fresh values may pass or fail the filter differently,
        // and only then can pos be held within its size.
        rebuildView(*d);
        d->pos = std::min(d->pos, long(d->view.size()));
        // The current row is read at once instead of at the next look.
        if (Row* r = d->currentRow()) values(*d, *r);
    } else {
        for (Row* r : rowsOf(*d))
            if (!r->added && !r->dirty) reread(*d, r);
        rebuildView(*d);
        d->pos = std::min(d->pos, long(d->view.size()));
    }
    notifyRows(*d);
}

RecordsetEvents& Recordset::events() { return d->events; }

void Recordset::addListener(RecordsetListener* l)
{
    // A null or repeated listener is ignored, so each is told once per change and one
    // removeListener() is enough.
    if (l && !d->listeners.contains(l)) d->listeners.append(l);
}

void Recordset::removeListener(RecordsetListener* l) { d->listeners.removeAll(l); }

// This and the methods below serve grids, which may ask at any time: a closed recordset gives an
// empty answer here, where the methods above raise.
int Recordset::viewCount() const
{
    if (!d->open) return 0;
    if (d->streaming) return d->streamHasRow ? 1 : 0;
    if (!d->loaded) ensureLoaded(*d);
    return int(d->view.size());
}

// Any row or column out of range gives Null. Unlike viewCount() it does not load the recordset, so
// rows not yet in the view read as Null too. A streamed recordset has the one row 0.
core::Variant Recordset::viewValue(int viewRow, int f) const
{
    if (!d->open || f < 0 || f >= int(d->cols.size())) return core::Variant::null();
    if (d->streaming) return d->streamHasRow && viewRow == 0 ? d->streamRow.values[size_t(f)] : core::Variant::null();
    if (viewRow < 0 || viewRow >= int(d->view.size())) return core::Variant::null();
    Row& r = *d->view[size_t(viewRow)];
    if (!r.stale && !r.values.empty()) return r.values[size_t(f)];   // held: nothing to read
    try {
        return values(*d, r)[size_t(f)];
    } catch (const core::Error&) {
        return core::Variant::null();   // a grid painting cannot take an error
    }
}

// Reads the one column for the whole view in one go, far less work than asking viewValue() row by
// row. An error in reading is passed on to the caller, not turned into Null.
std::vector<core::Variant> Recordset::columnValues(int f) const
{
    std::vector<core::Variant> out;
    if (!d->open || f < 0 || f >= int(d->cols.size())) return out;
    if (d->streaming) {
        if (d->streamHasRow) out.push_back(d->streamRow.values[size_t(f)]);
        return out;
    }
    if (!d->loaded) ensureLoaded(*d);
    if (!d->view.empty()) readColumns(*d, {f});
    out.reserve(d->view.size());
    for (Row* r : d->view) out.push_back(cellValue(*d, *r, f));
    return out;
}

// Hands over each value as it is scanned, so no list of the whole column is built for the caller.
void Recordset::forEachColumnValue(int f, const std::function<void(int, const core::Variant&)>& visit) const
{
    if (!d->open || f < 0 || f >= int(d->cols.size())) return;
    if (d->streaming) {
        if (d->streamHasRow) visit(0, d->streamRow.values[size_t(f)]);
        return;
    }
    if (!d->loaded) ensureLoaded(*d);
    scanColumn(*d, f, visit);
}

// May be called on a closed recordset. close() empties the list, and a clone takes a copy of it.
void Recordset::declareFieldTypes(const std::vector<int>& adoTypes)
{
    d->declaredTypes = adoTypes;
}

// Gives -1 when closed and at either end, so a caller can use any other answer as a row index. It
// does not load the recordset.
int Recordset::currentViewRow() const
{
    if (!d->open) return -1;
    if (d->streaming) return d->streamHasRow ? 0 : -1;
    return d->pos >= 0 && d->pos < long(d->view.size()) ? int(d->pos) : -1;
}

}  // namespace db
