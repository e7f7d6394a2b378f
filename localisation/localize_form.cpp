// The steps run in a fixed order: the form's own direction and font must be set before
// the controls copy them, and the gradient comes last so nothing later paints over it.
// Grids are right to left in both languages (their columns read from the right in the
// English interface too), while labels and the form follow the language.
#include "localisation/localize_form.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/qt_language.h"
#include "forms/statusbar.h"
#include "common/gradient_fill.h"
#include "localisation/mirror_controls.h"
#include "common/skip_errors.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include <QSet>

namespace engine {

namespace {

// These three keep their designed positions in Arabic; the name is compared exactly.
bool keepsLayout(const QString& formName)
{
    return formName == "frmRevenue" || formName == "frmExpense" || formName == "frmChanges";
}

void translateCaption(forms::Control& c)
{
    c.setCaption(Translate(c.caption()));
}

void localizeControl(forms::Control& c, const forms::Font& formFont)
{
    skipErrors([&] {
        if (c.has(forms::HasFont))
            c.setFont(formFont);
    });
    static const QSet<QString> captioned{"CommandButton", "OptionButton", "CheckBox", "Frame", "Menu"};
    const QString kind = c.typeName();
    if (captioned.contains(kind)) {
        if (ArabicMode)
            skipErrors([&] { translateCaption(c); });
    } else if (kind == "Label") {
        if (ArabicMode)
            skipErrors([&] { translateCaption(c); });
        skipErrors([&] { c.setRightToLeft(ArabicMode); });
    } else if (kind == "StatusBar") {
        // A control that only names itself a status bar has no panels to align.
        if (auto* bar = dynamic_cast<forms::StatusBar*>(&c))
            for (int n = 1; n <= bar->panelCount(); ++n)
                skipErrors([&] { bar->panel(n).setAlignment(ArabicMode ? forms::sbrRight : forms::sbrLeft); });
    } else if (kind == "MSHFlexGrid") {
        skipErrors([&] { c.setRightToLeft(true); });
    } else if (kind == "DataGrid") {
        skipErrors([&] { c.setRightToLeft(true); });
        if (ArabicMode)
            skipErrors([&] { translateCaption(c); });
    }
}

}  // namespace

void LocalizeForm(forms::Form& form)
{
    // Qt's own boxes, dialogs and calendars speak the language the form is laid out in;
    // the language switch reaches them through the load it runs here too.
    skipErrors([&] { forms::setQtLanguage(ArabicMode); });
    skipErrors([&] { form.setRightToLeft(ArabicMode); });
    if (ArabicMode) {
        skipErrors([&] { form.setCaption(Translate(form.caption())); });
        ConfirmPrompt = QString::fromUtf8("هل أنت متأكد؟ ");
        SavePrompt = QString::fromUtf8("هل تريد حفظ هذه التحديثات؟");
        skipErrors([&] {
            if (!keepsLayout(form.name()))
                MirrorControls(form);
        });
        LanguageCode = "ar";
    } else {
        ConfirmPrompt = "Are you sure? ";
        SavePrompt = "Do you want to save the changes?";
        LanguageCode = "en";
    }

    // A name or size the user's record does not hold (before the first login) leaves the
    // form's own, as a font that cannot be set would.
    skipErrors([&] {
        if (!UserFontName.isEmpty())
            form.setFontName(UserFontName);
    });
    skipErrors([&] {
        if (UserFontSize > 0)
            form.setFontSize(UserFontSize);
    });
    skipErrors([&] { form.setFontBold(UserFontBold); });

    const forms::Font formFont = form.font();
    for (forms::Control* c : form.controls())
        localizeControl(*c, formFont);

    skipErrors([&] { GradientFill(form, 200, 100, 300, 1); });
}

}  // namespace engine
