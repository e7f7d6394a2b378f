// frmUniversalGrid: "Archive" and "DeArchive". Archiving moves the rows of the base
// table within the date view's range into a new numbered archive; de-archiving gives
// the rows of the archive shown back to the base table. Both ask twice, need the
// highest rank, and leave the base table shown in full; the moves themselves are the
// transactions of archive_moves. The archive list is changed only once a move is
// committed, and read again from the database when one fails, so that it never names a
// table that is not there.
#include "access/users_lookup.h"
#include "browser/frm_universal_grid.h"
#include "browser/archive_moves.h"
#include "browser/archiving_texts.h"
#include "browser/hourglass.h"
#include "core/convert.h"
#include "core/error.h"
#include "common/archive_names.h"
#include "common/skip_errors.h"
#include "common/table_sql.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"

namespace browser {

using namespace forms;

namespace {

QString lines(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out.join(QStringLiteral("\r\n"));
}

}  // namespace

void frmUniversalGrid::fillArchivesList()
{
    fillingArchives_ = true;
    try {
        engine::FillArchivesList(BaseTable, ArchivesList);
    } catch (...) {
        fillingArchives_ = false;
        throw;
    }
    fillingArchives_ = false;
}

void frmUniversalGrid::showArchivesListIfSeveral()
{
    const bool several = ArchivesList.listCount() > 1;
    ArchivesList.setEnabled(several);
    ArchivesList.setVisible(several);
    ArchivesMargin = several ? ArchivesList.height() : 30;
}

void frmUniversalGrid::refillArchivesList()
{
    engine::skipErrors([&] { fillArchivesList(); });
    selectShownEntry();
    showArchivesListIfSeveral();
    relayoutForArchivesList();
}

void frmUniversalGrid::relayoutForArchivesList()
{
    // The buttons' place depends on ArchivesMargin.
    engine::skipErrors([&] {
        if (isLoaded())
            Form_Resize();
    });
}

void frmUniversalGrid::showBaseTableAfterMove()
{
    DatesChosen = false;
    DateFromx.setCaption(QString());
    DateTox.setCaption(QString());
    SavedView.reset();
    CellSelected = false;
    SelectedRow = 0;
    SelectedCol = 0;
    ShownTable = BaseTable;
    selectShownEntry();
    setCaption(engine::Translate(BaseTable));
    engine::SqlText = engine::GetStrSql(core::Variant(BaseTable), ShownTable);
    openRows(engine::SqlText);
    if (engine::ArabicMode)
        FgridHeading(FGrid, datPrimaryRS);
    if (datPrimaryRS.recordCount() > 0) {
        applyHeadingStyle();
        FormatGrid(FGrid);
    }
    showCount();
    FGrid.refresh();
}

void frmUniversalGrid::reopenShownTable()
{
    engine::skipErrors([&] { openRows(engine::GetStrSql(core::Variant(BaseTable), ShownTable)); });
    engine::skipErrors([&] {
        if (engine::ArabicMode)
            FgridHeading(FGrid, datPrimaryRS);
        FormatGrid(FGrid);
    });
    engine::skipErrors([&] { showCount(); });
}

void frmUniversalGrid::mnuArchive_Click()
{
    try {
        if (!useraccess::HoldsHighestRank()) {
            MsgBox(QString::fromUtf8(engine::ArabicMode ? text::NotPermittedAr : text::NotPermittedEn), vbOKOnly);
            return;
        }
        if (!DatesChosen || !core::IsDate(core::Variant(DateFromx.caption())) ||
            !core::IsDate(core::Variant(DateTox.caption()))) {
            MsgBox(lines({text::SelectRangeEn, text::SelectRangeAr}), vbOKOnly);
            engine::skipErrors([&] { btnDateSelect.setFocus(); });
            return;
        }
        if (!datPrimaryRS.isOpen() || datPrimaryRS.recordCount() <= 0) {
            MsgBox(lines({text::NothingToArchiveEn, text::NothingToArchiveAr}), vbOKOnly);
            return;
        }
        if (MsgBox(QString::fromUtf8(text::ArchiveSure), vbYesNo) != vbYes)
            return;
        MsgBox(lines({text::PatienceEn, text::ArchiveWarningAr1, text::ArchiveWarningAr2}), vbOKOnly);
        if (MsgBox(QString::fromUtf8(text::ArchiveStillSure), vbYesNo) != vbYes)
            return;
    } catch (const core::Error& e) {
        MsgBox(e.description(), vbOKOnly);
        return;
    }

    Hourglass busy;
    try {
        ArchiveName = engine::NewArchiveName(core::Variant(BaseTable));
    } catch (const core::Error& e) {
        MsgBox(e.description(), vbOKOnly);
        return;
    }
    try {
        ArchiveInterval = DateTox.caption() + " - " + DateFromx.caption();
        // Always the base table's rows, also when the date view shows one of its archives.
        ArchiveRows(BaseTable, ArchiveName, ViewDateFrom, ViewDateTo, ArchiveInterval);
    } catch (const core::Error&) {
        refillArchivesList();
        MsgBox(QString::fromUtf8(text::ArchiveCancelled), vbOKOnly);
        return;
    }
    ArchivesList.addItem(ArchiveName + " : " + ArchiveInterval);
    showArchivesListIfSeveral();
    relayoutForArchivesList();
    try {
        showBaseTableAfterMove();
    } catch (const core::Error& e) {
        // The move is saved; only the new view of the base table failed.
        MsgBox(e.description(), vbOKOnly);
    }
    MsgBox(QString::fromUtf8(text::ArchiveDone), vbOKOnly);
}

void frmUniversalGrid::mnuDeArchive_Click()
{
    try {
        if (!useraccess::HoldsHighestRank()) {
            MsgBox(lines({text::NotPermittedEn, text::NotPermittedAr}), vbOKOnly);
            return;
        }
        // Only an archive of this browser's base table: never the base table itself,
        // never another table.
        if (ShownTable.isEmpty() || ShownTable.compare(BaseTable, Qt::CaseInsensitive) == 0 ||
            !engine::isListedArchive(ShownTable, BaseTable)) {
            MsgBox(lines({text::KnowDetailsEn, text::KnowDetailsAr}), vbOKOnly);
            return;
        }
        // Judged by the table itself: a filter or a date view that shows no row of a
        // full archive must never make it look empty.
        if (TableRowCount(ShownTable) == 0) {
            MsgBox(lines({text::NothingToDeArchiveEn, text::NothingToDeArchiveAr}), vbOKOnly);
            Hourglass busy;
            releaseRows();
            bool dropped = false;
            try {
                dropped = DropEmptyArchive(BaseTable, ShownTable);
            } catch (const core::Error&) {
                reopenShownTable();
                throw;
            }
            refillArchivesList();
            if (!dropped) {
                reopenShownTable();
                return;
            }
            ShownTable = BaseTable;
            refillArchivesList();
            showBaseTableAfterMove();
            return;
        }
        if (MsgBox(QString::fromUtf8(text::DeArchiveSure), vbYesNo) != vbYes)
            return;
        MsgBox(lines({text::PatienceEn, text::DeArchiveWarningAr1, text::DeArchiveWarningAr2}), vbOKOnly);
        if (MsgBox(QString::fromUtf8(text::DeArchiveStillSure), vbYesNo) != vbYes)
            return;
    } catch (const core::Error& e) {
        MsgBox(e.description(), vbOKOnly);
        MsgBox(QString::fromUtf8(text::DeArchiveCancelled), vbOKOnly);
        refillArchivesList();
        return;
    }

    Hourglass busy;
    try {
        releaseRows();
        DeArchiveRows(BaseTable, ShownTable);
    } catch (const core::Error& e) {
        MsgBox(e.description(), vbOKOnly);
        MsgBox(QString::fromUtf8(text::DeArchiveCancelled), vbOKOnly);
        refillArchivesList();
        reopenShownTable();
        return;
    }
    ShownTable = BaseTable;
    refillArchivesList();
    MsgBox(QString::fromUtf8(text::DeArchiveDone), vbOKOnly);
    try {
        showBaseTableAfterMove();
    } catch (const core::Error& e) {
        MsgBox(e.description(), vbOKOnly);
    }
}

}  // namespace browser
