// The description reads right to left in both languages, as the window was laid out for
// its Arabic text; the English lines keep their own direction inside it.
#include "shell/frm_information.h"
#include "forms/constants.h"
#include "localisation/localize_form.h"
#include "shell/about_texts.h"
#include "startup/engine_state.h"
#include <algorithm>

using namespace forms;

frmInformation::frmInformation() : Form(QStringLiteral("frmInformation"))
{
    mnuExit.Click = [this] { mnuExit_Click(); };
}

void frmInformation::design()
{
    setCaption(QString::fromUtf8("شرح بسيط"));
    setBorderStyle(vbSizable);
    setClientSize(9000, 7200);
    centreOnScreen();

    Frame1.setCaption(QString());
    Text1.setMultiLine(true);
    Text1.setScrollBars(2);
    mnuExit.setCaption(QString::fromUtf8("خروج"));
}

void frmInformation::Form_Load()
{
    // The localiser gives the window the interface language's direction as its first
    // step, once Qt speaks that language: set before, a menu bar already right to left
    // when Qt turns to Arabic is drawn from the left.
    engine::LocalizeForm(*this);
    const auto& lines = engine::ArabicMode ? shell::text::InformationAr : shell::text::InformationEn;
    Text1.setText(QString());
    Text1.setRightToLeft(true);
    setRightToLeft(true);
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + "\r\n";
    Text1.setText(text);
    Text1.setLocked(true);
}

// A window made smaller than the margins leaves the frame and the box without size,
// rather than with the size they had.
void frmInformation::Form_Resize()
{
    Frame1.move(200, 200, std::max(0, width() - 400), std::max(0, height() - 1040));
    Text1.move(400, 400, std::max(0, width() - 800), std::max(0, height() - 1440));
}

void frmInformation::mnuExit_Click()
{
    unload();
}
