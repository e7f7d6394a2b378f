// The row and button handling the entry forms share.
#include "entry/member_rows.h"
#include "core/convert.h"
#include "core/format.h"
#include "data/recordset.h"

namespace entry {

namespace {

// Distance between the left edges of neighbouring group buttons. With the first button at 5000,
// the second stands at 4650 and the third at 4300.
constexpr int GroupButtonPitch = 350;

}  // namespace

int16_t MemberRows::countTicked() const
{
    int16_t n = 0;
    for (auto* box : Check1.elements())
        if (box->value() == forms::vbChecked)
            ++n;
    return n;
}

QStringList MemberRows::tickedNames() const
{
    QStringList names;
    // The box's own index, not its place in the loop, finds the name label, so the three arrays
    // must keep the same indices for the same member.
    for (auto* box : Check1.elements())
        if (box->value() == forms::vbChecked)
            names << LBLName[box->index()].caption();
    return names;
}

void MemberRows::tickAll(int value) const
{
    for (auto* box : Check1.elements())
        box->setValue(value);
}

void MemberRows::clearShares() const
{
    for (auto* label : LBLShare.elements())
        label->setCaption(QString());
}

void MemberRows::place(int k, int dLeft, int dTop) const
{
    // Offsets count from element 0, not from the row before, so the caller passes the full
    // distance for row k. Element 0 must already stand in its final place, and calling this with k
    // = 0 and a nonzero offset would shift the reference itself.
    auto move = [&](forms::Control& c, const forms::Control& first) {
        c.setTop(first.top() + dTop);
        c.setLeft(first.left() + dLeft);
    };
    move(Check1[k], Check1[0]);
    move(LBLName[k], LBLName[0]);
    move(LBLShare[k], LBLShare[0]);
}

void MemberRows::show(int k) const
{
    Check1[k].setVisible(true);
    LBLName[k].setVisible(true);
    LBLShare[k].setVisible(true);
}

void MemberRows::load(int k) const
{
    Check1.load(k);
    LBLName.load(k);
    LBLShare.load(k);
}

void MemberRows::setReading(bool arabic) const
{
    for (auto* label : LBLName.elements())
        label->setRightToLeft(arabic);
    for (auto* label : LBLShare.elements())
        label->setRightToLeft(arabic);
}

void MemberRows::tickGroup(db::Connection& cn, const QString& groupCaption) const
{
    // Earlier ticks go first; without this, rows of a previously chosen group would stay ticked
    // beside the new ones.
    tickAll(forms::vbUnchecked);
    db::Recordset rs;
    rs.open("select name, [group] from members where valid=true and [group] = ?", &cn, db::adOpenStatic,
            db::adLockReadOnly, db::adCmdText, {db::Param::lng(core::CLng(groupCaption))});
    for (; !rs.eof(); rs.moveNext()) {
        const core::Variant name = rs.value("name");
        if (name.isNull())
            continue;
        // Rows are matched by the exact caption text. The loop does not stop at the first match,
        // so two rows with the same name are both ticked, and a name without a row is passed over.
        for (auto* label : LBLName.elements())
            if (label->caption() == name.asString())
                Check1[label->index()].setValue(forms::vbChecked);
    }
    rs.close();
}

int MemberRows::dropFrom(int keep) const
{
    int dropped = 0;
    // Runs from the highest row down. With rows 0 to 4 and keep = 2, rows 4, 3 and 2 are unloaded
    // and 3 is returned; the test on k >= 0 ends the loop even for a negative keep.
    for (int k = Check1.ubound(); k >= keep && k >= 0; --k) {
        // Row 0 is the pattern that load copies and place measures from, so it is emptied and
        // hidden instead of unloaded, and is not counted in the result.
        if (k == 0) {
            Check1[0].setValue(forms::vbUnchecked);
            Check1[0].setVisible(false);
            LBLName[0].setCaption(QString());
            LBLName[0].setVisible(false);
            LBLShare[0].setCaption(QString());
            LBLShare[0].setVisible(false);
            continue;
        }
        Check1.unload(k);
        LBLName.unload(k);
        LBLShare.unload(k);
        ++dropped;
    }
    return dropped;
}

void BuildGroupButtons(db::Connection& cn, forms::ControlArray<forms::CommandButton>& buttons, bool arabic, int most)
{
    db::Recordset rs;
    rs.open("select distinct group from members where valid=true order by [group]", &cn, db::adOpenStatic,
            db::adLockOptimistic);
    int shown = 0;
    // Read once before the loop, so that each position is measured from the same starting point.
    const int firstLeft = buttons[0].left();
    for (; !rs.eof() && shown < most; rs.moveNext()) {
        const core::Variant group = rs.value("group");
        // Members without a group can still be ticked by hand; they get no button.
        if (group.isNull())
            continue;
        // The index advances only for a group that gets a button, so a Null group leaves no gap in
        // the row and uses up none of `most`.
        const int i = shown++;
        if (i == 0)
            buttons[0].setRightToLeft(arabic);
        // Buttons left from an earlier call are reused, and a new one is loaded only past the
        // upper bound.
        if (i > buttons.ubound())
            buttons.load(i);
        buttons[i].setCaption(core::CStr(group));
        buttons[i].setLeft(firstLeft - GroupButtonPitch * i);
        buttons[i].setVisible(true);
    }
    rs.close();
    // Removes what an earlier, longer list left over. With no groups, shown is 0 and the first
    // button is hidden too.
    DropButtonsFrom(buttons, shown);
}

int DropButtonsFrom(forms::ControlArray<forms::CommandButton>& buttons, int keep)
{
    int dropped = 0;
    for (int k = buttons.ubound(); k >= keep && k >= 0; --k) {
        if (k == 0) {
            buttons[0].setVisible(false);
            continue;
        }
        buttons.unload(k);
        ++dropped;
    }
    return dropped;
}

QString MoneyText(core::Currency amount)
{
    // Groups thousands and keeps two decimals: 1234.5 reads 1,234.50 and zero reads 0.00.
    return core::Format(core::Variant(amount), QStringLiteral("#,###,##0.00"));
}

}  // namespace entry
