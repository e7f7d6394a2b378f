// The revenue form: its layout, the rows built from the register, the division on view
// and the recording of the revenue.
#include "entry/frm_revenue.h"
#include "entry/amount.h"
#include "entry/error_box.h"
#include "entry/form_parts.h"
#include "entry/family.h"
#include "entry/member_rows.h"
#include "entry/messages.h"
#include "entry/recording.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/recordset.h"
#include "localisation/localize_form.h"
#include "startup/engine_state.h"
#include <algorithm>
#include <climits>
#include <map>
#include <vector>

using namespace forms;
namespace text = entry::text;

namespace {

constexpr int RowPitch = 350;
// The room the designed window leaves at its left edge, which the rows keep too.
constexpr int LeftMargin = 120;

// Texts chosen by the interface language.
int boxByLanguage(const QString& arabic, const QString& english)
{
    // Pairs each text with its own reading direction, so the Arabic one is never shown left to
    // right.
    return engine::ArabicMode ? entry::Box(arabic, true) : entry::Box(english, false);
}

// Bound by position in the order of EntryControls; exchanging two controls of one type would
// compile unnoticed.
entry::EntryControls sharedControls(frmRevenue& f)
{
    return {f.Label1,     f.txtAmount, f.Label2,  f.txtNote,          f.Label7,    f.DTPicker1,
            f.ComboGType, f.Frame1,    f.Option1, f.txtRevenueDetail, f.cmdDivide, f.cmdEntry,
            f.cmdAll,     f.cmdClear,  f.cmdGroup, f.cmdReDivide, {f.Check1, f.LBLName, f.LBLShare},
            f.StatusBar1, f.mnuExit};
}

}  // namespace

