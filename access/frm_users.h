// The users list: the valid program users in an editable grid ordered by user id. A
// user's name and rank are changed in place; each changed row is confirmed, checked
// against the acting user's rank and copied into audit_users before it is saved. Add
// opens the new-user form; Delete marks a user invalid after an audit row. Nothing is
// ever removed from users. The list always works on the main database, on a
// connection of its own, also while the tutorial sandbox is in use.
#pragma once
#include "data/connection.h"
#include "data/recordset.h"
#include "forms/combobox.h"
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/menu.h"
#include "forms/picturebox.h"
#include "grid/data_grid.h"

class frmUsers : public forms::Form {
public:
    frmUsers();
    ~frmUsers() override;

    // Before the grid, so that the grid lets go of it before it goes.
    db::Recordset adoPrimaryRS;

    grid::DataGrid grdDataGrid{this, "grdDataGrid"};
    forms::PictureBox picButtons{this, "picButtons"};
    forms::CommandButton cmdAdd{picButtons, "cmdAdd"};
    forms::CommandButton cmdDelete{picButtons, "cmdDelete"};
    forms::CommandButton cmdRefresh{picButtons, "cmdRefresh"};
    forms::CommandButton cmdClose{picButtons, "cmdClose"};
    forms::PictureBox picStatBox{this, "picStatBox"};
    forms::CommandButton cmdFirst{picStatBox, "cmdFirst"};
    forms::CommandButton cmdPrevious{picStatBox, "cmdPrevious"};
    forms::Label lblStatus{picStatBox, "lblStatus"};
    forms::CommandButton cmdNext{picStatBox, "cmdNext"};
    forms::CommandButton cmdLast{picStatBox, "cmdLast"};
    forms::ComboBox ComboRank{this, "ComboRank"};
    forms::Menu mnuExit{this, "mnuExit"};

    // The change the recordset has announced ("add", "delete", "update") or empty.
    QString PendingAction;
    // False from the announcement of a change until the row is saved or dropped.
    bool CloseAllowed = true;
    QString SourceTable;
    QString AuditTable;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();
    void mnuExit_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();

    // The check of the current row: the field at which it stopped and whether the row
    // is refused. Shows the permission box when the acting user's rank is below 2.
    struct Verdict {
        QString field;
        bool refused = false;
    };
    Verdict ValidateUserRecord();
    // Checks the row (except for a delete) and copies it into the audit table; true
    // when the check refused the row, which is then back at its stored values.
    bool WriteAuditRecord();

protected:
    void design() override;

private:
    void adoPrimaryRS_WillChangeRecord(int adReason, int& adStatus);
    void adoPrimaryRS_RecordChangeComplete(int adReason);
    void grdDataGrid_ButtonClick(int ColIndex);
    void grdDataGrid_Error(int DataError, int& Response);
    void grdDataGrid_KeyPress(int& KeyAscii);
    void ComboRank_Click();
    void ComboRank_LostFocus();

    void showRefusal(const QString& field);
    void openList();
    void bindGrid();
    int rankColumn() const;
    // A save confirmed in the edit protocol writes its audit row and the users row in
    // one transaction; these end it.
    void endSave(bool stored);
    void fail(const core::Error& e);

    // The main database, for the list, its audit rows and the delete.
    db::Connection usersDb_;
    bool settingRank_ = false;
};
