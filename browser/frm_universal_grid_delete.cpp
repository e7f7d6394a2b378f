// frmUniversalGrid: the soft delete of a transaction. Nothing is removed: the row as it
// was goes into the audit table, then the transaction's row and every share row of it
// (in `ledger` and each archive of it) are marked invalid, all in one database
// transaction, so that a failure halfway leaves every table as it was.
#include "browser/change_fault.h"
#include "browser/change_texts.h"
#include "browser/frm_universal_grid.h"
#include "browser/hourglass.h"
#include "browser/share_tables.h"
#include "core/convert.h"
#include "core/error.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"

namespace browser {

using namespace forms;
using engine::ArabicMode;
using engine::DbConnection;

namespace {

void showAlreadyDeleted()
{
    MsgBox(QString::fromUtf8(ArabicMode ? text::AlreadyDeletedAr : text::AlreadyDeletedEn), vbOKOnly);
}

}  // namespace

void frmUniversalGrid::mnuDelete_Click()
{
    if (!BaseTable.startsWith(QLatin1String("general")))
        return;
    // A row without a transaction number is refused: a number kept from an earlier
    // row must never name what is deleted.
    if (!CellSelected || !GetRowTransactionId(FGrid.row())) {
        MsgBox(QString::fromUtf8(ArabicMode ? text::SelectFirstAr : text::SelectFirstEn), vbOKOnly);
        return;
    }
    if (MsgBox(QString::fromUtf8(text::DeleteQuestion) + engine::ConfirmPrompt, vbYesNo) != vbYes)
        return;
    const QString shownValid = GetCellByHeader(FGrid.row(), QStringLiteral("valid"));
    if (shownValid == (ArabicMode ? engine::Translate("NO") : QStringLiteral("NO"))) {
        showAlreadyDeleted();
        return;
    }
    bool deleted = false;
    bool alreadyStored = false;
    try {
        Hourglass busy;
        TransactionLevel = DbConnection.beginTrans();
        try {
            // The grid may be older than the file: a row another browser cancelled is
            // not cancelled twice.
            db::Recordset stored;
            stored.open("select valid from [" + ShownTable + "] where transactionid = ?", &DbConnection,
                        db::adOpenStatic, db::adLockReadOnly, -1, {db::Param::lng(TransactionId)});
            alreadyStored = !stored.eof() && !core::CBool(stored.field(0).value());
            stored.close();
            if (!alreadyStored) {
                UpdateType = QStringLiteral("delete");
                WriteAuditRecord();
                reachChangeStage("audit");
                const db::Params params{db::Param::boolean(false), db::Param::lng(TransactionId)};
                DbConnection.execute("update [" + ShownTable + "] set valid = ? where transactionid = ?", params);
                reachChangeStage("shown");
                for (const QString& table : shareTables()) {
                    DbConnection.execute("update [" + table + "] set valid = ? where transactionid = ?", params);
                    reachChangeStage("ledger");
                }
                DbConnection.commitTrans();
                deleted = true;
            } else {
                DbConnection.rollbackTrans();
            }
        } catch (...) {
            DbConnection.rollbackAfterError();
            throw;
        }
    } catch (const core::Error& e) {
        MsgBox(e.description(), vbOKOnly);
        return;
    }
    if (alreadyStored)
        showAlreadyDeleted();
    if (deleted || alreadyStored)
        cmdRefresh_Click();
}

}  // namespace browser
