// Focus events, keys with writable codes, key preview, default and cancel buttons.
#include "forms/forms.h"
#include "forms/simulate.h"
#include "support.h"
#include <QApplication>
#include <QLineEdit>

using namespace forms;

namespace {

// A form with three text boxes and two buttons records what happens to it in string lists, and the
// tests compare those lists with the exact event order. Its handlers append to log, while
// Form_KeyDown() keeps the keys the form itself sees apart in formKeys. Tests often clear log
// after show(), because opening the form already gives a box the focus. Several replace a handler
// on one box, which drops the logging set in the constructor.
class frmKeys : public Form {
public:
    frmKeys() : Form("frmKeys") {
        // The lambdas copy the pointer t; a reference to the loop variable would be dead by the
        // time an event fires.
        for (TextBox* t : {&Text1, &Text2, &Text3}) {
            t->GotFocus = [this, t] { log << "got " + t->name(); };
            t->LostFocus = [this, t] { log << "lost " + t->name(); };
        }
        cmdOK.Click = [this] { log << "ok"; };
        cmdCancel.Click = [this] { log << "cancel"; };
    }
    TextBox Text1{this, "Text1"};
    TextBox Text2{this, "Text2"};
    TextBox Text3{this, "Text3"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdCancel{this, "cmdCancel"};
    QStringList log;
    // Read by design(), so it must be set before the form is loaded or shown.
    bool withButtons = false;
    QStringList formKeys;
    bool previewSwallows = false;

    void Form_KeyDown(int& KeyCode, int Shift) override {
        // Logged before the code may be zeroed, so a swallowed key still appears in the list.
        formKeys << QString::number(KeyCode) + "/" + QString::number(Shift);
        if (previewSwallows && KeyCode == vbKeyDown) KeyCode = 0;
    }

protected:
    void design() override {
        setClientSize(4000, 2500);
        Text1.move(120, 120, 2000, 285);
        Text2.move(120, 520, 2000, 285);
        Text3.move(120, 920, 2000, 285);
        // The tab order deliberately differs from the order of declaration and position: Text3,
        // Text1, Text2, then the buttons. Opening on Text3 thus proves that the index decides.
        Text3.setTabIndex(0);
        Text1.setTabIndex(1);
        Text2.setTabIndex(2);
        cmdOK.move(120, 1500, 1000, 375);
        cmdCancel.move(1300, 1500, 1000, 375);
        cmdOK.setTabIndex(3);
        cmdCancel.setTabIndex(4);
        if (withButtons) {
            cmdOK.setDefault(true);
            cmdCancel.setCancel(true);
        }
    }
};

}  // namespace

TEST_F(FormsTest, SetFocusFiresLostAndGotFocusAtOnceEvenInAWindowThatIsNotActive) {
    frmKeys f;
    f.show();
    EXPECT_EQ(f.log, QStringList({"got Text3"}));  // the lowest tab index at open
    frmKeys other;
    other.show();                                  // now the newer window is in front
    f.log.clear();
    f.Text1.setFocus();
    EXPECT_EQ(f.log, QStringList({"lost Text3", "got Text1"}));
    // Setting the focus where it already is must add nothing, so the log stays at two entries.
    f.Text1.setFocus();
    EXPECT_EQ(f.log.size(), 2);
    EXPECT_EQ(f.activeControl(), &f.Text1);
}

TEST_F(FormsTest, ALostFocusHandlerThatMovesTheFocusWins) {
    frmKeys f;
    f.show();
    // This replaces the constructor's handler, hence it logs the loss itself. Text1 was the target
    // but never reports "got", because the nested setFocus() has already settled on Text2.
    f.Text3.LostFocus = [&] {
        f.log << "lost Text3";
        f.Text2.setFocus();
    };
    f.log.clear();
    f.Text1.setFocus();
    EXPECT_EQ(f.log, QStringList({"lost Text3", "got Text2"}));
    EXPECT_EQ(f.activeControl(), &f.Text2);
}

TEST_F(FormsTest, UserFocusChangesAndHiddenControls) {
    frmKeys f;
    f.show();
    f.log.clear();
    sim::focus(f.Text2);
    EXPECT_EQ(f.log, QStringList({"lost Text3", "got Text2"}));

    f.Text1.setVisible(false);
    try {
        // Focus on a hidden control raises error 5; FAIL() is reached only if nothing was thrown.
        f.Text1.setFocus();
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }
    // Hiding the focused box hands the focus on in tab order.
    f.log.clear();
    f.Text2.setVisible(false);
    // Text2 has index 2, so the next in order is cmdOK with 3. The button has no focus handlers,
    // which is why only the loss is logged.
    EXPECT_EQ(f.log, QStringList({"lost Text2"}));
    EXPECT_EQ(f.activeControl(), &f.cmdOK);
}

// On a loaded but unshown form the request is remembered without an event, and at show it wins
// over Text3, the first in tab order.
TEST_F(FormsTest, SetFocusBeforeTheFormIsShownTakesEffectAtShow) {
    frmKeys f;
    f.load();
    f.Text2.setFocus();
    EXPECT_TRUE(f.log.isEmpty());
    f.show();
    EXPECT_EQ(f.log, QStringList({"got Text2"}));
}

TEST_F(FormsTest, KeyCodesAndKeyAsciiAreWritable) {
    frmKeys f;
    f.show();
    f.Text1.KeyPress = [&](int& KeyAscii) {
        if (KeyAscii >= '0' && KeyAscii <= '9') KeyAscii = 0;   // digits dropped
        else if (KeyAscii == 'a') KeyAscii = 'b';               // replaced
    };
    // a becomes b, 1 is dropped, c passes and 2 is dropped, which leaves "bc".
    sim::typeText(f.Text1, "a1c2");
    EXPECT_EQ(f.Text1.text(), "bc");

    int downs = 0;
    f.Text1.KeyDown = [&](int& KeyCode, int Shift) {
        ++downs;
        if (KeyCode == 'X' && Shift == vbCtrlMask) KeyCode = 0;
    };
    // Letter keys carry the upper-case code, yet the text gains a lower-case q as no Shift is
    // given. The KeyDown handler was set after the typing, so downs counts just this key and
    // Ctrl+X.
    sim::key(f.Text1, 'Q');
    EXPECT_EQ(f.Text1.text(), "bcq");
    f.Text1.selectAll();
    sim::key(f.Text1, 'X', vbCtrlMask);     // the cut never happens
    EXPECT_EQ(f.Text1.text(), "bcq");
    EXPECT_EQ(downs, 2);
}

TEST_F(FormsTest, KeyPreviewShowsKeysToTheFormFirst) {
    frmKeys f;
    f.show();
    std::vector<int> controlKeys;
    f.Text1.KeyDown = [&](int& KeyCode, int) { controlKeys.push_back(KeyCode); };
    sim::key(f.Text1, vbKeyDown);
    EXPECT_TRUE(f.formKeys.isEmpty());
    f.setKeyPreview(true);
    f.previewSwallows = true;
    sim::key(f.Text1, vbKeyDown);
    sim::key(f.Text1, vbKeyEnd, vbCtrlMask);
    EXPECT_EQ(f.formKeys, QStringList({"40/0", "35/2"}));
    // The first entry dates from before the preview was switched on. The second Down was zeroed by
    // the form and never reached the box; End with Ctrl was let through.
    EXPECT_EQ(controlKeys, (std::vector<int>{vbKeyDown, vbKeyEnd}));
}

TEST_F(FormsTest, EnterAndEscapeGoToTheDefaultAndCancelButtons) {
    frmKeys f;
    f.withButtons = true;
    f.show();
    int pressed = 0;
    f.Text1.KeyPress = [&](int&) { ++pressed; };
    f.log.clear();
    sim::key(f.Text1, vbKeyReturn);
    sim::key(f.Text1, vbKeyEscape);
    EXPECT_EQ(f.log, QStringList({"ok", "cancel"}));
    // The buttons take both keys before they become a KeyPress. Without a default button, as in
    // the plain form below, Enter arrives at the box as an ordinary character.
    EXPECT_EQ(pressed, 0);

    frmKeys plain;
    plain.show();
    int enter = 0;
    plain.Text1.KeyPress = [&](int& KeyAscii) { enter += KeyAscii == vbKeyReturn; };
    sim::key(plain.Text1, vbKeyReturn);
    EXPECT_EQ(enter, 1);
}

TEST_F(FormsTest, AKeyHandlerThatUnloadsTheFormEndsTheKeyThere) {
    // Esc seen by the form (key preview) or by the box itself closes the form; the
    // box's later key events must not run on the unloaded form.
    struct frmClosing : frmKeys {
        bool formCloses = false;
        void Form_KeyDown(int& KeyCode, int) override {
            if (formCloses && KeyCode == vbKeyEscape) unload();
        }
    };
    for (bool byPreview : {true, false}) {
        SCOPED_TRACE(byPreview ? "form's KeyDown" : "box's KeyDown");
        frmClosing f;
        // Preview is on in both rounds, but the form closes itself only in the first. There the
        // box sees nothing at all; in the second it sees KeyDown and no KeyPress.
        f.formCloses = byPreview;
        QStringList seen;
        f.Text1.KeyDown = [&](int& KeyCode, int) {
            seen << "KeyDown";
            if (KeyCode == vbKeyEscape) f.unload();
        };
        f.Text1.KeyPress = [&](int&) { seen << "KeyPress"; };
        f.show();
        f.setKeyPreview(true);
        f.Text1.setFocus();
        sim::key(f.Text1, vbKeyEscape);
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(seen, byPreview ? QStringList() : QStringList({"KeyDown"}));
        DoEvents();
    }
}

TEST_F(FormsTest, ReleasingAShownFormWithTheRealFocusRaisesNoFocusEvents) {
    QStringList log;
    auto* f = new frmKeys;
    f->show();
    f->window()->activateWindow();
    QApplication::setActiveWindow(f->window());
    f->Text2.setFocus();
    // The handlers now write to a local list that outlives the form. They are set after the focus
    // has moved, so anything logged can only come from the deletion.
    for (TextBox* t : {&f->Text1, &f->Text2, &f->Text3}) {
        t->GotFocus = [&log, t] { log << "got " + t->name(); };
        t->LostFocus = [&log, t] { log << "lost " + t->name(); };
    }
    // Qt's own focus is on the box, so hiding its widget would move it on.
    ASSERT_EQ(QApplication::focusWidget(), f->Text2.widget());
    delete f;
    DoEvents();
    EXPECT_EQ(log, QStringList());
}
