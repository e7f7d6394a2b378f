// The expense form driven as a user drives it: the equal division on view in whole
// units, the stored shares, its checks and failures, its two-column layout and its
// group buttons, and a register that does not pass the members check.
#include "entry_fixture.h"
#include "entry/frm_expense.h"
#include "entry/messages.h"
#include "startup/engine_state.h"
#include "core/convert.h"
#include "forms/simulate.h"
#include <QStringList>

using namespace entry_test;
using namespace forms;
namespace text = entry::text;

namespace {

// Each test fills the register first and then opens a form of its own, because loading builds the
// rows from the members found at that moment. Message boxes are scripted on ui before the action
// that raises them, since the action runs to its end inside the call. Results are read from the
// captions and, through the fixture's separate connection, from the committed rows.
class ExpenseTest : public EntryTest {
protected:
    // Loads the form without showing it and hands it to the caller. A box that loading itself
    // raises has to be scripted before this call.
    std::unique_ptr<frmExpense> open()
    {
        auto f = std::make_unique<frmExpense>();
        f->load();
        return f;
    }
    // Hands key code 13, the Enter key, straight to the key handler, so the form need not be
    // visible or hold the focus.
    static void enter(frmExpense& f, const QString& amount)
    {
        f.Text1.setText(amount);
        int key = 13;
        f.Text1_KeyPress(key);
    }
    static QStringList shown(frmExpense& f)
    {
        QStringList out;
        for (auto* label : f.LBLShare.elements())
            out << label->caption();
        return out;
    }
    // The first member gets relation 1, the rest alternate between 3 and 2, and the groups run 1,
    // 2, 3, 1 and so on. The names m0, m1 and up sort in the order of creation while n stays at
    // ten or below, so row k on the form is member k.
    void family(int n)
    {
        std::vector<Member> members;
        for (int i = 0; i < n; ++i)
            members.push_back({QString("m%1").arg(i), i == 0 ? 1 : 2 + i % 2, 1 + i % 3});
        addMembers(members);
    }
};

// One worked division. shownShare is the caption of a ticked row, stored the amount in general and
// the total in ledger, share the amount of each ledger row.
struct ExpenseCase {
    int members, ticked;
    const char* amount;
    const char* shownShare;
    double stored, share;
};

TEST_F(ExpenseTest, SharesShownInWholeUnitsAndStoredUnrounded)
{
    // A caption is rounded to whole units with halves going to the even side: 100 / 8 = 12.5 shows
    // 12.00 and 30 / 4 = 7.5 shows 8.00. The stored share is divided from the amount already
    // rounded to two decimals: 1234.567 becomes 1234.57, and a third of that is 411.5233, where
    // the typed digits would give 411.5223.
    const ExpenseCase cases[] = {
        {3, 3, "1000", "333.00", 1000, 333.3333},
        {8, 8, "100", "12.00", 100, 12.5},
        {4, 4, "30", "8.00", 30, 7.5},
        {4, 3, "1234.567", "412.00", 1234.57, 411.5233},
        {3, 2, "1,500", "750.00", 1500, 750},
        // The transaction row rounds the typed digits, not their four-decimal value.
        {2, 2, "1000.00495", "500.00", 1000, 500},
    };
    // The settings row is not reset between the cases, so the numbers run on from 1 and the
    // counter has to follow them.
    int transaction = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Only the register is emptied. Rows of earlier cases stay in general and ledger, which is
        // why the queries below filter by transaction number.
        execute("delete from members");
        family(c.members);
        auto f = open();
        for (int k = 0; k < c.ticked; ++k)
            f->Check1[k].setValue(vbChecked);
        enter(*f, c.amount);
        // Enter fills the ticked rows only; the others keep the 0.00 they were loaded with.
        for (int k = 0; k < c.members; ++k)
            EXPECT_EQ(f->LBLShare[k].caption(), k < c.ticked ? QString(c.shownShare) : QString("0.00"));

        // The boxes are scripted in the order Entry shows them, the question first and the success
        // message after the rows are written.
        ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
        ui.expectMsgBox(text::EntrySucceeded, vbOK);
        f->cmdEntry_Click();
        ++transaction;
        const QString where = " where transactionid = " + QString::number(transaction);
        EXPECT_EQ(raw(value("select amount from [general]" + where)), raw(c.stored));
        // False in creditordebit marks an expense; a revenue stores true.
        EXPECT_FALSE(core::CBool(value("select creditordebit from [general]" + where)));
        const auto shares = rows("select amount, totalamount, creditordebit from ledger" + where + " order by id");
        // An unticked member gets no ledger row at all, not a row with a zero amount.
        ASSERT_EQ(int(shares.size()), c.ticked);
        for (const auto& r : shares) {
            EXPECT_EQ(raw(r[0]), raw(c.share));
            EXPECT_EQ(raw(r[1]), raw(c.stored));
            EXPECT_FALSE(core::CBool(r[2]));
        }
        f->unload();
    }
    EXPECT_EQ(core::CLng(value("select sn from settings")), transaction);
}

