// Editing rows: the record events in their fixed order, saving an edit (or holding it
// for a batch), writing rows back by rowid inside one savepoint, and undoing edits.
#include "recordset_p.h"
#include "sqltokens.h"
#include "core/convert.h"
#include "core/two_languages.h"
#include "core/error.h"
#include <algorithm>

namespace db {

namespace rs {

[[noreturn]] void noCurrentRow()
{
    throw core::Error(core::err::BofOrEof);
}

[[noreturn]] void notAllowed(const QString& why)
{
    throw core::Error(err::NotAllowed, QStringLiteral("Operation is not allowed in this context: %1").arg(why));
}

[[noreturn]] void readOnly()
{
    throw core::Error(err::ReadOnly, QStringLiteral("Current Recordset does not support updating. This may be a "
                                                    "limitation of the provider, or of the selected locktype."));
}

[[noreturn]] void cancelled()
{
    throw core::Error(err::OperationCancelled, QStringLiteral("Operation was cancelled."));
}

void notifyRows(RecordsetImpl& d)
{
    if (d.listeners.isEmpty()) return;
    for (RecordsetListener* l : QList<RecordsetListener*>(d.listeners)) l->rowsChanged(*d.q);
}

void notifyCurrent(RecordsetImpl& d)
{
    if (d.listeners.isEmpty()) return;
    for (RecordsetListener* l : QList<RecordsetListener*>(d.listeners)) l->currentChanged(*d.q);
}

void fireMoveComplete(RecordsetImpl& d, int reason)
{
    if (d.events.moveComplete) d.events.moveComplete(reason, adStatusOK);
    notifyCurrent(d);
}

void fireWillMove(RecordsetImpl& d, int reason)
{
    int status = adStatusOK;
    if (d.events.willMove) d.events.willMove(reason, status);
    if (status == adStatusCancel) cancelled();
}

bool isBatch(const RecordsetImpl& d) { return d.lockType == adLockBatchOptimistic; }

// Only rows added and never saved are removed, and they stand at the end.
void removeRow(RecordsetImpl& d, Row* row)
{
    d.store->beforeRemove(row);
    RowList& rows = rowsOf(d);
    const long at = rows.indexOf(row);
    if (at >= 0) {
        const bool last = size_t(at) + 1 == rows.size();
        rows.erase(size_t(at));
        if (!last) renumber(*d.store);
    }
}

namespace {

// Whether the file still holds the value a column had when the row was read. Texts
// compare exactly; a flag stored as -1 or 1 is the same true.
QString unchangedTest(const ColumnInfo& c)
{
    const QString name = sql::quoteName(c.baseColumn);
    switch (c.kind) {
    case store::Kind::Boolean: return QStringLiteral("(%1 <> 0) IS (? <> 0)").arg(name);
    case store::Kind::Text: return QStringLiteral("%1 IS ? COLLATE BINARY").arg(name);
    default: return QStringLiteral("%1 IS ?").arg(name);
    }
}

}  // namespace

// Writes the rows inside one savepoint: all of them, or none and an Error. A changed
// row is written only where the file still holds the values its changed columns had
// when it was read; otherwise another user changed it meanwhile, and nothing is written.
void writeRows(RecordsetImpl& d, const std::vector<Row*>& rows)
{
    if (rows.empty()) return;
    Session& s = liveSession(d);
    if (d.baseTable.isEmpty() || !d.hasRowid) readOnly();
    std::vector<int64_t>& newIds = d.writtenIds;
    newIds.assign(rows.size(), 0);
    const bool many = rows.size() > 1;
    std::vector<size_t>& which = d.writing;
    if (many) s.savepoint("recordset_write");
    try {
        for (size_t k = 0; k < rows.size(); ++k) {
            Row* r = rows[k];
            which.clear();
            for (size_t i = 0; i < d.cols.size(); ++i) {
                if (!r->edit() || i >= r->edit()->changed.size() || !r->edit()->changed[i] || !d.cols[i].updatable) continue;
                // A column selected twice writes once, with its last value.
                if (d.cols[i].sameColumnAs >= 0) {
                    const auto dup = std::find_if(which.begin(), which.end(), [&](size_t w) {
                        return int(w) == d.cols[i].sameColumnAs || d.cols[w].sameColumnAs == d.cols[i].sameColumnAs;
                    });
                    if (dup != which.end()) { *dup = i; continue; }
                }
                which.push_back(i);
            }
            if (!r->added && which.empty()) continue;
            auto& texts = r->added ? d.writeTexts.inserts : d.writeTexts.updates;
            auto found = texts.find(which);
            if (found == texts.end()) found = texts.emplace(which, RecordsetImpl::WriteText()).first;
            RecordsetImpl::WriteText& w = found->second;
            if (w.text.isEmpty()) {
                const QString table = sql::quoteName(d.baseTable);
                if (r->added && which.empty()) w.text = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
                else if (r->added) {
                    QStringList q, marks;
                    for (size_t i : which) { q << sql::quoteName(d.cols[i].baseColumn); marks << QStringLiteral("?"); }
                    w.text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, q.join(','), marks.join(','));
                } else {
                    QStringList sets, same;
                    for (size_t i : which) {
                        sets << sql::quoteName(d.cols[i].baseColumn) + QStringLiteral(" = ?");
                        same << unchangedTest(d.cols[i]);
                    }
                    w.text = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? AND %3").arg(table, sets.join(','), same.join(QStringLiteral(" AND ")));
                }
            }
            if (!w.st || w.generation != s.generation) {
                w.st = s.prepare(w.text);
                w.generation = s.generation;
            }
            sqlite3_stmt* st = w.st;
            // The texts stay in bytes of the recordset's own until the bindings are cleared.
            std::vector<QByteArray>& bytes = d.boundBytes;
            if (bytes.size() < 2 * which.size() + 2) bytes.resize(2 * which.size() + 2);
            int b = 1;
            for (size_t i : which) {
                store::bindValue(st, b, r->values[i], d.cols[i].kind, &bytes[size_t(b)]);
                ++b;
            }
            if (!r->added) {
                sqlite3_bind_int64(st, b++, r->rowid);
                for (size_t i : which) {
                    const core::Variant& was = r->edit()->original[i];
                    if (d.cols[i].kind == store::Kind::Boolean && !was.isNull()) sqlite3_bind_int(st, b, core::CBool(was) ? 1 : 0);
                    else store::bindValue(st, b, was, store::Kind::None, &bytes[size_t(b)]);
                    ++b;
                }
            }
            const int rc = sqlite3_step(st);
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            if (rc != SQLITE_DONE) s.fail(rc);
            if (r->added) newIds[k] = sqlite3_last_insert_rowid(s.db);
            else if (sqlite3_changes(s.db) != 1)
                throw core::Error(err::RowChanged,
                                  QStringLiteral("Row cannot be located for updating. Some values may have been "
                                                 "changed since it was last read."));
        }
        if (many) s.release("recordset_write");
    } catch (...) {
        if (many) s.rollbackTo("recordset_write");
        throw;
    }
    RowStore& store = *d.store;
    for (size_t k = 0; k < rows.size(); ++k) {
        Row* r = rows[k];
        if (r->added) {
            r->rowid = newIds[k];
            r->added = false;
            store.byRowid.clear();
            if (store.inRowidOrder && r->index > 0 && store.rows[size_t(r->index - 1)]->rowid > r->rowid)
                store.inRowidOrder = false;
            for (size_t i = 0; i < d.cols.size(); ++i)
                if (d.cols[i].autoIncrement && d.cols[i].updatable) r->values[i] = core::Variant::lng(int32_t(r->rowid));
        }
        if (r->edit())
            for (size_t f = 0; f < store.columns.size() && f < r->edit()->changed.size(); ++f)
                if (store.columns[f].read && r->edit()->changed[f]) store.columns[f].set(size_t(r->index), r->values[f]);
        // Defaults and what the file made of the values are read when the row is next
        // looked at, not after every row written.
        if (store.keyed) r->stale = true;
        else reread(d, r);
        r->dirty = false;
        r->dropEdit();
    }
}

void finishEdit(RecordsetImpl& d)
{
    d.editMode = adEditNone;
    d.editRow = nullptr;
    d.beforeAdd = nullptr;
}

// Saves the edit in progress: will-change-record (update) first; a handler may cancel
// the edit, and then nothing is written. In batch mode the row waits for UpdateBatch.
void saveEdit(RecordsetImpl& d)
{
    Row* r = d.editRow;
    if (d.editMode == adEditNone || !r || d.inSaveEvent) return;
    int status = adStatusOK;
    d.inSaveEvent = true;
    try {
        if (d.events.willChangeRecord) d.events.willChangeRecord(adRsnUpdate, 1, status);
    } catch (...) {
        d.inSaveEvent = false;
        throw;
    }
    d.inSaveEvent = false;
    if (status == adStatusCancel) cancelled();
    if (d.editRow != r || d.editMode == adEditNone) return;   // the handler cancelled the edit
    if (!isBatch(d)) writeRows(d, {r});
    finishEdit(d);
    if (d.events.recordChangeComplete) d.events.recordChangeComplete(adRsnUpdate, 1, adStatusOK);
    notifyRows(d);
    if (!d.loaded && !d.streaming && !r->dirty) {
        // Adding to an unread table: keep nothing that has been written.
        RowList& rows = rowsOf(d);
        if (rows.size() > 1) {
            rows.keepOnly(r);
            renumber(*d.store);
        }
        d.view.follow(d.store);
        d.pos = 0;
    }
}

void undoRow(RecordsetImpl& d, Row* r)
{
    if (r->added) {
        removeRow(d, r);
        return;
    }
    if (r->edit()) r->values = r->edit()->original;
    r->dropEdit();
    r->dirty = false;
}

void cancelEdit(RecordsetImpl& d)
{
    Row* r = d.editRow;
    if (d.editMode == adEditNone || !r) return;
    const bool wasAdd = d.editMode == adEditAdd;
    Row* back = d.beforeAdd;
    undoRow(d, r);
    finishEdit(d);
    if (wasAdd) {
        const int at = viewIndexOf(d, back);
        d.pos = at >= 0 ? at : long(d.view.size());
    }
    if (d.events.recordChangeComplete)
        d.events.recordChangeComplete(wasAdd ? adRsnUndoAddNew : adRsnUndoUpdate, 1, adStatusOK);
    if (wasAdd) fireMoveComplete(d, adRsnMove);   // back on the row current before AddNew
    notifyRows(d);
}

// Moves to a position computed after any pending edit has been saved.
void moveTo(RecordsetImpl& d, int reason, const std::function<long()>& target)
{
    d.requireOpen();
    ensureLoaded(d);
    if (d.editMode != adEditNone && !d.inSaveEvent) saveEdit(d);
    fireWillMove(d, reason);
    d.pos = target();
    fireMoveComplete(d, reason);
}

}  // namespace rs

