// The revenue form driven as a user drives it: the amount typed, Enter, the shares on
// view, Entry, and the rows in the file; its checks and failures; the layout of its
// rows and group buttons; the shared instance after the register changed.
#include "entry_fixture.h"
#include "entry/frm_revenue.h"
#include "entry/amount.h"
#include "entry/messages.h"
#include "startup/engine_state.h"
#include "core/convert.h"
#include "forms/simulate.h"
#include <QStringList>

using namespace entry_test;
using namespace forms;
namespace text = entry::text;

namespace {

// The helpers come in pairs: enter() acts and shown() reads the captions, while the expect
// functions script the boxes that the following press of Entry will raise. Members must be in the
// register before open(). Division starts in the succession mode, which Entry accepts only with
// every row ticked; tests that tick some rows switch to equal division first.
class RevenueTest : public EntryTest {
protected:
    // Loads without showing. Tests that need the focus or real key and mouse events call show()
    // themselves.
    std::unique_ptr<frmRevenue> open()
    {
        auto f = std::make_unique<frmRevenue>();
        f->load();
        return f;
    }
    // Calls the key handler directly with key code 13, the Enter key, so the form may stay hidden.
    static void enter(frmRevenue& f, const QString& amount)
    {
        f.txtAmount.setText(amount);
        int key = 13;
        f.txtAmount_KeyPress(key);
    }
    static QStringList shown(frmRevenue& f)
    {
        QStringList out;
        for (auto* label : f.LBLShare.elements())
            out << label->caption();
        return out;
    }
    // Has to be called before the press of Entry it belongs to, since that press does not return
    // until both boxes are answered.
    void expectConfirmedEntry()
    {
        ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
        ui.expectMsgBox(text::EntrySucceeded, vbOK);
    }
    // The user confirms first and the failure follows, so three boxes are scripted. Without a
    // detail the third is matched by its answer alone, and the test can read its text through
    // ui.last().
    void expectAbortedEntry(const QString& detail = QString())
    {
        ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
        ui.expectMsgBox(text::EntryAborted, vbOK);
        if (detail.isEmpty())
            ui.expectMsgBox(vbOK);
        else
            ui.expectMsgBox(detail, vbOK);
    }
    // The shares in the order they were written, as whole ten-thousandths, so that they are
    // compared exactly and not as floating-point numbers.
    std::vector<int64_t> ledgerShares(int transaction)
    {
        std::vector<int64_t> out;
        for (const auto& r : rows("select amount from ledger where transactionid = " +
                                  QString::number(transaction) + " order by id"))
            out.push_back(raw(r[0]));
        return out;
    }
};

// One family and amount with what must be seen at each stage: the stored shares with four
// decimals, the captions with two and the amount of the transaction row.
struct WorkedExample {
    std::vector<Member> family;
    const char* amount;
    std::vector<double> shares;       // in name order
    QStringList shownTexts;
    double generalAmount;
};

TEST_F(RevenueTest, WorkedExamplesFromTypedAmountToStoredRows)
{
    // Wives share one eighth; the rest is divided with two parts for a son and one for a daughter.
    // Of 8000 the wife gets 1000, and 7000 over five parts is 1400 each, so a son gets 2800. A
    // part is rounded to four decimals before it is doubled: 875 / 3 gives 291.6667 and the son
    // 583.3334, while 100 / 3 gives 33.3333 and 66.6666. The shares may therefore add up to
    // slightly more or less than the amount.
    const WorkedExample cases[] = {
        {{{"a wife", 1}, {"b son", 2}, {"c son", 2}, {"d daughter", 3}}, "8000",
         {1000, 2800, 2800, 1400}, {"1,000.00", "2,800.00", "2,800.00", "1,400.00"}, 8000},
        {{{"a wife", 1}, {"b wife", 1}, {"c son", 2}, {"d daughter", 3}}, "1000",
         {62.5, 62.5, 583.3334, 291.6667}, {"62.50", "62.50", "583.33", "291.67"}, 1000},
        {{{"a wife", 1}, {"b son", 2}, {"c daughter", 3}}, "1234.56",
         {154.32, 720.16, 360.08}, {"154.32", "720.16", "360.08"}, 1234.56},
        {{{"a son", 2}, {"b daughter", 3}}, "100", {66.6666, 33.3333}, {"66.67", "33.33"}, 100},
        // Grouped thousands are the same amount, divided and stored alike.
        {{{"a wife", 1}, {"b son", 2}, {"c son", 2}, {"d daughter", 3}}, "8,000",
         {1000, 2800, 2800, 1400}, {"1,000.00", "2,800.00", "2,800.00", "1,400.00"}, 8000},
        // The transaction row keeps two decimals, the shares' total keeps four.
        {{{"a son", 2}, {"b daughter", 3}}, "1000.5678", {667.0452, 333.5226}, {"667.05", "333.52"}, 1000.57},
        // Its four decimals (1000.0050) would round up to 1000.01; the typed digits do not.
        {{{"a son", 2}, {"b daughter", 3}}, "1000.00495", {666.67, 333.335}, {"666.67", "333.34"}, 1000},
        // An exponent form is the number it writes.
        {{{"a son", 2}, {"b daughter", 3}}, "1.5e3", {1000, 500}, {"1,000.00", "500.00"}, 1500},
        // The eighths are taken of the digits as typed, then rounded: 4.00035 x 7/8 is
        // 3.50030625, where the amount rounded first (4.0004) would give 3.5004.
        {{{"a wife", 1}, {"b daughter", 3}}, "4.00035", {0.5, 3.5003}, {"0.50", "3.50"}, 4},
        {{{"a wife", 1}, {"b daughter", 3}}, "2.00015", {0.25, 1.7501}, {"0.25", "1.75"}, 2},
    };
    int transaction = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The register is replaced for each case, but the recorded transactions stay and the
        // numbers run on from 1.
        execute("delete from members");
        addMembers(c.family);
        auto f = open();
        // Every row is ticked because Entry refuses a partial selection in this mode.
        f->cmdAll_Click();
        enter(*f, c.amount);
        EXPECT_EQ(shown(*f), c.shownTexts);

        expectConfirmedEntry();
        f->cmdEntry_Click();
        ++transaction;
        EXPECT_EQ(f->TransactionId, transaction);
        std::vector<int64_t> expected;
        for (double s : c.shares)
            expected.push_back(raw(s));
        EXPECT_EQ(ledgerShares(transaction), expected);
        const QString where = " where transactionid = " + QString::number(transaction);
        EXPECT_EQ(raw(value("select amount from [general]" + where)), raw(c.generalAmount));
        // A single distinct value shows that all ledger rows of the entry carry the same total. It
        // is compared with the parsed amount, not with generalAmount, which has only two decimals.
        const auto totals = rows("select distinct totalamount from ledger" + where);
        ASSERT_EQ(totals.size(), 1u);
        EXPECT_EQ(raw(totals[0][0]), entry::ParseAmount(c.amount)->raw());
        f->unload();
    }
}

