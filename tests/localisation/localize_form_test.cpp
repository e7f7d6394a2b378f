// The form localiser over a form with one control of each kind the localiser tells
// apart: direction, captions, mirroring, prompts, language code, fonts, status-bar
// panels, the grid kinds and the background gradient, in both interface languages.
#include "forms/forms.h"
#include "core/error.h"
#include "forms/qt_language.h"
#include "localisation/localize_form.h"
#include "tests/support/shared_state.h"
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Grids live in their own layer; the localiser knows them only by their type names.
class FakeGrid : public forms::Control {
public:
    // The type name comes in as an argument so that one class can pose as both grid kinds the
    // sample form needs, "MSHFlexGrid" and "DataGrid". The flags declare a font, a caption and a
    // direction, so steps that set these find them here, unlike on PropertylessControl below.
    FakeGrid(forms::Parent p, const QString& name, const QString& type)
        : Control(p, name, -1, forms::HasGeometry | forms::HasFont | forms::HasCaption | forms::HasRightToLeft),
          type_(type) {}
    QString typeName() const override { return type_; }
    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override { caption_ = c; }

protected:
    QWidget* createWidget(QWidget* parent) override { return new QWidget(parent); }

private:
    QString type_;
    QString caption_;
};

// A control takes its parent in its initialiser, and C++ initialises members in the order they are
// declared. mnuFile must therefore stay above mnuExit, which is built from it.
class SampleForm : public forms::Form {
public:
    // The name is a parameter because the localiser treats some form names differently; the test
    // of exact names loads this same layout under five of them.
    explicit SampleForm(const QString& name = "frmSample") : Form(name) {}
    forms::Menu mnuFile{this, "mnuFile"};
    forms::Menu mnuExit{mnuFile, "mnuExit"};
    forms::CommandButton cmdSave{this, "cmdSave"};
    forms::Label lblNote{this, "lblNote"};
    forms::Label lblRtl{this, "lblRtl"};
    forms::OptionButton optCash{this, "optCash"};
    forms::CheckBox chkAll{this, "chkAll"};
    forms::Frame fraKind{this, "fraKind"};
    forms::TextBox txtAmount{this, "txtAmount"};
    forms::StatusBar sbStatus{this, "sbStatus"};
    FakeGrid flex{this, "FGrid", "MSHFlexGrid"};
    FakeGrid dgrid{this, "DataGrid1", "DataGrid"};

protected:
    void design() override
    {
        setCaption("Users");
        // The client width of 6000 is what the mirrored positions are worked out from, so changing
        // it changes the expected lefts in the tests below.
        setClientSize(6000, 4000);
        mnuFile.setCaption("&Help");
        mnuExit.setCaption("E&xit");
        cmdSave.move(240, 3000, 1200, 400);
        cmdSave.setCaption("&Save");
        // This font differs from the one the fixture sets in size (16 against 12) and in being
        // italic, so a control that kept its own font would be noticed.
        forms::Font big;
        big.size = 16;
        big.bold = true;
        big.italic = true;
        cmdSave.setFont(big);
        lblNote.move(240, 240, 2000, 300);
        // These words have no entry in the caption dictionary, so the Arabic run must hand them
        // back unchanged, ampersand included.
        lblNote.setCaption("Statement of Revenues & Expenses");
        lblRtl.move(3000, 240, 1000, 300);
        lblRtl.setCaption("name:");
        // One label starts right to left and the other is left alone, so the English run has to
        // switch the direction off here, not merely leave it as it was.
        lblRtl.setRightToLeft(true);
        optCash.move(240, 800, 1200, 300);
        optCash.setCaption("Cash");
        chkAll.move(240, 1200, 1200, 300);
        chkAll.setCaption("All");
        fraKind.move(3000, 800, 2000, 1200);
        fraKind.setCaption("Details");
        txtAmount.move(240, 1600, 1200, 300);
        // The word "amount" does have an Arabic entry. Finding it untranslated afterwards shows
        // that the text box was passed over, not that the lookup missed.
        txtAmount.setText("amount");
        sbStatus.addPanel(forms::sbrText, "x");
        sbStatus.addPanel(forms::sbrDate);
        flex.move(240, 2000, 2000, 800);
        dgrid.move(3000, 2000, 2000, 800);
        dgrid.setCaption("Users");
    }
};

