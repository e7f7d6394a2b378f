// What the two entry forms build and check alike apart from their member rows: the box
// of kinds, the status line, the checks of the note, the cheque details and the date,
// and the boxes in which they speak.
#pragma once
#include "entry/member_rows.h"
#include "entry/recording.h"
#include "core/error.h"
#include "forms/combobox.h"
#include "forms/commandbutton.h"
#include "forms/controlarray.h"
#include "forms/dtpicker.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/menu.h"
#include "forms/optionbutton.h"
#include "forms/statusbar.h"
#include "forms/textbox.h"
#include <QString>
#include <functional>

namespace entry {

// The controls both entry forms have, whatever each form names them.
struct EntryControls {
    forms::Label& amountLabel;
    forms::TextBox& amount;
    forms::Label& noteLabel;
    forms::TextBox& note;
    forms::Label& dateLabel;
    forms::DTPicker& date;
    forms::ComboBox& kinds;
    forms::Frame& payment;
    forms::ControlArray<forms::OptionButton>& paymentWays;   // 0 cash, 1 cheque, ...
    forms::TextBox& detail;
    forms::CommandButton& divide;
    forms::CommandButton& entry;
    forms::CommandButton& all;
    forms::CommandButton& clear;
    forms::ControlArray<forms::CommandButton>& groups;
    forms::CommandButton& reDivide;
    MemberRows rows;
    forms::StatusBar& status;
    forms::Menu& exit;
};

// Where one form puts those controls, in twips: left, top, width, height.
struct Place { int left, top, width, height; };
struct EntryPlaces {
    Place amountLabel, amount, noteLabel, note, dateLabel, date, kinds, payment, cash, cheque, detail;
    Place divide, entry, all, clear, firstGroup, reDivide, tick, name, share, status;
    QString paymentCaption;
};

// The designed state of the shared controls: their places, captions and first texts;
// the cheque details closed until a cheque is chosen, the first member row hidden
// until the register fills it.
void DesignEntryControls(const EntryControls& c, const EntryPlaces& at);

// The lists a loading entry form reads from the register: the kinds, then the group
// buttons (at most `mostGroups`) and the member rows that `buildRows` lays out. A
// database that cannot be read must not end the program: each failing step is shown,
// the form stays open with what the others built, and an entry then fails inside its
// own transaction.
void LoadEntryLists(forms::Form& form, const EntryControls& c, bool credit, int mostGroups,
                    const std::function<void()>& buildRows);

// An entry as the form shows it, its amounts aside: the date, the user, the note, the
// cheque details, the payment word and the kind.
EntryRows EntryOnForm(const EntryControls& c, bool credit, const QString& paymentWord);

// An OK box, right-aligned and read right to left when the text is Arabic.
int Box(const QString& message, bool arabic);

// The kinds of revenue (credit) or of expense in the interface language, the first one
// chosen. A register that cannot be read is reported and leaves the box as far as it
// was filled, so the form still opens.
void LoadEntryKinds(forms::ComboBox& kinds, bool credit);

// The text, date and time panels of the status line, the date panel wide enough for a
// whole date in the largest font a user can choose (12-point bold).
void DesignStatusLine(forms::StatusBar& bar);
void AlignStatusLine(forms::StatusBar& bar, bool arabic);

// The amount box must hold an amount before anything is divided or entered; false
// after the box of that message, with the focus in the amount box. An amount too large
// to keep gets the too-large message in the interface language instead.
bool AmountTyped(forms::TextBox& amount, const QString& message, bool arabic);

// The note must be written, a cheque must carry its details and the date must be one;
// false after the box of the first check that fails, with the focus where it failed.
bool NoteChequeAndDateComplete(forms::TextBox& note, forms::TextBox& detail, bool byCheque,
                               forms::DTPicker& date);

// After a failed entry: rolls back what is still open on the shared connection, says
// the entry was aborted, then shows the error's number, `between` and its description.
void ShowEntryAborted(const core::Error& e, const QString& between);

}  // namespace entry
