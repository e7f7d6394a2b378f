// frmStatement: the account of one family member. The user picks the member (or types
// a name), the kind of rows, an optional date range, detail rows or monthly sums and the
// table to read (the share table or one of its archives); Show previews the rows through
// the "ledger" or "MonthlyLedger" layout and Export writes the same rows to a workbook.
// It changes nothing in the database.
#pragma once
#include "statements/statement_form.h"
#include "forms/combobox.h"
#include <QString>

class frmStatement : public StatementForm {
public:
    frmStatement();

    forms::ComboBox Combo1{this, "Combo1"};
    forms::ComboBox ArchivesList{this, "ArchivesList"};

    // StatementType is "expenses", "revenues" or "both"; StatementTable "ledger" or an
    // archive of it.
    QString MemberTitle;          // "Unknown" when no member has the typed name

    void Form_Load() override;
    void Option1_Click(int Index) override;
    void ArchivesList_Click();
    void Combo1_Change();
    void Combo1_Click();
    void cmdShow_Click() override;
    void cmdExcell_Click() override;

    // Writes the query of the current choices to SqlText (with its parameters and field
    // types kept beside it); false, leaving SqlText as it was, when no member is listed.
    bool BuildMemberStatementQuery();

protected:
    void design() override;
    bool rebuildQuery() override { return BuildMemberStatementQuery(); }

private:
    void lookUpMemberTitle();
    QString statementTitle() const;
    // The table chosen in the archives list, refused unless the list offered it.
    QString checkedTable() const;
};