// The other tests call the handlers directly; this one types into the box and presses the key,
// which shows that the widgets are wired to the same division. The form has to be shown for that.
TEST_F(RevenueTest, TypedAmountAndEnterThroughTheWidgets)
{
    addMembers({{"a son", 2}, {"b daughter", 3}});
    auto f = open();
    f->show(vbModeless);
    EXPECT_EQ(f->activeControl(), &f->cmdEntry);   // Entry holds the focus as the window opens
    f->cmdAll_Click();
    sim::typeText(f->txtAmount, "100");
    sim::key(f->txtAmount, vbKeyReturn);
    EXPECT_EQ(shown(*f), (QStringList{"66.67", "33.33"}));
}

// The second press reuses the open form with its amount and ticks, and still has to take a number
// of its own.
TEST_F(RevenueTest, EntryWithSn41IsTransaction42AndTwoPressesTakeTwoNumbers)
{
    addMembers({{"a wife", 1}, {"b son", 2}, {"c son", 2}, {"d daughter", 3}});
    execute("update settings set sn = 41");
    auto f = open();
    f->cmdAll_Click();
    enter(*f, "8000");
    expectConfirmedEntry();
    f->cmdEntry_Click();
    EXPECT_EQ(core::CLng(value("select sn from settings")), 42);
    // True in creditordebit marks the row as a revenue.
    EXPECT_EQ(core::CLng(value("select count(*) from [general] where transactionid = 42 and creditordebit = true")), 1);
    EXPECT_EQ(ledgerShares(42), (std::vector<int64_t>{raw(1000.0), raw(2800.0), raw(2800.0), raw(1400.0)}));
    // No filter is needed, as this is the only transaction so far. Apart from the amount and the
    // ticks nothing was entered, so these are the values the form starts with.
    const auto g = rows("select paymentmethod, gtype, enteredby, transactiondetail, paymentdetail from [general]");
    EXPECT_EQ(core::CStr(g[0][0]), text::Cash);
    EXPECT_EQ(core::CLng(g[0][1]), 11);
    EXPECT_EQ(core::CStr(g[0][2]), "tester");
    EXPECT_EQ(core::CStr(g[0][3]), text::DefaultNote);
    EXPECT_EQ(core::CStr(g[0][4]), text::DefaultDetail);

    // A kind typed outside the list is stored as "Other".
    f->ComboGType.setText("no such kind");
    expectConfirmedEntry();
    f->cmdEntry_Click();
    EXPECT_EQ(f->TransactionId, 43);
    // Changing the kind has no effect on the division.
    EXPECT_EQ(ledgerShares(43), ledgerShares(42));
    EXPECT_EQ(core::CLng(value("select gtype from [general] where transactionid = 43")), 10);
}

