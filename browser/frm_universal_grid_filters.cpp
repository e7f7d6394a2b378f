// frmUniversalGrid: the three filters over the rows already held: validity ("Deletes"),
// revenue or expense ("Credit or Debit") and member names ("Names"). Each keeps its
// clause; every choice joins the clauses into one filter in the order that choice puts
// them, applies it to the recordset, and refreshes formats, headings and the count.
#include "browser/frm_universal_grid.h"
#include "browser/hourglass.h"
#include "startup/engine_state.h"
#include <QStringList>

namespace browser {

using namespace forms;

namespace {

QString joined(std::initializer_list<const QString*> clauses)
{
    QStringList parts;
    for (const QString* c : clauses)
        if (!c->isEmpty())
            parts << *c;
    return parts.join(QStringLiteral(" and "));
}

}  // namespace

bool frmUniversalGrid::chooseRadio(Menu& item, Menu& other1, Menu& other2)
{
    if (item.checked())
        return false;
    item.setChecked(true);
    other1.setChecked(false);
    other2.setChecked(false);
    return true;
}

void frmUniversalGrid::applyFilter(bool validityItem)
{
    if (!datPrimaryRS.isOpen())
        return;   // the table could not be opened: there are no rows to filter
    Hourglass busy;
    datPrimaryRS.setFilter(GridFilter);
    const long passing = datPrimaryRS.recordCount();
    if (passing > 0)
        FormatGrid(FGrid);
    if (engine::ArabicMode)
        FgridHeading(FGrid, datPrimaryRS);
    showCount();
    // A validity choice formats the grid also when no row passes, so that the headings
    // keep their widths.
    if (validityItem)
        FormatGrid(FGrid);
}

void frmUniversalGrid::mnuInValid_Click()
{
    if (!chooseRadio(mnuInValid, mnuValid, mnuBothValid))
        return;
    ValidFilter = QStringLiteral("(valid = false)");
    GridFilter = joined({&ValidFilter, &CreditDebitFilter, &NamesFilter});
    applyFilter(true);
}

void frmUniversalGrid::mnuValid_Click()
{
    if (!chooseRadio(mnuValid, mnuInValid, mnuBothValid))
        return;
    ValidFilter = QStringLiteral("(valid = true)");
    GridFilter = joined({&ValidFilter, &CreditDebitFilter, &NamesFilter});
    applyFilter(true);
}

void frmUniversalGrid::mnuBothValid_Click()
{
    if (!chooseRadio(mnuBothValid, mnuInValid, mnuValid))
        return;
    ValidFilter.clear();
    GridFilter = joined({&CreditDebitFilter, &NamesFilter});
    applyFilter(true);
}

void frmUniversalGrid::mnuExpenses_Click()
{
    if (!chooseRadio(mnuExpenses, mnuRevenues, mnuBothCreditOrDebit))
        return;
    CreditDebitFilter = QStringLiteral("(creditordebit = false)");
    GridFilter = joined({&CreditDebitFilter, &ValidFilter, &NamesFilter});
    applyFilter(false);
}

void frmUniversalGrid::mnuRevenues_Click()
{
    if (!chooseRadio(mnuRevenues, mnuExpenses, mnuBothCreditOrDebit))
        return;
    CreditDebitFilter = QStringLiteral("(creditordebit = true)");
    GridFilter = joined({&CreditDebitFilter, &ValidFilter, &NamesFilter});
    applyFilter(false);
}

void frmUniversalGrid::mnuBothCreditOrDebit_Click()
{
    if (!chooseRadio(mnuBothCreditOrDebit, mnuExpenses, mnuRevenues))
        return;
    CreditDebitFilter.clear();
    GridFilter = joined({&ValidFilter, &NamesFilter});
    applyFilter(false);
}

void frmUniversalGrid::mnuAll_Click()
{
    for (Menu* item : mnuName.elements())
        item->setChecked(true);
}

void frmUniversalGrid::mnuNone_Click()
{
    for (Menu* item : mnuName.elements())
        item->setChecked(false);
}

void frmUniversalGrid::mnuName_Click(int Index)
{
    Menu& item = mnuName[Index];
    item.setChecked(!item.checked());
}

void frmUniversalGrid::mnuSelect_Click()
{
    NamesFilter.clear();
    for (Menu* item : mnuName.elements()) {
        const int i = item->index();
        if (!item->checked() || i < 0 || i >= int(NameItems.size()))
            continue;
        if (!NamesFilter.isEmpty())
            NamesFilter += " or ";
        NamesFilter += " name='" + QString(NameItems[size_t(i)]).replace('\'', QStringLiteral("''")) + "' ";
    }
    if (NamesFilter.isEmpty())
        return;
    NamesFilter = "(" + NamesFilter + ")";
    GridFilter = joined({&NamesFilter, &CreditDebitFilter, &ValidFilter});
    applyFilter(false);
}

}  // namespace browser