// All three boxes come from a single press of Entry: the division it runs first complains twice,
// and only then does the entry's own check for a ticked row refuse.
TEST_F(ExpenseTest, NoTickShowsTheDivisionMessageTwiceThenTheEntryMessage)
{
    family(3);
    auto f = open();
    f->Text1.setText("100");
    ui.expectMsgBox(text::SelectOneToDivide, vbOK);
    ui.expectMsgBox(text::SelectOneToDivide, vbOK);
    ui.expectMsgBox(text::SelectOneToEnter, vbOK);
    f->cmdEntry_Click();
    EXPECT_EQ(count("general"), 0);
}

// The steps build on each other: each one repairs what the previous check refused and breaks the
// next thing, so a change in the order of the checks shows up as a wrong message. All rows are
// ticked beforehand to keep the tick messages out of the way.
TEST_F(ExpenseTest, ChecksRefuseInOrder)
{
    family(3);
    auto f = open();
    f->cmdAll_Click();
    const std::pair<std::function<void(frmExpense&)>, QString> checks[] = {
        {[](frmExpense& g) { g.Text1.setText(""); }, text::EnterAmountFirst},
        {[](frmExpense& g) { g.Text1.setText("900000000001"); }, text::AmountTooLargeEn},
        {[](frmExpense& g) { g.Text1.setText("90"); g.Text2.setText(""); }, text::NoteMissing},
        {[](frmExpense& g) {
             // The amount 90 from the step before is still in place, so only the empty detail of a
             // cheque is left to refuse.
             g.Text2.setText("phone");
             g.Option1[1].setValue(true);
             g.Text3.setText("");
         },
         text::ChequeMissing},
    };
    for (const auto& [arrange, message] : checks) {
        arrange(*f);
        ui.expectMsgBox(message, vbOK);
        f->cmdEntry_Click();
    }
    // Division has its own message for an empty amount, different from the one Entry gives.
    ui.expectMsgBox(text::EnterAmountThenEnter, vbOK);
    f->Text1.setText("");
    f->cmdDivide_Click();
    EXPECT_EQ(count("general"), 0);
}

// An empty detail is refused for a cheque, option 1, but accepted for a credit card, option 2. The
// note is left as loaded, which passes the check for an empty note.
TEST_F(ExpenseTest, CreditCardWithEmptyDetailIsRecorded)
{
    family(2);
    auto f = open();
    f->cmdAll_Click();
    f->Text1.setText("50");
    f->Option1[2].setValue(true);
    EXPECT_TRUE(f->Text3.enabled());
    f->Text3.setText("");
    ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
    ui.expectMsgBox(text::EntrySucceeded, vbOK);
    f->cmdEntry_Click();
    const auto g = rows("select paymentmethod, paymentdetail from [general]");
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(core::CStr(g[0][0]), text::CreditCard);
    EXPECT_EQ(core::CStr(g[0][1]), "");
}

// An expense does not create a missing settings row. The failure comes after the confirmation, so
// the rows of the entry must be gone again and settings must still be empty.
TEST_F(ExpenseTest, MissingSettingsRowRollsBackWithTheArrowBox)
{
    family(2);
    execute("delete from settings");
    auto f = open();
    f->cmdAll_Click();
    f->Text1.setText("50");
    ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
    ui.expectMsgBox(text::EntryAborted, vbOK);
    // Scripted by its answer alone, because the text comes from the error; it is read afterwards
    // through ui.last().
    ui.expectMsgBox(vbOK);
    f->cmdEntry_Click();
    EXPECT_TRUE(ui.last().prompt.contains(" -> ")) << ui.last().prompt.toStdString();
    EXPECT_EQ(count("general"), 0);
    EXPECT_EQ(count("ledger"), 0);
    EXPECT_EQ(count("settings"), 0);
}

TEST_F(ExpenseTest, OverlongNoteRollsBackAndSnStays)
{
    family(2);
    execute("update settings set sn = 5");
    // Taken after sn is set to 5, so a number used up by the failed entry would make the
    // comparison fail.
    const auto before = footprint();
    auto f = open();
    f->cmdAll_Click();
    f->Text1.setText("50");
    f->Text2.setText(QString(101, 'n'));
    ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
    ui.expectMsgBox(text::EntryAborted, vbOK);
    ui.expectMsgBox(vbOK);
    f->cmdEntry_Click();
    EXPECT_EQ(footprint(), before);
}

TEST_F(ExpenseTest, AtMostEightGroupButtonsForTheLowestGroups)
{
    // The members are added from group 9 down to 1, so buttons numbered in order of insertion
    // would be caught. Group 9 is the one left without a button.
    std::vector<Member> members;
    for (int g = 9; g >= 1; --g)
        members.push_back({QString("m%1").arg(g), g == 1 ? 1 : 2, g});
    addMembers(members);
    auto f = open();
    ASSERT_EQ(f->Command4.count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f->Command4[i].caption(), QString::number(i + 1));
        EXPECT_EQ(f->Command4[i].left(), 6360 - 350 * i);
    }
    // The argument is the index of the button, counted from zero: button 2 carries the caption 3
    // and ticks group 3.
    f->Command4_Click(2);
    EXPECT_EQ(f->CountChecked(), 1);
    EXPECT_EQ(f->Check1[2].value(), vbChecked);   // m3, third in name order
}