frmRevenue::frmRevenue() : Form("frmRevenue")
{
    // Enter, the division buttons and the group buttons query the register.
    txtAmount.KeyPress = entry::Reported([this](int& KeyAscii) { txtAmount_KeyPress(KeyAscii); });
    cmdDivide.Click = entry::Reported([this] { cmdDivide_Click(); });
    cmdReDivide.Click = entry::Reported([this] { cmdReDivide_Click(); });
    cmdAll.Click = [this] { cmdAll_Click(); };
    cmdClear.Click = [this] { cmdClear_Click(); };
    cmdGroup.Click = entry::Reported([this](int Index) { cmdGroup_Click(Index); });
    Option1.Click = [this](int Index) { Option1_Click(Index); };
    mnuTolvane.Click = [this] { mnuTolvane_Click(); };
    mnuSpecial.Click = [this] { mnuSpecial_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
    // Not wrapped in Reported, because the handler traps its own errors in order to roll back. It
    // calls cmdDivide_Click directly, so a failed query in the division reaches that trap too.
    cmdEntry.Click = [this] { cmdEntry_Click(); };
}

void frmRevenue::design()
{
    setCaption("Revenue Entry");
    setBorderStyle(vbFixedSingle);
    setClientSize(9960, 4365);

    const entry::EntryPlaces at{
        .amountLabel = {8400, 120, 1215, 375}, .amount = {8400, 600, 1215, 315},
        .noteLabel = {5280, 0, 1215, 495}, .note = {3120, 405, 4695, 510},
        .dateLabel = {960, 0, 615, 375}, .date = {360, 600, 1815, 375},
        .kinds = {120, 1080, 2775, 315}, .payment = {3720, 960, 4095, 615},
        .cash = {120, 240, 975, 255}, .cheque = {1200, 240, 975, 255},
        .detail = {3120, 1560, 6495, 555}, .divide = {8400, 960, 1215, 495},
        .entry = {840, 2400, 1095, 825}, .all = {8760, 2280, 855, 495},
        .clear = {7560, 2280, 735, 495}, .firstGroup = {6480, 2280, 375, 375},
        .reDivide = {3480, 3000, 4455, 255}, .tick = {8280, 3360, 255, 195},
        .name = {7080, 3360, 1095, 255}, .share = {5640, 3360, 1335, 255},
        .status = {0, 3990, 9960, 375}, .paymentCaption = "Payment method"};
    entry::DesignEntryControls(sharedControls(*this), at);
    mnuxxx.setCaption("Options");
    mnuTolvane.setCaption("Tolvane");
    // Agrees with the succession mode that Form_Load sets.
    mnuTolvane.setChecked(true);
    mnuSpecial.setCaption("Special");

    // The Entry button holds the focus when the window opens, the amount box comes next.
    cmdEntry.setTabIndex(0);
    txtAmount.setTabIndex(1);
}

void frmRevenue::Form_Load()
{
    engine::LocalizeForm(*this);
    DivisionMode = entry::SuccessionMode;
    mnuTolvane.setChecked(true);
    mnuSpecial.setChecked(false);
    txtAmount.setRightToLeft(engine::ArabicMode);
    loadedRows_ = 0;
    grownLeft_ = 0;
    PaymentMethodWord = text::Cash;
    cmdGroup[0].setVisible(false);
    DTPicker1.setValue(core::today());
    entry::AlignStatusLine(StatusBar1, engine::ArabicMode);

    entry::LoadEntryLists(*this, sharedControls(*this), true, INT_MAX, [this] {
        recount();
        buildMemberRows(true);
    });
}

void frmRevenue::Form_Unload(int& Cancel)
{
    loadedRows_ = 0;
}

void frmRevenue::recount()
{
    Family = entry::RecountFamily(engine::DbConnection);
    // Enter does not test the amount: the shares on view are those of the number the box
    // begins with, as the Division button and Entry refuse whatever is not an amount.
    Parts = entry::DivideAmount(entry::LeadingAmount(txtAmount.text()), Family);
}

void frmRevenue::buildMemberRows(bool loading)
{
    const entry::MemberRows rows{Check1, LBLName, LBLShare};
    db::Recordset rs;
    rs.open("select * from members where valid=true order by name", &engine::DbConnection, db::adOpenStatic,
            db::adLockOptimistic);
    const int n = int(rs.recordCount());
    const int columnWidth = LBLName[0].width() + LBLShare[0].width() + Check1[0].width() + 400;
    // When the register changed while the form was open, a member's row may move: the
    // tick and the share on view go with the member, so that a revenue is never
    // recorded for someone the user did not choose.
    const int rowsBefore = loading ? 0 : MemberCount;
    std::map<QString, std::pair<int, QString>> chosen;
    for (int k = 0; k < rowsBefore && k < Check1.count(); ++k)
        chosen[LBLName[k].caption()] = {Check1[k].value(), LBLShare[k].caption()};
    std::vector<int16_t> relations;
    int k = 0, line = 0, column = 0;
    for (; !rs.eof() && k < n; rs.moveNext()) {
        if (loadedRows_ < k) {
            rows.load(k);
            ++loadedRows_;
            setHeight(height() + RowPitch);
        }
        const core::Variant name = rs.value("name");
        const QString caption = name.isNull() ? QString() : core::CStr(name);
        if (k >= rowsBefore || LBLName[k].caption() != caption) {
            // A member who joined the register is chosen by the user, not by the copy
            // of the first row or by the member who stood on the row before.
            const auto before = chosen.find(caption);
            const bool known = !loading && before != chosen.end();
            Check1[k].setValue(known ? before->second.first : vbUnchecked);
            LBLShare[k].setCaption(known ? before->second.second : QString());
        }
        LBLName[k].setRightToLeft(true);
        LBLName[k].setCaption(caption);
        relations.push_back(int16_t(entry::RelationId(rs.value("relation"))));
        rows.show(k);
        if ((k + 1) % 3 == 0) {
            ++line;
            column = 0;
        }
        rows.place(k, -column * columnWidth, RowPitch * line);
        ++column;
        ++k;
    }
    rs.close();
    // The window was made for one line of rows; a lone row keeps the designed height so
    // that the status bar does not cover it.
    if (loading && n >= 2)
        setHeight(height() - 2 * RowPitch);
    const int dropped = rows.dropFrom(n);
    loadedRows_ = Check1.ubound();
    setHeight(height() - RowPitch * dropped);
    MemberCount = int16_t(n);
    fitRowsInWindow();

    // The shares come once every row holds its member and its tick, so an equal share
    // counts the ticks of the register as it now stands.
    for (int row = 0; row < int(relations.size()); ++row) {
        if (loading || rows.isTicked(row))
            LBLShare[row].setCaption(entry::MoneyText(ShareByRelation(relations[row])));
    }
}

// From the fifth member on, a line's third row stands two columns left of the first,
// partly beyond the designed window's left edge. The window then grows to the left by
// what the rows need: everything on it moves right as one, so rows, columns and the
// rest keep their places to each other, and a window on view keeps its rows where they
// stood on the screen. When the register shrinks again it gives the room back.
void frmRevenue::fitRowsInWindow()
{
    int leftmost = INT_MAX;
    for (int k = 0; k < MemberCount; ++k)
        leftmost = std::min({leftmost, Check1[k].left(), LBLName[k].left(), LBLShare[k].left()});
    const int needed = std::max(0, LeftMargin - (leftmost - grownLeft_));
    const int change = needed - grownLeft_;
    if (change == 0)
        return;
    for (forms::Control* c : controls())
        if (c->has(forms::HasGeometry) && !c->container())
            c->setLeft(c->left() + change);
    if (isVisible())
        setLeft(left() - change);
    // The status bar follows the new width along the bottom edge.
    setWidth(width() + change);
    grownLeft_ = needed;
}

void frmRevenue::readAmount()
{
    EntryAmount = entry::ParseAmount(txtAmount.text()).value_or(core::Currency());
}

// Works from the Parts and Family of the last recount, not from the amount box, so a changed
// amount counts only after recount has run. A relation without a share is reported and yields
// zero.
core::Currency frmRevenue::succession(int relation)
{
    const auto share = entry::SuccessionShare(relation, Parts, Family);
    if (!share) {
        entry::Box(text::RelationInvalid, false);
        return core::Currency();
    }
    return *share;
}

int16_t frmRevenue::CountChecked()
{
    return entry::MemberRows{Check1, LBLName, LBLShare}.countTicked();
}

// In succession mode the relation decides the share. In equal mode it is ignored and the amount is
// divided by the number of ticks; with no tick the user is told and zero returned, as EqualShare
// needs a positive count.
core::Currency frmRevenue::ShareByRelation(int16_t& relation)
{
    readAmount();
    if (DivisionMode == entry::SuccessionMode)
        return succession(relation);
    const int16_t ticked = CountChecked();
    if (ticked > 0)
        return entry::EqualShare(EntryAmount, ticked);
    boxByLanguage(text::SelectSomeAr, text::SelectSomeEn);
    return core::Currency();
}

// Reads the relation from the register at the moment of recording instead of relying on the rows.
// A name that is no longer there raises an Error, which ends the recording.
core::Currency frmRevenue::IslamicShareOfMember(QString& name)
{
    const int relation = entry::RelationId(entry::RelationOfMember(engine::DbConnection, name));
    readAmount();
    return succession(relation);
}

// Enter brings the whole form up to date with the register. The recount must precede the rows,
// whose shares depend on it, and the reading direction comes last so that new rows get it as well.
// Errors pass to the caller: the Reported wrapper or the trap of cmdEntry_Click.
void frmRevenue::txtAmount_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    const entry::MemberRows rows{Check1, LBLName, LBLShare};
    rows.show(0);
    entry::BuildGroupButtons(engine::DbConnection, cmdGroup, engine::ArabicMode);
    recount();
    buildMemberRows(false);
    rows.setReading(engine::ArabicMode);
}