TEST_F(RevenueTest, OverlongNoteRollsTheWholeEntryBack)
{
    addMembers({{"a wife", 1}, {"b son", 2}, {"c son", 2}, {"d daughter", 3}});
    execute("update settings set sn = 41");
    // Taken after sn is set, so the comparison also proves that the aborted entry gave its number
    // back.
    const auto before = footprint();
    auto f = open();
    f->cmdAll_Click();
    enter(*f, "8000");
    f->txtNote.setText(QString(101, 'n'));
    expectAbortedEntry();
    f->cmdEntry_Click();
    EXPECT_EQ(footprint(), before);
    EXPECT_FALSE(engine::DbConnection.inTransaction());
    // The detail box reads the number, one blank and the description.
    const QString detail = ui.last().prompt;
    // An error that reaches the form outside Entry is shown with an arrow in its text; the detail
    // box of an aborted entry is built differently and has none.
    EXPECT_TRUE(detail.contains(' ')) << detail.toStdString();
    EXPECT_FALSE(detail.contains(" -> ")) << detail.toStdString();
}

// A revenue creates the missing settings row and starts at 1, where an expense would be rolled
// back.
TEST_F(RevenueTest, NoSettingsRowGivesTransactionOne)
{
    addMembers({{"a son", 2}, {"b daughter", 3}});
    execute("delete from settings");
    auto f = open();
    f->cmdAll_Click();
    enter(*f, "300");
    expectConfirmedEntry();
    f->cmdEntry_Click();
    EXPECT_EQ(f->TransactionId, 1);
    EXPECT_EQ(core::CLng(value("select sn from settings")), 1);
}

TEST_F(RevenueTest, ChecksRefuseInOrderAndWriteNothing)
{
    addMembers({{"a wife", 1}, {"b son", 2}, {"c son", 2}, {"d daughter", 3}});
    const auto before = footprint();
    auto f = open();

    // A change to the form and the message the next press of Entry must then give.
    struct Check {
        std::function<void(frmRevenue&)> arrange;
        QString message;
    };
    // The changes add up from step to step, each repairing the last refusal and causing the next,
    // so the list also fixes the order of the checks. "1,00" is refused for its misplaced comma,
    // although "8,000" is a valid amount elsewhere. The amount, note, detail and ticks are
    // corrected in turn until only one unticked row remains.
    const Check checks[] = {
        {[](frmRevenue& g) { g.txtAmount.setText(""); }, text::AmountNotNumeric},
        {[](frmRevenue& g) { g.txtAmount.setText("12abc"); }, text::AmountNotNumeric},
        {[](frmRevenue& g) { g.txtAmount.setText("1,00"); }, text::AmountNotNumeric},
        {[](frmRevenue& g) { g.txtAmount.setText("922337203685477"); }, text::AmountTooLargeEn},
        {[](frmRevenue& g) { g.txtAmount.setText("8000"); g.txtNote.setText(""); }, text::NoteMissing},
        {[](frmRevenue& g) {
             g.txtNote.setText("rent");
             g.Option1[1].setValue(true);
             g.txtRevenueDetail.setText("");
         },
         text::ChequeMissing},
        {[](frmRevenue& g) { g.txtRevenueDetail.setText("cheque 12"); }, text::SelectSomeEn},
        {[](frmRevenue& g) {
             g.cmdAll_Click();
             g.Check1[1].setValue(vbUnchecked);
         },
         text::SelectAllEn},
    };
    for (const auto& c : checks) {
        c.arrange(*f);
        ui.expectMsgBox(c.message, vbOK);
        f->cmdEntry_Click();
    }
    // No to the confirmation writes nothing either.
    f->cmdAll_Click();
    // With every check passed, the answer No is the one thing that still stops the entry.
    ui.expectMsgBox(engine::ConfirmPrompt, vbNo);
    f->cmdEntry_Click();
    EXPECT_EQ(footprint(), before);
    // The choice of cheque made in an earlier step is still in force.
    EXPECT_EQ(f->PaymentMethodWord, text::Cheque);
}

