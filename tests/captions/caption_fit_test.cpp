// Every form of the program, in Arabic and in English, with the font a first start gives
// (no user yet: "New Roman Times" 10 bold) and the one a later start gives (the new
// user's "Arial" 8 bold): each caption of a label, button, check box, option button,
// frame, status panel, grid heading and menu title shows whole inside its control, each
// tick box and option button shows its box whole, and each frame its border clear of
// its children. The few that cannot, because the layout itself gives them too little
// room, are named below with the reason. The members register's grid, whose columns
// are sized to their texts, shows every text whole at each opening. A picture of each
// form lands in screenshots/ to be looked at.
#include "caption_fit.h"
#include "shell_fixture.h"
#include "access/frm_change_password.h"
#include "access/frm_login.h"
#include "access/frm_new_user.h"
#include "access/frm_users.h"
#include "browser/frm_changes.h"
#include "browser/frm_expenses.h"
#include "browser/frm_universal_grid.h"
#include "data/ddl.h"
#include "entry/frm_expense.h"
#include "entry/frm_revenue.h"
#include "forms/constants.h"
#include "forms/forms.h"
#include "forms/font_substitutes.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "common/frm_select_dates.h"
#include "members/frm_members.h"
#include "shell/frm_about.h"
#include "shell/frm_date_conversion.h"
#include "shell/frm_generate_data.h"
#include "shell/frm_information.h"
#include "shell/main_window.h"
#include "startup/database_schema.h"
#include "startup/engine_state.h"
#include "core/format.h"
#include "grid/flex_grid.h"
#include "statements/frm_gstatement.h"
#include "statements/frm_reports.h"
#include "statements/frm_statement.h"
#include <QApplication>
#include <QDir>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <functional>

using namespace shell_test;

namespace {

struct Start {
    const char* name;
    const char* font;
    int16_t size;
    bool bold;
};

// The login leaves the run's font as start-up gives it (none) until a user logs in.
const Start kStarts[] = {
    {"first", "New Roman Times", 10, true},
    {"later", "Arial", 8, true},
};

struct Language {
    const char* name;
    bool arabic;
};

const Language kLanguages[] = {{"ar", true}, {"en", false}};

// A form as the program opens it: loaded and shown, with what its load reads in place.
struct FormToOpen {
    const char* name;
    std::function<forms::Form&(std::unique_ptr<forms::Form>& holder)> open;
};

template <class F>
forms::Form& shown(std::unique_ptr<forms::Form>& holder)
{
    holder = std::make_unique<F>();
    holder->show(forms::vbModeless);
    return *holder;
}

forms::Form& browserOn(std::unique_ptr<forms::Form>& holder, const char* table)
{
    engine::GridTable = QString::fromLatin1(table);
    return shown<browser::frmUniversalGrid>(holder);
}

const std::vector<FormToOpen>& formsToOpen()
{
    static const std::vector<FormToOpen> all = {
        {"frmMain", [](auto&) -> forms::Form& { return *shell::ShowMainWindow(); }},
        {"frmNewUser", shown<frmNewUser>},
        {"frmUsers", shown<frmUsers>},
        {"frmChangePassword", shown<frmChangePassword>},
        {"frmChanges", shown<browser::frmChanges>},
        {"frmUniversalGrid ledger", [](auto& h) -> forms::Form& { return browserOn(h, "ledger"); }},
        {"frmUniversalGrid general", [](auto& h) -> forms::Form& { return browserOn(h, "general"); }},
        {"frmUniversalGrid audit_users", [](auto& h) -> forms::Form& { return browserOn(h, "audit_users"); }},
        {"frmUniversalGrid audit_members", [](auto& h) -> forms::Form& { return browserOn(h, "audit_members"); }},
        {"frmUniversalGrid audit_general", [](auto& h) -> forms::Form& { return browserOn(h, "audit_general"); }},
        {"frmExpenses", shown<browser::frmExpenses>},
        {"frmMembers", shown<members::frmMembers>},
        {"frmExpense", shown<frmExpense>},
        {"frmRevenue", shown<frmRevenue>},
        {"frmReports", shown<frmReports>},
        {"frmStatement", shown<frmStatement>},
        {"frmGStatement", shown<frmGStatement>},
        {"frmSelectDates", shown<frmSelectDates>},
        {"frmDateConversion", shown<frmDateConversion>},
        {"frmGenerateData", shown<frmGenerateData>},
        {"frmAbout", shown<frmAbout>},
        {"frmInformation", shown<frmInformation>},
    };
    return all;
}

// Captions that the layout itself makes too wide or too tall for their control: the
// control's size is given, and no face near the designed one fits the caption in it.
struct Allowed {
    const char* form;
    const char* control;
    const char* language;   // "ar", "en" or "" for both
    const char* start;      // "first", "later" or "" for both
    const char* reason;
};

// None at present: with the substituted faces every caption of the layouts fits.
const std::vector<Allowed> kAllowed = {};

bool allowed(const QString& form, const captions::Misfit& m, const Language& lang, const char* start)
{
    for (const Allowed& a : kAllowed) {
        if (form != QLatin1String(a.form) || m.control != QLatin1String(a.control))
            continue;
        if (*a.language && qstrcmp(a.language, lang.name) != 0)
            continue;
        if (*a.start && qstrcmp(a.start, start) != 0)
            continue;
        return true;
    }
    return false;
}

std::string describe(const captions::Misfit& m)
{
    auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 \"%2\": drawn over %3, room %4")
        .arg(m.control, m.text, rect(m.ink), rect(m.room))
        .toStdString();
}

