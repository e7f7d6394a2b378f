// The shadow is a second label 20 twips right of and below the title, drawn first, so the
// title in the menu-bar colour stands over its white copy.
#include "shell/frm_about.h"
#include "core/app.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/translate.h"
#include "shell/about_texts.h"
#include "shell/program_icon.h"
#include "startup/engine_state.h"

using namespace forms;

frmAbout::frmAbout() : Form(QStringLiteral("frmAbout"))
{
    // The handlers keep a plain this; the controls are members of the form, so the handlers go
    // when it goes.
    cmdOK.Click = [this] { cmdOK_Click(); };
    mnuInformation.Click = [this] { mnuInformation_Click(); };
}

void frmAbout::design()
{
    setCaption(QString::fromUtf8("حول برنامج تولفان"));
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setClientSize(7560, 4335);
    centreOnScreen();

    mnuInformation.setCaption(QStringLiteral("Brief Intro"));
    for (Label* l : {&Label1, &Label2}) {
        l->setCaption(l == &Label1 ? QStringLiteral("Label1") : QStringLiteral("Label2"));
        Font f = l->font();
        f.name = QStringLiteral("Times New Roman");
        l->setFont(f);
    }
    lblTitle.move(5040, 480, 2280, 375);
    lblTitle.setCaption(QStringLiteral("Islamic Tolvane"));
    lblTitle.setAlignment(vbCenter);
    lblVersion.move(5040, 960, 2280, 375);
    lblVersion.setAlignment(vbCenter);
    picIcon.move(5940, 1680, 540, 540);
    // The icon fills the box inside its border, at a size the icon is drawn at.
    const int side = toPixels(picIcon.innerWidth());
    picIcon.setPicture(shell::ProgramIcon().pixmap(side, side));
    // A grey line with a white one 15 twips below it, one pixel at 96 dpi, looks like an engraved
    // groove. Both end 120 twips from the right edge (7560 - 7440), the same margin as on the
    // left.
    Line1[0].setPoints(120, 3360, 7440, 3360);
    Line1[0].setBorderColor(0x808080);
    Line1[1].setPoints(120, 3375, 7440, 3375);
    Line1[1].setBorderColor(0xFFFFFF);
    cmdOK.move(6060, 3600, 1260, 420);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
}

void frmAbout::Form_Load()
{
    lblVersion.setCaption(QStringLiteral("Version %1.%2.%3")
                              .arg(core::App::major())
                              .arg(core::App::minor())
                              .arg(core::App::revision()));
    setRightToLeft(engine::ArabicMode);
    // Set before the loop, because Translate is given the caption a control has at that moment,
    // which would otherwise still be the placeholder from design.
    Label1.setCaption(QStringLiteral("Tolvane Control"));
    if (engine::ArabicMode) {
        for (Control* c : controls()) {
            const QString kind = c->typeName();
            if (kind == "CommandButton" || kind == "Menu" || kind == "Label")
                c->setCaption(engine::Translate(c->caption()));
        }
    }
    // Copied after the translation, so the shadow shows the same words as the title in either
    // language.
    Label2.setCaption(Label1.caption());
    Label1.move(50, 50, 4815, 3000);
    Label2.move(70, 70, 4815, 3000);
    for (Label* l : {&Label1, &Label2}) {
        l->setFontSize(60);
        l->setFontBold(true);
        // Back style 0 is transparent. The title covers nearly the whole shadow label, and a
        // filled background would hide the white letters under it.
        l->setBackStyle(0);
    }
    Label1.setForeColor(vbMenuBar);
    Label2.setForeColor(0xFFFFFF);
}

void frmAbout::cmdOK_Click()
{
    unload();
}

// Joins the lines of the current language into one text for a message box. The last index read is
// 18, and each line gets its own line break, the last one too.
void frmAbout::mnuInformation_Click()
{
    const auto& lines = engine::ArabicMode ? shell::text::BriefIntroAr : shell::text::BriefIntroEn;
    QString text;
    for (int n = 0; n < 19; ++n)
        text += QString::fromUtf8(lines[n]) + "\r\n";
    // Arabic adds right alignment and right-to-left reading order, without which punctuation and
    // mixed text would fall on the wrong side.
    MsgBox(text, engine::ArabicMode ? vbOKOnly + vbMsgBoxRight + vbMsgBoxRtlReading : vbOKOnly);
}
