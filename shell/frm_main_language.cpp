// The language and font menus of the main window. Both store the user's choice in his
// users row of the main database, through a connection of their own, because that is
// where the login reads it, also while the shared connection serves the tutorial's
// sandbox. A language switch retranslates the shown window in place; positions, fonts
// and the other open forms stay as they are until they are loaded again.
#include "shell/frm_main.h"
#include "shell/main_texts.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/param.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "common/skip_errors.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"

using namespace forms;

namespace {

constexpr int FontDialogFlags = cdlCFBoth + cdlCFEffects;
constexpr int16_t LargestFontSize = 12;

void updateUserRow(const QString& assignments, db::Params params)
{
    engine::SqlText = "update users set " + assignments + " where userid=?";
    params.append(db::Param::text(engine::CurrentUserId));
    db::Connection mainDb;
    mainDb.open(engine::ConnString);
    mainDb.execute(engine::SqlText, params);
    mainDb.close();
}

// The language code and the two prompts follow the interface language as every form
// load sets them; a bare form of the main window's name takes them from the localiser
// without building or showing a second main window.
void languageStateFollows()
{
    Form bare(QStringLiteral("frmMain"));
    engine::LocalizeForm(bare);
}

// The size as it is stored: the chosen size as a number with "." for its decimals.
QString storedSize(double chosen, bool capped)
{
    return capped ? QString::number(LargestFontSize) : QString::number(chosen, 'g', 15);
}

}  // namespace

void frmMain::mnuArabic_Click()
{
    switchLanguage(true);
}

void frmMain::mnuEnglish_Click()
{
    switchLanguage(false);
}

void frmMain::switchLanguage(bool arabic)
{
    if (engine::ArabicMode == arabic)
        return;
    engine::skipErrors([&] {
        engine::ArabicMode = arabic;
        mnuArabic.setChecked(arabic);
        mnuEnglish.setChecked(!arabic);
    });
    engine::skipErrors([&] {
        updateUserRow(QStringLiteral("language=?"),
                      {db::Param::text(arabic ? QStringLiteral("arabic") : QStringLiteral("english"))});
    });
    engine::skipErrors([&] { languageStateFollows(); });
    retranslate();
}

void frmMain::retranslate()
{
    for (const auto& designed : designedCaptions()) {
        Control* c = designed.first;
        engine::skipErrors([&] { c->setCaption(engine::Translate(designed.second)); });
        // A load gives labels the interface's direction and leaves the buttons' as designed.
        engine::skipErrors([&] {
            if (c->typeName() == QLatin1String("Label"))
                c->setRightToLeft(engine::ArabicMode);
        });
    }
    engine::skipErrors([&] { setRightToLeft(engine::ArabicMode); });
    engine::skipErrors([&] { setCaption(engine::Translate(QStringLiteral("Main Menu"))); });
}

void frmMain::mnuFont_Click()
{
    try {
        CommonDialog1.setCancelError(true);
        CommonDialog1.setFlags(FontDialogFlags);
        CommonDialog1.showFont();
        const double chosen = CommonDialog1.fontSize();
        engine::UserFontName = CommonDialog1.fontName();
        engine::UserFontSize = core::CInt(core::Variant(chosen));
        engine::UserFontBold = CommonDialog1.fontBold();
        engine::UserFontColor = int32_t(CommonDialog1.color());
        const bool capped = engine::UserFontSize > LargestFontSize;
        if (capped) {
            engine::UserFontSize = LargestFontSize;
            MsgBox(shell::text::FontTooLarge);
        }
        updateUserRow(QStringLiteral("fontname=?, fontsize=?, fontbold=?, fontcolor=?"),
                      {db::Param::text(engine::UserFontName), db::Param::text(storedSize(chosen, capped)),
                       db::Param::text(engine::UserFontBold ? QStringLiteral("True") : QStringLiteral("False")),
                       db::Param::text(QString::number(engine::UserFontColor))});
    } catch (const core::Error& e) {
        if (e.number() == ferr::DialogCancelled)
            return;
        MsgBox(e.description());
    }
}