class CaptionFit : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        addFamilyOfSix();
        // The expenses browser reads tables that only an installation that keeps
        // expenses apart has; they are made here as the transaction tables are.
        for (const char* model : {"general", "audit_general"}) {
            db::Table t = *engine::DatabaseSchema().table(QString::fromLatin1(model));
            t.name = QString::fromLatin1(model).replace(QLatin1String("general"), QLatin1String("expenses"));
            t.indexes.clear();
            engine::DbConnection.execute(db::createTableSql(t));
        }
        engine::DeceasedName = core::Variant(QStringLiteral("Yusuf"));
    }

    void startWith(const Start& start, const Language& lang)
    {
        engine::ArabicMode = lang.arabic;
        engine::UserFontName = QString::fromLatin1(start.font);
        engine::UserFontSize = start.size;
        engine::UserFontBold = start.bold;
        // Closing the main window closes the shared connection, as the program's end does.
        if (!engine::DbConnection.isOpen())
            engine::DbConnection.open(engine::ConnString);
    }

    // Checks one loaded form and keeps its picture.
    void check(forms::Form& form, const QString& name, const Language& lang, const char* start)
    {
        QApplication::processEvents();
        const QString picture = QDir(QStringLiteral(CAPTIONS_SCREENSHOT_DIR))
                                    .filePath(QStringLiteral("%1-%2-%3.png").arg(name, lang.name, start));
        forms::saveScreenshot(form, picture);
        for (const captions::Misfit& m : captions::misfits(form)) {
            if (allowed(name, m, lang, start))
                continue;
            ADD_FAILURE() << name.toStdString() << " (" << lang.name << ", " << start << " start) "
                          << describe(m);
        }
    }
};

// A form with one caption of each way of not showing whole, and their fitting twins.
class frmCuts : public forms::Form {
public:
    frmCuts() : Form(QStringLiteral("frmCuts")) {}
    forms::CommandButton cmdWide{this, "cmdWide"};        // one long word: no blank to break at
    forms::CommandButton cmdTwoLines{this, "cmdTwoLines"};  // breaks, but the second line is cut
    forms::CommandButton cmdFits{this, "cmdFits"};          // breaks onto two lines that fit
    forms::Label lblShort{this, "lblShort"};                // one line, too tall for the label
    forms::Label lblCovered{this, "lblCovered"};            // whole, but under a text box
    forms::TextBox txtOver{this, "txtOver"};
    forms::CheckBox chkBeside{this, "chkBeside"};           // fits the box, not beside its tick
    forms::CheckBox chkCut{this, "chkCut"};                 // too low for its tick box
    forms::Frame fraCrossed{this, "fraCrossed"};            // an option stands on its border
    forms::OptionButton optOnBorder{fraCrossed, "optOnBorder"};
    forms::Frame fraHidden{this, "fraHidden"};              // its lower side under a text box
    forms::TextBox txtOverEdge{this, "txtOverEdge"};
    forms::Frame fraFits{this, "fraFits"};                  // a box laid one pixel over its edge
    forms::OptionButton optInside{fraFits, "optInside"};
    forms::TextBox txtOnePixel{this, "txtOnePixel"};
    grid::MSHFlexGrid grdCells{this, "grdCells"};           // one text too wide for its column,
                                                            // one column past the grid's edge
protected:
    void design() override
    {
        setClientSize(7800, 3600);
        forms::Font f;
        f.name = QStringLiteral("Arial");
        f.size = 10;
        f.bold = true;
        setFont(f);
        cmdWide.move(120, 120, 900, 495);
        cmdWide.setCaption(QStringLiteral("Administration"));
        cmdTwoLines.move(1200, 120, 1215, 300);
        cmdTwoLines.setCaption(QStringLiteral("Family Members"));
        cmdFits.move(2520, 120, 1215, 495);
        cmdFits.setCaption(QStringLiteral("Family &Members"));
        lblShort.move(120, 840, 1500, 120);
        lblShort.setCaption(QStringLiteral("Short"));
        lblCovered.move(120, 1200, 1500, 300);
        lblCovered.setCaption(QStringLiteral("Covered"));
        txtOver.move(600, 1200, 1500, 300);
        chkBeside.move(120, 1800, 1000, 300);
        chkBeside.setCaption(QStringLiteral("Members"));
        chkCut.move(120, 2400, 255, 150);
        fraCrossed.move(3000, 840, 2400, 615);
        fraCrossed.setCaption(QStringLiteral("Crossed"));
        optOnBorder.move(0, 240, 975, 255);
        optOnBorder.setCaption(QStringLiteral("Cash"));
        fraHidden.move(3000, 1560, 2400, 615);
        fraHidden.setCaption(QStringLiteral("Hidden"));
        txtOverEdge.move(2880, 2130, 2640, 300);
        fraFits.move(3000, 2520, 2400, 615);
        fraFits.setCaption(QStringLiteral("Payment method"));
        optInside.move(120, 240, 975, 255);
        optInside.setCaption(QStringLiteral("Cash"));
        txtOnePixel.move(2880, 3120, 2640, 300);
        grdCells.move(6000, 120, 1500, 900);
        grdCells.setScrollBars(0);
        grdCells.setRows(2);
        grdCells.setCols(3);
        grdCells.setTextMatrix(1, 1, QStringLiteral("Maryam"));
        grdCells.setColWidth(1, 450);
        grdCells.setTextMatrix(1, 2, QStringLiteral("2024/01/02"));
        grdCells.setColWidth(2, 1200);
    }
};

