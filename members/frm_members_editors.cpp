// frmMembers: the editors over the sex, relation and birth-date boxes while a member is
// added or edited, and the showing of sex and relation names in place of their ids.
// The row keeps the ids: a choice in the combo writes the id into the row directly, and
// the ids go back into the boxes before a save.
#include "members/frm_members.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/format.h"
#include "startup/engine_state.h"

namespace members {

using namespace forms;

void frmMembers::txtFields_Click(int Index)
{
    if (!IsAdding && !IsEditing)
        return;
    TextBox& box = txtFields[Index];
    Combo1.setWidth(box.width());
    Combo1.setTop(box.top());
    Combo1.setLeft(box.left());
    box.setHeight(Combo1.height());
    EditedBoxIndex = -1;
    const QString field = box.dataField();
    if (field == "sex" || field == "relation") {
        EditedBoxIndex = int16_t(Index);
        const std::vector<QString>& names = field == "sex" ? engine::SexNames : engine::RelationNames;
        settingCombo_ = true;
        Combo1.clear();
        for (size_t k = 1; k < names.size(); ++k)
            Combo1.addItem(names[k]);
        Combo1.setText(Combo1.list(0));
        if (!box.text().isEmpty())
            Combo1.setText(box.text());
        settingCombo_ = false;
        Combo1.setVisible(!Combo1.visible());
        if (Combo1.visible())
            Combo1.zOrder(0);
    } else if (field == "dob") {
        EditedBoxIndex = int16_t(Index);
        DTPicker1.setTop(box.top());
        DTPicker1.setLeft(box.left());
        DTPicker1.setWidth(box.width());
        DTPicker1.setHeight(box.height());
        const core::Variant text(box.text());
        DTPicker1.setValue(core::IsDate(text) ? core::CDate(text) : core::today());
        DTPicker1.setVisible(!DTPicker1.visible());
        if (DTPicker1.visible())
            DTPicker1.zOrder(0);
    } else {
        Combo1.setVisible(false);
        DTPicker1.setVisible(false);
    }
}

void frmMembers::Combo1_Click()
{
    if (EditedBoxIndex > -1) {
        TextBox& box = txtFields[EditedBoxIndex];
        const QString field = box.dataField();
        if (field != "sex" && field != "relation")
            return;
        const QString table = field == "sex" ? "sexes" : "relations";
        db::Recordset lookup;
        lookup.open("select id from " + table + " where " + field + engine::LanguageCode + " = ?", &engine::DbConnection,
                    db::adOpenStatic, db::adLockReadOnly, -1, {db::Param::text(core::Variant(Combo1.text()))});
        // A name the table does not hold leaves the row's id as it was.
        if (!lookup.eof())
            adoPrimaryRS.setValue(field, lookup.field("id").value());
        if (lookup.isOpen())
            lookup.close();
        box.setText(Combo1.text());
        EditedBoxIndex = -1;
    }
    Combo1.setVisible(false);
}

void frmMembers::Combo1_LostFocus()
{
    Combo1.setVisible(false);
}

void frmMembers::DTPicker1_CloseUp()
{
    if (EditedBoxIndex > -1) {
        if (txtFields[EditedBoxIndex].dataField() == "dob")
            txtFields[FieldIndex("dob")].setText(core::shortDate(DTPicker1.value()));
        EditedBoxIndex = -1;
    }
    DTPicker1.setVisible(false);
}

void frmMembers::DTPicker1_LostFocus()
{
    DTPicker1.setVisible(false);
}

int16_t frmMembers::FieldIndex(const QString& fieldName)
{
    for (TextBox* box : txtFields.elements())
        if (box->dataField() == fieldName)
            return int16_t(box->index());
    return 0;
}

void frmMembers::ShowLookupName(int16_t index)
{
    TextBox& box = txtFields[index];
    const QString field = box.dataField();
    const std::vector<QString>* names = nullptr;
    if (field == "sex")
        names = &engine::SexNames;
    else if (field == "relation")
        names = &engine::RelationNames;
    if (!names || !core::IsNumeric(core::Variant(box.text())))
        return;
    const int k = core::CInt(core::Variant(box.text()));
    if (k < 1 || k >= int(names->size()))
        throw core::Error(core::err::SubscriptOutOfRange);
    box.setText((*names)[size_t(k)]);
}

void frmMembers::txtFields_Change(int Index)
{
    try {
        if (!IsAdding && !IsEditing)
            ShowLookupName(int16_t(Index));
    } catch (const core::Error& e) {
        MsgBox(QString::number(e.number()) + " txtFields " + QString::number(Index) + " -> " + e.description());
    }
}

void frmMembers::RebindFields()
{
    for (TextBox* box : txtFields.elements()) {
        Bindings.detach(*box);
        // A number without a name stays as it is; the other boxes are bound all the same.
        try {
            ShowLookupName(int16_t(box->index()));
        } catch (const core::Error&) {
        }
        Bindings.attach(*box, box->dataField());
    }
}

void frmMembers::RestoreLookupIds()
{
    for (const char* field : {"sex", "relation"}) {
        try {
            TextBox& box = txtFields[FieldIndex(field)];
            if (!core::IsNumeric(core::Variant(box.text())))
                box.setText(core::CStr(adoPrimaryRS.value(field)));
        } catch (...) {
        }
    }
}

}  // namespace members
