// The demonstration form at work and its pictures in English and Arabic.
#include "demoform.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "support.h"
#include <QDir>
#include <QFileInfo>

using namespace forms;

// Plays a user's session on the demonstration form, then saves pictures of it in two languages.
// Message boxes and the modal dialog are scripted on the host before the action that opens them,
// and are answered in that order: the click on Save gets No and Enter gets Yes, which leaves one
// save. The dialog's callback works its controls while it is open, and the chosen date then
// appears in the main form's picker.
TEST_F(FormsTest, TheDemoFormSavesThroughTheSeamAndTakesADateFromItsModalDialog) {
    frmDemo f(false);
    f.show();
    ui.expectMsgBox("Are you sure? ", vbNo);
    ui.expectMsgBox("Are you sure? ", vbYes);
    sim::click(f.cmdSave);
    sim::key(f.txtName, vbKeyReturn);      // Enter: the default button
    EXPECT_EQ(f.saves, 1);
    EXPECT_EQ(f.StatusBar1.panel(1).text(), "Ahmad 1,250.00");
    EXPECT_EQ(ui.shown()[0].flags, vbYesNo + vbQuestion);

    ui.expectModal("frmDemoDates", [](Form& d) {
        auto& dates = static_cast<frmDemoDates&>(d);
        sim::pickDate(dates.dtpFrom, core::DateTime::fromParts(2023, 7, 15));
        sim::click(dates.cmdOK);
    });
    sim::choose(f.mnuDates);
    EXPECT_EQ(f.DTPicker1.value(), core::DateTime::fromParts(2023, 7, 15));

    EXPECT_EQ(f.Check1.count(), 3);
    EXPECT_EQ(f.mnuNames.items().size(), 3u);
    sim::choose(f.mnuName[2]);
    EXPECT_TRUE(f.mnuName[2].checked());
    EXPECT_FALSE(f.mnuName[0].checked());
    sim::click(f.cmdClose);
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(FormsTest, TheDemoFormIsPicturedInEnglishAndInArabic) {
    for (bool arabic : {false, true}) {
        frmDemo f(arabic);
        f.show();
        QString path = QDir(screenshotDir()).filePath(arabic ? "demo_ar.png" : "demo_en.png");
        ASSERT_TRUE(saveScreenshot(f, path)) << path.toStdString();
        // Read back from disk, so the size checked is that of the saved file.
        QImage shot(path);
        EXPECT_EQ(shot.width(), toPixels(f.scaleWidth()));
        // The menu bar lies outside the scale height and is added to it. Each part is converted to
        // pixels by itself, since rounding the sum could differ by one.
        EXPECT_EQ(shot.height(), toPixels(f.scaleHeight()) + toPixels(MenuBarHeight));
        if (arabic) {
            // Mirrored within a width of 7200: a box 2400 wide at 1500 moves to 7200 - 3900 =
            // 3300.
            EXPECT_EQ(f.txtName.left(), 7200 - (1500 + 2400));
            EXPECT_TRUE(f.lblName.rightToLeft());
            EXPECT_EQ(f.lblName.caption(), QString::fromUtf8("الاسم:"));
            EXPECT_LT(f.cmdFirst.left(), f.cmdLast.left());
            EXPECT_EQ(f.window()->layoutDirection(), Qt::RightToLeft);
        } else {
            EXPECT_EQ(f.txtName.left(), 1500);
        }
        f.unload();
    }
}
