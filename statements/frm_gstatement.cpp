// The family statement window: the twin of the member statement over the transactions
// table, without a member box or an archives list. Show reports its failures as the
// member statement does ("error " and the description) and leaves nothing half-shown.
#include "statements/frm_gstatement.h"
#include "statements/excel_export.h"
#include "statements/report_layouts.h"
#include "statements/statement_window.h"
#include "core/convert.h"
#include "core/error.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "startup/engine_state.h"

using namespace forms;
using statements::StatementKind;

namespace {

// Turns the chosen kind, mode and range into a query over the transactions and previews its rows.
// An option click takes one row of Types, which gives StatementType and StatementTitle, and
// rebuilds the query; kindOf later turns the type string back into a kind. Show builds the query
// afresh, opens it through the base class and, after a preview, leaves StatementRecordset open,
// because Export reads that same recordset. Form_Load has to reset the mode and range before it
// picks the first option, as that pick already builds a query.
struct TypeChoice {
    const char* type;
    StatementKind kind;
    const char* english;
    const char* arabic;       // its blanks are part of the title
};

// Option1_Click indexes this table with the option's number, so the order must follow the buttons:
// 0 expenses, 1 revenues, 2 both. Moving a row would give a button another button's rows and
// title.
const TypeChoice Types[] = {
    {"debit", StatementKind::Expenses, "Statement of Expenses", " كشف حساب المصاريف "},
    {"credit", StatementKind::Revenues, "Statement of Revenues", " كشف حساب العوائد "},
    {"both", StatementKind::Both, "Statement of Revenues & Expenses", " كشف حساب العوائد و المصاريف"},
};

// The match is exact, letter case included, and any other text falls back to Expenses: "credit"
// gives Revenues, "Credit" gives Expenses.
StatementKind kindOf(const QString& type)
{
    for (const TypeChoice& t : Types)
        if (type == QLatin1String(t.type)) return t.kind;
    return StatementKind::Expenses;
}

}  // namespace

frmGStatement::frmGStatement() : StatementForm(QStringLiteral("frmGStatement")) {}

void frmGStatement::design() { designCommonParts(240); }

void frmGStatement::Form_Load()
{
    engine::LocalizeForm(*this);
    resetChoices();
    StatementTable = QStringLiteral("general");
    StatementType = QStringLiteral("debit");
    Option1_Click(0);
}

void frmGStatement::Option1_Click(int Index)
{
    // The count belongs to the rows last opened, so it is blanked as soon as the choice changes.
    Label3.setCaption(QString());
    // An index outside 0 to 2 keeps the former type and title, yet the query is still rebuilt from
    // them.
    if (Index >= 0 && Index <= 2) {
        const TypeChoice& t = Types[Index];
        StatementType = QString::fromLatin1(t.type);
        StatementTitle = engine::ArabicMode ? QString::fromUtf8(t.arabic) : QString::fromLatin1(t.english);
    }
    BuildFamilyStatementQuery();
}

void frmGStatement::BuildFamilyStatementQuery()
{
    keepQuery(statements::familyStatementQuery(kindOf(StatementType), MonthlyMode, chosenRange(),
                                               engine::LanguageCode, engine::ArabicMode));
}

QString frmGStatement::heading() const
{
    // A missing name becomes an empty string without passing through CStr. The heading is still
    // composed, with two blanks where the name would stand.
    const QString name = engine::DeceasedName.isNull() || engine::DeceasedName.isEmpty()
                             ? QString() : core::CStr(engine::DeceasedName);
    if (engine::ArabicMode)
        return QStringLiteral("تولفان الشيخ/ ") + QStringLiteral(" ") + name + QStringLiteral(" ") +
               QStringLiteral("رحمه الله");
    return QStringLiteral("Tolvane Accounting") + QStringLiteral(" ") + QStringLiteral("the revered") +
           QStringLiteral(" ") + name + QStringLiteral(" ") + QStringLiteral("God bless his soul");
}

void frmGStatement::cmdShow_Click()
{
    if (StatementType.isEmpty()) {
        MsgBox(statements::NoStatementTypeMessage(), vbOKOnly);
        return;
    }
    try {
        // The rows of an earlier Show are still open at this point, so they are closed before the
        // recordset is opened again.
        statements::CloseIfOpen(StatementRecordset);
        // engine::SqlText is shared with the member statement, which may have written its own
        // query there since the last choice. Building again puts this window's text back beside
        // its own parameters.
        BuildFamilyStatementQuery();
        if (openStatement() == 0) {
            MsgBox(statements::NoneToShowMessage(), vbOKOnly);
            StatementRecordset.close();
            return;
        }
        // The range is added to a copy, so StatementTitle, which Export passes on, stays a single
        // line without dates.
        QString shownTitle = StatementTitle;
        if (DatesChosen)
            shownTitle += QStringLiteral("\r\n") + statements::RangeText(DatesChosen, DateFrom, DateTo);
        report::Report& layout = MonthlyMode ? statements::MonthlyGeneral() : statements::general();
        // A window title holds one line.
        QString caption = shownTitle;
        caption.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        statements::PreviewStatement(layout, StatementRecordset, caption,
                                     heading() + QStringLiteral("\r\n") + shownTitle);
    } catch (const core::Error& e) {
        // Whichever step failed, the recordset ends up closed, so Export cannot pick up rows from
        // a preview that did not finish.
        statements::CloseIfOpen(StatementRecordset);
        MsgBox(QStringLiteral("error ") + e.description());
    }
}

void frmGStatement::cmdExcell_Click()
{
    if (!statements::FamilyExportAllowed(StatementRecordset, &cmdShow)) return;
    statements::ExportRecordsetToExcel(StatementRecordset, StatementTitle, CommonDialog1);
}

