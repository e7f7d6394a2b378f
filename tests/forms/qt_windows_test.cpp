// The windows Qt lays out by itself for a form (menus' drop-downs, combo lists,
// calendars, boxes and dialogs) read in the form's direction, also after the form
// switches it; a button's caption stands whole beside its icon; and a form without a
// place of its own stands over its opener, wholly on the screen.
#include "caption_fit.h"
#include "forms/fontcolourdialog.h"
#include "forms/forms.h"
#include "forms/qt_language.h"
#include "forms/qtuihost.h"
#include "forms/simulate.h"
#include "support.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cstdlib>
#include <functional>
#include <utility>

using namespace forms;

namespace {

class frmPopups : public Form {
public:
    frmPopups() : Form("frmPopups") {}
    Menu mnuEdit{this, "mnuEdit"};
    Menu mnuCopy{mnuEdit, "mnuCopy"};
    ComboBox cboLoose{this, "cboLoose"};
    ComboBox cboOwn{this, "cboOwn"};
    ComboBox cboList{this, "cboList"};
    ComboBox cboOwnList{this, "cboOwnList"};
    DTPicker dtpDay{this, "dtpDay"};
    CommandButton cmdOpen{this, "cmdOpen"};
    std::function<void()> onOpen;

protected:
    void design() override {
        setClientSize(6000, 3000);
        mnuEdit.setCaption("Edit");
        mnuCopy.setCaption("Copy");
        cboLoose.move(120, 120, 2000);
        cboOwn.move(120, 600, 2000);
        cboOwn.setRightToLeft(false);
        cboList.setStyle(vbComboDropdownList);
        cboList.move(120, 2400, 4000);
        cboOwnList.setStyle(vbComboDropdownList);
        cboOwnList.move(2400, 120, 3000);
        cboOwnList.setRightToLeft(false);
        dtpDay.move(120, 1080, 1800, 315);
        cmdOpen.move(120, 1800, 1200, 400);
        cmdOpen.Click = [this] {
            if (onOpen) onOpen();
        };
    }
};

class frmPlaced : public Form {
public:
    explicit frmPlaced(const QString& name, int width, int height, bool ownPlace = false)
        : Form(name), width_(width), height_(height), ownPlace_(ownPlace) {}
    CommandButton cmdOpen{this, "cmdOpen"};
    std::function<void()> onOpen;

protected:
    void design() override {
        setClientSize(width_, height_);
        if (ownPlace_) move(300, 450);
        cmdOpen.move(0, 0, 600, 300);
        cmdOpen.Click = [this] {
            if (onOpen) onOpen();
        };
    }

private:
    int width_, height_;
    bool ownPlace_;
};

Qt::LayoutDirection polished(QWidget& window) {
    window.ensurePolished();
    return window.layoutDirection();
}

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The list that drops down from the combo box, as it draws itself.
QImage droppedList(QComboBox& box) {
    box.showPopup();
    const QImage shown = box.view()->viewport()->grab().toImage();
    box.hidePopup();
    return shown;
}

// Where the list showed its row when it last dropped down.
QRect rowInView(const QComboBox& box, int row) {
    return box.view()->visualRect(box.model()->index(row, 0)) & box.view()->viewport()->rect();
}

// What the button's caption covers as the button draws itself on the screen.
QRect captionInk(QPushButton& b) {
    const QPalette shown = b.palette();
    QPalette unseen = shown;
    unseen.setColor(QPalette::ButtonText, Qt::transparent);
    b.setPalette(unseen);
    const QImage without = b.grab().toImage();
    b.setPalette(shown);
    return captions::inkBetween(b.grab().toImage(), without);
}

}  // namespace

