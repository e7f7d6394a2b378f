// The controls collection, control arrays, properties by kind and their events.
#include "forms/contrast.h"
#include "forms/forms.h"
#include "forms/simulate.h"
#include "support.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace forms;

namespace {

// These tests drive real forms through their controls: each one builds a form, loads or shows it,
// acts on it by code or through the sim helpers, and compares the control's properties with the Qt
// widget behind it and with the events that fired. Two forms serve several checks, one holding
// many kinds of control and one holding text box variants, while the contrast test needs no form
// and the dark background test declares its own. Handlers are lambdas that write to counters or
// logs local to the test. Layout set in design() can be checked only after load() or show().
class frmKinds : public Form {
public:
    frmKinds() : Form("frmKinds") {}
    Menu mnuFile{this, "mnuFile"};
    Menu mnuOpen{mnuFile, "mnuOpen"};
    Menu mnuSep{mnuFile, "mnuSep"};
    ControlArray<Menu> mnuName{mnuFile, "mnuName"};
    Label lblName{this, "lblName"};
    ControlArray<CheckBox> Check1{this, "Check1"};
    Frame Frame1{this, "Frame1"};
    ControlArray<OptionButton> Option1{Frame1, "Option1", 2};
    TextBox txtAmount{this, "txtAmount"};
    TextBox txtOther{this, "txtOther"};
    ComboBox Combo1{this, "Combo1"};
    ComboBox ArchivesList{this, "ArchivesList"};
    CommandButton cmdSave{this, "cmdSave"};
    PictureBox Picture1{this, "Picture1"};
    Image Image1{this, "Image1"};
    Line Line1{this, "Line1"};
    DTPicker DTPicker1{this, "DTPicker1"};
    StatusBar StatusBar1{this, "StatusBar1"};
    CommonDialog CommonDialog1{this, "CommonDialog1"};

protected:
    void design() override {
        setClientSize(6000, 5000);
        mnuFile.setCaption("&File");
        mnuOpen.setCaption("&Open");
        mnuSep.setCaption("-");
        mnuName[0].setCaption("name 0");
        lblName.move(120, 120, 1200, 285);
        lblName.setCaption("&Name:");
        Check1[0].move(360, 720, 1500, 255);
        Check1[0].setCaption("member");
        Check1[0].setFontSize(11);
        Frame1.move(3000, 600, 2500, 1500);
        Option1[0].move(120, 240, 2000, 255);
        Option1[1].move(120, 600, 2000, 255);
        txtAmount.move(1400, 120, 1500, 285);
        txtOther.move(1400, 1800, 1500, 285);
        Combo1.move(120, 2300, 2000, 315);
        ArchivesList.move(2300, 2300, 2000, 315);
        ArchivesList.setStyle(vbComboDropdownList);
        cmdSave.move(120, 3000, 1000, 375);
        cmdSave.setCaption("&Save");
        Line1.setPoints(0, 2900, 6000, 2900);
        StatusBar1.addPanel(sbrText, "ready", 2000);
    }
};

}  // namespace

TEST_F(FormsTest, TheControlsCollectionListsMenusAndArrayElementsInOrderWithTheirTypeNames) {
    frmKinds f;
    f.load();
    f.mnuName.load(1);
    f.mnuName[1].setCaption("name 1");
    QStringList seen;
    // The index is glued to the name, so Check10 is element 0 of Check1 and mnuName1 is element 1
    // of mnuName. A control outside an array has a negative index and adds nothing.
    for (Control* c : f.controls())
        seen << QStringLiteral("%1 %2%3").arg(c->typeName(), c->name(), c->index() >= 0 ? QString::number(c->index()) : QString());
    // The order is that of the members in the class, with both Option1 elements in a row. An
    // element loaded at run time goes to the very end, even though its menu shows it next to its
    // siblings.
    EXPECT_EQ(seen.join(", "),
              "Menu mnuFile, Menu mnuOpen, Menu mnuSep, Menu mnuName0, Label lblName, CheckBox Check10, Frame Frame1, "
              "OptionButton Option10, OptionButton Option11, TextBox txtAmount, TextBox txtOther, ComboBox Combo1, "
              "ComboBox ArchivesList, CommandButton cmdSave, PictureBox Picture1, Image Image1, Line Line1, "
              "DTPicker DTPicker1, StatusBar StatusBar1, CommonDialog CommonDialog1, Menu mnuName1");
    // The loaded menu element stands beside its first element in the menu.
    auto items = f.mnuFile.items();
    // An assertion, because items[3] is read next. The four are mnuOpen, mnuSep and the two
    // mnuName elements.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3], &f.mnuName[1]);
    EXPECT_EQ(f.mnuFile.submenu()->actions().size(), 4);
    // Lookup by name ignores letter case.
    EXPECT_EQ(f.controlNamed("LBLNAME"), &f.lblName);
}

