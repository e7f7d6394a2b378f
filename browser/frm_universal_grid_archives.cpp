// frmUniversalGrid: the archive list. Choosing an entry shows that table (the base
// table or one of its numbered archives) with the base table's columns. The list only
// offers its entries; the table name is taken from the chosen entry and becomes the
// shown table only once its rows are open, and the list always names the table shown.
#include "browser/frm_universal_grid.h"
#include "browser/browser_texts.h"
#include "browser/hourglass.h"
#include "core/error.h"
#include "common/archive_names.h"
#include "common/table_sql.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"

namespace browser {

using namespace forms;

namespace {

// The table an entry names: "ledger1 : <range>" names ledger1.
QString entryTable(const QString& entry)
{
    const int colon = entry.indexOf(':');
    if (colon < 0)
        return entry;
    if (colon == 0)
        throw core::Error(5, "Invalid procedure call or argument");
    return entry.left(colon - 1);
}

}  // namespace

void frmUniversalGrid::selectShownEntry()
{
    fillingArchives_ = true;
    for (int i = 0; i < ArchivesList.listCount(); ++i) {
        try {
            if (entryTable(ArchivesList.list(i)) == ShownTable) {
                ArchivesList.setListIndex(i);
                break;
            }
        } catch (const core::Error&) {
        }
    }
    fillingArchives_ = false;
}

void frmUniversalGrid::ArchivesList_Click()
{
    if (fillingArchives_)
        return;
    const QString remembered = ShownTable;
    if (MsgBox(QString::fromUtf8(text::LoadArchiveQuestion), vbYesNo) != vbYes) {
        selectShownEntry();
        return;
    }
    try {
        const int chosen = ArchivesList.listIndex();
        const QString name = chosen >= 0 ? entryTable(ArchivesList.list(chosen)) : QString();
        if (name.isEmpty() || !engine::isListedArchive(name, BaseTable)) {
            MsgBox(QString::fromUtf8(text::PickFromListEn) + "\r\n" + QString::fromUtf8(text::PickFromListAr), vbOKOnly);
            selectShownEntry();
            return;
        }
        Hourglass busy;
        if (name == remembered)
            return;
        DateFromx.setCaption(QString());
        DateTox.setCaption(QString());
        DatesChosen = false;
        SavedView.reset();
        CellSelected = false;
        SelectedRow = 0;
        SelectedCol = 0;
        engine::SqlText = engine::GetStrSql(core::Variant(BaseTable), name);
        openRows(engine::SqlText);
        ShownTable = name;
        const bool hasRows = datPrimaryRS.recordCount() > 0;
        if (hasRows)
            applyHeadingStyle();
        if (engine::ArabicMode)
            FgridHeading(FGrid, datPrimaryRS);
        setCaption(engine::Translate(BaseTable) + " " + ArchivesList.text());
        showCount();
        if (hasRows)
            FormatGrid(FGrid);
        FGrid.refresh();
    } catch (const core::Error& e) {
        selectShownEntry();
        MsgBox(QString::fromUtf8(text::ArchivesListFailed) + e.description(), vbOKOnly);
    }
}

}  // namespace browser
