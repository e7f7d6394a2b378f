// frmStatement: the account of one family member. The user picks the member (or types
// a name), the kind of rows, an optional date range, detail rows or monthly sums and the
// table to read (the share table or one of its archives); Show previews the rows through
// the "ledger" or "MonthlyLedger" layout and Export writes the same rows to a workbook.
// It changes nothing in the database.
#pragma once
#include "statements/statement_queries.h"
#include "data/param.h"
#include "data/recordset.h"
#include "forms/combobox.h"
#include "forms/commandbutton.h"
#include "forms/commondialog.h"
#include "forms/controlarray.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/label.h"
#include "forms/menu.h"
#include "forms/optionbutton.h"
#include <QString>
#include <optional>
#include <vector>

class frmStatement : public forms::Form {
public:
    frmStatement();

    forms::ComboBox Combo1{this, "Combo1"};
    forms::ComboBox ArchivesList{this, "ArchivesList"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{Frame1, "Option1", 3};
    forms::CommandButton btnDateSelect{this, "btnDateSelect"};
    forms::Label Label2{this, "Label2"};
    forms::Label DateFrom{this, "DateFrom"};
    forms::Label Label1{this, "Label1"};
    forms::Label DateTo{this, "DateTo"};
    forms::Label Label3{this, "Label3"};
    forms::CommandButton cmdShow{this, "cmdShow"};
    forms::CommandButton cmdExcell{this, "cmdExcell"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};
    forms::Menu mnuType{this, "mnuType"};
    forms::Menu mnuMonthly{mnuType, "mnuMonthly"};
    forms::Menu mnuFont{this, "mnuFont"};
    forms::Menu mnuExit{this, "mnuExit"};

    // The window's state, reset at every load.
    db::Recordset StatementRecordset;
    QString StatementType;        // "expenses", "revenues" or "both"
    QString StatementTable;       // "ledger" or an archive of it
    bool DatesChosen = false;
    bool MonthlyMode = false;
    QString MemberTitle;          // "Unknown" when no member has the typed name

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Option1_Click(int Index);
    void mnuMonthly_Click();
    void btnDateSelect_Click();
    void ArchivesList_Click();
    void Combo1_Change();
    void Combo1_Click();
    void cmdShow_Click();
    void cmdExcell_Click();
    void mnuFont_Click();
    void Command3_Click();
    void mnuExit_Click();

    // Writes the query of the current choices to SqlText (with its parameters and field
    // types kept beside it); false, leaving SqlText as it was, when no member is listed.
    bool BuildMemberStatementQuery();

protected:
    void design() override;

private:
    void lookUpMemberTitle();
    QString statementTitle() const;
    // The table chosen in the archives list, refused unless the list offered it.
    QString checkedTable() const;

    std::optional<statements::DateRange> range_;
    db::Params queryParams_;
    std::vector<int> queryTypes_;
};
