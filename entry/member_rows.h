// What the two entry forms do alike with their member rows (a tick box, the member's
// name and the share on view, as three control arrays) and their group buttons.
#pragma once
#include "forms/checkbox.h"
#include "forms/commandbutton.h"
#include "forms/controlarray.h"
#include "forms/label.h"
#include "core/currency.h"
#include <QString>
#include <QStringList>
#include <climits>
#include <cstdint>

namespace db { class Connection; }

namespace entry {

// The three arrays of one form's member rows.
struct MemberRows {
    forms::ControlArray<forms::CheckBox>& Check1;
    forms::ControlArray<forms::Label>& LBLName;
    forms::ControlArray<forms::Label>& LBLShare;

    int16_t countTicked() const;
    // The names on the ticked rows, in row order.
    QStringList tickedNames() const;
    bool isTicked(int row) const { return Check1[row].value() == forms::vbChecked; }
    void tickAll(int value) const;
    void clearShares() const;
    // Element k of each array at the place of element 0 moved by (dLeft, dTop).
    void place(int k, int dLeft, int dTop) const;
    void show(int k) const;
    // Element k of each array, made as a copy of element 0.
    void load(int k) const;
    // Names and shares read right to left in the Arabic interface.
    void setReading(bool arabic) const;
    // Ticks exactly the rows whose name is that of a valid member of the group.
    void tickGroup(db::Connection& cn, const QString& groupCaption) const;
    // Rows from `keep` on go: run-time rows are unloaded, a design row is hidden,
    // unticked and emptied, so no row of a member who left the register can be
    // recorded. Returns the number of rows unloaded.
    int dropFrom(int keep) const;
};

// One button per group of the valid members, in group order and no more than `most`,
// each a pitch to the left of the one before, the first read right to left in the
// Arabic interface; the buttons of groups that left the register go.
void BuildGroupButtons(db::Connection& cn, forms::ControlArray<forms::CommandButton>& buttons, bool arabic,
                       int most = INT_MAX);

// Group buttons from `keep` on go likewise; returns the number unloaded.
int DropButtonsFrom(forms::ControlArray<forms::CommandButton>& buttons, int keep);

// The money format of the shares on view.
QString MoneyText(core::Currency amount);

}  // namespace entry
