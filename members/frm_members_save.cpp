// frmMembers: saving an added or edited member. The field check flashes the first
// faulty box; the audit row, the member row and the new name in every share table are
// written in one database transaction, so a refused save leaves nothing behind.
#include "members/frm_members.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/format.h"
#include "localisation/translate.h"
#include "common/wait.h"
#include "startup/engine_state.h"

namespace members {

using namespace forms;
using engine::ArabicMode;

namespace {

bool fieldChanged(const core::Variant& now, const core::Variant& before)
{
    if (now.isNull() != before.isNull())
        return true;
    if (now.isNull())
        return false;
    return !core::equals(now, before);
}

}  // namespace

void frmMembers::cmdUpdate_Click()
{
    const int outerLevel = engine::DbConnection.transactionLevel();
    bool stamped = false;
    core::Variant lastBefore;
    try {
        if (!ValidateFields()) {
            if (ArabicMode)
                MsgBox(QStringLiteral("يوجد خطأ في المعلومات.  فضلاً قم بتصحيحه أولاً"));
            else
                MsgBox("There is an error in your input, please correct it");
            return;
        }
        writeBoxesBack();

        if (IsEditing) {
            bool changed = false;
            for (int f = 0; f < adoPrimaryRS.fieldCount() && !changed; ++f) {
                db::Field& field = adoPrimaryRS.field(f);
                changed = fieldChanged(field.value(), field.originalValue());
            }
            if (!changed) {
                MsgBox(ArabicMode ? QStringLiteral("لم تقم بأي تعديل") : QStringLiteral("No change was made!"));
                return;
            }
        }

        if (MsgBox(engine::ConfirmPrompt, vbYesNo) != vbYes)
            return;

        RestoreLookupIds();
        // Every box now holds what its field can take; one that still cannot is the
        // user's to correct, not a text to drop quietly.
        Bindings.writeBack(true);
        const bool adding = IsAdding;
        if (adding)
            adoPrimaryRS.setValue("valid", true);

        const core::Variant oldName = adoPrimaryRS.field("name").originalValue();
        const QString newName = core::CStr(adoPrimaryRS.value("name"));

        engine::DbConnection.beginTrans();
        writeAuditRow(ChangeMode, IsEditing);
        lastBefore = adoPrimaryRS.value("lastupdate");
        adoPrimaryRS.setValue("lastupdate", core::generalDate(core::now()));
        stamped = true;
        // The share rows follow the name before the member row is stored, so that the
        // store is the last step and a refusal there rolls everything back.
        if (IsEditing && !(oldName.isText() && oldName.asString() == newName))
            RenameInLedgers(oldName, newName);
        adoPrimaryRS.updateBatch();
        engine::DbConnection.commitTrans();
        ChangeMode.clear();

        cmdRefresh_Click();
        if (adding)
            adoPrimaryRS.moveLast();
        IsEditing = false;
        IsAdding = false;
        SetEditButtons(true);
        RebindFields();
    } catch (const core::Error& e) {
        rollBackTo(outerLevel);
        // The time of a save that did not happen must not count as the user's change
        // when the row is saved again.
        if (stamped) {
            try { adoPrimaryRS.setValue("lastupdate", lastBefore); } catch (...) {}
        }
        fail(e);
    }
}

// What was typed reaches the row. The sex and relation boxes may show names for their
// ids, which stay out of the row; any other box the row cannot take raises the field's
// error, to be reported before anything is asked or written.
void frmMembers::writeBoxesBack()
{
    for (TextBox* box : txtFields.elements()) {
        const QString field = box->dataField();
        Bindings.writeBack(*box, field != "sex" && field != "relation");
    }
}

// One audit row from the current member: the values as read from the file when they
// are about to change, the values as they stand otherwise.
void frmMembers::writeAuditRow(const QString& changeMode, bool valuesBefore)
{
    db::Recordset audit;
    audit.open("audit_members", &engine::DbConnection, db::adOpenKeyset, db::adLockPessimistic, db::adCmdTable);
    audit.addNew();
    for (int f = 0; f < adoPrimaryRS.fieldCount(); ++f) {
        db::Field& field = adoPrimaryRS.field(f);
        audit.setValue(field.name(), valuesBefore ? field.originalValue() : field.value());
    }
    audit.setValue("updatedby", engine::CurrentUserId);
    audit.setValue("updatedon", core::generalDate(core::now()));
    // The form keeps the English word; the audit row takes the interface's.
    audit.setValue("updatetype", ArabicMode ? engine::Translate(changeMode) : changeMode);
    audit.update();
    audit.close();
}

bool frmMembers::ValidateFields()
{
    try {
        int faulty = -1;
        for (int i = txtFields.lbound(); i <= txtFields.ubound() && faulty < 0; ++i) {
            TextBox& box = txtFields[i];
            const QString field = box.dataField();
            const QString text = box.text();
            if (field == "name" || field == "sex" || field == "relation" || field == "group") {
                if (text.isEmpty())
                    faulty = i;
            } else if (field == "dob") {
                if (!core::IsDate(core::Variant(text)))
                    faulty = i;
            }
            box.setBackColor(0xFFFFFF);
        }
        if (faulty < 0)
            return true;
        TextBox& box = txtFields[faulty];
        box.setFocus();
        const uint32_t before = box.backColor();
        box.setBackColor(0x0000FF);
        engine::Wait(1000);
        box.setBackColor(before);
        return false;
    } catch (...) {
        return false;
    }
}

void frmMembers::RenameInLedgers(const core::Variant& oldName, const QString& newName)
{
    for (const db::TableInfo& t : engine::DbConnection.tables()) {
        if (t.type != "TABLE" || !t.name.contains("ledger"))
            continue;
        engine::SqlText = "update [" + t.name + "] set name = ? where name = ?";
        engine::DbConnection.execute(engine::SqlText, {db::Param::text(core::Variant(newName)), db::Param::text(oldName)});
    }
}

}  // namespace members