struct Localize : ::testing::Test {
    void SetUp() override
    {
        // The reset comes first so that the font values assigned after it are the ones in force
        // when the test body starts.
        resetSharedState();
        engine::UserFontName = "DejaVu Sans";
        engine::UserFontSize = 12;
        engine::UserFontBold = true;
    }
    void TearDown() override { resetSharedState(); }
};

TEST_F(Localize, EnglishKeepsTheLayoutAndTurnsLabelsLeftToRight)
{
    // The language is chosen before the form is loaded and localised; the same order is kept in
    // the other tests that set it.
    engine::ArabicMode = false;
    SampleForm f;
    f.load();
    engine::LocalizeForm(f);
    EXPECT_FALSE(f.rightToLeft());
    EXPECT_EQ(f.caption(), "Users");
    EXPECT_EQ(f.cmdSave.caption(), "&Save");
    EXPECT_EQ(f.mnuExit.caption(), "E&xit");
    EXPECT_EQ(f.cmdSave.left(), 240);
    EXPECT_FALSE(f.lblNote.rightToLeft());
    EXPECT_FALSE(f.lblRtl.rightToLeft());
    // Both grids read right to left even in the English run, while the labels above turn left to
    // right. A grid's direction does not follow the language.
    EXPECT_TRUE(f.flex.rightToLeft());
    EXPECT_TRUE(f.dgrid.rightToLeft());
    EXPECT_EQ(f.dgrid.caption(), "Users");
    // Panels are counted from 1: panel 1 is the text panel and panel 2 the date panel, in the
    // order design() added them.
    EXPECT_EQ(f.sbStatus.panel(1).alignment(), forms::sbrLeft);
    EXPECT_EQ(f.sbStatus.panel(2).alignment(), forms::sbrLeft);
    EXPECT_EQ(engine::LanguageCode, "en");
    // The blank after the question mark is part of the prompt, and the comparison fails without
    // it.
    EXPECT_EQ(engine::ConfirmPrompt, "Are you sure? ");
    EXPECT_EQ(engine::SavePrompt, "Do you want to save the changes?");
    f.unload();
}

TEST_F(Localize, ArabicTranslatesMirrorsAndSetsTheArabicPrompts)
{
    engine::ArabicMode = true;
    SampleForm f;
    f.load();
    engine::LocalizeForm(f);
    EXPECT_TRUE(f.rightToLeft());
    // The actual texts are read into the table after localisation has run. The access key and the
    // colon leave no trace in a translated caption: "&Save" and "name:" both come back as plain
    // Arabic words.
    const std::pair<QString, const char*> captions[] = {
        {f.caption(), "المستخدمين"},
        {f.mnuFile.caption(), "مساعده"},
        {f.mnuExit.caption(), "خروج"},
        {f.cmdSave.caption(), "حفظ"},
        {f.lblNote.caption(), "Statement of Revenues & Expenses"},
        {f.lblRtl.caption(), "الإسم"},
        {f.optCash.caption(), "نقداً"},
        {f.chkAll.caption(), "الجميع"},
        {f.fraKind.caption(), "تفاصيل"},
        {f.dgrid.caption(), "المستخدمين"},
        {f.txtAmount.text(), "amount"},          // text boxes keep their text
    };
    for (const auto& [actual, expected] : captions)
        EXPECT_EQ(actual, QString::fromUtf8(expected));
    // The button keeps its distance from the opposite edge: 240 + 1200 = 1440 is its old right
    // edge, and 6000 - 1440 gives 4560.
    EXPECT_EQ(f.cmdSave.left(), 6000 - (240 + 1200));
    // A mirrored grid would stand at 6000 - (240 + 2000) = 3760, so 240 shows that it was left in
    // place.
    EXPECT_EQ(f.flex.left(), 240);                // grids do not move
    EXPECT_TRUE(f.lblNote.rightToLeft());
    EXPECT_TRUE(f.flex.rightToLeft());
    EXPECT_TRUE(f.dgrid.rightToLeft());
    EXPECT_EQ(f.sbStatus.panel(1).alignment(), forms::sbrRight);
    EXPECT_EQ(f.sbStatus.panel(2).alignment(), forms::sbrRight);
    EXPECT_EQ(engine::LanguageCode, "ar");
    EXPECT_EQ(engine::ConfirmPrompt, QString::fromUtf8("هل أنت متأكد؟ "));
    EXPECT_EQ(engine::SavePrompt, QString::fromUtf8("هل تريد حفظ هذه التحديثات؟"));
    f.unload();
}

