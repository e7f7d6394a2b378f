// The statement windows' shared steps. Dates in the labels use a fixed day-first
// pattern with ASCII digits, as the date dialog presets its own texts, whatever the
// regional settings.
#include "statements/statement_window.h"
#include "statements/format_report.h"
#include "statements/report_layouts.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include "data/recordset.h"
#include "forms/commondialog.h"
#include "forms/constants.h"
#include "forms/label.h"
#include "forms/uihost.h"
#include "common/frm_select_dates.h"
#include "report/layout.h"
#include "startup/engine_state.h"
#include <memory>

namespace statements {

namespace {

constexpr int FontDialogFlags = 259;   // screen and printer fonts, with effects and colour
const QString NoDate = QStringLiteral("-");

QString labelDate(const core::DateTime& d) { return core::Format(core::Variant(d), QStringLiteral("dd/mm/yyyy")); }

}  // namespace

QString NoneToShowMessage()
{
    return QStringLiteral("Sorry! There is none to show.  المعذره ولكن لا يوجد أي معلومات للإظهار");
}

void ChooseDateRange(std::optional<DateRange>& range, forms::Label& fromLabel, forms::Label& toLabel)
{
    auto dialog = std::make_unique<frmSelectDates>();
    dialog->show(forms::vbModal);
    const bool selected = dialog->DateSelected;
    if (selected) {
        const DateRange chosen{core::CDate(dialog->DateFrom), dialog->DateTo};
        fromLabel.setCaption(labelDate(chosen.from));
        toLabel.setCaption(labelDate(chosen.to));
        range = chosen;
    } else if (range) {
        fromLabel.setCaption(NoDate);
        toLabel.setCaption(NoDate);
        range.reset();
    }
    if (dialog->isLoaded()) dialog->unload();
}

QString RangeText(bool datesChosen, const forms::Label& fromLabel, const forms::Label& toLabel)
{
    if (!datesChosen) return QString();
    if (engine::ArabicMode)
        return QStringLiteral(" من ") + fromLabel.caption() + QStringLiteral(" إلى ") + toLabel.caption();
    return QStringLiteral(" From ") + fromLabel.caption() + QStringLiteral(" To ") + toLabel.caption();
}

void ChooseReportFont(forms::CommonDialog& dialog)
{
    try {
        dialog.setCancelError(true);
        dialog.setFlags(FontDialogFlags);
        dialog.showFont();
        engine::UserFontName = dialog.fontName();
        engine::UserFontSize = core::CInt(core::Variant(dialog.fontSize()));
        engine::UserFontBold = dialog.fontBold();
        engine::UserFontColor = int32_t(dialog.color());
    } catch (const core::Error& e) {
        if (e.number() == forms::ferr::DialogCancelled) return;
        forms::MsgBox(e.description());
    }
}

void PreviewStatement(report::Report& layout, db::Recordset& rows, const QString& caption, const QString& title)
{
    // Every preview starts from the stored layout, as a report window is loaded afresh
    // for each showing: captions translated for an earlier Arabic preview must not stay
    // after a switch to English.
    layout = StoredLayout(layout.name());
    layout.setDataSource(&rows);
    layout.setCaption(caption);
    layout.setRightToLeft(engine::ArabicMode);
    layout.setTitle(title);
    FormatReport(layout, rows);
    layout.showModal();
}

void CloseIfOpen(db::Recordset& rs)
{
    if (rs.isOpen()) rs.close();
}

}  // namespace statements
