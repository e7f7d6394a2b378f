// Writes pictures of the date-range dialog and of sample forms after localisation, in
// Arabic and in English, into the folder given on the command line, for looking at.
#include "forms/forms.h"
#include "forms/screenshot.h"
#include "common/frm_select_dates.h"
#include "localisation/localize_form.h"
#include "startup/engine_state.h"
#include <QApplication>
#include <cstdio>
#ifdef WITH_FORMS_DEMO
#include "demoform.h"
#endif

namespace {

// The controls are members built from their parents, so mnuFile and fraMethod have to be declared
// before the menu item and the option buttons that take them.
class frmSample : public forms::Form {
public:
    frmSample() : Form("frmSample") {}
    forms::Menu mnuFile{this, "mnuFile"};
    forms::Menu mnuExit{mnuFile, "mnuExit"};
    forms::Menu mnuHelp{this, "mnuHelp"};
    forms::Label lblName{this, "lblName"};
    forms::TextBox txtName{this, "txtName"};
    forms::Label lblAmount{this, "lblAmount"};
    forms::TextBox txtAmount{this, "txtAmount"};
    forms::Frame fraMethod{this, "fraMethod"};
    forms::OptionButton optCash{fraMethod, "optCash"};
    forms::OptionButton optCheck{fraMethod, "optCheck"};
    forms::CheckBox chkAll{this, "chkAll"};
    forms::ComboBox cboKind{this, "cboKind"};
    forms::DTPicker dtpDate{this, "dtpDate"};
    forms::CommandButton cmdFirst{this, "cmdFirst"};
    forms::CommandButton cmdPrevious{this, "cmdPrevious"};
    forms::CommandButton cmdNext{this, "cmdNext"};
    forms::CommandButton cmdLast{this, "cmdLast"};
    forms::CommandButton cmdSave{this, "cmdSave"};
    forms::CommandButton cmdClose{this, "cmdClose"};
    forms::StatusBar sbStatus{this, "sbStatus"};

protected:
    void design() override
    {
        setCaption("Family Members");
        setClientSize(7200, 4800);
        mnuFile.setCaption("&Options");
        mnuExit.setCaption("E&xit");
        mnuHelp.setCaption("&Help");
        lblName.move(240, 240, 1200, 300);
        lblName.setCaption("Name:");
        txtName.move(1560, 240, 3000, 300);
        txtName.setText("Amina");
        lblAmount.move(240, 720, 1200, 300);
        lblAmount.setCaption("Amount:");
        txtAmount.move(1560, 720, 1800, 300);
        txtAmount.setText("1,250.00");
        fraMethod.move(4800, 240, 2160, 1200);
        fraMethod.setCaption("Payment Method");
        // Positions of controls inside the frame count from the frame, not from the form, so 120
        // here lies just inside its left edge.
        optCash.move(120, 300, 1800, 300);
        optCash.setCaption("Cash");
        optCash.setValue(true);
        optCheck.move(120, 720, 1800, 300);
        optCheck.setCaption("Check");
        chkAll.move(240, 1200, 1800, 300);
        chkAll.setCaption("All");
        cboKind.move(240, 1680, 2400, 300);
        cboKind.addItem("Phone");
        cboKind.setText("Phone");
        dtpDate.move(2880, 1680, 1800, 300);
        dtpDate.setValue(core::DateTime::fromParts(2025, 3, 7));
        // The four navigation buttons touch one another, each starting where the previous one ends
        // (240 + 1000 = 1240), so any slip in their mirrored order or spacing shows in the
        // picture.
        cmdFirst.move(240, 2640, 1000, 400);
        cmdFirst.setCaption("First");
        cmdPrevious.move(1240, 2640, 1000, 400);
        cmdPrevious.setCaption("Previous");
        cmdNext.move(2240, 2640, 1000, 400);
        cmdNext.setCaption("Next");
        cmdLast.move(3240, 2640, 1000, 400);
        cmdLast.setCaption("Last");
        cmdSave.move(4800, 3360, 1000, 400);
        cmdSave.setCaption("&Save");
        cmdClose.move(5880, 3360, 1000, 400);
        cmdClose.setCaption("&Close");
        sbStatus.addPanel(forms::sbrText, "Ready", 3000);
        sbStatus.addPanel(forms::sbrDate);
    }
    // Localisation happens while the form loads, so engine::ArabicMode must already hold the
    // wanted language when shoot() calls load().
    void Form_Load() override { engine::LocalizeForm(*this); }
};

#ifdef WITH_FORMS_DEMO
// The demo form in its English design, then laid out by the localiser.
class LocalizedDemo : public frmDemo {
public:
    LocalizedDemo() : frmDemo(false) {}
    void Form_Load() override
    {
        // The base handler runs first, so the localiser works on the form as that handler leaves
        // it.
        frmDemo::Form_Load();
        engine::LocalizeForm(*this);
    }
};
#endif

// Takes one form through its whole life: load, show, picture, unload. The result is kept in a
// variable so that the form is unloaded after a failed save too.
bool shoot(forms::Form& f, const QString& path)
{
    f.load();
    f.show();
    // Showing a window only queues its layout and paint events. They are handled here, before the
    // picture is taken, because no event loop is running.
    QApplication::processEvents();
    const bool ok = forms::saveScreenshot(f, path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    f.unload();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before any widget exists, so it comes ahead of the forms.
    QApplication app(argc, argv);
    // Without an argument the pictures go to "screenshots", relative to the working directory.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    engine::UserFontName = "DejaVu Sans";
    engine::UserFontSize = 9;
    engine::UserFontBold = true;
    bool ok = true;
    for (bool arabic : {false, true}) {
        // The language is set before the forms of the round are constructed, and they are new
        // objects in each round, so no Arabic layout is built on an English one.
        engine::ArabicMode = arabic;
        const QString lang = arabic ? "ar" : "en";
        frmSelectDates dates;
        // The &= operator still calls shoot() when ok is already false, so one failed picture does
        // not keep the others from being taken. In the English round the first path ends in
        // "/frmSelectDates-en.png".
        ok &= shoot(dates, folder + "/frmSelectDates-" + lang + ".png");
        frmSample sample;
        ok &= shoot(sample, folder + "/sample-" + lang + ".png");
#ifdef WITH_FORMS_DEMO
        LocalizedDemo demo;
        ok &= shoot(demo, folder + "/demo-" + lang + ".png");
#endif
    }
    // One failure anywhere makes the exit code 1, which lets a calling script notice it.
    return ok ? 0 : 1;
}