TEST_F(FormsTest, MenusListsAndCalendarsFollowTheFormsDirectionAlsoWhenItSwitches) {
    frmPopups f;
    f.load();
    // A box standing over the form that asked for a direction of its own.
    auto box = QtUiHost::buildMessageBox("Sure?", vbYesNo + vbMsgBoxRtlReading, "t");
    box->setParent(f.window(), box->windowFlags());
    for (bool rtl : {true, false, true}) {
        f.setRightToLeft(rtl);
        const Qt::LayoutDirection d = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        auto* loose = qobject_cast<QComboBox*>(f.cboLoose.widget());
        auto* own = qobject_cast<QComboBox*>(f.cboOwn.widget());
        auto* picker = qobject_cast<QDateEdit*>(f.dtpDay.widget());
        ASSERT_TRUE(loose && own && picker && f.mnuEdit.submenu());
        EXPECT_EQ(f.mnuEdit.submenu()->layoutDirection(), d);
        EXPECT_EQ(loose->layoutDirection(), d);             // never set: reads as its form
        EXPECT_EQ(polished(*loose->view()->window()), d);
        EXPECT_EQ(own->layoutDirection(), Qt::LeftToRight);  // set by the program: stays
        EXPECT_EQ(picker->calendarWidget()->window()->layoutDirection(), d);
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
        EXPECT_FALSE(f.cboLoose.rightToLeft());             // the property is the program's
    }
    box.reset();
    f.unload();
}

// A combo box's list draws its items in the combo's direction, whatever the
// application's: an Arabic form's lists right to left, a list set to read left to right
// (as a path's) left to right also in Arabic, and a right-to-left list (as a grid's)
// right to left also in English.
TEST_F(FormsTest, AComboBoxsListDrawsItsItemsInTheCombosDirection) {
    struct Case {
        bool arabic;
        bool formRightToLeft;
    };
    frmPopups f;
    f.load();
    f.show();
    for (const Case c : {Case{true, true}, Case{false, false}, Case{false, true}}) {
        setQtLanguage(c.arabic);
        f.setRightToLeft(c.formRightToLeft);
        // Each with whether it reads as its form; an editable combo box's list and a
        // drop-down list's are drawn by different parts of Qt.
        for (const auto& [combo, followsForm] : {std::pair{&f.cboLoose, true}, std::pair{&f.cboOwn, false},
                                                 std::pair{&f.cboList, true}, std::pair{&f.cboOwnList, false}}) {
            SCOPED_TRACE(combo->name().toStdString() + (c.arabic ? ", Arabic" : ", English") +
                         (c.formRightToLeft ? ", form right to left" : ", form left to right"));
            combo->clear();
            combo->addItem(QStringLiteral("ابن"));
            combo->addItem(QStringLiteral("بنت"));
            combo->setListIndex(0);
            auto* box = qobject_cast<QComboBox*>(combo->widget());
            ASSERT_TRUE(box);
            const QImage list = droppedList(*box);
            // The second row, neither current nor ticked: its text on its background.
            const QRect row = rowInView(*box, 1);
            const QImage drawn = list.copy(row);
            QImage background(drawn.size(), drawn.format());
            background.fill(drawn.pixel(0, 0));
            const QRect ink = captions::inkBetween(drawn, background);
            ASSERT_FALSE(ink.isEmpty());
            const bool rightToLeft = followsForm && c.formRightToLeft;
            EXPECT_EQ(ink.center().x() > row.width() / 2, rightToLeft)
                << ink.left() << ".." << ink.right() << " of " << row.width();
        }
    }
    f.unload();
    setQtLanguage(false);
}

TEST_F(FormsTest, BoxesAndDialogsOpenedFromAFormReadInItsDirection) {
    frmPopups f;
    f.load();
    f.show();
    for (bool rtl : {true, false}) {
        f.setRightToLeft(rtl);
        const Qt::LayoutDirection d = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        std::vector<Qt::LayoutDirection> seen;
        f.onOpen = [&] {
            auto box = QtUiHost::buildMessageBox("Sure?", vbYesNo, "t");
            seen.push_back(polished(*box));
            auto asked = QtUiHost::buildMessageBox("Sure?", vbYesNo + vbMsgBoxRtlReading, "t");
            seen.push_back(polished(*asked));
            QFileDialog save(nullptr, "Save As");
            save.setOption(QFileDialog::DontUseNativeDialog);
            seen.push_back(polished(save));
            auto preview = QtUiHost::buildPreview({"Preview", {}});
            seen.push_back(polished(*preview));
            FontColourDialog font(FontChoice{}, cdlCFEffects, nullptr);
            seen.push_back(polished(font));
        };
        sim::click(f.cmdOpen);
        ASSERT_EQ(seen.size(), 5u);
        EXPECT_EQ(seen[0], d) << "message box";
        EXPECT_EQ(seen[1], Qt::RightToLeft) << "a box that asks for right-to-left reading";
        EXPECT_EQ(seen[2], d) << "save dialog";
        EXPECT_EQ(seen[3], d) << "print preview";
        EXPECT_EQ(seen[4], d) << "font dialog";
    }
    f.unload();
}

