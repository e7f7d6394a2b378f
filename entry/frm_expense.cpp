// The expense form: its two-column layout, the equal division on view in whole units,
// and the recording of the expense.
#include "entry/frm_expense.h"
#include "entry/amount.h"
#include "entry/division.h"
#include "entry/error_box.h"
#include "entry/form_parts.h"
#include "entry/member_rows.h"
#include "entry/messages.h"
#include "entry/recording.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/recordset.h"
#include "localisation/localize_form.h"
#include "startup/engine_state.h"

using namespace forms;
namespace text = entry::text;

namespace {

// Vertical distance from one member row to the next, in twips; the window grows by the same amount
// for each row loaded.
constexpr int RowPitch = 350;

// The references are bound by position, in the order EntryControls declares them. Two controls of
// the same type exchanged here would still compile, so check any change against that struct.
entry::EntryControls sharedControls(frmExpense& f)
{
    return {f.Label1,    f.Text1,   f.Label2,  f.Text2,    f.Label7,   f.DTPicker1,
            f.ComboGType, f.Frame1, f.Option1, f.Text3,    f.cmdDivide, f.cmdEntry,
            f.cmdAll,    f.cmdClear, f.Command4, f.cmdReDivide, {f.Check1, f.LBLName, f.LBLShare},
            f.StatusBar1, f.mnuExit};
}

}  // namespace

// Dividing and ticking all rows touch no database here and need no wrapper. cmdEntry_Click has its
// own trap, because a failed recording must also be rolled back.
frmExpense::frmExpense() : Form("frmExpense")
{
    Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
    cmdDivide.Click = [this] { cmdDivide_Click(); };
    cmdReDivide.Click = [this] { cmdReDivide_Click(); };
    cmdAll.Click = [this] { cmdAll_Click(); };
    cmdClear.Click = [this] { cmdClear_Click(); };
    // A group button queries the register.
    Command4.Click = entry::Reported([this](int Index) { Command4_Click(Index); });
    Option1.Click = [this](int Index) { Option1_Click(Index); };
    mnuExit.Click = [this] { mnuExit_Click(); };
    cmdEntry.Click = [this] { cmdEntry_Click(); };
}

void frmExpense::design()
{
    setCaption("Expense Entry");
    setBorderStyle(vbFixedSingle);
    setClientSize(9975, 4110);

    const entry::EntryPlaces at{
        .amountLabel = {8640, 120, 1215, 375}, .amount = {8640, 600, 1215, 315},
        .noteLabel = {5160, 120, 1215, 255}, .note = {3240, 405, 5055, 510},
        .dateLabel = {960, 120, 615, 255}, .date = {480, 600, 1575, 375},
        .kinds = {240, 1080, 2775, 315}, .payment = {3960, 960, 4335, 615},
        .cash = {120, 240, 855, 255}, .cheque = {1080, 240, 975, 255},
        .detail = {3240, 1680, 6615, 675}, .divide = {8640, 1080, 1215, 495},
        .entry = {840, 1560, 1215, 825}, .all = {9120, 2400, 735, 495},
        .clear = {8040, 2400, 735, 495}, .firstGroup = {6360, 2400, 375, 375},
        .reDivide = {3360, 3000, 4455, 255}, .tick = {8880, 3360, 255, 195},
        .name = {7680, 3360, 1095, 255}, .share = {6240, 3360, 1215, 255},
        .status = {0, 3735, 9975, 375}, .paymentCaption = "Payment Method"};
    entry::DesignEntryControls(sharedControls(*this), at);
    // The third payment way exists on this form only, so it is placed outside the shared design.
    // Its position is relative to Frame1, like those of cash and cheque.
    Option1[2].move(2280, 240, 1815, 255);
    Option1[2].setCaption("Credit Card");

    // The amount box holds the focus when the window opens.
    Text1.setTabIndex(0);
}

void frmExpense::Form_Load()
{
    engine::LocalizeForm(*this);
    Text1.setRightToLeft(engine::ArabicMode);
    PaymentMethodWord = text::Cash;
    Command4[0].setVisible(false);
    // Holds the highest row index loaded so far; row 0 comes with the design, so the count starts
    // at 0.
    loadedRows_ = 0;
    DTPicker1.setValue(core::today());
    // Must precede LoadEntryLists, which reads the kinds from the column named after this code.
    engine::LanguageCode = engine::ArabicMode ? "ar" : "en";
    entry::AlignStatusLine(StatusBar1, engine::ArabicMode);

    entry::LoadEntryLists(*this, sharedControls(*this), false, MaxGroupButtons, [this] { buildMemberRows(); });
}

void frmExpense::Form_Unload(int& Cancel)
{
    loadedRows_ = 0;
}

// Fills two columns, the first with n / 2 members and the second, to its left, with the rest. With
// 5 members rows 0 and 1 stand in the first column and rows 2, 3 and 4 in the second. An error
// here is shown by LoadEntryLists, which runs this as its last step.
void frmExpense::buildMemberRows()
{
    const entry::MemberRows rows{Check1, LBLName, LBLShare};
    db::Recordset rs;
    rs.open("select * from members where valid=true order by name", &engine::DbConnection, db::adOpenStatic,
            db::adLockOptimistic);
    const int n = int(rs.recordCount());
    const int columnWidth = LBLName[0].width() + LBLShare[0].width() + Check1[0].width() + 400;
    int k = 0, column = 0, j = 0;
    for (; !rs.eof(); rs.moveNext()) {
        if (k > loadedRows_) {
            rows.load(k);
            ++loadedRows_;
            setHeight(height() + RowPitch);
        }
        const core::Variant name = rs.value("name");
        LBLName[k].setCaption(name.isNull() ? QString() : core::CStr(name));
        LBLShare[k].setCaption(entry::MoneyText(core::Currency()));
        rows.place(k, -column * columnWidth, RowPitch * j);
        rows.show(k);
        // The last row of the first column. j becomes -1 so that the increment below starts the
        // second column at 0. With one member the test asks for k == -1 and never holds.
        if (k == n / 2 - 1) {
            setHeight(height() + 330);
            column = 1;
            j = -1;
        }
        ++k;
        ++j;
    }
    rs.close();
    // The window was made for one line of rows; a lone row keeps the designed height so
    // that the status bar does not cover it.
    if (n >= 2)
        setHeight(height() - 2 * RowPitch);
    if (n == 0)
        rows.dropFrom(0);
}