void frmRevenue::cmdDivide_Click()
{
    if (!entry::AmountTyped(txtAmount, text::EnterAmountThenEnter, false))
        return;
    // Asked for in both modes, because the rebuild writes shares into ticked rows only.
    if (CountChecked() >= 1) {
        entry::MemberRows{Check1, LBLName, LBLShare}.clearShares();
        int key = 13;
        txtAmount_KeyPress(key);
    } else {
        boxByLanguage(text::SelectSomeAr, text::SelectSomeEn);
    }
}

void frmRevenue::cmdReDivide_Click()
{
    // No clearing of its own is needed, as cmdDivide_Click already empties the shares.
    cmdDivide_Click();
}

void frmRevenue::cmdAll_Click()
{
    entry::MemberRows{Check1, LBLName, LBLShare}.tickAll(vbChecked);
}

void frmRevenue::cmdClear_Click()
{
    const entry::MemberRows rows{Check1, LBLName, LBLShare};
    rows.tickAll(vbUnchecked);
    // The amount and the note stay, so another choice of members can be divided at once.
    rows.clearShares();
}

void frmRevenue::cmdGroup_Click(int Index)
{
    entry::MemberRows{Check1, LBLName, LBLShare}.tickGroup(engine::DbConnection, cmdGroup[Index].caption());
}

