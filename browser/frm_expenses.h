// The expenses browser: the rows of a table `expenses` (one per expense) in an editable
// grid with record navigation, a search by the expense's number, a date-range view, a
// printed list, a box with the member shares of an expense, Add and Refresh. Every
// change of a row is confirmed and copied into `audit_expenses` first; Delete marks the
// expense and its shares invalid and removes nothing. The database that the program
// makes holds no such table and no window opens this form: on a file without the table
// the form says so once and stays usable.
//
// An expense is tied to its member shares in `ledger` by its transaction number, never
// by its own row number, which another transaction may carry.
#pragma once
#include "core/variant.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "forms/commandbutton.h"
#include "forms/commondialog.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/menu.h"
#include "forms/picturebox.h"
#include "forms/textbox.h"
#include "grid/data_grid.h"
#include <optional>
#include <vector>

namespace browser {

class frmExpenses : public forms::Form {
public:
    frmExpenses();
    ~frmExpenses() override;

    // Before the grid, so that the grid lets go of them before they go.
    db::Recordset adoPrimaryRS;
    // The rows of the load, kept while a date range is shown.
    std::optional<db::Recordset> SavedView;
    bool DatesChosen = false;

    grid::DataGrid grdDataGrid{this, "grdDataGrid"};
    forms::CommandButton btnDateSelect{this, "btnDateSelect"};
    forms::Label DateFromx{this, "DateFromx"};
    forms::Label Label2{this, "Label2"};
    forms::Label DateTox{this, "DateTox"};
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton cmdSearch{this, "cmdSearch"};
    forms::PictureBox picButtons{this, "picButtons"};
    forms::CommandButton cmdAdd{picButtons, "cmdAdd"};
    forms::CommandButton cmdDelete{picButtons, "cmdDelete"};
    forms::CommandButton cmdRefresh{picButtons, "cmdRefresh"};
    forms::CommandButton btnPrint{picButtons, "btnPrint"};
    forms::CommandButton Command1{picButtons, "Command1"};
    forms::CommandButton btnExcell{picButtons, "btnExcell"};
    forms::CommandButton cmdClose{picButtons, "cmdClose"};
    forms::PictureBox picStatBox{this, "picStatBox"};
    forms::CommandButton cmdFirst{picStatBox, "cmdFirst"};
    forms::CommandButton cmdPrevious{picStatBox, "cmdPrevious"};
    forms::Label lblStatus{picStatBox, "lblStatus"};
    forms::CommandButton cmdNext{picStatBox, "cmdNext"};
    forms::CommandButton cmdLast{picStatBox, "cmdLast"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};
    forms::Menu mnuExit{this, "mnuExit"};

    // The audit state: the change the recordset announced ("add", "delete", "update" or
    // empty), the copy of the row taken for it, and the stamp of the row's lastupdate.
    QString PendingAction;
    int AuditFieldCount = 0;
    std::vector<QString> AuditFieldNames;
    std::vector<core::Variant> AuditFieldValues;
    std::vector<QString> AuditNullMarks;
    QString SourceTable;
    QString AuditTable;
    QString PendingLastUpdate;
    db::Params PendingLastUpdateParams;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;

    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdSearch_Click();
    void Text1_KeyPress(int& KeyAscii);
    void btnDateSelect_Click();
    void btnPrint_Click();
    void Command1_Click();
    void cmdAdd_Click();
    void cmdRefresh_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void mnuExit_Click();

    void CaptureAuditRow();
    // Asks the confirmation and writes the copy; false when the change was refused or
    // answered No (the row is then back at its stored values).
    bool WriteAuditRow();
    struct Verdict {
        QString field;
        bool refused = false;
    };
    Verdict CheckLookupValues();

protected:
    void design() override;

private:
    void adoPrimaryRS_WillChangeRecord(int adReason, int& adStatus);
    void adoPrimaryRS_RecordChangeComplete(int adReason);
    void adoPrimaryRS_MoveComplete();
    void grdDataGrid_Error(int DataError, int& Response);

    // Opens the rows of a query anew, with this form answering their events.
    void openRows(const QString& sql, const db::Params& params = {});
    void hookEvents(db::Recordset& rs);
    void bindGrid(bool translateCaptions);
    void search(const QString& notNumberText);
    // The current row's `id`, or nullopt when no row is current.
    std::optional<core::Variant> currentId();
    void appendAuditRow(const QString& updateType);
    // Ends the transaction a confirmed save opened: commit once the row is written,
    // otherwise roll back and put the row back.
    void endSave(bool stored);
    void showError(const core::Error& e);
    bool tableMissing();

};

}  // namespace browser
