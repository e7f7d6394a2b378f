// frmGStatement: the account of the whole estate, one row per transaction of the
// transactions table, as detail rows or monthly sums of expenses, revenues or both in
// an optional date range; Show previews it through the "general" or "MonthlyGeneral"
// layout under a heading naming the deceased, and Export writes the same rows to a
// workbook. It changes nothing in the database.
#pragma once
#include "statements/statement_queries.h"
#include "data/param.h"
#include "data/recordset.h"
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

class frmGStatement : public forms::Form {
public:
    frmGStatement();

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
    QString StatementType;        // "debit", "credit" or "both"
    QString StatementTitle;       // of the chosen kind, in the interface language
    QString StatementTable;       // always "general"
    bool DatesChosen = false;
    bool MonthlyMode = false;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Option1_Click(int Index);
    void mnuMonthly_Click();
    void btnDateSelect_Click();
    void cmdShow_Click();
    void cmdExcell_Click();
    void mnuFont_Click();
    void Command3_Click();
    void mnuExit_Click();

    // Writes the query of the current choices to SqlText, its parameters and field
    // types kept beside it.
    void BuildFamilyStatementQuery();

protected:
    void design() override;

private:
    QString heading() const;

    std::optional<statements::DateRange> range_;
    db::Params queryParams_;
    std::vector<int> queryTypes_;
};