TEST_F(RevenueTest, EnterDividesTheNumberATextBeginsWithButEntryRefusesIt)
{
    addMembers({{"a son", 2}, {"b daughter", 3}});
    const auto before = footprint();
    auto f = open();
    f->cmdAll_Click();
    // Enter takes the leading number: 12 is divided 2 to 1 into 8 and 4, a minus sign is kept, and
    // "1e3x" counts as 1000. Without a leading number, or with one beyond the limit, it divides
    // zero and shows no message. Entry reads the whole text and refuses every one of these.
    const std::pair<const char*, QStringList> cases[] = {
        {"12abc", {"8.00", "4.00"}},
        {"-12 kg", {"-8.00", "-4.00"}},
        {"1e3x", {"666.67", "333.33"}},
        {"abc", {"0.00", "0.00"}},
        {"1e15x", {"0.00", "0.00"}},
    };
    for (const auto& [amount, shares] : cases) {
        SCOPED_TRACE(amount);
        enter(*f, amount);
        EXPECT_EQ(shown(*f), shares);
        ui.expectMsgBox(text::AmountNotNumeric, vbOK);
        f->cmdEntry_Click();
    }
    // The equal division takes the amount as a whole only: nothing to divide here.
    ui.expectMsgBox(text::EqualModeEn, vbOK);
    // From here on Enter works in the equal mode, where "12abc" gives zeros and not 6.00 each.
    f->mnuSpecial_Click();
    enter(*f, "12abc");
    EXPECT_EQ(shown(*f), (QStringList{"0.00", "0.00"}));
    EXPECT_EQ(footprint(), before);

    // Beyond the limit in exponent form is as too large as written out.
    f->txtAmount.setText("1e15");
    ui.expectMsgBox(text::AmountTooLargeEn, vbOK);
    f->cmdEntry_Click();
    ui.expectMsgBox(text::AmountTooLargeEn, vbOK);
    // Division refuses the amount with the same message as Entry, so the box is scripted once for
    // each button.
    f->cmdDivide_Click();
}

TEST_F(RevenueTest, ArabicInterfaceChoosesTheArabicTexts)
{
    // Set before the form is opened. The flag is shared by the whole program, and the fixture puts
    // it back after the test.
    engine::ArabicMode = true;
    addMembers({{"a son", 2}, {"b daughter", 3}});
    auto f = open();
    f->txtAmount.setText("100");
    // The amount is valid and the note is the default, so the first check left to fail is the one
    // for a ticked row.
    ui.expectMsgBox(text::SelectSomeAr, vbOK);
    f->cmdEntry_Click();
    ui.expectMsgBox(text::EqualModeAr, vbOK);
    f->mnuSpecial_Click();
    // The second menu command switches back to the succession mode.
    ui.expectMsgBox(text::SuccessionModeAr, vbOK);
    f->mnuTolvane_Click();
    // The amount message stays Arabic only and the date check English only, whatever the language.
    f->txtAmount.setText("");
    ui.expectMsgBox(text::AmountNotNumeric, vbOK);
    f->cmdEntry_Click();
    // An amount beyond what the file keeps is too large, never "not numeric".
    f->txtAmount.setText("922337203685477.5807");
    ui.expectMsgBox(text::AmountTooLargeAr, vbOK);
    f->cmdEntry_Click();
}

TEST_F(RevenueTest, SpecialModeDividesEquallyAmongTheTickedRows)
{
    addMembers({{"a wife", 1}, {"b son", 2}, {"c son", 2}, {"d daughter", 3}});
    auto f = open();
    ui.expectMsgBox(text::EqualModeEn, vbOK);
    f->mnuSpecial_Click();
    EXPECT_EQ(f->DivisionMode, entry::EqualMode);
    for (int k : {0, 1, 3})
        f->Check1[k].setValue(vbChecked);
    enter(*f, "1000");
    EXPECT_EQ(shown(*f), (QStringList{"333.33", "333.33", "0.00", "333.33"}));
    expectConfirmedEntry();
    f->cmdEntry_Click();
    EXPECT_EQ(ledgerShares(1), (std::vector<int64_t>{raw(333.3333), raw(333.3333), raw(333.3333)}));
    // The mode stays for the next revenue; Division blanks the unticked row.
    f->Check1[0].setValue(vbUnchecked);
    // Two ticked rows now share 1000. Division clears both unticked rows, including the one that
    // showed 0.00, while Enter leaves such rows as they are.
    f->cmdDivide_Click();
    EXPECT_EQ(shown(*f), (QStringList{"", "500.00", "", "500.00"}));
    EXPECT_EQ(f->DivisionMode, entry::EqualMode);
}

