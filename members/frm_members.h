// frmMembers: the register of the deceased's heirs. A grid of the members of the chosen
// validity over seven text boxes bound to the current member, buttons that add, edit,
// save, cancel, soft-delete and move, and menus for the deceased's name, the validity
// filter and leaving. Sex and relation are stored as lookup ids and shown by name.
// One shared instance (forms::shared<frmMembers>()), shown modelessly.
#pragma once
#include "core/variant.h"
#include "data/recordset.h"
#include "forms/forms.h"
#include "grid/bound_text.h"
#include "grid/flex_grid.h"
#include <QElapsedTimer>
#include <functional>

namespace members {

class frmMembers : public forms::Form {
public:
    frmMembers();
    ~frmMembers() override;

    // The members recordset the grid and the boxes are bound to.
    db::Recordset adoPrimaryRS;

    grid::MSHFlexGrid FGrid;
    forms::ControlArray<forms::TextBox> txtFields;
    forms::ControlArray<forms::Label> lblLabels;
    forms::PictureBox picButtons;
    forms::CommandButton cmdAdd;
    forms::CommandButton cmdEdit;
    forms::CommandButton cmdUpdate;
    forms::CommandButton cmdCancel;
    forms::CommandButton cmdDelete;
    forms::CommandButton cmdRefresh;
    forms::CommandButton cmdClose;
    forms::PictureBox picStatBox;
    forms::CommandButton cmdFirst;
    forms::CommandButton cmdPrevious;
    forms::Label lblStatus;
    forms::CommandButton cmdNext;
    forms::CommandButton cmdLast;
    forms::ComboBox Combo1;
    forms::DTPicker DTPicker1;
    forms::Menu mnuDesceased;
    forms::Menu mnuShow;
    forms::Menu mnuInValid;
    forms::Menu mnuValid;
    forms::Menu xSEP;
    forms::Menu mnuBoth;
    forms::Menu mnuExit;

    // Form events.
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    // Browsing, modes and leaving.
    void adoPrimaryRS_MoveComplete(int adReason, int adStatus);
    void adoPrimaryRS_WillChangeRecord(int adReason, int cRecords, int& adStatus);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void mnuValid_Click();
    void mnuInValid_Click();
    void mnuBoth_Click();
    void mnuExit_Click();
    void txtFields_GotFocus(int Index);
    void txtFields_KeyPress(int Index, int& KeyAscii);
    void SetEditButtons(bool b);
    void RejectUneditedChange();

    // Saving.
    void cmdUpdate_Click();
    bool ValidateFields();
    void RenameInLedgers(const core::Variant& oldName, const QString& newName);

    // Deleting.
    void cmdDelete_Click();
    bool HasLedgerEntries(const QString& name);

    // The deceased's name.
    void mnuDesceased_Click();

    // Field editors.
    void txtFields_Click(int Index);
    void txtFields_Change(int Index);
    void Combo1_Click();
    void Combo1_LostFocus();
    void DTPicker1_CloseUp();
    void DTPicker1_LostFocus();
    int16_t FieldIndex(const QString& fieldName);
    void ShowLookupName(int16_t index);
    void RebindFields();
    void RestoreLookupIds();

    // Grid formatting and headings.
    void FormatGrid(grid::MSHFlexGrid& grid, db::Recordset& rs);
    void FgridHeading(grid::MSHFlexGrid& grid, db::Recordset& rs);

    // The form's state, open to tests as the form's own procedures see it.
    bool IsAdding = false;
    bool IsEditing = false;
    core::Variant SavedBookmark;
    QString ChangeMode;
    bool UneditedChange = false;
    int16_t EditedBoxIndex = -1;

    // The bound boxes; declared last so that they let go of the recordset first.
    grid::BoundText Bindings;

protected:
    void design() override;

private:
    void openMembers();
    void requeryKeepingSavedBookmark();
    void shadeGrid();
    // Each column as wide as its widest text as it stands, heading included, and 120
    // twips, with the grid placed around them as FormatGrid places it.
    void fitGridColumns(grid::MSHFlexGrid& grid);
    void placeGrid(grid::MSHFlexGrid& grid, long total);
    bool confirmLeaving();
    void writeBoxesBack();
    void writeAuditRow(const QString& changeMode, bool valuesBefore);
    QString cellDisplayText(const QString& text, int fieldType, const QString& fieldName) const;
    void fail(const core::Error& e);
    // A move of the current record: a change the user left unsaved is refused first,
    // and a move that fails is shown.
    void navigate(const std::function<void()>& move);
    // Rolls back every transaction opened above outerLevel, as far as the file lets it;
    // true when there was one to roll back.
    bool rollBackTo(int outerLevel);

    // A click that brings the focus into a box has already opened its editor through
    // the gain of focus; it must not close it again at once.
    int focusOpenedIndex_ = -1;
    QElapsedTimer focusOpenedAt_;
    bool settingCombo_ = false;
};

}  // namespace members
