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
#include "startup/engine_state.h"

namespace entry {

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
            const core::Variant caption = rs.value("detail" + engine::LanguageCode);
            if (!caption.isNull())
                kinds.addItem(core::CStr(caption));
        }
        rs.close();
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
    for (int i = 1; i <= bar.panelCount(); ++i)
        bar.panel(i).setAlignment(arabic ? forms::sbrRight : forms::sbrLeft);
}

bool AmountTyped(forms::TextBox& amount, const QString& message, bool arabic)
{
    if (ParseAmount(amount.text()))
        return true;
    if (WhyNoAmount(amount.text()) == AmountRefusal::TooLarge)
        Box(engine::ArabicMode ? text::AmountTooLargeAr : text::AmountTooLargeEn, engine::ArabicMode);
    else
        Box(message, arabic);
    amount.setFocus();
    return false;
}

bool NoteChequeAndDateComplete(forms::TextBox& note, forms::TextBox& detail, bool byCheque, forms::DTPicker& date)
{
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
    if (engine::DbConnection.isOpen() && engine::DbConnection.inTransaction())
        engine::DbConnection.rollbackTrans();
    Box(text::EntryAborted, false);
    Box(QString::number(e.number()) + between + e.description(), false);
}

}  // namespace entry