TEST_F(RevenueTest, LoadingShowsZeroSharesAndEnterRecomputesOnlyTickedRows)
{
    addMembers({{"a wife", 1}, {"b son", 2}, {"c son", 2}, {"d daughter", 3}});
    auto f = open();
    EXPECT_EQ(shown(*f), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(f->txtNote.text(), text::DefaultNote);
    f->Check1[0].setValue(vbChecked);
    f->Check1[3].setValue(vbChecked);
    enter(*f, "8000");
    // The ticks choose which rows are filled, not who takes part: the shares are the same 1000 and
    // 1400 that the whole family of four would give.
    EXPECT_EQ(shown(*f), (QStringList{"1,000.00", "0.00", "0.00", "1,400.00"}));
    ui.expectMsgBox(text::EnterAmountThenEnter, vbOK);
    f->txtAmount.setText("x");
    f->cmdReDivide_Click();
    f->cmdClear_Click();
    // Clear empties the captions instead of setting them back to 0.00 and takes the ticks away.
    EXPECT_EQ(shown(*f), (QStringList{"", "", "", ""}));
    EXPECT_EQ(f->CountChecked(), 0);
}

TEST_F(RevenueTest, InvalidRelationGetsNothingAndTheMessageForEachShare)
{
    addMembers({{"a son", 2}, {"b daughter", 3}, {"c cousin", 4}});
    // Loading already computes the shares, so the message comes once before the user has done
    // anything.
    ui.expectMsgBox(text::RelationInvalid, vbOK);
    auto f = open();
    f->cmdAll_Click();
    ui.expectMsgBox(text::RelationInvalid, vbOK);
    enter(*f, "300");
    // The third member has no part in the division: 300 is split 2 to 1 between son and daughter.
    EXPECT_EQ(shown(*f), (QStringList{"200.00", "100.00", "0.00"}));
    ui.expectMsgBox(text::RelationInvalid, vbOK);   // the Division inside Entry
    ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
    ui.expectMsgBox(text::RelationInvalid, vbOK);   // the stored share
    ui.expectMsgBox(text::EntrySucceeded, vbOK);
    f->cmdEntry_Click();
    // The member with the invalid relation still gets a ledger row, with an amount of zero.
    EXPECT_EQ(ledgerShares(1), (std::vector<int64_t>{raw(200.0), raw(100.0), 0}));
}

TEST_F(RevenueTest, RegisterWithoutChildrenOpensAndRefusesOnlyTheSuccessionMode)
{
    addMembers({{"a wife", 1}, {"b wife", 1}});
    const auto before = footprint();
    auto f = open();
    EXPECT_EQ(shown(*f), (QStringList{"0.00", "0.00"}));
    f->cmdAll_Click();
    enter(*f, "1000");
    // The two wives share one eighth of 1000, which is 125. The other 875 belongs to nobody, which
    // is why Entry refuses this register in the succession mode.
    EXPECT_EQ(shown(*f), (QStringList{"62.50", "62.50"}));
    ui.expectMsgBox(text::NoChildrenEn, vbOK);
    f->cmdEntry_Click();
    EXPECT_EQ(footprint(), before);

    ui.expectMsgBox(text::EqualModeEn, vbOK);
    // The equal mode does not look at relations, so the same register and amount are now accepted
    // at 500 each.
    f->mnuSpecial_Click();
    expectConfirmedEntry();
    f->cmdEntry_Click();
    EXPECT_EQ(ledgerShares(1), (std::vector<int64_t>{raw(500.0), raw(500.0)}));
}

TEST_F(RevenueTest, EmptyRegisterOrNullRelationNeverFails)
{
    auto f = open();
    // With no members, the first row and the first group button are hidden but still exist, so
    // index 0 can be read.
    EXPECT_FALSE(f->Check1[0].visible());
    EXPECT_FALSE(f->cmdGroup[0].visible());
    enter(*f, "100");
    ui.expectMsgBox(text::SelectSomeEn, vbOK);
    f->cmdEntry_Click();
    f->unload();

    // Written as plain SQL that leaves relation out, because Member always holds a number there.
    execute("insert into members (name, sex, [group], valid) values ('x', 1, 1, true)");
    ui.expectMsgBox(text::RelationInvalid, vbOK);
    // A new form is needed to read the changed register. The first one was unloaded above and is
    // destroyed by this assignment.
    f = open();
    EXPECT_EQ(shown(*f), (QStringList{"0.00"}));
}

TEST_F(RevenueTest, RowsStandInLinesOfThreeAndTheWindowFollowsTheCount)
{
    // Each count gets an emptied register and a form of its own, so the differences in height
    // depend on the count alone.
    auto heightFor = [&](int n) {
        execute("delete from members");
        std::vector<Member> family;
        for (int i = 0; i < n; ++i)
            family.push_back({QString("m%1").arg(i), i == 0 ? 1 : 2});
        addMembers(family);
        frmRevenue designed;
        designed.load();
        const int h = designed.height();
        designed.unload();
        return h;
    };
    const int three = heightFor(3);
    {
        // Three members leave the designed client area as it was.
        frmRevenue designed;
        designed.load();
        EXPECT_EQ(designed.scaleHeight(), 4365);
        designed.unload();
    }
    EXPECT_EQ(heightFor(2), three - 350);
    // The height follows the number of members, 350 for each, not the number of lines: five
    // members fill the same two lines as three, yet add 700. This call has to stay last, as the
    // form opened below uses the five members it leaves behind.
    EXPECT_EQ(heightFor(5), three + 700);

    auto f = open();   // five members
    const int x0 = f->LBLShare[0].left(), y0 = f->LBLShare[0].top();
    // Each pair is columns to the left and lines down. The first line holds two rows only, so the
    // third member starts the second line.
    const std::pair<int, int> places[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(f->LBLShare[k].left(), x0 - places[k].first * 3085) << k;
        EXPECT_EQ(f->LBLShare[k].top(), y0 + places[k].second * 350) << k;
    }
}

TEST_F(RevenueTest, EveryRowStandsWholeInsideTheWindowWhateverTheCount)
{
    // Checks the first n rows of an open form against its current size. It is used both for newly
    // opened forms and for the shared one after its register changed.
    auto expectInside = [](frmRevenue& f, int n) {
        const int x0 = f.LBLShare[0].left(), y0 = f.LBLShare[0].top();
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            // The three controls are cast to their common base so that one loop can test them all.
            // The status bar, not the bottom edge of the window, is the lower limit.
            for (const forms::Control* c : {static_cast<const forms::Control*>(&f.Check1[k]),
                                            static_cast<const forms::Control*>(&f.LBLName[k]),
                                            static_cast<const forms::Control*>(&f.LBLShare[k])}) {
                EXPECT_GE(c->left(), 0) << c->name().toStdString();
                EXPECT_LE(c->left() + c->width(), f.scaleWidth()) << c->name().toStdString();
                EXPECT_LE(c->top() + c->height(), f.StatusBar1.top()) << c->name().toStdString();
            }
            // Lines of three from the second on, each running leftwards from the first row.
            const int line = (k + 1) / 3, column = k < 2 ? k : (k + 1) % 3;
            // For k = 4 the line is 5 / 3 = 1 and the column 5 % 3 = 2, so the row stands 6170 to
            // the left of the first and 350 below it.
            EXPECT_EQ(f.LBLShare[k].left(), x0 - column * 3085);
            EXPECT_EQ(f.LBLShare[k].top(), y0 + line * 350);
        }
        // The window grew to the left by what it needed: the rest stands beside the rows
        // as designed.
        EXPECT_EQ(f.txtAmount.left() - x0, 8400 - 5640);
        // The first row was designed at 5640, so x0 - 5640 is the width the window has gained, and
        // the client area must be wider by exactly that.
        EXPECT_EQ(f.scaleWidth(), 9960 + x0 - 5640);
        EXPECT_EQ(f.StatusBar1.width(), f.scaleWidth());
    };
    // Both languages are tried with every count from 2 to 13, which covers registers on either
    // side of the fifth member, where the third column begins.
    for (bool arabic : {false, true}) {
        engine::ArabicMode = arabic;
        for (int n = 2; n <= 13; ++n) {
            SCOPED_TRACE(testing::Message() << (arabic ? "ar " : "en ") << n);
            execute("delete from members");
            // The names carry two digits so that m10 sorts after m09 and the rows keep the order
            // of the loop.
            std::vector<Member> family;
            for (int i = 0; i < n; ++i)
                family.push_back({QString("m%1").arg(i, 2, 10, QChar('0')), i == 0 ? 1 : 2 + i % 2});
            addMembers(family);
            auto f = open();
            expectInside(*f, n);
            f->unload();
        }
    }

    // The shared instance meets a third column only when the register grows while it is
    // open, and gives the room back when it shrinks again.
    engine::ArabicMode = false;
    execute("delete from members");
    addMembers({{"a wife", 1}, {"b son", 2}, {"c son", 2}, {"d daughter", 3}});
    // This instance lives on after the test, so it is unloaded and released at the end; otherwise
    // a later test would meet it with these rows and ticks.
    frmRevenue& f = forms::shared<frmRevenue>();
    f.show(vbModeless);
    const int designedLeft = f.left();
    EXPECT_EQ(f.scaleWidth(), 9960);
    addMembers({{"e daughter", 3}});
    // Enter reads the register again, so the fifth row and the wider window appear without
    // reopening the form.
    enter(f, "800");
    expectInside(f, 5);
    // The window moves left by the width it gained, which keeps its right edge in place.
    EXPECT_EQ(f.left(), designedLeft - (f.scaleWidth() - 9960));
    // A member marked invalid no longer gets a row, though the record stays in the table.
    execute("update members set valid = false where name = 'e daughter'");
    enter(f, "800");
    expectInside(f, 4);
    EXPECT_EQ(f.scaleWidth(), 9960);
    EXPECT_EQ(f.left(), designedLeft);
    f.unload();
    forms::releaseShared<frmRevenue>();
}

