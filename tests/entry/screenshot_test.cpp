// Pictures of the two entry forms in both interface languages, written beside the test
// binary (screenshots/) to be looked at; the test checks only that they were made.
#include "entry_fixture.h"
#include "entry/frm_expense.h"
#include "entry/frm_revenue.h"
#include "startup/engine_state.h"
#include "forms/screenshot.h"

using namespace entry_test;
using namespace forms;

namespace {

// Each test makes one pass per language: empty the members table, set the display globals, add a
// family, then fill the form through its own handlers and save it.
class ScreenshotTest : public EntryTest {
protected:
    void family(bool arabic, int n)
    {
        // Both lists hold the same seven people, each sorted by its own alphabet, so the first
        // five differ: the English five include Fatima and Mohammad, the Arabic five Zainab and
        // Sara.
        const std::vector<Member> arabicNames = {
            {"أحمد", 2, 1}, {"خديجة", 1, 1}, {"زينب", 3, 2}, {"سارة", 3, 2},
            {"علي", 2, 3}, {"فاطمة", 3, 3}, {"محمد", 2, 4}};
        const std::vector<Member> englishNames = {
            {"Ahmad", 2, 1}, {"Ali", 2, 3}, {"Fatima", 3, 3}, {"Khadija", 1, 1},
            {"Mohammad", 2, 4}, {"Sara", 3, 2}, {"Zainab", 3, 2}};
        const auto& names = arabic ? arabicNames : englishNames;
        // n must not exceed 7, because the iterator is not checked against the end of the list.
        addMembers(std::vector<Member>(names.begin(), names.begin() + n));
    }
    void prepare(bool arabic)
    {
        // These globals outlast a form, so each pass sets them again before building its own.
        engine::ArabicMode = arabic;
        engine::UserFontName = "DejaVu Sans";
        engine::UserFontSize = 9;
        engine::UserFontBold = false;
    }
};

TEST_F(ScreenshotTest, RevenueFormWithFiveMembers)
{
    for (bool arabic : {true, false}) {
        // Both passes share one database; without this the second picture would show ten members
        // instead of five.
        execute("delete from members");
        prepare(arabic);
        family(arabic, 5);
        frmRevenue f;
        f.show(vbModeless);
        f.cmdAll_Click();
        f.txtAmount.setText("8000");
        // 13 is the carriage return, which stands for Enter.
        int key = 13;
        f.txtAmount_KeyPress(key);
        const QString path = screenshotPath(arabic ? "frmRevenue-ar" : "frmRevenue-en");
        // A failed picture does not end the loop, so the other language is still tried.
        EXPECT_TRUE(saveScreenshot(f, path)) << path.toStdString();
        f.unload();
    }
}

TEST_F(ScreenshotTest, ExpenseFormWithSevenMembers)
{
    for (bool arabic : {true, false}) {
        execute("delete from members");
        prepare(arabic);
        family(arabic, 7);
        frmExpense f;
        f.show(vbModeless);
        // Boxes 1, 4 and 6 stay untouched, so the picture shows a mixed choice.
        for (int k : {0, 2, 3, 5})
            f.Check1[k].setValue(vbChecked);
        f.Text1.setText("1000");
        int key = 13;
        f.Text1_KeyPress(key);
        const QString path = screenshotPath(arabic ? "frmExpense-ar" : "frmExpense-en");
        EXPECT_TRUE(saveScreenshot(f, path)) << path.toStdString();
        f.unload();
    }
}

}  // namespace
