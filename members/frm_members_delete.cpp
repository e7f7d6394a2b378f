// frmMembers: the soft delete of a member. A member who has share rows, live or
// archived, stays; any other is marked invalid, with its audit row, in one database
// transaction.
#include "members/frm_members.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/format.h"
#include "startup/engine_state.h"

namespace members {

using namespace forms;
using engine::ArabicMode;

void frmMembers::cmdDelete_Click()
{
    const int outerLevel = engine::DbConnection.transactionLevel();
    try {
        const QString name = core::CStr(adoPrimaryRS.value("name"));
        if (HasLedgerEntries(name)) {
            if (ArabicMode)
                MsgBox(QStringLiteral("لا تستطيع إلغاء عضو عندما يكون مسجل بإسمه أو إسمها عمليات دخل أو مصاريف"));
            else
                MsgBox("You CANNOT delete a member with an outstanding revenue or expense transactions.  You must "
                       "delete pending transactions first");
            return;
        }
        engine::DbConnection.beginTrans();
        adoPrimaryRS.setValue("valid", false);
        adoPrimaryRS.setValue("lastupdate", core::generalDate(core::now()));
        // The marking is the form's own change, not one made behind the Edit button.
        UneditedChange = false;
        ChangeMode = "delete";
        writeAuditRow(ChangeMode, false);
        ChangeMode.clear();
        adoPrimaryRS.update();
        engine::DbConnection.commitTrans();
    } catch (const core::Error& e) {
        ChangeMode.clear();
        UneditedChange = false;
        const bool rolledBack = rollBackTo(outerLevel);
        // The marking must not linger in the row after the file refused it.
        if (rolledBack) {
            try { adoPrimaryRS.cancelUpdate(); } catch (...) {}
        }
        fail(e);
        return;
    }
    // The rows of the current filter again, from the first.
    cmdRefresh_Click();
}

bool frmMembers::HasLedgerEntries(const QString& name)
{
    try {
        bool found = false;
        const QList<db::TableInfo> tables = engine::DbConnection.tables();
        for (int i = 0; i < tables.size() && !found; ++i) {
            if (tables[i].type != "TABLE" || !tables[i].name.startsWith("ledger"))
                continue;
            engine::SharedRecordset = db::Recordset();
            engine::SharedRecordset.open("select id from [" + tables[i].name + "] where name = ?", &engine::DbConnection,
                                         db::adOpenKeyset, db::adLockReadOnly, -1, {db::Param::text(core::Variant(name))});
            found = engine::SharedRecordset.recordCount() > 0;
            engine::SharedRecordset.close();
        }
        return found;
    } catch (...) {
        return true;
    }
}

}  // namespace members