TEST_F(RevenueTest, GroupButtonsTickExactlyTheirGroup)
{
    std::vector<Member> family;
    for (int g = 1; g <= 10; ++g)
        family.push_back({QString("m%1").arg(g, 2, 10, QChar('0')), g == 1 ? 1 : 2, g});
    // Group 2 now has two members, and this one sorts last, so its rows are not neighbours.
    family.push_back({"n11", 3, 2});
    addMembers(family);
    auto f = open();
    ASSERT_EQ(f->cmdGroup.count(), 10);
    // Eleven rows need a third column, so the whole window has grown to the left.
    EXPECT_EQ(f->cmdGroup[0].left() - f->cmdAll.left(), 6480 - 8760);
    // The buttons run leftwards in steps of 350, one for each group.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(f->cmdGroup[i].caption(), QString::number(i + 1));
        EXPECT_EQ(f->cmdGroup[i].left(), f->cmdGroup[0].left() - 350 * i);
        EXPECT_TRUE(f->cmdGroup[i].visible());
    }
    // Row 0 belongs to group 1. Ticking it first shows that a group button also unticks the
    // members of other groups.
    f->Check1[0].setValue(vbChecked);
    f->cmdGroup_Click(1);
    QList<int> ticked;
    for (auto* box : f->Check1.elements())
        if (box->value() == vbChecked)
            ticked << box->index();
    // Button 1 stands for group 2, whose members are in row 1 (m02) and row 10 (n11).
    EXPECT_EQ(ticked, (QList<int>{1, 10}));
}