// The buttons of Qt's boxes and dialogs carry icons. Whatever the directions of the
// button and of the application, the caption stands beside its icon, the two together
// in the middle, so that the caption keeps its margin to the far edge.
TEST_F(FormsTest, AButtonsCaptionStandsWholeBesideItsIconInEitherDirection) {
    struct Case {
        bool arabic;  // the application right to left, with Qt's Arabic texts
        Qt::LayoutDirection button;
        const char* text;
    };
    for (const Case c : {Case{true, Qt::RightToLeft, "حسنًا"}, Case{true, Qt::RightToLeft, "ألغِ"},
                         Case{true, Qt::LeftToRight, "Cancel"}, Case{false, Qt::LeftToRight, "OK"},
                         Case{false, Qt::RightToLeft, "نعم"}}) {
        SCOPED_TRACE(std::string(c.text) + (c.arabic ? ", Arabic" : ", English"));
        setQtLanguage(c.arabic);
        QPushButton b(QString::fromUtf8(c.text));
        b.setLayoutDirection(c.button);
        b.setIcon(b.style()->standardIcon(QStyle::SP_DialogOkButton));
        b.resize(std::max(80, b.sizeHint().width()), b.sizeHint().height());
        QStyleOptionButton opt;
        opt.initFrom(&b);
        const QRect room = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
        const QRect ink = captionInk(b);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(room.contains(ink)) << ink.left() << ".." << ink.right() << " in " << room.left() << ".."
                                        << room.right();
        // Icon, Qt's spacing of 4 and caption, centred.
        const int clear = (room.width() - b.iconSize().width() - 4 - ink.width()) / 2;
        const int farEdge =
            c.button == Qt::RightToLeft ? ink.left() - room.left() : room.right() - ink.right();
        EXPECT_GE(farEdge, clear - 2) << ink.left() << ".." << ink.right() << " in " << room.left() << ".."
                                      << room.right();
    }
    setQtLanguage(false);
}

TEST_F(FormsTest, AFormWithoutAPlaceStandsOverItsOpenerWhollyOnTheScreen) {
    const QRect area = screenArea();
    frmPlaced opener("frmOpener", 4000, 3000);
    opener.load();
    opener.show();
    struct Case {
        const char* what;
        QPoint openerAt;     // pixels
        bool centred;        // else pushed back onto the screen
    };
    for (const Case c : {Case{"in the middle", area.center() - QPoint(130, 100), true},
                         Case{"at the right edge", QPoint(area.right() - 150, area.top() + 40), false},
                         Case{"above the top left", QPoint(area.left() - 200, area.top() - 150), false}}) {
        SCOPED_TRACE(c.what);
        opener.move(toTwips(c.openerAt.x()), toTwips(c.openerAt.y()));
        frmPlaced child("frmChild", 3000, 2000);
        QRect placed;
        ui.expectModal("frmChild", [&](Form& f) {
            placed = f.window()->frameGeometry();
            f.hide();
        });
        opener.onOpen = [&] { child.show(vbModal); };
        sim::click(opener.cmdOpen);
        ASSERT_FALSE(placed.isNull());
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
        if (c.centred) {
            // The place is worked out on the outer size, frame allowance included, which
            // the offscreen platform does not draw.
            const QPoint offset = placed.center() - opener.window()->frameGeometry().center();
            EXPECT_LE(std::abs(offset.x()), toPixels(FrameAllowanceWidth) / 2 + 1) << offset.x();
            EXPECT_LE(std::abs(offset.y()), toPixels(FrameAllowanceHeight) / 2 + 1) << offset.y();
        }
        child.unload();
    }
    opener.unload();
}

TEST_F(FormsTest, AFormPlacedByItsDesignStandsThereAndComesBackThereAfterAHide) {
    frmPlaced opener("frmOpener", 4000, 3000);
    opener.load();
    opener.show();
    opener.move(toTwips(200), toTwips(150));
    frmPlaced own("frmOwn", 2000, 1000, true);
    frmPlaced loose("frmLoose", 2000, 1000);
    opener.onOpen = [&] {
        own.show();
        loose.show();
    };
    sim::click(opener.cmdOpen);
    EXPECT_EQ(own.window()->pos(), QPoint(20, 30));
    const QPoint first = loose.window()->pos();
    opener.move(0, 0);
    loose.hide();
    loose.show();
    EXPECT_EQ(loose.window()->pos(), first);
    own.unload();
    loose.unload();
    opener.unload();
}

