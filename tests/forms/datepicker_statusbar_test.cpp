// The date picker and the status bar.
#include "core/clock.h"
#include "core/regional.h"
#include "forms/forms.h"
#include "forms/simulate.h"
#include "support.h"
#include <QLabel>

using namespace forms;

namespace {
// Checks a date picker and a status bar on one small form, reading both the values they report and
// the text their widgets show. The status bar test replaces the program's clock with a fixed time,
// so the date and time panels have known content.
class frmDates : public Form {
public:
    frmDates() : Form("frmDates") {}
    DTPicker DTPicker1{this, "DTPicker1"};
    StatusBar StatusBar1{this, "StatusBar1"};

protected:
    void design() override {
        setClientSize(6000, 3000);
        DTPicker1.move(120, 120, 1800, 315);
        StatusBar1.addPanel(sbrText, "Revenues", 3000).setAutoSize(1);
        StatusBar1.addPanel(sbrDate, "", 1200);
        StatusBar1.addPanel(sbrTime, "", 900).setAlignment(sbrRight);
    }
};

// Holds the program's clock at one moment for the life of the object. The destructor sets an empty
// clock, not the previous one, so once a nested FixedClock ends, the outer time is no longer in
// force.
struct FixedClock {
    explicit FixedClock(core::DateTime t) { core::setClock([t] { return t; }); }
    ~FixedClock() { core::setClock({}); }
};
}  // namespace

TEST_F(FormsTest, TheDatePickerHoldsADateWithoutTime) {
    frmDates f;
    f.show();
    int changes = 0, closeUps = 0;
    f.DTPicker1.Change = [&] { ++changes; };
    f.DTPicker1.CloseUp = [&] { ++closeUps; };

    f.DTPicker1.setValue(core::DateTime::fromParts(2024, 3, 5, 14, 30, 0));
    EXPECT_EQ(f.DTPicker1.value(), core::DateTime::fromParts(2024, 3, 5));
    EXPECT_TRUE(f.DTPicker1.holdsDate());
    EXPECT_EQ(changes, 1);
    // A pick by the user raises Change and CloseUp once each; setting the value by code raised
    // Change alone.
    sim::pickDate(f.DTPicker1, core::DateTime::fromParts(2025, 6, 1));
    EXPECT_EQ(f.DTPicker1.value(), core::DateTime::fromParts(2025, 6, 1));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(closeUps, 1);
}

TEST_F(FormsTest, TheStatusBarShowsItsPanelsAndKeepsDateAndTimeCurrent) {
    // Set before the form is shown, because the expected date text depends on day-first order.
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    FixedClock clock(core::DateTime::fromParts(2024, 2, 29, 9, 5, 0));
    frmDates f;
    f.show();
    auto& bar = f.StatusBar1;
    EXPECT_EQ(bar.panelCount(), 3);
    // Panels are numbered from 1, so 3 is the last and 4 raises error 340.
    EXPECT_EQ(bar.panel(2).displayText(), "29/02/2024");
    EXPECT_EQ(bar.panel(3).displayText(), "09:05");
    bar.panel(1).setText("Saved");
    // The bar spans the inner width along the bottom.
    EXPECT_EQ(bar.width(), f.scaleWidth());
    EXPECT_EQ(bar.top() + bar.height(), f.scaleHeight());

    // Collects what the labels on the bar really show, not what the panels report.
    auto texts = [&] {
        QStringList t;
        for (auto* l : bar.widget()->findChildren<QLabel*>()) t << l->text();
        return t;
    };
    EXPECT_EQ(texts(), QStringList({"Saved", "29/02/2024", "09:05"}));
    {
        FixedClock later(core::DateTime::fromParts(2024, 3, 1, 0, 1, 0));
        bar.refreshClock();
        EXPECT_EQ(texts(), QStringList({"Saved", "01/03/2024", "00:01"}));
    }
    try {
        bar.panel(4);
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), 340);
    }
}