// Going back to cash disables the detail box but keeps its text, so a cheque number is not lost by
// trying the options.
TEST_F(RevenueTest, PaymentOptionsEnableTheDetailAndChooseTheWord)
{
    addMembers({{"a son", 2}, {"b daughter", 3}});
    auto f = open();
    EXPECT_FALSE(f->txtRevenueDetail.enabled());
    f->Option1[1].setValue(true);
    EXPECT_TRUE(f->txtRevenueDetail.enabled());
    EXPECT_EQ(f->PaymentMethodWord, text::Cheque);
    f->txtRevenueDetail.setText("cheque 7");
    f->Option1[0].setValue(true);
    EXPECT_FALSE(f->txtRevenueDetail.enabled());
    EXPECT_EQ(f->txtRevenueDetail.text(), "cheque 7");
    EXPECT_EQ(f->PaymentMethodWord, text::Cash);
}

TEST_F(RevenueTest, SharedInstanceDropsRowsAndButtonsOfAShrunkRegister)
{
    addMembers({{"a wife", 1, 1}, {"b son", 2, 2}, {"c son", 2, 3}, {"d daughter", 3, 3}});
    frmRevenue& f = forms::shared<frmRevenue>();
    f.show(vbModeless);
    const int heightWithFour = f.height();
    // All four rows are ticked before two members leave, so a tick that survived its row would
    // show up as an extra ledger row below.
    f.cmdAll_Click();
    execute("update members set valid = false where name in ('c son', 'd daughter')");
    // Enter takes up the smaller register before it divides: the wife gets an eighth of 800 and
    // the only son left gets the other 700.
    enter(f, "800");
    EXPECT_EQ(f.Check1.count(), 2);
    EXPECT_EQ(f.LBLName.count(), 2);
    EXPECT_EQ(f.cmdGroup.count(), 2);
    // Two members fewer make the window 700 lower, the same step of 350 as when it grows.
    EXPECT_EQ(f.height(), heightWithFour - 700);
    EXPECT_EQ(shown(f), (QStringList{"100.00", "700.00"}));
    expectConfirmedEntry();
    f.cmdEntry_Click();
    const auto names = rows("select name from ledger order by id");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(core::CStr(names[1][0]), "b son");

    // The register grows again: the new rows come back unticked.
    execute("update members set valid = true");
    enter(f, "800");
    EXPECT_EQ(f.Check1.count(), 4);
    // The two returning members had been ticked before they left, but that is not remembered; only
    // the two that stayed are still ticked.
    EXPECT_EQ(f.CountChecked(), 2);
    f.unload();
    forms::releaseShared<frmRevenue>();
}