using namespace rs;

void RecordsetImpl::setValue(int f, const core::Variant& v)
{
    requireOpen();
    if (lockType == adLockReadOnly || streaming) readOnly();
    Row* r = currentRow();
    if (!r) noCurrentRow();
    const ColumnInfo& c = cols[size_t(f)];
    if (!c.updatable)
        throw core::Error(core::err::FieldAssignFailed,
                          core::inBothLanguages(
                              QStringLiteral("Field '%1' cannot be updated: it is not a column of the table '%2'.")
                                  .arg(c.name, baseTable),
                              QStringLiteral("لا يمكن تعديل الحقل '%1' لأنه ليس عمودا في الجدول '%2'.")
                                  .arg(c.name, baseTable)));
    core::Variant stored;
    try {
        stored = store::coerce(v, c.kind, c.size);
    } catch (const core::Error& e) {
        // The reason comes in both languages when it is one of ours, in English alone when
        // it is the runtime's ("Type mismatch").
        const QString arabicReason = core::arabicPart(e.description());
        throw core::Error(core::err::FieldAssignFailed,
                          core::inBothLanguages(
                              QStringLiteral("The value cannot be stored in field '%1': %2")
                                  .arg(c.name, core::englishPart(e.description())),
                              arabicReason.isEmpty()
                                  ? QStringLiteral("لا يمكن حفظ القيمة في الحقل '%1'.").arg(c.name)
                                  : QStringLiteral("لا يمكن حفظ القيمة في الحقل '%1': %2").arg(c.name, arabicReason)));
    }
    const bool first = editMode == adEditNone;
    if (first) {
        int status = adStatusOK;
        if (events.willChangeRecord) events.willChangeRecord(adRsnFirstChange, 1, status);
        if (status == adStatusCancel) cancelled();
        r = currentRow();
        if (!r) noCurrentRow();
    }
    int status = adStatusOK;
    if (events.willChangeField) events.willChangeField(*fields[size_t(f)], status);
    if (status == adStatusCancel) cancelled();
    // A row not yet in the file has no values as read to keep.
    if (!r->edit())
        r->setEdit(std::make_unique<RowEdit>(
            RowEdit{r->added ? std::vector<core::Variant>() : rs::values(*this, *r), std::vector<bool>(cols.size(), false)}));
    r->values[size_t(f)] = stored;
    r->edit()->changed[size_t(f)] = true;
    r->dirty = true;
    if (editMode == adEditNone) {
        editMode = adEditInProgress;
        editRow = r;
    }
    if (events.fieldChangeComplete) events.fieldChangeComplete(*fields[size_t(f)], adStatusOK);
    if (first && events.recordChangeComplete) events.recordChangeComplete(adRsnFirstChange, 1, adStatusOK);
    if (listeners.isEmpty()) return;
    const int shownAt = viewIndexOf(*this, r);
    for (RecordsetListener* l : QList<RecordsetListener*>(listeners)) l->valueChanged(*q, shownAt, f);
}
}  // namespace db
