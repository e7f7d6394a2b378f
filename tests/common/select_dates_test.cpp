// The date-range dialog driven through the scripted modal seam: presets, Enter and Esc,
// the range check with its message and focus, the close box, and the row's layout in
// both interface languages.
#include "core/clock.h"
#include "forms/forms.h"
#include "forms/scriptedui.h"
#include "forms/simulate.h"
#include "common/frm_select_dates.h"
#include "tests/support/shared_state.h"
#include <gtest/gtest.h>

namespace {

using core::DateTime;

// Every test starts from reset shared state, a fixed font and a fixed clock, with scripted answers
// in place of a user. The modal script has to be registered before the dialog is shown, which run
// does.
struct SelectDates : ::testing::Test {
    void SetUp() override
    {
        resetSharedState();
        engine::UserFontName = "DejaVu Sans";
        engine::UserFontSize = 9;
        // The presets follow the current date, so the fixed 14 June 2025 makes them 1 January and
        // 31 December 2025.
        core::setClock([] { return DateTime::fromParts(2025, 6, 14, 10, 30, 0); });
        ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    void TearDown() override
    {
        // The fixed clock is taken away again so that later tests do not run in June 2025.
        core::setClock({});
        resetSharedState();
        // This fails the test when an expected dialog or message never appeared.
        EXPECT_TRUE(ui.verifyAllUsed());
    }
    // Shows the dialog modally; the script plays the user's part while it is open.
    void run(std::function<void(frmSelectDates&)> script)
    {
        // The cast relies on the expected form name, since run shows only dlg, which is of that
        // type.
        ui.expectModal("frmSelectDates", [script](forms::Form& f) { script(static_cast<frmSelectDates&>(f)); });
        dlg.show(forms::vbModal);
    }
    // Members are destroyed in reverse order, so the dialog goes first, while the scripted host it
    // was shown through still exists.
    forms::ScriptedUiHost ui;
    forms::ScopedUiHost use{ui};
    frmSelectDates dlg;
};

TEST_F(SelectDates, EnterAtOnceAcceptsTheWholeCurrentYear)
{
    run([](frmSelectDates& d) {
        // Enter can accept at once only because the focus starts on the OK button.
        ASSERT_EQ(d.activeControl(), &d.cmdOK);
        forms::sim::key(d.cmdOK, forms::vbKeyReturn);
    });
    EXPECT_TRUE(dlg.DateSelected);
    // DateFrom is a variant that stays empty until a range is accepted, so it is compared through
    // sameAs, while DateTo is a plain date.
    EXPECT_TRUE(dlg.DateFrom.sameAs(core::Variant(DateTime::fromParts(2025, 1, 1))));
    EXPECT_EQ(dlg.DateTo, DateTime::fromParts(2025, 12, 31));
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(SelectDates, EscAndTheCloseBoxLeaveNothingSelected)
{
    run([](frmSelectDates& d) { forms::sim::key(d.cmdOK, forms::vbKeyEscape); });
    EXPECT_FALSE(dlg.DateSelected);
    EXPECT_TRUE(dlg.DateFrom.isEmpty());

    // A second dialog starts with untouched fields; it is shown directly because run is tied to
    // dlg.
    frmSelectDates again;
    ui.expectModal("frmSelectDates", [](forms::Form& f) { forms::sim::closeBox(f); });
    again.show(forms::vbModal);
    EXPECT_FALSE(again.DateSelected);
}

TEST_F(SelectDates, ToBeforeFromIsRefusedUntilCorrected)
{
    const QString message = QString::fromUtf8("Date To CANNOT be less than date From \r\nتاريخ غير مقبول");
    run([&](frmSelectDates& d) {
        forms::sim::pickDate(d.DateFromx, DateTime::fromParts(2025, 3, 10));
        forms::sim::pickDate(d.DateTox, DateTime::fromParts(2025, 3, 9));
        // The message appears during the click, so the answer has to be waiting before it.
        ui.expectMsgBox(message, forms::vbOK);
        forms::sim::click(d.cmdOK);
        EXPECT_FALSE(d.DateSelected);
        EXPECT_TRUE(d.isVisible());
        // After the refusal the dialog stays open with the focus on the date to correct, and
        // nothing counts as selected yet.
        EXPECT_EQ(d.activeControl(), &d.DateTox);
        forms::sim::pickDate(d.DateTox, DateTime::fromParts(2025, 3, 10));   // the same day passes
        forms::sim::click(d.cmdOK);
    });
    // The flags tell which buttons were offered; the vbOK given above was the scripted answer.
    EXPECT_EQ(ui.shown().back().flags, forms::vbOKOnly);
    EXPECT_TRUE(dlg.DateSelected);
    EXPECT_TRUE(dlg.DateFrom.sameAs(core::Variant(DateTime::fromParts(2025, 3, 10))));
    EXPECT_EQ(dlg.DateTo, DateTime::fromParts(2025, 3, 10));
}

TEST_F(SelectDates, EnglishRowReadsFromLeftToRight)
{
    // The language is set before loading because the captions and positions are checked straight
    // after the load, without showing the dialog.
    engine::ArabicMode = false;
    dlg.load();
    EXPECT_EQ(dlg.caption(), "Dates");
    // Centred on the outer width 5250 with a row of 4110 twips plus 70.
    EXPECT_EQ(dlg.fromLabel.left(), 535);
    EXPECT_EQ(dlg.DateFromx.left(), 1265);
    EXPECT_EQ(dlg.toLabel.left(), 2840);
    EXPECT_EQ(dlg.DateTox.left(), 3215);
    EXPECT_LT(dlg.cmdCancel.left(), dlg.cmdOK.left());
    dlg.unload();
}

TEST_F(SelectDates, ArabicRowReadsFromRightToLeftWithOkAtTheLeft)
{
    engine::ArabicMode = true;
    dlg.load();
    EXPECT_EQ(dlg.caption(), QString::fromUtf8("تحديد التواريخ"));
    EXPECT_EQ(dlg.fromLabel.caption(), QString::fromUtf8("من"));
    EXPECT_EQ(dlg.toLabel.caption(), QString::fromUtf8("إلى"));
    EXPECT_EQ(dlg.cmdOK.caption(), QString::fromUtf8("موافق"));
    EXPECT_EQ(dlg.cmdCancel.caption(), QString::fromUtf8("إلغاء"));
    // The row is mirrored but starts at the same 535, now with the end date leftmost and the label
    // of the start date at the far right.
    EXPECT_EQ(dlg.DateTox.left(), 535);
    EXPECT_EQ(dlg.toLabel.left(), 2010);
    EXPECT_EQ(dlg.DateFromx.left(), 2370);
    EXPECT_EQ(dlg.fromLabel.left(), 3975);
    // The buttons change places too: OK stands at 870, left of Cancel, while in English Cancel is
    // on the left.
    EXPECT_EQ(dlg.cmdOK.left(), 870);
    EXPECT_EQ(dlg.cmdCancel.left(), 3630);
    EXPECT_EQ(dlg.DateFromx.value(), DateTime::fromParts(2025, 1, 1));
    dlg.unload();
}

}  // namespace
