// Twips on screen: positions, outer and inner sizes, text width and the background
// drawing that outlives repaints.
#include "core/convert.h"
#include "forms/forms.h"
#include "forms/screenshot.h"
#include "support.h"
#include <QImage>

using namespace forms;

namespace {

class frmPlace : public Form {
public:
    frmPlace() : Form("frmPlace") {}
    Label lblMark{this, "lblMark"};
    Frame Frame1{this, "Frame1"};
    CommandButton cmdInside{Frame1, "cmdInside"};
    Menu mnuFile{this, "mnuFile"};
    bool withMenu = false;
    int resizes = 0;
    void Form_Resize() override { ++resizes; }

protected:
    void design() override {
        setClientSize(600, 900);
        setBackColor(vbWhite);
        setBorderStyle(vbFixedDialog);
        lblMark.move(24, 0, 114, 150);
        lblMark.setBackColor(vbBlack);
        Frame1.move(0, 300, 600, 600);
        cmdInside.move(150, 150, 300, 300);
        mnuFile.setCaption("File");
        mnuFile.setVisible(withMenu);
    }
};

bool isBlack(QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40; }
bool isWhite(QRgb c) { return qRed(c) > 215 && qGreen(c) > 215 && qBlue(c) > 215; }

}  // namespace

TEST_F(FormsTest, AControlStandsWhereItsTwipsSayAndRightToLeftNeverMovesIt) {
    frmPlace f;
    f.show();
    // 24 twips is 1.6 px and 138 is 9.2 px: the label covers columns 2 to 8.
    EXPECT_EQ(f.lblMark.widget()->geometry(), QRect(2, 0, 7, 10));
    QImage shot = grabForm(f);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), 40);
    EXPECT_TRUE(isWhite(shot.pixel(1, 5)));
    EXPECT_TRUE(isBlack(shot.pixel(2, 5)));
    EXPECT_TRUE(isBlack(shot.pixel(8, 5)));
    EXPECT_TRUE(isWhite(shot.pixel(9, 5)));

    f.lblMark.setRightToLeft(true);
    f.lblMark.setAlignment(vbRightJustify);
    EXPECT_EQ(f.lblMark.widget()->geometry(), QRect(2, 0, 7, 10));
    EXPECT_EQ(f.lblMark.left(), 24);
    // The mirrored place of the same control: 600 - (24 + 114).
    f.lblMark.setLeft(f.scaleWidth() - (f.lblMark.left() + f.lblMark.width()));
    EXPECT_EQ(f.lblMark.left(), 462);
    EXPECT_EQ(f.lblMark.widget()->geometry().left(), 31);
    // A right-to-left form mirrors nothing by itself either: 462 to 576 twips is
    // 30.8 to 38.4 px, columns 31 to 37 in the picture.
    f.setRightToLeft(true);
    shot = grabForm(f);
    EXPECT_TRUE(isWhite(shot.pixel(30, 5)));
    EXPECT_TRUE(isBlack(shot.pixel(31, 5)));
    EXPECT_TRUE(isBlack(shot.pixel(37, 5)));
    EXPECT_TRUE(isWhite(shot.pixel(38, 5)));

    // Inside a container the twips count from the container.
    EXPECT_EQ(f.cmdInside.widget()->geometry(), QRect(10, 10, 20, 20));
    EXPECT_EQ(f.cmdInside.widget()->mapTo(f.canvas(), QPoint(0, 0)), QPoint(10, 30));
}

TEST_F(FormsTest, OuterAndInnerSizesDifferByFixedAllowances) {
    frmPlace plain;
    plain.show();
    EXPECT_EQ(plain.scaleWidth(), 600);
    EXPECT_EQ(plain.width(), 600 + FrameAllowanceWidth);
    EXPECT_EQ(plain.height(), 900 + FrameAllowanceHeight);

    frmPlace menu;
    menu.withMenu = true;
    menu.show();
    EXPECT_EQ(menu.height(), 900 + FrameAllowanceHeight + MenuBarHeight);
    EXPECT_EQ(menu.window()->height(), 60 + toPixels(MenuBarHeight));

    // Growing the outer size by 350 grows the inner size by as much.
    menu.setHeight(menu.height() + 350);
    EXPECT_EQ(menu.scaleHeight(), 1250);
    EXPECT_EQ(menu.canvas()->height(), toPixels(1250));
    EXPECT_GE(menu.resizes, 2);
    // The bar disappears: the window keeps its outer size.
    int outer = menu.height();
    menu.mnuFile.setVisible(false);
    EXPECT_EQ(menu.height(), outer);
    EXPECT_EQ(menu.scaleHeight(), 1250 + MenuBarHeight);
}

TEST_F(FormsTest, TextWidthIsMeasuredInTheFormsCurrentFont) {
    frmPlace f;
    f.load();
    EXPECT_EQ(f.textWidth(""), 0);
    int small = f.textWidth("Amount");
    EXPECT_GT(small, 0);
    EXPECT_EQ(small % TwipsPerPixel, 0);
    EXPECT_EQ(f.textWidth("Amount\r\nA"), small);
    f.setFontSize(16);
    EXPECT_GT(f.textWidth("Amount"), small * 3 / 2);
}

TEST_F(FormsTest, FilledRectanglesStayThroughRepaintsAndResizes) {
    frmPlace f;
    f.show();
    // Drawn beyond the inner area, as the gradient uses the outer size.
    f.fillRect(0, 0, f.width(), 449, core::RGB(200, 100, 0));
    f.fillRect(0, 450, f.width(), f.height(), core::RGB(0, 0, 255));
    QImage first = grabForm(f);
    f.refresh();
    f.setWidth(f.width() + 300);
    QImage second = grabForm(f);
    EXPECT_EQ(second.width(), 60);
    // Above the frame, in the first picture and after the repaint of the second.
    for (const QImage& shot : {first, second}) {
        QRgb top = shot.pixel(30, 10);
        EXPECT_EQ(qRed(top), 200);
        EXPECT_EQ(qGreen(top), 100);
    }
    // Right of the old inner width, where only the drawing beyond it can show.
    EXPECT_EQ(qBlue(second.pixel(45, 45)), 255);
    EXPECT_EQ(qRed(second.pixel(45, 10)), 200);
    EXPECT_TRUE(isWhite(second.pixel(55, 10)));
    f.drawLine(0, 15 * 5, 900, 15 * 5, vbBlack);
    EXPECT_TRUE(isBlack(grabForm(f).pixel(55, 5)));
    f.cls();
    EXPECT_TRUE(isWhite(grabForm(f).pixel(30, 10)));
    EXPECT_TRUE(isWhite(grabForm(f).pixel(55, 5)));
}

TEST_F(FormsTest, ALoadedFormThatWasNeverShownCanBePictured) {
    frmPlace f;
    f.load();
    QImage shot = grabForm(f);
    ASSERT_EQ(shot.size(), QSize(40, 60));
    EXPECT_TRUE(isBlack(shot.pixel(5, 5)));
    frmPlace unloaded;
    EXPECT_TRUE(grabForm(unloaded).isNull());
}
