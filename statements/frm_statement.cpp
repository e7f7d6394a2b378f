// The member statement window: its layout, its load, the choices that rebuild the
// query, Show with its preview and Export. The chosen member name, the range bounds
// and the table are never spliced into the SQL text as typed: the name and the dates
// travel as parameters and the table must be one the archives list offered.
#include "statements/frm_statement.h"
#include "statements/excel_export.h"
#include "statements/report_layouts.h"
#include "statements/statement_window.h"
#include "core/convert.h"
#include "core/two_languages.h"
#include "core/error.h"
#include "data/constants.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "common/archive_names.h"
#include "localisation/localize_form.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"

using namespace forms;
using statements::StatementKind;

namespace {

// Turns the window's choices into one parameterised query, opens it into the shared
// StatementRecordset and hands those rows to the preview or the workbook. Loading fills the
// archives and member lists. Option clicks and most member picks then rebuild the query, while an
// archive pick only stores the table name. Show builds the query again, so it reads the choices as
// they stand at that moment. Export runs no query and depends on the rows Show left open.
const QString BaseTable = QStringLiteral("ledger");

// Any text other than the two tested, an empty one included, gives Expenses.
StatementKind kindOf(const QString& type)
{
    if (type == QLatin1String("revenues")) return StatementKind::Revenues;
    if (type == QLatin1String("both")) return StatementKind::Both;
    return StatementKind::Expenses;
}

// The table an archives list item names: the whole text, or the part before " : ".
QString tableOfItem(const QString& item)
{
    // "ledger2 : old" has its colon at 8, so the left part is "ledger2 " and one trailing space is
    // dropped, giving "ledger2". A colon at 0 gives an empty name.
    const int colon = item.indexOf(QLatin1Char(':'));
    if (colon < 0) return item;
    return item.left(colon).chopped(colon > 0 && item.at(colon - 1) == QLatin1Char(' ') ? 1 : 0);
}

}  // namespace

frmStatement::frmStatement() : StatementForm(QStringLiteral("frmStatement"))
{
    ArchivesList.Click = [this] { ArchivesList_Click(); };
    Combo1.Change = [this] { Combo1_Change(); };
    Combo1.Click = [this] { Combo1_Click(); };
}

void frmStatement::design()
{
    designCommonParts(720);
    Combo1.setStyle(vbComboDropdown);
    Combo1.move(240, 240, 2760, 315);
    Combo1.setTabIndex(0);
    ArchivesList.setStyle(vbComboDropdownList);
    ArchivesList.move(3120, 240, 2880, 315);
    ArchivesList.setVisible(false);
}

void frmStatement::Form_Load()
{
    engine::LocalizeForm(*this);
    resetChoices();
    // Set before the option click below, whose rebuild may read the table through checkedTable.
    StatementTable = BaseTable;
    // The archives are offered only before a table browser set the shared table name,
    // as the window always did.
    engine::FillArchivesList(engine::GridTable.isEmpty() ? BaseTable : QString(), ArchivesList);
    // A single entry leaves nothing to choose, so the list stays hidden.
    ArchivesList.setVisible(ArchivesList.listCount() >= 2);
    Option1_Click(0);

    // Borrows the statement's own recordset for the names of valid members; it must be closed
    // again before Show opens the rows in it.
    StatementRecordset.open(QStringLiteral("select name from members where valid<>0"), &engine::DbConnection,
                            db::adOpenKeyset, db::adLockReadOnly);
    for (; !StatementRecordset.eof(); StatementRecordset.moveNext())
        Combo1.addItem(core::CStr(StatementRecordset.field(0).value()));
    if (Combo1.listCount() > 0) Combo1.setText(Combo1.list(0));
    StatementRecordset.close();
}

void frmStatement::Option1_Click(int Index)
{
    Label3.setCaption(QString());
    static const char* types[] = {"expenses", "revenues", "both"};
    // An index outside 0 to 2 keeps the previous type, yet the query is still rebuilt.
    if (Index >= 0 && Index <= 2) StatementType = QString::fromLatin1(types[Index]);
    BuildMemberStatementQuery();
}

void frmStatement::ArchivesList_Click()
{
    StatementTable = tableOfItem(ArchivesList.text());
}

void frmStatement::Combo1_Change() { lookUpMemberTitle(); }

