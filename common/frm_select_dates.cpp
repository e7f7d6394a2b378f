// The date row is placed after the localiser has mirrored the form: mirroring each control
// on its own would reverse the row's order but not its spacing, so the row is laid out
// again in reading order and centred on the window.
#include "common/frm_select_dates.h"
#include "core/clock.h"
#include "core/convert.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "startup/engine_state.h"

namespace {

const char* const kRejected = "تاريخ غير مقبول";

}  // namespace

frmSelectDates::frmSelectDates() : Form("frmSelectDates")
{
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmSelectDates::design()
{
    setCaption("Dates");
    setClientSize(5130, 2055);
    setBorderStyle(forms::vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    centreOnScreen();

    fromLabel.move(240, 240, 720, 375);
    fromLabel.setCaption("From");
    toLabel.move(2880, 240, 360, 375);
    toLabel.setCaption("To");
    cmdOK.move(3120, 1200, 1140, 390);
    cmdOK.setCaption("OK");
    cmdOK.setDefault(true);
    cmdOK.setTabIndex(2);
    cmdCancel.move(360, 1200, 1140, 390);
    cmdCancel.setCaption("Cancel");
    cmdCancel.setCancel(true);
    cmdCancel.setTabIndex(3);
    DateFromx.move(1080, 240, 1575, 375);
    DateFromx.setTabIndex(4);
    DateTox.move(3480, 240, 1455, 375);
    DateTox.setTabIndex(5);
}

void frmSelectDates::Form_Load()
{
    engine::LocalizeForm(*this);
    placeDateRow();
    // Dates go in as values: a day-first text would be misread under month-first settings.
    const int year = core::today().year();
    DateFromx.setValue(core::DateTime::fromParts(year, 1, 1));
    DateTox.setValue(core::DateTime::fromParts(year, 12, 31));
}

void frmSelectDates::placeDateRow()
{
    const int wFL = fromLabel.width();
    const int wF = DateFromx.width();
    const int wTL = toLabel.width();
    const int wT = DateTox.width();
    // The centring counts 70 twips of gaps although the row's own gaps are narrower; the
    // row stands slightly left of the middle, as designed.
    const int rowWidth = wT + wF + wTL + wFL + 70;
    const int x0 = int(core::roundHalfEven((width() - rowWidth) / 2.0));
    if (engine::ArabicMode) {
        DateTox.setLeft(x0);
        toLabel.setLeft(x0 + wT + 20);
        DateFromx.setLeft(x0 + wT + 20 + wTL);
        fromLabel.setLeft(x0 + wT + 20 + wTL + wF + 30);
    } else {
        fromLabel.setLeft(x0);
        DateFromx.setLeft(x0 + wFL + 10);
        toLabel.setLeft(x0 + wFL + 10 + wF);
        DateTox.setLeft(x0 + wFL + 10 + wF + wTL + 15);
    }
}

void frmSelectDates::cmdOK_Click()
{
    // The program's line break is the Windows pair, as in every other message box.
    const QString rejected = "\r\n" + QString::fromUtf8(kRejected);
    if (!DateFromx.holdsDate()) {
        forms::MsgBox("Wrong From Date " + rejected, forms::vbOKOnly);
        DateFromx.setFocus();
        return;
    }
    if (!DateTox.holdsDate()) {
        forms::MsgBox("Wrong To Date " + rejected, forms::vbOKOnly);
        DateTox.setFocus();
        return;
    }
    if (DateTox.value() < DateFromx.value()) {
        forms::MsgBox("Date To CANNOT be less than date From " + rejected, forms::vbOKOnly);
        DateTox.setFocus();
        return;
    }
    DateFrom = core::Variant(DateFromx.value());
    DateTo = DateTox.value();
    DateSelected = true;
    hide();
}

void frmSelectDates::cmdCancel_Click()
{
    DateSelected = false;
    hide();
}
