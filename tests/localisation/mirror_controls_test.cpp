// Mirroring a form's layout: which kinds move and where, alignment by language, the
// navigation buttons kept in reading order, and a second run giving the layout back.
#include "forms/forms.h"
#include "localisation/mirror_controls.h"
#include "startup/engine_state.h"
#include <gtest/gtest.h>

namespace {

// cmdInFrame is built from fraBox and must be declared after it. The four navigation buttons have
// the names the reordering looks for, while cmdSave is a button outside that group.
class MirrorForm : public forms::Form {
public:
    MirrorForm() : Form("frmMirror") {}
    forms::CommandButton cmdSave{this, "cmdSave"};
    forms::Label lblName{this, "lblName"};
    forms::TextBox txtName{this, "txtName"};
    forms::CheckBox chkAll{this, "chkAll"};
    forms::OptionButton optOne{this, "optOne"};
    forms::ComboBox cboKind{this, "cboKind"};
    forms::DTPicker dtpDate{this, "dtpDate"};
    forms::Frame fraBox{this, "fraBox"};
    forms::CommandButton cmdInFrame{fraBox, "cmdInFrame"};
    forms::PictureBox picStrip{this, "picStrip"};
    forms::Image imgLogo{this, "imgLogo"};
    forms::StatusBar sbStatus{this, "sbStatus"};
    forms::CommandButton cmdFirst{this, "cmdFirst"};
    forms::CommandButton cmdPrevious{this, "cmdPrevious"};
    forms::CommandButton cmdNext{this, "cmdNext"};
    forms::CommandButton cmdLast{this, "cmdLast"};

protected:
    void design() override
    {
        // A width of 600 keeps the sums short: a moved control ends at 600 - left - width, so
        // cmdSave goes to 600 - 24 - 114 = 462.
        setClientSize(600, 3000);
        cmdSave.move(24, 0, 114, 300);
        lblName.move(500, 400, 80, 200);
        txtName.move(100, 700, 300, 285);
        chkAll.move(10, 1000, 200, 200);
        optOne.move(30, 1300, 200, 200);
        cboKind.move(50, 1600, 250, 300);
        dtpDate.move(60, 1900, 200, 300);
        // The frame is centred, with 100 free on both sides, so mirroring leaves it at 100 while
        // the button inside it still moves.
        fraBox.move(100, 2200, 400, 500);
        cmdInFrame.move(10, 100, 100, 200);
        picStrip.move(0, 2700, 600, 300);
        imgLogo.move(5, 2700, 50, 50);
        cmdFirst.move(0, 0, 100, 300);
        cmdPrevious.move(100, 0, 100, 300);
        cmdNext.move(200, 0, 100, 300);
        cmdLast.move(300, 0, 100, 300);
    }
};

struct Mirror : ::testing::Test {
    // Google Test builds a new fixture for each test, so each one starts from the positions of
    // design() and not from a layout already mirrored.
    void SetUp() override { engine::ArabicMode = true; form.load(); }
    void TearDown() override { form.unload(); engine::ArabicMode = false; }
    MirrorForm form;
};

TEST_F(Mirror, MovesTheNineKindsAcrossTheirContainer)
{
    engine::MirrorControls(form);
    struct Case { forms::Control& c; int left; };
    // Two results look like no movement but are computed: picStrip fills the width, so 600 - 0 -
    // 600 = 0, and fraBox gives 600 - 100 - 400 = 100. Only optOne truly stays, as mirroring would
    // put it at 370.
    const Case cases[] = {
        {form.cmdSave, 462}, {form.lblName, 20}, {form.txtName, 200}, {form.chkAll, 390},
        {form.cboKind, 300}, {form.dtpDate, 340}, {form.fraBox, 100},
        {form.cmdInFrame, form.fraBox.innerWidth() - 110},      // measured inside its frame
        {form.picStrip, 0}, {form.imgLogo, 545},
        {form.optOne, 30},                                     // option buttons stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.c.left(), c.left) << c.c.name().toStdString();
    // Mirroring changes the left edge alone; top and size keep their design values.
    EXPECT_EQ(form.cmdSave.top(), 0);
    EXPECT_EQ(form.cmdSave.width(), 114);
}

TEST_F(Mirror, AlignsLabelsAndTextBoxesByLanguage)
{
    engine::MirrorControls(form);
    EXPECT_EQ(form.lblName.alignment(), forms::vbRightJustify);
    EXPECT_EQ(form.txtName.alignment(), forms::vbRightJustify);
    engine::ArabicMode = false;                         // the "Inverse" menu in English
    // The alignment follows the language at the time of the call. It is not flipped from what the
    // first run set, so a second Arabic run would leave it on the right.
    engine::MirrorControls(form);
    EXPECT_EQ(form.lblName.alignment(), forms::vbLeftJustify);
    EXPECT_EQ(form.txtName.alignment(), forms::vbLeftJustify);
}

TEST_F(Mirror, NavigationButtonsKeepTheirReadingOrder)
{
    // Plain mirroring gives 500, 400, 300 and 200 for First to Last. The group then keeps those
    // four places but hands them out in the opposite order.
    engine::MirrorControls(form);
    // Mirrored alone they would read Last, Next, Previous, First from the left.
    EXPECT_EQ(form.cmdFirst.left(), 200);
    EXPECT_EQ(form.cmdPrevious.left(), 300);
    EXPECT_EQ(form.cmdNext.left(), 400);
    EXPECT_EQ(form.cmdLast.left(), 500);
}

TEST_F(Mirror, TwiceGivesTheLayoutBack)
{
    // Controls without geometry get a placeholder 0, so that index i means the same control in
    // this list and in controls().
    std::vector<int> before;
    for (forms::Control* c : form.controls())
        before.push_back(c->has(forms::HasGeometry) ? c->left() : 0);
    engine::MirrorControls(form);
    // The navigation buttons are covered as well: cmdFirst goes from 0 to 200 and must come back
    // to 0, so the reordering has to undo itself too.
    engine::MirrorControls(form);
    for (size_t i = 0; i < form.controls().size(); ++i) {
        forms::Control* c = form.controls()[i];
        if (c->has(forms::HasGeometry)) {
            EXPECT_EQ(c->left(), before[i]) << c->name().toStdString();
        }
    }
}

// The reordering needs all four buttons. With cmdLast absent the rest get the plain result, 600 -
// 0 - 100 = 500 for cmdFirst, and so read Next, Previous, First from the left.
TEST(MirrorWithoutAllNavigation, ThreeButtonsAreOnlyMirrored)
{
    class ThreeButtons : public forms::Form {
    public:
        ThreeButtons() : Form("frmThree") {}
        forms::CommandButton cmdFirst{this, "cmdFirst"};
        forms::CommandButton cmdPrevious{this, "cmdPrevious"};
        forms::CommandButton cmdNext{this, "cmdNext"};
    protected:
        void design() override
        {
            setClientSize(600, 1000);
            cmdFirst.move(0, 0, 100, 300);
            cmdPrevious.move(100, 0, 100, 300);
            cmdNext.move(200, 0, 100, 300);
        }
    } form;
    form.load();
    engine::MirrorControls(form);
    EXPECT_EQ(form.cmdFirst.left(), 500);
    EXPECT_EQ(form.cmdPrevious.left(), 400);
    EXPECT_EQ(form.cmdNext.left(), 300);
    form.unload();
}

}  // namespace