TEST_F(Localize, ThreeFormsKeepTheirPositionsByExactName)
{
    engine::ArabicMode = true;
    struct Case { const char* name; bool mirrored; };
    // The last two names differ from "frmRevenue" only in the case of their letters and are
    // mirrored all the same, so the comparison must stay case-sensitive.
    for (const Case c : {Case{"frmRevenue", false}, Case{"frmExpense", false}, Case{"frmChanges", false},
                         Case{"FrmRevenue", true}, Case{"frmrevenue", true}}) {
        SampleForm f(c.name);
        f.load();
        engine::LocalizeForm(f);
        EXPECT_EQ(f.cmdSave.left(), c.mirrored ? 4560 : 240) << c.name;
        // The exemption covers positions only. Captions and direction change on all five forms,
        // which is why these two checks do not depend on c.mirrored.
        EXPECT_EQ(f.cmdSave.caption(), QString::fromUtf8("حفظ")) << c.name;
        EXPECT_TRUE(f.rightToLeft()) << c.name;
        f.unload();
    }
}

TEST_F(Localize, EveryControlEndsWithTheFormsFont)
{
    SampleForm f;
    f.load();
    engine::LocalizeForm(f);
    EXPECT_EQ(f.font().name, "DejaVu Sans");
    EXPECT_EQ(f.font().size, 12);
    EXPECT_TRUE(f.font().bold);
    for (forms::Control* c : f.controls()) {
        // A control without a font is passed over, since there is nothing to compare for it.
        if (c->has(forms::HasFont)) {
            // The whole font is compared, not just its name, so a leftover size, weight or slant
            // fails too.
            EXPECT_EQ(c->font(), f.font()) << c->name().toStdString();
        }
    }
    EXPECT_FALSE(f.cmdSave.font().italic);     // the layout's own font is gone entirely
    f.unload();
}

TEST_F(Localize, PaintsTheGradientFromVioletToBlack)
{
    class Bare : public forms::Form {
    public:
        Bare() : Form("frmBare") {}
    protected:
        void design() override { setCaption("Exit"); setClientSize(3000, 3000); }
    } f;
    engine::ArabicMode = true;
    f.load();
    engine::LocalizeForm(f);
    EXPECT_EQ(f.caption(), QString::fromUtf8("خروج"));     // a form without controls gets every step
    EXPECT_TRUE(f.rightToLeft());
    EXPECT_EQ(engine::LanguageCode, "ar");
    EXPECT_EQ(engine::ConfirmPrompt, QString::fromUtf8("هل أنت متأكد؟ "));
    EXPECT_EQ(f.font().name, "DejaVu Sans");
    EXPECT_EQ(f.font().size, 12);
    const QImage bg = f.background();
    // The assertion ends the test on a null image, before any pixel of it is read.
    ASSERT_FALSE(bg.isNull());
    EXPECT_EQ(bg.pixelColor(10, 0), QColor(197, 97, 255));
    // The inner area ends near band 86 of the outer height: red and green long gone.
    const QColor bottom = bg.pixelColor(10, bg.height() - 1);
    EXPECT_EQ(std::tuple(bottom.red(), bottom.green()), std::tuple(0, 0));
    // Blue fades more slowly than red and green and need not have reached zero at the bottom edge,
    // so only an upper bound is checked.
    EXPECT_LT(bottom.blue(), 60);
    f.unload();
}

// A kind that has none of the properties the localiser sets, under a name it acts on.
class PropertylessControl : public forms::Control {
public:
    // Geometry is the only property declared, so the caption, font and direction steps meet a
    // control that has none of them.
    PropertylessControl(forms::Parent p, const QString& name, const QString& type)
        : Control(p, name, -1, forms::HasGeometry), type_(type) {}
    QString typeName() const override { return type_; }

protected:
    QWidget* createWidget(QWidget* parent) override { return new QWidget(parent); }

private:
    QString type_;
};