void frmRevenue::Option1_Click(int Index)
{
    // Enabled before the focus moves there, since a disabled box cannot take it. Choosing cash
    // again closes the box but does not empty it.
    txtRevenueDetail.setEnabled(Index == 1);
    if (txtRevenueDetail.enabled()) {
        PaymentMethodWord = text::Cheque;
        txtRevenueDetail.setFocus();
    } else {
        PaymentMethodWord = text::Cash;
    }
}

// The two menu ticks are kept exclusive by hand. The shares on view stay as they are until the
// next division, which cmdEntry_Click runs in any case before recording.
void frmRevenue::mnuTolvane_Click()
{
    mnuSpecial.setChecked(false);
    mnuTolvane.setChecked(true);
    boxByLanguage(text::SuccessionModeAr, text::SuccessionModeEn);
    DivisionMode = entry::SuccessionMode;
}

void frmRevenue::mnuSpecial_Click()
{
    mnuSpecial.setChecked(true);
    mnuTolvane.setChecked(false);
    boxByLanguage(text::EqualModeAr, text::EqualModeEn);
    // From the next division on, ShareByRelation divides by the ticks and no longer asks for the
    // relation.
    DivisionMode = entry::EqualMode;
}

void frmRevenue::mnuExit_Click()
{
    unload();
}

// The trap encloses the checks as well as the recording, because the division among them queries
// the register.
void frmRevenue::cmdEntry_Click()
{
    try {
        if (!entry::AmountTyped(txtAmount, text::AmountNotNumeric, true))
            return;
        if (!entry::NoteChequeAndDateComplete(txtNote, txtRevenueDetail, Option1[1].value(), DTPicker1))
            return;
        if (CountChecked() == 0) {
            boxByLanguage(text::SelectSomeAr, text::SelectSomeEn);
            return;
        }
        // Renews the rows and shares, so the checks below and the user's confirmation refer to the
        // register as it now stands.
        cmdDivide_Click();
        // The rebuild drops the rows of members who left the register meanwhile.
        if (CountChecked() == 0) {
            boxByLanguage(text::SelectSomeAr, text::SelectSomeEn);
            return;
        }
        // Succession divides among the whole family. With one wife and one son, ticking the son
        // alone would record his seven eighths and leave the wife's eighth to nobody.
        if (DivisionMode == entry::SuccessionMode && CountChecked() < LBLName.count()) {
            boxByLanguage(text::SelectAllAr, text::SelectAllEn);
            return;
        }
        // Without a child UnitShare is 0, so the children's part would be recorded for no one.
        if (DivisionMode == entry::SuccessionMode && Family.childUnits() == 0) {
            boxByLanguage(text::NoChildrenAr, text::NoChildrenEn);
            return;
        }
        if (MsgBox(engine::ConfirmPrompt, vbYesNo) != vbYes)
            return;
        recordRevenue();
    } catch (const core::Error& e) {
        entry::ShowEntryAborted(e, " ");
    }
}

void frmRevenue::recordRevenue()
{
    // The dereference relies on AmountTyped having accepted the same text in cmdEntry_Click.
    const core::Currency amount = *entry::ParseAmount(txtAmount.text());
    entry::EntryRows rows = entry::EntryOnForm(sharedControls(*this), true, PaymentMethodWord);
    // Amount comes from AmountInCents, while TotalAmount keeps the value of ParseAmount, the one
    // from which the shares are computed.
    rows.Amount = *entry::AmountInCents(txtAmount.text());
    rows.TotalAmount = amount;

    const QStringList names = entry::MemberRows{Check1, LBLName, LBLShare}.tickedNames();

    engine::LastUpdateTime = core::now();
    TransactionId = entry::RecordEntry(
        engine::DbConnection, rows, names,
        [&](int position) {
            // The position is an index into `names`, so the list must not change during the
            // recording. The name is copied because IslamicShareOfMember takes a non-const
            // reference.
            if (DivisionMode == entry::SuccessionMode) {
                QString name = names[position];
                return IslamicShareOfMember(name);
            }
            readAmount();
            // The count cannot be zero here, as cmdEntry_Click has refused an entry without ticks.
            // 100 among 3 gives 33.3333 each.
            return entry::EqualShare(EntryAmount, CountChecked());
        },
        entry::SettingsRule::CreateWhenMissing, engine::LastCompacted);
    entry::Box(text::EntrySucceeded, false);
}
