// frmUniversalGrid: the date-range view. "Dates" with a range shows the rows of the
// shown table whose date falls on one of the chosen days, keeping a copy of the rows
// shown before; "Dates" then Cancel gives that copy back. Audit tables are ranged by
// the time of the change, the others by the transaction date.
#include "browser/frm_universal_grid.h"
#include "browser/browser_texts.h"
#include "core/convert.h"
#include "core/format.h"
#include "common/frm_select_dates.h"
#include "startup/engine_state.h"
#include <memory>

namespace browser {

using namespace forms;

void frmUniversalGrid::btnDateSelect_Click()
{
    auto dialog = std::make_unique<frmSelectDates>();
    dialog->show(vbModal);
    const bool selected = dialog->DateSelected;
    const core::Variant from = dialog->DateFrom;
    const core::DateTime to = dialog->DateTo;
    if (dialog->isLoaded())
        dialog->unload();
    dialog.reset();

    if (selected) {
        // Whole days: from the start of the From day to the start of the day after To.
        ViewDateFrom = core::DateTime::fromQDate(core::CDate(from).date());
        ViewDateTo = core::DateTime::fromQDate(to.date());
        DateFromx.setCaption(core::shortDate(ViewDateFrom));
        DateTox.setCaption(core::shortDate(ViewDateTo));
        // A second range keeps the rows of the normal view, so that Cancel always gives
        // back the table's rows, as the hint below tells the user.
        if ((!DatesChosen || !SavedView) && datPrimaryRS.isOpen())
            SavedView.emplace(datPrimaryRS.clone());
        DatesChosen = true;
        const QString column = ShownTable.contains("audit", Qt::CaseInsensitive) ? "updatedon" : "ddate";
        engine::SqlText = "select * from [" + ShownTable + "] where [" + column + "] >= ? and [" + column + "] < ?";
        try {
            openRows(engine::SqlText, {db::Param::date(core::Variant(ViewDateFrom)),
                                       db::Param::date(core::Variant(ViewDateTo.addDays(1)))});
        } catch (const core::Error& e) {
            MsgBox(QString::number(e.number()) + " -> " + e.description(), vbCritical);
        }
        showCount();
        FGrid.refresh();
        if (engine::ArabicMode)
            FgridHeading(FGrid, datPrimaryRS);
        FormatGrid(FGrid);
        MsgBox(QString::fromUtf8(text::DateViewHintEn) + "\r\n" + QString::fromUtf8(text::DateViewHintAr), vbInformation);
        return;
    }
    if (!DatesChosen || !SavedView)
        return;
    DateFromx.setCaption("-");
    DateTox.setCaption("-");
    FGrid.setDataSource(nullptr);
    datPrimaryRS = SavedView->clone();
    FGrid.setDataSource(&datPrimaryRS);
    if (engine::ArabicMode)
        FgridHeading(FGrid, datPrimaryRS);
    FormatGrid(FGrid);
    DatesChosen = false;
    showCount();
}

}  // namespace browser
