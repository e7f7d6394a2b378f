// The form parts the entry forms share.
#include "entry/form_parts.h"
#include "entry/amount.h"
#include "entry/error_box.h"
#include "entry/messages.h"
#include "core/convert.h"
#include "core/format.h"
#include "data/recordset.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "common/detail_id.h"
#include "common/gradient_fill.h"
#include "startup/engine_state.h"

namespace entry {

namespace {
// Takes any control type that offers a move of four numbers, so labels, boxes, buttons and the
// status bar all go through it.
template <typename Control> void put(Control& control, const Place& p)
{
    control.move(p.left, p.top, p.width, p.height);
}
}  // namespace

void DesignEntryControls(const EntryControls& c, const EntryPlaces& at)
{
    put(c.amountLabel, at.amountLabel);
    c.amountLabel.setBackStyle(0);
    c.amountLabel.setCaption("Amount");
    put(c.amount, at.amount);
    put(c.noteLabel, at.noteLabel);
    c.noteLabel.setBackStyle(0);
    c.noteLabel.setCaption("Note");
    c.note.setMultiLine(true);
    put(c.note, at.note);
    c.note.setText(text::DefaultNote);
    put(c.dateLabel, at.dateLabel);
    c.dateLabel.setBackStyle(0);
    c.dateLabel.setCaption("Date");
    put(c.date, at.date);
    put(c.kinds, at.kinds);
    put(c.payment, at.payment);
    c.payment.setCaption(at.paymentCaption);
    put(c.paymentWays[0], at.cash);
    c.paymentWays[0].setCaption("Cash");
    // Matches the closed detail box below: cash needs no cheque details, so the two first states
    // must change together.
    c.paymentWays[0].setValue(true);
    put(c.paymentWays[1], at.cheque);
    c.paymentWays[1].setCaption("Check");
    c.detail.setMultiLine(true);
    put(c.detail, at.detail);
    c.detail.setText(text::DefaultDetail);
    c.detail.setEnabled(false);
    put(c.divide, at.divide);
    c.divide.setCaption("Division");
    put(c.entry, at.entry);
    c.entry.setCaption("Entry");
    c.entry.setStyle(1);
    put(c.all, at.all);
    c.all.setCaption("All");
    put(c.clear, at.clear);
    c.clear.setCaption("Clear");
    // Only element 0 of the group buttons gets a place here; the whole array is handed to
    // BuildGroupButtons when the lists load.
    put(c.groups[0], at.firstGroup);
    put(c.reDivide, at.reDivide);
    c.reDivide.setCaption("ReDivision");
    put(c.rows.Check1[0], at.tick);
    c.rows.Check1[0].setVisible(false);
    put(c.rows.LBLName[0], at.name);
    c.rows.LBLName[0].setVisible(false);
    put(c.rows.LBLShare[0], at.share);
    c.rows.LBLShare[0].setVisible(false);
    put(c.status, at.status);
    DesignStatusLine(c.status);
    c.exit.setCaption("Exit");
}

void LoadEntryLists(forms::Form& form, const EntryControls& c, bool credit, int mostGroups,
                    const std::function<void()>& buildRows)
{
    // Traps its own errors, so a failure to read the kinds still lets the groups and rows be
    // built.
    LoadEntryKinds(c.kinds, credit);
    c.rows.show(0);
    // One trap covers both calls: an error raised while the buttons are built is shown and passes
    // over buildRows. Errors of other types leave the function.
    try {
        BuildGroupButtons(engine::DbConnection, c.groups, engine::ArabicMode, mostGroups);
        buildRows();
    } catch (const core::Error& e) {
        ShowError(e);
    }
    c.rows.setReading(engine::ArabicMode);
    // The rows have changed the window's height since the localiser painted it.
    engine::GradientFill(form, 200, 100, 300, 1);
}

// Copies the controls as they stand and checks nothing: an empty note or a date box without a date
// would go into the result unchanged. NoteChequeAndDateComplete is what tests for these.
EntryRows EntryOnForm(const EntryControls& c, bool credit, const QString& paymentWord)
{
    EntryRows rows;
    rows.Credit = credit;
    rows.DDate = c.date.value();
    rows.EnteredBy = engine::CurrentUserId;
    rows.Note = c.note.text();
    rows.Detail = c.detail.text();
    rows.PaymentWord = paymentWord;
    // The kind is stored as an id, looked up from the caption now in the box.
    rows.GType = engine::GetDetailId(c.kinds.text());
    return rows;
}

int Box(const QString& message, bool arabic)
{
    return forms::MsgBox(message, forms::vbOKOnly | (arabic ? forms::vbMsgBoxRight | forms::vbMsgBoxRtlReading : 0));
}

void LoadEntryKinds(forms::ComboBox& kinds, bool credit)
{
    try {
        db::Recordset rs;
        rs.open(credit ? "select * from details where credit=true" : "select * from details where credit=false",
                &engine::DbConnection, db::adOpenKeyset, db::adLockReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            // The column follows the interface language: with "en" it is "detailen". A kind whose
            // caption there is Null is left out of the list.
            const core::Variant caption = rs.value("detail" + engine::LanguageCode);
            if (!caption.isNull())
                kinds.addItem(core::CStr(caption));
        }
        rs.close();
        // With no kinds there is no item 0 to read. An error raised earlier skips this step too,
        // so a partly filled box has no kind chosen here.
        if (kinds.listCount() > 0)
            kinds.setText(kinds.list(0));
    } catch (const core::Error& e) {
        ShowError(e);
    }
}

void DesignStatusLine(forms::StatusBar& bar)
{
    bar.addPanel(forms::sbrText);
    bar.addPanel(forms::sbrDate, QString(), 1800);
    bar.addPanel(forms::sbrTime);
    bar.followForm();
}

void AlignStatusLine(forms::StatusBar& bar, bool arabic)
{
    // Panels count from 1, so the loop includes panelCount itself.
    for (int i = 1; i <= bar.panelCount(); ++i)
        bar.panel(i).setAlignment(arabic ? forms::sbrRight : forms::sbrLeft);
}

bool AmountTyped(forms::TextBox& amount, const QString& message, bool arabic)
{
    // Tests whether a value exists, not what it is: "0" and "-5" both pass. The parsed amount is
    // dropped, so a caller must read it again.
    if (ParseAmount(amount.text()))
        return true;
    // "200000000000" is a number above MaxAmountUnits and gets the too-large text; "12abc" or an
    // empty box gets the caller's message.
    if (WhyNoAmount(amount.text()) == AmountRefusal::TooLarge)
        Box(engine::ArabicMode ? text::AmountTooLargeAr : text::AmountTooLargeEn, engine::ArabicMode);
    else
        Box(message, arabic);
    amount.setFocus();
    return false;
}

bool NoteChequeAndDateComplete(forms::TextBox& note, forms::TextBox& detail, bool byCheque, forms::DTPicker& date)
{
    // Only a text with no characters counts as missing; a single blank passes.
    if (note.text().isEmpty()) {
        Box(text::NoteMissing, true);
        note.setFocus();
        return false;
    }
    if (byCheque && detail.text().isEmpty()) {
        Box(text::ChequeMissing, true);
        detail.setFocus();
        return false;
    }
    if (!date.holdsDate()) {
        Box(core::generalDate(date.value()) + text::NotADate, false);
        date.setFocus();
        return false;
    }
    return true;
}

void ShowEntryAborted(const core::Error& e, const QString& between)
{
    // Rolled back before the boxes open, since they wait for the user and the transaction would
    // stay open meanwhile. An error raised outside a transaction leaves nothing to undo.
    if (engine::DbConnection.isOpen() && engine::DbConnection.inTransaction())
        engine::DbConnection.rollbackTrans();
    Box(text::EntryAborted, false);
    Box(QString::number(e.number()) + between + e.description(), false);
}

}  // namespace entry
