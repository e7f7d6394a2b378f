// The main window's tools: the date converter's date box and its format box, and the
// generator's count. A text that is no date gives the bad-date note and no result; a
// count that is no whole number is refused; nothing is written to either file.
#include "hostile_fixture.h"
#include "shell/frm_date_conversion.h"
#include "shell/frm_generate_data.h"
#include "forms/constants.h"
#include "forms/simulate.h"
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

}  // namespace