TEST_F(CaptionFit, TheCheckFindsEachWayOfACaptionBeingCut)
{
    frmCuts form;
    form.show(forms::vbModeless);
    QApplication::processEvents();
    QStringList cut;
    for (const captions::Misfit& m : captions::misfits(form))
        cut << m.control;
    cut.sort();
    EXPECT_EQ(cut.join(", ").toStdString(),
              "chkBeside, chkCut box, cmdTwoLines, cmdWide, fraCrossed border under optOnBorder, "
              "fraHidden bottom side under txtOverEdge, lblCovered under QLineEdit, lblShort");
    QStringList cells;
    for (const captions::Misfit& m : captions::cellMisfits(form.grdCells))
        cells << m.control;
    EXPECT_EQ(cells.join(", ").toStdString(), "grdCells row 1 column 1, grdCells row 1 column 2");
    form.unload();
}

TEST_F(CaptionFit, EveryCaptionOfEveryFormShowsWholeInBothLanguagesAndBothStartFonts)
{
    for (const Start& start : kStarts) {
        for (const Language& lang : kLanguages) {
            for (const FormToOpen& f : formsToOpen()) {
                SCOPED_TRACE(std::string(f.name) + " " + lang.name + " " + start.name);
                startWith(start, lang);
                std::unique_ptr<forms::Form> holder;
                forms::Form& form = f.open(holder);
                check(form, QString::fromLatin1(f.name), lang, start.name);
                form.unload();
            }
        }
    }
}

TEST_F(CaptionFit, TheEntryFormsFitEveryFamilyFromTwoToThirteenMembers)
{
    // The revenue form's rows stand in lines of three and the expense form's in two
    // columns, the windows growing with the family; names as a family writes them.
    const char* const latinNames[] = {"Khadija", "Ahmad", "Fatima", "Ali", "Zainab", "Omar", "Sara",
                                      "Mohammad", "Layla", "Tariq", "Huda", "Samir", "Mona"};
    const char* const arabicNames[] = {"خديجة", "أحمد", "فاطمة", "علي", "زينب", "عمر", "سارة",
                                       "محمد", "ليلى", "طارق", "هدى", "سمير", "منى"};
    for (const Start& start : kStarts) {
        for (const Language& lang : kLanguages) {
            for (int n = 2; n <= 13; ++n) {
                SCOPED_TRACE(std::string(lang.name) + " " + start.name + " " + std::to_string(n));
                startWith(start, lang);
                engine::DbConnection.execute(QStringLiteral("delete from members"));
                // A wife, then sons and daughters in turn, in four groups.
                for (int i = 0; i < n; ++i) {
                    const int relation = i == 0 ? 1 : 2 + i % 2;
                    addMember(QString::fromUtf8(lang.arabic ? arabicNames[i] : latinNames[i]), relation,
                              relation == 2 ? 1 : 2, i % 4 + 1);
                }
                const std::pair<const char*, std::function<forms::Form&(std::unique_ptr<forms::Form>&)>>
                    entryForms[] = {{"frmRevenue", shown<frmRevenue>}, {"frmExpense", shown<frmExpense>}};
                for (const auto& [name, open] : entryForms) {
                    std::unique_ptr<forms::Form> holder;
                    forms::Form& form = open(holder);
                    check(form, QStringLiteral("%1 %2 members").arg(QString::fromLatin1(name)).arg(n), lang,
                          start.name);
                    form.unload();
                }
            }
        }
    }
}