TEST_F(FormsTest, RunTimeLoadGivesAHiddenCopyOfElementZeroAtItsPlace) {
    frmKinds f;
    f.show();
    // Indexes may have gaps: with 0 and 3 present, count() is 2 while ubound() is 3, so a loop up
    // to ubound() must ask exists() first.
    CheckBox& c3 = f.Check1.load(3);
    EXPECT_EQ(&c3, &f.Check1[3]);
    EXPECT_EQ(c3.index(), 3);
    EXPECT_FALSE(c3.visible());
    EXPECT_EQ(c3.left(), 360);
    EXPECT_EQ(c3.top(), 720);
    EXPECT_EQ(c3.width(), 1500);
    EXPECT_EQ(c3.caption(), "member");
    EXPECT_EQ(c3.fontSize(), 11);
    ASSERT_NE(c3.widget(), nullptr);
    EXPECT_EQ(c3.widget()->geometry(), f.Check1[0].widget()->geometry());
    EXPECT_FALSE(c3.widget()->isVisible());
    EXPECT_EQ(f.Check1.count(), 2);
    EXPECT_EQ(f.Check1.ubound(), 3);
    EXPECT_EQ(f.controls().back(), &c3);

    // Events of the copy carry its index.
    int clicked = -1;
    f.Check1.Click = [&](int Index) { clicked = Index; };
    // The copy starts hidden, so it has to be shown before it can be clicked.
    c3.setVisible(true);
    sim::click(c3);
    EXPECT_EQ(clicked, 3);
    EXPECT_EQ(c3.value(), 1);

    // Turns a raised error into its number, or 0 when nothing was raised. The literal is long
    // because a lambda without a stated return type needs the same type from each return.
    auto errorOf = [](auto&& code) {
        try { code(); } catch (const core::Error& e) { return e.number(); }
        return 0L;
    };
    // 360 is for an index that is already loaded, 340 for one that is absent, and 362 for
    // unloading an element that came with the design.
    EXPECT_EQ(errorOf([&] { f.Check1.load(3); }), 360);
    EXPECT_EQ(errorOf([&] { f.Check1[2]; }), 340);
    EXPECT_EQ(errorOf([&] { f.Check1.unload(0); }), 362);

    // Unloading the form drops the elements loaded at run time and keeps the designed one. c3 no
    // longer names a member of the array from here on, so the checks go through the array itself.
    f.unload();
    DoEvents();
    EXPECT_EQ(f.Check1.count(), 1);
    EXPECT_FALSE(f.Check1.exists(3));
    EXPECT_EQ(f.controls().back(), &f.CommonDialog1);
}

TEST_F(FormsTest, AFontIsCopiedWholeAndKindsWithoutAPropertyRaise438) {
    frmKinds f;
    f.load();
    Font user = f.font();
    user.name = "DejaVu Sans";
    user.size = 14;
    f.cmdSave.setFont(user);
    f.txtAmount.setFont(user);
    // Changed on one control after both received the same font, which proves that they do not
    // share it: txtAmount stays at 14.
    f.cmdSave.setFontSize(20);
    EXPECT_EQ(f.txtAmount.fontSize(), 14);
    EXPECT_EQ(f.txtAmount.fontName(), "DejaVu Sans");
    // 20 points at 96 dots per inch are 26.67 pixels, rounded to 27.
    EXPECT_EQ(f.cmdSave.widget()->font().pixelSize(), 27);

    auto number = [](auto&& code) {
        try { code(); } catch (const core::Error& e) { return e.number(); }
        return 0L;
    };
    EXPECT_EQ(number([&] { f.txtAmount.caption(); }), 438);
    EXPECT_EQ(number([&] { f.mnuOpen.font(); }), 438);
    EXPECT_EQ(number([&] { f.Line1.left(); }), 438);
    EXPECT_EQ(number([&] { f.lblName.setFocus(); }), 438);
    // has() answers without raising, so code that walks mixed controls can ask it before reading a
    // property that some kinds lack.
    EXPECT_FALSE(f.mnuOpen.has(HasFont));
    EXPECT_TRUE(f.lblName.has(HasCaption));
}