TEST_F(FormsTest, TheFontDialogSpeaksQtsLanguage) {
    for (bool arabic : {true, false}) {
        setQtLanguage(arabic);
        FontColourDialog font(FontChoice{}, cdlCFEffects, nullptr);
        QStringList texts{font.windowTitle()};
        for (auto* box : font.findChildren<QCheckBox*>()) texts << box->text();
        if (arabic) {
            EXPECT_EQ(texts.indexOf("Select Font"), -1) << texts.join(", ").toStdString();
            EXPECT_EQ(texts.indexOf("Bold"), -1) << texts.join(", ").toStdString();
        } else {
            EXPECT_EQ(texts.first(), "Select Font");
            EXPECT_TRUE(texts.contains("Bold"));
        }
    }
}

// In Arabic the save dialog reads right to left, but a path keeps its own order, its
// title holds no joiner left dangling at its end, and its list names a folder and writes
// a date as the interface does, not as the system's locale would.
TEST_F(FormsTest, TheArabicSaveDialogKeepsThePathInOrderAndTheListInTheProgramsLanguage) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    QFile file(folder.filePath("book.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime changed(QDate(2026, 3, 5), QTime(14, 7, 0));
    ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    file.close();

    setQtLanguage(true);
    // As the program opens it, with the forms layer running.
    frmPopups f;
    f.load();
    f.setRightToLeft(true);
    f.show();
    auto dialog = QtUiHost::buildSaveDialog({folder.filePath("book.xlsx"), "Excel (*.xlsx)|*.xlsx", "xlsx"});
    dialog->ensurePolished();
    EXPECT_EQ(dialog->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("احفظ كَ"));
    auto* lookIn = dialog->findChild<QComboBox*>("lookInCombo");
    ASSERT_TRUE(lookIn);
    EXPECT_EQ(lookIn->layoutDirection(), Qt::LeftToRight);
    dialog->show();
    // The path is drawn as it is in an English dialog, from its root on.
    const QImage arabicPath = lookIn->grab().toImage();
    setQtLanguage(false);
    EXPECT_EQ(arabicPath, lookIn->grab().toImage()) << "the path " << lookIn->currentText().toStdString();
    setQtLanguage(true);
    // So is every folder of the list that drops down from it, row by row; the rows that
    // name no path ("Computer", "Recent Places") are in the interface language.
    const QImage arabicList = droppedList(*lookIn);
    setQtLanguage(false);
    const QImage englishList = droppedList(*lookIn);
    setQtLanguage(true);
    int paths = 0;
    for (int r = 0; r < lookIn->count(); ++r) {
        const QString path = lookIn->itemText(r);
        if (!path.startsWith('/')) continue;
        ++paths;
        const QRect row = rowInView(*lookIn, r);
        EXPECT_EQ(arabicList.copy(row), englishList.copy(row)) << "the folder " << path.toStdString();
    }
    EXPECT_GE(paths, 3) << "the folder, its parent and the root";

    auto* list = dialog->findChild<QTreeView*>("treeView");
    ASSERT_TRUE(list && list->model());
    const QAbstractItemModel& rows = *list->model();
    QModelIndex sub, book;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (int r = 0; r < rows.rowCount(list->rootIndex()); ++r) {
            const QModelIndex i = rows.index(r, 0, list->rootIndex());
            if (i.data().toString() == "sub") sub = i;
            if (i.data().toString() == "book.xlsx") book = i;
        }
        return sub.isValid() && book.isValid();
    }));
    EXPECT_EQ(sub.siblingAtColumn(2).data().toString(), QStringLiteral("مجلّد"));
    const QString date = book.siblingAtColumn(3).data().toString();
    EXPECT_EQ(date, QLocale().toString(changed, QLocale::ShortFormat));
    ASSERT_NE(QLocale().toString(changed, QLocale::ShortFormat), QLocale::system().toString(changed, QLocale::ShortFormat))
        << "the system's locale writes dates as the interface does: nothing to tell apart";
    dialog.reset();
    f.unload();
    setQtLanguage(false);
}