void frmStatement::Combo1_Click()
{
    if (Combo1.listIndex() != 0) BuildMemberStatementQuery();
    lookUpMemberTitle();
}

// Uses a recordset of its own, so a change of name leaves the rows held for Export alone. A member
// with a null title gets an empty one, and when several share the name the first row counts.
void frmStatement::lookUpMemberTitle()
{
    db::Recordset TitleRecordset;
    TitleRecordset.open(QStringLiteral("select title from members where name=?"), &engine::DbConnection,
                        db::adOpenKeyset, db::adLockReadOnly, db::adCmdText, {db::Param::text(Combo1.text())});
    if (TitleRecordset.eof()) {
        MemberTitle = QStringLiteral("Unknown");
    } else {
        const core::Variant title = TitleRecordset.field(0).value();
        MemberTitle = title.isNull() ? QString() : core::CStr(title);
    }
    TitleRecordset.close();
}

// A table name cannot travel as a query parameter, so it is matched against the list instead. The
// base name matches in any case and comes back in its fixed spelling; an archive must match
// exactly, after the same trimming ArchivesList_Click applied.
QString frmStatement::checkedTable() const
{
    if (StatementTable.compare(BaseTable, Qt::CaseInsensitive) == 0) return BaseTable;
    for (int i = 0; i < ArchivesList.listCount(); ++i)
        if (tableOfItem(ArchivesList.list(i)) == StatementTable) return StatementTable;
    throw core::Error(3078, core::inBothLanguages(
                                QStringLiteral("The table '%1' is not one of the listed archives.").arg(StatementTable),
                                QStringLiteral("الجدول '%1' ليس من الأرشيفات التي في القائمة.").arg(StatementTable)));
}

bool frmStatement::BuildMemberStatementQuery()
{
    if (Combo1.listCount() == 0) return false;
    // checkedTable runs before keepQuery is entered, so a refused table raises its error with the
    // earlier query still in place.
    keepQuery(statements::memberStatementQuery(kindOf(StatementType), MonthlyMode, checkedTable(), Combo1.text(),
                                               chosenRange(), engine::LanguageCode));
    return true;
}

// With type "both", title "Mr" and name "Ali" the English result is "Revenues & Expenses Mr Ali".
// The title comes from the last lookup, the name straight from the box.
QString frmStatement::statementTitle() const
{
    const QString who = QStringLiteral(" ") + MemberTitle + QStringLiteral(" ") + Combo1.text();
    if (StatementType == QLatin1String("both")) {
        if (engine::ArabicMode)
            return engine::Translate(QStringLiteral("revenues")) + QStringLiteral(" و ") +
                   engine::Translate(QStringLiteral("expenses")) + who;
        return QStringLiteral("Revenues & Expenses") + who;
    }
    return (engine::ArabicMode ? engine::Translate(StatementType) : StatementType) + who;
}

void frmStatement::cmdShow_Click()
{
    try {
        // Closed before anything can fail, so a build that returns false leaves no earlier
        // statement open for Export.
        statements::CloseIfOpen(StatementRecordset);
        if (!BuildMemberStatementQuery()) {
            MsgBox(statements::NoneToShowMessage(), vbOKOnly);
            return;
        }
        if (openStatement() == 0) {
            MsgBox(statements::NoneToShowMessage(), vbOKOnly);
            return;
        }
        const QString rangeText = statements::RangeText(DatesChosen, DateFrom, DateTo);
        // MonthlyMode also shaped the query, so layout and rows must follow the same flag.
        report::Report& layout = MonthlyMode ? statements::MonthlyLedger() : statements::ledger();
        statements::PreviewStatement(layout, StatementRecordset, rangeText,
                                     statementTitle() + QStringLiteral("\r\n") + rangeText);
    } catch (const core::Error& e) {
        // Nothing half-shown stays behind for Export.
        statements::CloseIfOpen(StatementRecordset);
        MsgBox(QStringLiteral("error ") + e.description());
    }
}

void frmStatement::cmdExcell_Click()
{
    // The type is read from the current choice, but the rows are those of the last Show.
    if (!statements::MemberExportAllowed(StatementType, StatementRecordset, &Option1[0], &cmdShow)) return;
    statements::ExportRecordsetToExcel(StatementRecordset, QStringLiteral("_") + Combo1.text() + QStringLiteral(".xlsx"),
                                       CommonDialog1);
}