TEST_F(FormsTest, ChangeFiresForTextSetByCodeNestedButNeverForAnUnchangedValue) {
    frmKinds f;
    f.show();
    QStringList log;
    f.txtAmount.Change = [&] {
        log << "amount:" + f.txtAmount.text();
        f.txtOther.setText(f.txtAmount.text() + "!");
        log << "amount done";
    };
    f.txtOther.Change = [&] { log << "other:" + f.txtOther.text(); };
    f.txtAmount.setText("5");
    // The same text again must add nothing to the log.
    f.txtAmount.setText("5");
    // "other:5!" stands between the two amount entries because the inner Change runs inside
    // setText, before the outer handler goes on.
    EXPECT_EQ(log, QStringList({"amount:5", "other:5!", "amount done"}));

    log.clear();
    // Without this the typed 0 would land before the 5 and give "05".
    f.txtAmount.setSelStart(1);          // setting the text put the caret at the start
    sim::typeText(f.txtAmount, "0");
    EXPECT_EQ(f.txtAmount.text(), "50");
    EXPECT_EQ(log.value(0), "amount:50");
}

TEST_F(FormsTest, ComboTextSelectsAMatchingItemAndAListOnlyTakesItems) {
    frmKinds f;
    f.show();
    int clicks = 0, changes = 0;
    f.Combo1.Click = [&] { ++clicks; };
    f.Combo1.Change = [&] { ++changes; };
    for (QString s : {"wife", "son", "daughter"}) f.Combo1.addItem(s);
    // Matching text moves the selection and raises Change but not Click; the click count is still
    // 1 after setListIndex below, which raises its own.
    f.Combo1.setText("son");
    EXPECT_EQ(f.Combo1.listIndex(), 1);
    EXPECT_EQ(changes, 1);
    f.Combo1.setText("someone");
    EXPECT_EQ(f.Combo1.listIndex(), -1);
    f.Combo1.setListIndex(2);
    EXPECT_EQ(f.Combo1.text(), "daughter");
    EXPECT_EQ(clicks, 1);
    // An index past the end reads as empty text and raises no error.
    EXPECT_EQ(f.Combo1.list(5), "");

    f.ArchivesList.addItem("ledger1");
    f.ArchivesList.addItem("ledger2");
    try {
        f.ArchivesList.setText("ledger9");
        // Reached only when setText did not raise; FAIL() then leaves the test.
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), 383);
    }
    f.ArchivesList.setText("ledger2");
    EXPECT_EQ(f.ArchivesList.listIndex(), 1);
    sim::pickItem(f.Combo1, 0);
    EXPECT_EQ(f.Combo1.text(), "wife");
    EXPECT_EQ(clicks, 2);
}

TEST_F(FormsTest, OptionButtonsInOneContainerHoldOneSelection) {
    frmKinds f;
    f.show();
    std::vector<int> clicks;
    f.Option1.Click = [&](int Index) { clicks.push_back(Index); };
    f.Option1[0].setValue(true);
    sim::click(f.Option1[1]);
    sim::click(f.Option1[1]);
    EXPECT_FALSE(f.Option1[0].value());
    EXPECT_TRUE(f.Option1[1].value());
    // Selecting by code counts as a click, and so does clicking the option that is already on. The
    // option that loses the selection reports nothing.
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 1}));
}

TEST_F(FormsTest, LabelsShowCaptionsWithoutAccessKeysAndMenusKeepThem) {
    frmKinds f;
    f.show();
    EXPECT_EQ(static_cast<QLabel*>(f.lblName.widget())->text(), "Name:");
    EXPECT_EQ(f.lblName.caption(), "&Name:");
    // The widget shows "&&" as one ampersand and the line break as a bare newline, while caption()
    // returns the text exactly as it was set.
    f.lblName.setCaption("Edit\r\nView && print");
    EXPECT_EQ(static_cast<QLabel*>(f.lblName.widget())->text(), "Edit\nView & print");
    EXPECT_EQ(f.lblName.caption(), "Edit\r\nView && print");
    EXPECT_EQ(f.mnuFile.action()->text(), "&File");
    EXPECT_TRUE(f.mnuSep.action()->isSeparator());
}