TEST_F(ExpenseTest, RowsStandInTwoColumnsAndTheWindowFollowsTheCount)
{
    // Every measurement starts from an empty register and a new form, so no height depends on the
    // one before.
    auto heightFor = [&](int n) {
        execute("delete from members");
        family(n);
        frmExpense f;
        f.load();
        const int h = f.height();
        f.unload();
        return h;
    };
    const int two = heightFor(2);
    // Each member past the second adds 350, even the third, which stands at the top of the second
    // column.
    EXPECT_EQ(heightFor(3), two + 350);
    EXPECT_EQ(heightFor(4), two + 700);
    {
        // Two members leave the client area 20 twips short of the designed 4110.
        execute("delete from members");
        family(2);
        frmExpense f;
        f.load();
        EXPECT_EQ(f.scaleHeight(), 4090);
        f.unload();
    }

    execute("delete from members");
    family(5);
    auto f = open();
    const int x0 = f->LBLName[0].left(), y0 = f->LBLName[0].top();
    // Each pair is columns to the left and lines down. The fifth row, {1, 2}, stands 2965 to the
    // left of the first and 700 below it.
    const std::pair<int, int> places[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(f->LBLName[k].left(), x0 - places[k].first * 2965) << k;
        EXPECT_EQ(f->LBLName[k].top(), y0 + places[k].second * 350) << k;
    }
}

// After the third row is unticked, Division gives 90 / 2 = 45 to the others but leaves the old
// 30.00 standing, so the captions add up to 120. The second button clears that row to an empty
// text, not to 0.00.
TEST_F(ExpenseTest, DivisionKeepsUntickedRowsReDivisionBlanksThem)
{
    family(3);
    auto f = open();
    f->cmdAll_Click();
    enter(*f, "90");
    f->Check1[2].setValue(vbUnchecked);
    f->cmdDivide_Click();
    EXPECT_EQ(shown(*f), (QStringList{"45.00", "45.00", "30.00"}));
    f->cmdReDivide_Click();
    EXPECT_EQ(shown(*f), (QStringList{"45.00", "45.00", ""}));
}

// The shares of 90 are put on view first, so a refused text that still divided something would
// change the 30.00 in each row.
TEST_F(ExpenseTest, EnterTestsTheAmountAndReadsExponentForms)
{
    family(3);
    auto f = open();
    f->cmdAll_Click();
    enter(*f, "90");
    // A text that is no amount divides nothing, whatever it begins with.
    const std::pair<const char*, QString> refused[] = {
        {"12abc", text::EnterAmountFirst},
        {"1e", text::EnterAmountFirst},
        {"1e15", text::AmountTooLargeEn},
    };
    for (const auto& [amount, message] : refused) {
        SCOPED_TRACE(amount);
        ui.expectMsgBox(message, vbOK);
        enter(*f, amount);
        EXPECT_EQ(shown(*f), (QStringList{"30.00", "30.00", "30.00"}));
    }
    // 1.5e3 is 1500, divided among three.
    enter(*f, "1.5e3");
    EXPECT_EQ(shown(*f), (QStringList{"500.00", "500.00", "500.00"}));
}

// With one member there is only row 0, which has to be visible and usable on its own.
TEST_F(ExpenseTest, WorksWithWhatASingleMemberRegisterHolds)
{
    family(1);
    auto f = open();
    EXPECT_TRUE(f->Check1[0].visible());
    f->Check1[0].setValue(vbChecked);
    f->Text1.setText("40");
    ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
    ui.expectMsgBox(text::EntrySucceeded, vbOK);
    f->cmdEntry_Click();
    EXPECT_EQ(count("ledger"), 1);
}

TEST_F(ExpenseTest, DatabaseErrorUnderAGroupButtonIsShownAndTheFormStaysOpen)
{
    family(3);
    auto f = open();
    f->show(vbModeless);
    execute("drop table members");
    ui.expectMsgBox(vbOK);
    // The click goes through the button as a user's would, so the error passes through the form's
    // event handling instead of being thrown into the test.
    sim::click(f->Command4[0]);
    EXPECT_TRUE(ui.last().prompt.contains(" -> ")) << ui.last().prompt.toStdString();
    EXPECT_TRUE(f->isLoaded());
}

TEST_F(ExpenseTest, DatabaseFailureWhileLoadingIsShownAndTheFormStaysUsable)
{
    family(2);
    execute("drop table details");
    // Scripted before open() because the failure happens while the form loads.
    ui.expectMsgBox(vbOK);
    auto f = open();
    EXPECT_TRUE(f->isLoaded());
    EXPECT_TRUE(ui.last().prompt.contains(" -> "));
    // The language stays English when details cannot be read, and the rows of both members are
    // still built.
    EXPECT_EQ(engine::LanguageCode, "en");
    EXPECT_EQ(f->Check1.count(), 2);
}

}  // namespace
