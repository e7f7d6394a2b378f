// The main window's tools: the date converter's date box and its format box, the font
// dialog's name, the generator's count, and the date-range dialog's pickers. A text
// that is no date gives the bad-date note and no result; a font name is stored as typed
// or refused; a count that is no whole number is refused; a picker typed into still
// holds a date; nothing else is written to either file.
#include "hostile_fixture.h"
#include "shell/frm_date_conversion.h"
#include "shell/frm_generate_data.h"
#include "common/frm_select_dates.h"
#include "forms/constants.h"
#include "forms/simulate.h"
#include "core/convert.h"
#include "startup/engine_state.h"

using namespace hostile;
using namespace forms;

namespace {

class ToolsFields : public HostileTest {};

TEST_F(ToolsFields, TheDateConverterGivesTheBadDateNoteForEveryForeignText)
{
    openMain(false);
    sim::choose(mainWindow->mnuDateConversion);
    frmDateConversion& f = shared<frmDateConversion>();
    const Tables before = tables();
    for (const Hostile& h : numbers()) {
        for (CommandButton* button : {&f.cmdHijri, &f.cmdGregorian}) {
            SCOPED_TRACE(std::string(h.what) + (button == &f.cmdHijri ? " to Hijri" : " to Gregorian"));
            f.StatusBar1.panel(3).setText(QString());
            f.Text1.setText(h.text);
            sim::click(*button);
            EXPECT_EQ(f.Label2.caption(), QStringLiteral("Bad Date"));
            EXPECT_EQ(f.StatusBar1.panel(3).text(), QStringLiteral("Enter a valid date"));
            EXPECT_EQ(f.Text1.text(), h.text);
        }
        // A typed text selects no item, which is the long form, and stays in the box only.
        f.ComboDateFormats.setText(h.text);
        EXPECT_EQ(f.DateFormat, QStringLiteral("Long Date"));
        sim::pickItem(f.ComboDateFormats, 0);
    }
    EXPECT_TRUE(ui.shown().empty());
    expectOnly(before);
}

TEST_F(ToolsFields, TheGeneratorsCountTakesOnlyAWholeNumber)
{
    useSandbox();
    addFamilyOfSix();
    openMain(false);
    frmGenerateData& g = shared<frmGenerateData>();
    g.show(vbModeless);
    const Tables before = tables();
    for (const Hostile& h : numbers()) {
        SCOPED_TRACE(h.what);
        g.Text1.setText(h.text);
        ui.expectMsgBox(QStringLiteral("Type a whole number of transactions from 0 to 100000"), vbOK);
        sim::click(g.cmdStart);
        EXPECT_TRUE(ui.verifyAllUsed());
    }
    expectOnly(before);
}

TEST_F(ToolsFields, AFontNameTypedIntoTheFontDialogIsStoredAsTypedOrRefused)
{
    frmMain& f = openMain(false);
    for (const Hostile& h : texts()) {
        SCOPED_TRACE(h.what);
        const Tables before = tables();
        const QString was = userColumn("fontname").asString();
        FontChoice choice;
        choice.name = h.text;
        choice.size = 10;
        ui.expectFontDialog(choice);
        const bool fits = h.text.size() <= 50;
        if (!fits)
            ui.expectMsgBox(vbOK);
        sim::choose(f.mnuFont);
        EXPECT_TRUE(ui.verifyAllUsed());
        expectOnly(before);
        EXPECT_EQ(userColumn("fontname").asString(), fits ? h.text : was) << shown(userColumn("fontname").asString());
    }
}

TEST_F(ToolsFields, TheDateRangePickersHoldADateWhateverIsTypedIntoThem)
{
    for (const Hostile& h : numbers()) {
        SCOPED_TRACE(h.what);
        frmSelectDates dialog;
        ui.expectModal("frmSelectDates", [&](Form& f) {
            auto& d = static_cast<frmSelectDates&>(f);
            for (DTPicker* picker : {&d.DateFromx, &d.DateTox}) {
                sim::typeText(*picker, h.text.left(40));
                EXPECT_TRUE(picker->value().date().isValid());
                EXPECT_FALSE(picker->value().hasTime());
                EXPECT_FALSE(picker->value() < picker->minDate() || picker->maxDate() < picker->value());
            }
            // Digits among the text may have moved a picker; a range that ends before it
            // starts is refused with its message, and Cancel leaves nothing chosen.
            const bool backwards = d.DateTox.value() < d.DateFromx.value();
            if (backwards)
                ui.expectMsgBox(vbOK);
            sim::click(d.cmdOK);
            if (backwards)
                sim::click(d.cmdCancel);
        });
        dialog.show(vbModal);
        EXPECT_TRUE(ui.verifyAllUsed());
        if (dialog.DateSelected) {
            EXPECT_FALSE(dialog.DateTo < core::CDate(dialog.DateFrom));
        }
    }
}

}  // namespace