TEST_F(FormsTest, MenuItemsCanBeCheckedHiddenAndChosen) {
    frmKinds f;
    f.show();
    int opened = 0;
    f.mnuOpen.Click = [&] { ++opened; };
    f.mnuOpen.setChecked(true);
    sim::choose(f.mnuOpen);
    EXPECT_EQ(opened, 1);
    // The item's own code decides the tick, not the click.
    EXPECT_TRUE(f.mnuOpen.action()->isChecked());
    f.mnuOpen.setChecked(false);
    EXPECT_FALSE(f.mnuOpen.action()->isChecked());
    f.mnuOpen.setVisible(false);
    EXPECT_FALSE(f.mnuOpen.action()->isVisible());

    // The scripted host needs its answer before popupMenu() asks for one.
    ui.expectPopup("mnuFile", "mnuName");
    int named = 0;
    // Index + 1 makes a click on element 0 count as 1, so it can be told from no click at all.
    f.mnuName.Click = [&](int Index) { named += Index + 1; };
    f.popupMenu(f.mnuFile);
    EXPECT_EQ(named, 1);
}

TEST_F(FormsTest, MouseEventsReportButtonsAndTwipsAndLabelsClick) {
    frmKinds f;
    f.show();
    int button = 0, x = -1, y = -1, clicks = 0, doubles = 0;
    f.lblName.MouseDown = [&](int Button, int, int X, int Y) {
        button = Button;
        x = X;
        y = Y;
    };
    f.lblName.Click = [&] { ++clicks; };
    f.lblName.DblClick = [&] { ++doubles; };
    // A press of the right button raises MouseDown with the position inside the label, but no
    // Click.
    sim::rightPress(f.lblName, 300, 150);
    EXPECT_EQ(button, vbRightButton);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 150);
    EXPECT_EQ(clicks, 0);
    sim::click(f.lblName);
    sim::doubleClick(f.lblName);
    EXPECT_EQ(button, vbLeftButton);
    // One from the single click and two from the double click, which also raises DblClick once.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(doubles, 1);
}

// The handler destroys the element that is raising the event, so the event code must not touch
// that element after the handler returns. c2 is likewise not used after the click.
TEST_F(FormsTest, ARunTimeElementsOwnClickMayUnloadItsForm) {
    frmKinds f;
    f.show();
    CheckBox& c2 = f.Check1.load(2);
    c2.setVisible(true);
    f.Check1.Click = [&](int Index) {
        f.unload();
        DoEvents();
        f.show();               // loading again while the dropped element's handler runs
    };
    sim::click(c2);
    DoEvents();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.Check1.exists(2));
    EXPECT_EQ(f.Check1.count(), 1);
}

namespace {
// Holds one text box for each variant. Locking stops typing only: design() sets the text of
// txtLocked after locking it.
class frmBoxes : public Form {
public:
    frmBoxes() : Form("frmBoxes") {}
    TextBox txtNotes{this, "txtNotes"};
    TextBox txtLocked{this, "txtLocked"};
    TextBox txtPassword{this, "txtPassword"};

protected:
    void design() override {
        txtNotes.move(120, 120, 3000, 900);
        txtNotes.setMultiLine(true);
        txtLocked.move(120, 1200, 3000, 285);
        txtLocked.setLocked(true);
        txtLocked.setText("fixed");
        txtPassword.move(120, 1600, 3000, 285);
        txtPassword.setPasswordChar("*");
    }
};
}  // namespace

TEST_F(FormsTest, TextBoxKindsMultiLineLockedAndPassword) {
    frmBoxes f;
    f.show();
    f.txtNotes.setText("first\r\nsecond");
    auto* edit = qobject_cast<QPlainTextEdit*>(f.txtNotes.widget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), "first\nsecond");
    // text() counts the line break as two characters, so the end of "first\r\nsecond" is position
    // 13, although the widget's own text has 12.
    f.txtNotes.setSelStart(int(f.txtNotes.text().size()));
    sim::typeText(f.txtNotes, "!");
    EXPECT_EQ(f.txtNotes.text(), "first\r\nsecond!");

    int changes = 0;
    f.txtLocked.Change = [&] { ++changes; };
    f.txtLocked.setFocus();
    sim::typeText(f.txtLocked, "x");
    EXPECT_EQ(f.txtLocked.text(), "fixed");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(f.txtLocked.hasFocus());

    sim::typeText(f.txtPassword, "ab");
    auto* line = qobject_cast<QLineEdit*>(f.txtPassword.widget());
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_EQ(line->displayText(), "**");
    EXPECT_EQ(f.txtPassword.text(), "ab");
}

