// frmGStatement: the account of the whole estate, one row per transaction of the
// transactions table, as detail rows or monthly sums of expenses, revenues or both in
// an optional date range; Show previews it through the "general" or "MonthlyGeneral"
// layout under a heading naming the deceased, and Export writes the same rows to a
// workbook. It changes nothing in the database.
#pragma once
#include "statements/statement_form.h"
#include <QString>

class frmGStatement : public StatementForm {
public:
    frmGStatement();

    // StatementType is "debit", "credit" or "both"; StatementTable always "general".
    QString StatementTitle;       // of the chosen kind, in the interface language

    void Form_Load() override;
    void Option1_Click(int Index) override;
    void cmdShow_Click() override;
    void cmdExcell_Click() override;

    // Writes the query of the current choices to SqlText, its parameters and field
    // types kept beside it.
    void BuildFamilyStatementQuery();

protected:
    void design() override;
    bool rebuildQuery() override
    {
        BuildFamilyStatementQuery();
        return true;
    }

private:
    QString heading() const;
};
