// What the member and the family statement windows have alike: the kind options in
// their frame, the Dates button with its two labels, the row count, Show, Export and
// Exit, the Type/Monthly, Font and Exit menus, and the state behind them. Each window
// adds its own controls, builds its own query and shows and exports it its own way.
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

class StatementForm : public forms::Form {
public:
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
    QString StatementType;
    QString StatementTable;
    bool DatesChosen = false;
    bool MonthlyMode = false;

    void Form_Unload(int& Cancel) override;
    void mnuMonthly_Click();
    void btnDateSelect_Click();
    virtual void Option1_Click(int Index) = 0;
    virtual void cmdShow_Click() = 0;
    virtual void cmdExcell_Click() = 0;
    void mnuFont_Click();
    void Command3_Click();
    void mnuExit_Click();

protected:
    explicit StatementForm(const QString& name);
    // The shared controls laid out from `top` down (the member box stands above them).
    void designCommonParts(int top);
    // Detail rows, no range: the state a load starts from.
    void resetChoices();
    // Writes the query of the current choices to SqlText; false when there is none.
    virtual bool rebuildQuery() = 0;
    // Keeps what the query needs beside SqlText, which carries only its text.
    void keepQuery(const statements::StatementQuery& q);
    // Opens the built query as the statement and shows its row count; the count.
    long openStatement();
    std::optional<statements::DateRange> chosenRange() const;

private:
    std::optional<statements::DateRange> range_;
    db::Params queryParams_;
    std::vector<int> queryTypes_;
};