TEST_F(RevenueTest, DatabaseErrorInAUserActionIsShownAndTheFormStaysOpen)
{
    addMembers({{"a son", 2, 1}, {"b daughter", 3, 2}});
    auto f = open();
    f->show(vbModeless);
    f->cmdAll_Click();
    f->txtAmount.setText("300");
    // Dropped only after loading, so the form opens normally and the failure first meets the
    // user's own actions.
    execute("drop table members");

    // The Enter key, a group button and Division each read the register again, so each needs a box
    // of its own, and the form has to survive all three.
    ui.expectMsgBox(vbOK);
    sim::key(f->txtAmount, vbKeyReturn);
    EXPECT_TRUE(ui.last().prompt.contains(" -> ")) << ui.last().prompt.toStdString();
    ui.expectMsgBox(vbOK);
    sim::click(f->cmdGroup[1]);
    ui.expectMsgBox(vbOK);
    sim::click(f->cmdDivide);
    EXPECT_TRUE(f->isLoaded());

    // Inside Entry the same failure reaches the entry's own trap and its two boxes.
    f->cmdAll_Click();
    const auto before = footprint();
    // No confirmation is scripted: the register is read before the question is asked, so the entry
    // is aborted without it.
    ui.expectMsgBox(text::EntryAborted, vbOK);
    ui.expectMsgBox(vbOK);
    f->cmdEntry_Click();
    EXPECT_FALSE(ui.last().prompt.contains(" -> ")) << ui.last().prompt.toStdString();
    // The comparison still works without the members table, because footprint() reads only the two
    // entry tables and settings.
    EXPECT_EQ(footprint(), before);
}

TEST_F(RevenueTest, SharedInstanceKeepsEachTickWithItsMember)
{
    addMembers({{"a wife", 1}, {"b son", 2}, {"c son", 2}, {"d daughter", 3}});
    frmRevenue& f = forms::shared<frmRevenue>();
    f.show(vbModeless);
    // Equal division is chosen because this test needs some rows left unticked.
    ui.expectMsgBox(text::EqualModeEn, vbOK);
    f.mnuSpecial_Click();
    f.Check1[1].setValue(vbChecked);   // b son
    f.Check1[3].setValue(vbChecked);   // d daughter
    enter(f, "800");
    EXPECT_EQ(shown(f), (QStringList{"0.00", "400.00", "0.00", "400.00"}));

    // The first member leaves and another joins between the others: every row moves.
    execute("update members set valid = false where name = 'a wife'");
    // The new name sorts between "b son" and "c son" and takes row 1, which was ticked. A tick
    // tied to the row number would pass to the wrong member.
    addMembers({{"bb daughter", 3}});
    enter(f, "800");
    QStringList names, ticked;
    for (auto* label : f.LBLName.elements()) {
        names << label->caption();
        if (f.Check1[label->index()].value() == vbChecked)
            ticked << label->caption();
    }
    EXPECT_EQ(names, (QStringList{"b son", "bb daughter", "c son", "d daughter"}));
    EXPECT_EQ(ticked, (QStringList{"b son", "d daughter"}));
    // The share follows the member too: 800 is divided between the same two, the new row starts
    // out empty, and "c son" keeps the 0.00 it had.
    EXPECT_EQ(shown(f), (QStringList{"400.00", "", "0.00", "400.00"}));

    expectConfirmedEntry();
    f.cmdEntry_Click();
    const auto stored = rows("select name, amount from ledger order by id");
    // The stored rows name the two ticked members, so the ticks moved with them into the entry and
    // not only on the screen.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(core::CStr(stored[0][0]), "b son");
    EXPECT_EQ(core::CStr(stored[1][0]), "d daughter");
    EXPECT_EQ(raw(stored[1][1]), raw(400.0));
    f.unload();
    forms::releaseShared<frmRevenue>();
}

}  // namespace