int16_t frmExpense::CountChecked()
{
    return entry::MemberRows{Check1, LBLName, LBLShare}.countTicked();
}

// Shows the share in whole units without storing it; recordExpense computes its own. For 100 among
// 3 the rows show 33, and among 8 they show 12, as 12.5 goes to the even unit.
void frmExpense::DivideEqually()
{
    if (!entry::AmountTyped(Text1, text::EnterAmountFirst, false))
        return;
    const auto amount = entry::ParseAmount(Text1.text());
    const int16_t m = CountChecked();
    // Leaving here keeps the count positive, as WholeUnitShare requires.
    if (m < 1) {
        entry::Box(text::SelectOneToDivide, true);
        return;
    }
    core::Currency shown;
    try {
        shown = entry::WholeUnitShare(*amount, m);
    } catch (const core::Error&) {
        // Only the very top of the amount range rounds past what a currency value holds.
        entry::Box(text::EnterAmountFirst, false);
        Text1.setFocus();
        return;
    }
    // Rows without a tick are not touched and keep the share they last showed.
    for (auto* boxOfRow : Check1.elements())
        if (boxOfRow->value() == vbChecked)
            LBLShare[boxOfRow->index()].setCaption(entry::MoneyText(shown));
}

void frmExpense::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii == 13)
        DivideEqually();
}

// Divides by way of the Enter key's handler, so button and key give the same result. The check
// comes first only for its own message.
void frmExpense::cmdDivide_Click()
{
    if (!entry::AmountTyped(Text1, text::EnterAmountThenEnter, false))
        return;
    int key = 13;
    Text1_KeyPress(key);
}

void frmExpense::cmdReDivide_Click()
{
    if (!entry::AmountTyped(Text1, text::EnterAmountThenEnter, false))
        return;
    // DivideEqually writes ticked rows only, so without this a member unticked since the last
    // division would still show the old share.
    entry::MemberRows{Check1, LBLName, LBLShare}.clearShares();
    int key = 13;
    Text1_KeyPress(key);
}

// Changes the ticks alone; the shares on view wait for the next division.
void frmExpense::cmdAll_Click()
{
    entry::MemberRows{Check1, LBLName, LBLShare}.tickAll(vbChecked);
}

void frmExpense::cmdClear_Click()
{
    const entry::MemberRows rows{Check1, LBLName, LBLShare};
    rows.tickAll(vbUnchecked);
    rows.clearShares();
}

void frmExpense::Command4_Click(int Index)
{
    // The button's caption is all that tells tickGroup which group to tick.
    entry::MemberRows{Check1, LBLName, LBLShare}.tickGroup(engine::DbConnection, Command4[Index].caption());
}

void frmExpense::Option1_Click(int Index)
{
    // Both a cheque and a credit card open the detail box, each with its own payment word.
    Text3.setEnabled(Index == 1 || Index == 2);
    PaymentMethodWord = Index == 1 ? text::Cheque : Index == 2 ? text::CreditCard : text::Cash;
}

void frmExpense::mnuExit_Click()
{
    unload();
}

// The order matters: the typed figures are checked first, then the shares are brought up to date
// so that the user confirms what is on view, and only a Yes leads to the recording.
void frmExpense::cmdEntry_Click()
{
    if (!entry::AmountTyped(Text1, text::EnterAmountFirst, false))
        return;
    if (!entry::NoteChequeAndDateComplete(Text2, Text3, Option1[1].value(), DTPicker1))
        return;
    cmdDivide_Click();
    if (CountChecked() == 0) {
        int key = 13;
        Text1_KeyPress(key);
        entry::Box(text::SelectOneToEnter, true);
        return;
    }
    if (MsgBox(engine::ConfirmPrompt, vbYesNo) != vbYes)
        return;
    try {
        recordExpense();
    } catch (const core::Error& e) {
        entry::ShowEntryAborted(e, " -> ");
    }
}

void frmExpense::recordExpense()
{
    engine::LastUpdateTime = core::now();
    // The recorded amount and the shares both start from this one value, so they cannot come from
    // different readings of the text.
    const core::Currency amount = *entry::AmountInCents(Text1.text());
    const int16_t m = CountChecked();
    entry::EntryRows rows = entry::EntryOnForm(sharedControls(*this), false, PaymentMethodWord);
    rows.Amount = amount;
    rows.TotalAmount = amount;

    const QStringList names = entry::MemberRows{Check1, LBLName, LBLShare}.tickedNames();

    // Kept to four decimals, unlike the whole units on view: 100 among 3 is recorded as 33.3333
    // each where the rows show 33. One value serves every name, so the callback ignores its
    // position.
    const core::Currency share = entry::EqualShare(amount, m);
    TransactionId = entry::RecordEntry(engine::DbConnection, rows, names, [&](int) { return share; },
                                       entry::SettingsRule::MustExist);
    // Reached only when RecordEntry returned; an error goes to the trap in cmdEntry_Click instead.
    entry::Box(text::EntrySucceeded, false);
}
