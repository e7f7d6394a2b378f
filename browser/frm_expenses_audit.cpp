// frmExpenses: the guard of every change of an expense row and the soft delete. The
// recordset announces each change; the form notes its kind, copies the row as it was,
// and when the change is about to be saved asks for confirmation and appends the copy
// to audit_expenses, then stamps the row's lastupdate; the audit row, the stamp and the
// row itself are written in one transaction.
//
// The delete takes the chosen expense's number before any question and every answer
// before any write, then writes its two audit rows, the shares and the row in one
// transaction: the expense and its shares end both invalid or both as they were.
#include "browser/frm_expenses.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "forms/application.h"
#include "forms/combobox.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"

namespace browser {

using namespace forms;

namespace {

// The kind of change as stored, the same words in both languages.
QString updateTypeOf(const QString& pendingAction)
{
    if (pendingAction == QLatin1String("delete"))
        return QString::fromUtf8("حذف");
    if (pendingAction == QLatin1String("add"))
        return QString::fromUtf8("إضافة");
    if (pendingAction == QLatin1String("update"))
        return QString::fromUtf8("تعديل");
    return QString::fromUtf8("غير معروف");
}

}  // namespace

void frmExpenses::adoPrimaryRS_WillChangeRecord(int adReason, int&)
{
    switch (adReason) {
    case db::adRsnAddNew:
        PendingAction = QStringLiteral("add");
        break;
    case db::adRsnDelete:
        PendingAction = QStringLiteral("delete");
        CaptureAuditRow();
        break;
    case db::adRsnFirstChange:
        PendingAction = QStringLiteral("update");
        CaptureAuditRow();
        break;
    case db::adRsnUpdate:
        if (PendingAction == QLatin1String("add"))
            CaptureAuditRow();
        WriteAuditRow();
        break;
    default:
        break;
    }
}

void frmExpenses::adoPrimaryRS_RecordChangeComplete(int adReason)
{
    if (adReason == db::adRsnUpdate)
        endSave(true);
}

void frmExpenses::endSave(bool stored)
{
    if (!engine::DbConnection.inTransaction())
        return;
    if (stored) {
        engine::DbConnection.commitTrans();
        return;
    }
    // After a failed save: the failure is what the user is told.
    engine::DbConnection.rollbackAfterError();
    try {
        if (adoPrimaryRS.isOpen() && adoPrimaryRS.editMode() != db::adEditNone)
            adoPrimaryRS.cancelUpdate();
    } catch (const core::Error&) {
    }
    grdDataGrid.refreshCells();
}

// A save that failed is undone whole (audit row and stamp too) and its reason shown.
void frmExpenses::grdDataGrid_Error(int, int& Response)
{
    endSave(false);
    Response = 1;
}

// The copy holds the stored values: a column the query shows as a caption or a text
// (the kind, the range view's day and mark) is copied from the stored row instead.
void frmExpenses::CaptureAuditRow()
{
    SourceTable = QStringLiteral("expenses");
    AuditTable = QStringLiteral("audit_") + SourceTable;
    AuditFieldCount = adoPrimaryRS.fieldCount();
    AuditFieldNames.assign(size_t(AuditFieldCount), QString());
    AuditFieldValues.resize(size_t(AuditFieldCount));
    AuditNullMarks.assign(size_t(AuditFieldCount), QStringLiteral("null"));

    const core::Variant id =
        adoPrimaryRS.hasField(QStringLiteral("id")) ? adoPrimaryRS.value(QStringLiteral("id")) : core::Variant();
    std::optional<db::Recordset> stored;
    for (int i = 0; i < AuditFieldCount; ++i) {
        db::Field& field = adoPrimaryRS.field(i);
        AuditFieldNames[size_t(i)] = field.name();
        core::Variant value = field.value();
        if (!field.isUpdatable()) {
            value = core::Variant::null();
            if (!id.isNull()) {
                if (!stored) {
                    stored.emplace();
                    stored->open("select * from [" + SourceTable + "] where id=?", &engine::DbConnection,
                                 db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText, {db::Param(id)});
                }
                if (!stored->eof() && stored->hasField(field.name()))
                    value = stored->value(field.name());
            }
        }
        if (!value.isNull()) {
            AuditFieldValues[size_t(i)] = value;
            AuditNullMarks[size_t(i)] = QStringLiteral("notnull");
        }
    }

    engine::LastUpdateTime = core::now();
    PendingLastUpdate.clear();
    PendingLastUpdateParams.clear();
    if (!id.isNull()) {
        PendingLastUpdate = "update [" + SourceTable + "] set lastupdate=? where id=?";
        PendingLastUpdateParams = {db::Param::date(core::Variant(engine::LastUpdateTime)), db::Param(id)};
    }
}

// No combo box of this form is named after a lookup field, so every row passes; the
// check stays for a layout that adds one.
frmExpenses::Verdict frmExpenses::CheckLookupValues()
{
    Verdict verdict;
    for (int i = 0; i < adoPrimaryRS.fieldCount() && !verdict.refused; ++i) {
        db::Field& field = adoPrimaryRS.field(i);
        verdict.field = field.name();
        const QString name = field.name().toLower();
        if (name != QLatin1String("sex") && name != QLatin1String("relation") && name != QLatin1String("group"))
            continue;
        auto* combo = dynamic_cast<ComboBox*>(controlNamed(QStringLiteral("COMBO") + name.toUpper()));
        if (!combo)
            continue;
        const core::Variant value = field.value();
        bool passed = false;
        for (int k = 0; k < combo->listCount() && !passed && !value.isNull(); ++k)
            passed = combo->list(k).toUpper() == core::CStr(value).toUpper();
        DoEvents();
        verdict.refused = !passed;
    }
    return verdict;
}

void frmExpenses::appendAuditRow(const QString& updateType)
{
    db::Recordset audit;
    audit.open(AuditTable, &engine::DbConnection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    audit.addNew();
    for (int i = 0; i < AuditFieldCount; ++i)
        if (AuditNullMarks[size_t(i)] == QLatin1String("notnull") && audit.hasField(AuditFieldNames[size_t(i)]))
            audit.setValue(AuditFieldNames[size_t(i)], AuditFieldValues[size_t(i)]);
    audit.setValue(QStringLiteral("updatedby"), engine::CurrentUserId);
    audit.setValue(QStringLiteral("updatedon"), core::now());
    audit.setValue(QStringLiteral("updatetype"), updateType);
    audit.update();
    audit.close();
}

bool frmExpenses::WriteAuditRow()
{
    const bool adding = PendingAction == QLatin1String("add");
    if (adding || PendingAction == QLatin1String("update")) {
        const Verdict verdict = CheckLookupValues();
        if (verdict.refused) {
            MsgBox(QStringLiteral("Invalid entry..  update cancelled  \r\n") +
                       QString::fromUtf8("هذه القيمه غير مناسبه فضلا قم بإدخال شئ مناسب\r\n") +
                       engine::Translate(verdict.field),
                   vbOKOnly);
            adoPrimaryRS.cancelUpdate();
            grdDataGrid.refreshCells();
            return false;
        }
    }
    if (MsgBox(engine::ConfirmPrompt, vbYesNo) != vbYes) {
        adoPrimaryRS.cancelUpdate();
        // The rows read again in place: a new query under the move in progress would
        // shift the row the move lands on.
        try {
            if (!adding)
                adoPrimaryRS.resync();
        } catch (const core::Error&) {
        }
        grdDataGrid.refreshCells();
        return false;
    }
    if (AuditFieldCount < 1)
        return true;
    // Committed once the recordset has written the row (RecordChangeComplete).
    engine::DbConnection.beginTrans();
    try {
        appendAuditRow(updateTypeOf(PendingAction));
        if (!adding && !PendingLastUpdate.isEmpty())
            engine::DbConnection.execute(PendingLastUpdate, PendingLastUpdateParams);
    } catch (const core::Error& e) {
        engine::DbConnection.rollbackAfterError();
        adoPrimaryRS.cancelUpdate();
        grdDataGrid.refreshCells();
        MsgBox(e.description(), vbCritical);
        return false;
    }
    PendingAction.clear();
    return true;
}

void frmExpenses::cmdDelete_Click()
{
    try {
        if (!adoPrimaryRS.isOpen())
            return;
        // A typed change of the row is dropped: the audit keeps the stored values.
        if (adoPrimaryRS.editMode() != db::adEditNone) {
            adoPrimaryRS.cancelUpdate();
            grdDataGrid.refreshCells();
        }
        const std::optional<core::Variant> id = currentId();
        if (!id || id->isNull())
            return;
        if (MsgBox(engine::ConfirmPrompt, vbYesNo) != vbYes)
            return;
        PendingAction.clear();
        CaptureAuditRow();
        // The two questions of the two audit rows, both before anything is written.
        if (MsgBox(engine::ConfirmPrompt, vbYesNo) != vbYes)
            return;
        if (MsgBox(engine::ConfirmPrompt, vbYesNo) != vbYes)
            return;

        engine::DbConnection.beginTrans();
        try {
            appendAuditRow(updateTypeOf(QString()));
            appendAuditRow(updateTypeOf(QStringLiteral("update")));
            engine::SqlText = QStringLiteral("update ledger set valid=false where creditordebit=false and "
                                             "transactionid=(select transactionid from [expenses] where id=?)");
            engine::DbConnection.execute(engine::SqlText, {db::Param(*id)});
            engine::DbConnection.execute(QStringLiteral("update [expenses] set valid=false, lastupdate=? where id=?"),
                                         {db::Param::date(core::Variant(engine::LastUpdateTime)), db::Param(*id)});
            engine::DbConnection.commitTrans();
        } catch (...) {
            engine::DbConnection.rollbackAfterError();
            throw;
        }
        PendingAction.clear();
        cmdRefresh_Click();
    } catch (const core::Error& e) {
        showError(e);
    }
}

}  // namespace browser