TEST_F(CaptionFit, TheLoginFitsWithTheFontItStartsWith)
{
    // Before any login the run holds no font: the dialog keeps its own, in Arabic.
    engine::UserFontName.clear();
    engine::UserFontSize = 0;
    engine::UserFontBold = false;
    frmLogin login;
    login.show(forms::vbModeless);
    check(login, QStringLiteral("frmLogin"), kLanguages[0], "any");
    login.unload();
}

TEST_F(CaptionFit, TheNamedFamiliesAreDrawnWithTheirInstalledSubstitutes)
{
    // A substitute that is not installed would leave the captions drawn, and measured
    // above, with whatever face the system falls back to, for Latin or for Arabic.
    const QString mixed = QString::fromUtf8("Family Members تحديد التواريخ");
    for (const char* family : {"Arial", "Times New Roman", "Traditional Arabic", "New Roman Times", "Noto Sans"}) {
        SCOPED_TRACE(family);
        QStringList faces = forms::fontSubstitutes(QString::fromLatin1(family));
        ASSERT_FALSE(faces.isEmpty());
        forms::Font font;
        font.name = QString::fromLatin1(family);
        font.size = 10;
        const QFont f = font.toQFont();
        faces << QString::fromLatin1(family);
        QTextLayout layout(mixed, f);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            EXPECT_TRUE(faces.contains(run.rawFont().familyName(), Qt::CaseInsensitive))
                << run.rawFont().familyName().toStdString();
    }
}

// The register as a family uses it: opened, a member added, closed and opened again, a
// member with a longer name added; from an empty register, as a new user opens it, to
// more members than the grid shows.
class RegisterGridFit : public CaptionFit {
protected:
    void registerFamily(int size)
    {
        static const char* const names[] = {"Dana", "Samir", "Layla", "Huda", "Tariq", "Mona", "Omar",
                                            "Sara", "Ali", "Nour", "Zaid", "Amal", "Rami"};
        engine::DbConnection.execute(QStringLiteral("delete from members"));
        for (int k = 0; k < size; ++k)
            engine::DbConnection.execute(
                QStringLiteral("insert into members (name, sex, relation, dob, [group], valid, lastupdate) "
                               "values (?, ?, ?, ?, 1, true, ?)"),
                {db::Param::text(QString::fromLatin1(names[k])), db::Param::integer(1 + k % 2),
                 db::Param::integer(k == 0 ? 1 : 2 + k % 2),
                 db::Param::date(core::Variant(core::DateTime::fromParts(1960 + k, 1, 1))),
                 db::Param::date(core::Variant(core::DateTime::fromParts(2024, 11, 12, 14, 5, 9)))});
    }

    void addThroughTheRegister(members::frmMembers& form, const QString& name)
    {
        form.cmdAdd_Click();
        form.txtFields[0].setText(name);
        form.txtFields_Click(1);
        forms::sim::pickItem(form.Combo1, 1);
        form.txtFields_Click(3);
        forms::sim::pickItem(form.Combo1, 2);
        form.txtFields[4].setText(core::generalDate(core::DateTime::fromParts(1999, 6, 15)));
        form.txtFields[5].setText(QStringLiteral("2"));
        ui.expectMsgBox(forms::vbYes);
        form.cmdUpdate_Click();
    }

    void checkGrid(members::frmMembers& form, const QString& picture)
    {
        QApplication::processEvents();
        forms::saveScreenshot(form, QDir(QStringLiteral(CAPTIONS_SCREENSHOT_DIR)).filePath(picture + ".png"));
        for (const captions::Misfit& m : captions::cellMisfits(form.FGrid))
            ADD_FAILURE() << picture.toStdString() << " " << describe(m);
    }
};

TEST_F(RegisterGridFit, EveryTextOfTheRegistersGridShowsWholeAtEveryOpening)
{
    for (int size : {0, 2, 7, 13}) {
        for (const Start& start : kStarts) {
            for (const Language& lang : kLanguages) {
                const QString run = QStringLiteral("frmMembers-%1-%2-%3").arg(size).arg(lang.name, start.name);
                SCOPED_TRACE(run.toStdString());
                startWith(start, lang);
                registerFamily(size);
                auto& form = forms::shared<members::frmMembers>();
                form.show(forms::vbModeless);
                checkGrid(form, run + "-opened");
                addThroughTheRegister(form, QStringLiteral("Maryam"));
                checkGrid(form, run + "-added");
                form.unload();
                form.show(forms::vbModeless);
                checkGrid(form, run + "-reopened");
                addThroughTheRegister(form, QStringLiteral("Abdulrahman"));
                checkGrid(form, run + "-reopened-added");
                form.unload();
            }
        }
    }
}

}  // namespace