TEST_F(FormsTest, AMenuItemMayChangeItsOwnMenuBarFromItsClick) {
    // Loading a menu element or turning an item into a separator rebuilds the bar
    // while the chosen item's action is still being triggered.
    frmKinds f;
    f.show();
    int clicks = 0;
    f.mnuOpen.Click = [&] {
        ++clicks;
        // count() is the next free index here because the array has no gaps: the first choice
        // loads element 1 and the second loads element 2, which makes three.
        f.mnuName.load(f.mnuName.count()).setCaption("added");
        f.mnuSep.setCaption("Not a separator");
    };
    sim::choose(f.mnuOpen);
    DoEvents();
    sim::choose(f.mnuOpen);
    DoEvents();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(f.mnuName.count(), 3);
    EXPECT_EQ(f.mnuFile.items().back()->caption(), "added");
}

TEST(Contrast, RatiosAsTheAccessibilityGuidelinesMeasureThem) {
    struct Case {
        QColor a, b;
        double ratio;
    };
    // Swapping the two colours must not change the ratio, and a colour against itself gives 1. The
    // two greys lie just below and just above 4.5.
    for (const Case& c : {Case{Qt::black, Qt::white, 21.0}, Case{Qt::white, Qt::black, 21.0},
                          Case{QColor(0x77, 0x77, 0x77), Qt::white, 4.48}, Case{QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
                          Case{QColor(0x65, 0x01, 0xC9), QColor(0x65, 0x01, 0xC9), 1.0}})
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString() << " " << c.b.name().toStdString();
    // With no backgrounds to compare, the result is the highest possible ratio.
    EXPECT_EQ(lowestContrast(Qt::black, {}), 21.0);
    // The worst background counts: black on white gives 21, black on the grey gives 21 / 4.48 =
    // 4.69.
    EXPECT_NEAR(lowestContrast(Qt::black, {Qt::white, QColor(0x77, 0x77, 0x77)}), 4.69, 0.01);
}

TEST_F(FormsTest, ASeeThroughLabelWithoutAColourOfItsOwnReadsOverADarkBackground) {
    class frmDark : public Form {
    public:
        frmDark() : Form("frmDark") {}
        Label lblLoose{this, "lblLoose"};
        Label lblOwn{this, "lblOwn"};
        Label lblOpaque{this, "lblOpaque"};

    protected:
        void design() override {
            setClientSize(3000, 1500);
            for (Label* l : {&lblLoose, &lblOwn, &lblOpaque}) l->setCaption("Password");
            lblLoose.move(60, 60, 1500, 300);
            lblLoose.setBackStyle(0);
            lblOwn.move(60, 480, 1500, 300);
            lblOwn.setBackStyle(0);
            lblOwn.setForeColor(0x000080);     // dark red, as the program asked
            lblOpaque.move(60, 900, 1500, 300);
        }
    } f;
    f.load();
    f.fillRect(0, 0, 3000, 1500, 0x400020);    // dark purple
    // Rendering the window comes before the palettes are read, here and again after cls().
    f.window()->grab();
    // Reads the colour the widget really paints with, which may differ from the label's
    // foreColor().
    auto shown = [](Label& l) { return qobject_cast<QLabel*>(l.widget())->palette().color(QPalette::WindowText); };
    const QColor purple = toQColor(0x400020);
    EXPECT_GE(contrastRatio(shown(f.lblLoose), purple), ReadableContrast);
    EXPECT_EQ(shown(f.lblOwn), toQColor(0x000080));
    EXPECT_EQ(shown(f.lblOpaque), toQColor(f.lblOpaque.foreColor()));   // on its own face
    f.cls();
    f.window()->grab();
    EXPECT_EQ(shown(f.lblLoose), toQColor(f.lblLoose.foreColor()));      // the default reads on the plain face
    f.unload();
}