TEST_F(Localize, ControlsThatRefuseAStepAreSkippedSilently)
{
    class Odd : public forms::Form {
    public:
        Odd() : Form("frmOdd") {}
        // The three refusing controls carry type names the localiser acts on. cmdClose is an
        // ordinary button beside them, and its new caption and position prove that the rest of the
        // form is still localised.
        PropertylessControl oddLabel{this, "oddLabel", "Label"};
        PropertylessControl oddBar{this, "oddBar", "StatusBar"};
        PropertylessControl oddGrid{this, "oddGrid", "DataGrid"};
        forms::CommandButton cmdClose{this, "cmdClose"};
    protected:
        void design() override
        {
            setClientSize(3000, 2000);
            cmdClose.move(100, 100, 1000, 400);
            cmdClose.setCaption("&Close");
        }
    } f;
    engine::ArabicMode = true;
    f.load();
    // Without this check the test could pass for the wrong reason, with a control that quietly
    // accepts a caption.
    ASSERT_THROW(f.oddLabel.setCaption("x"), core::Error);      // the kind really refuses
    EXPECT_NO_THROW(engine::LocalizeForm(f));
    EXPECT_EQ(f.cmdClose.caption(), QString::fromUtf8("إغلاق"));
    // 3000 - (100 + 1000) = 1900, the usual mirroring inside a client width of 3000.
    EXPECT_EQ(f.cmdClose.left(), 1900);
    EXPECT_EQ(f.background().pixelColor(5, 0), QColor(197, 97, 255));
    f.unload();
}

TEST_F(Localize, QtsOwnTextsLocaleAndDirectionFollowTheLanguageOfEachLoad)
{
    // The languages alternate so that both are entered from the other one. A translator or locale
    // left over from the previous round would fail the next.
    for (bool arabic : {true, false, true, false}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        engine::ArabicMode = arabic;
        SampleForm f;
        f.load();
        engine::LocalizeForm(f);
        // Qt returns the source text when no translator knows it, so getting "Cancel" back means
        // that no Arabic text is in effect.
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        EXPECT_EQ(forms::qtTranslationInstalled(), arabic);
        EXPECT_EQ(cancel == "Cancel", !arabic) << cancel.toStdString();
        // An access key would split the joined letters of an Arabic word.
        const QString font = QCoreApplication::translate("QFontDialog", "&Font");
        EXPECT_EQ(font.contains('&'), !arabic) << font.toStdString();
        // A default-constructed QLocale takes the application's default locale, so these checks
        // see what other code would get without naming a locale.
        const QLocale shown;
        EXPECT_EQ(shown.language(), arabic ? QLocale::Arabic : QLocale::English);
        EXPECT_EQ(shown.monthName(12), arabic ? QString::fromUtf8("ديسمبر") : QString("December"));
        // Qt counts weekdays from Monday as 1.
        EXPECT_EQ(shown.dayName(1), arabic ? QString::fromUtf8("الاثنين") : QString("Monday"));
        // The pickers' dates keep the digits the rest of the program shows.
        EXPECT_EQ(shown.toString(QDate(2026, 12, 31), "dd/MM/yyyy"), "31/12/2026");
        EXPECT_EQ(QGuiApplication::layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        f.unload();
    }
}

TEST_F(Localize, WithoutQtsTranslationArabicStillLoadsWithQtsEnglishTexts)
{
    QTemporaryDir empty;
    // English is set first so that no translator from an earlier test is still installed when the
    // empty folder is tried.
    forms::setQtLanguage(false);
    forms::setQtLanguage(true, empty.path());
    EXPECT_FALSE(forms::qtTranslationInstalled());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    // The locale turns Arabic even though no translation was found; the two do not depend on each
    // other.
    EXPECT_EQ(QLocale().language(), QLocale::Arabic);
    // Translator and locale belong to the application and outlive this test, so English is put
    // back by hand.
    forms::setQtLanguage(false);
}

}  // namespace
