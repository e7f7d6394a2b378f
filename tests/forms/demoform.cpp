// The demonstration form and its date dialog.
#include "demoform.h"
#include "core/convert.h"
#include "core/format.h"
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <map>

using namespace forms;

namespace {
// A sample entry form that can appear in English or Arabic, with a modal dialog for choosing a
// date. design() lays out everything in English from left to right; Form_Load then adds the
// run-time elements, translates the captions through the table here, mirrors the positions for
// Arabic and paints the background. The English text itself is the lookup key, so a caption and
// its table entry must change together, including ampersands and trailing spaces.
const std::map<QString, QString>& arabicTexts() {
    static const std::map<QString, QString> texts = {
        {"Estate accounts", "حسابات التركة"},
        {"&File", "ملف"},
        {"&Date range...", "الفترة..."},
        {"E&xit", "خروج"},
        {"&Options", "خيارات"},
        {"&Tutorial", "الشرح"},
        {"&Names", "الأسماء"},
        {"Revenue entry", "إدخال الإيرادات"},
        {"Name:", "الاسم:"},
        {"Amount:", "المبلغ:"},
        {"Date:", "التاريخ:"},
        {"Kind:", "النوع:"},
        {"Payment", "طريقة الدفع"},
        {"Cash", "نقداً"},
        {"Cheque", "شيك"},
        {"Credit card", "بطاقة إئتمان"},
        {"Wife", "الزوجة"},
        {"Son", "ابن"},
        {"Daughter", "بنت"},
        {"Rent", "إيجار"},
        {"Salary", "راتب"},
        {"&Save", "حفظ"},
        {"&Close", "إغلاق"},
        {"Ready", "جاهز"},
        {"Shares are divided by succession law: a son receives twice the share of a daughter.",
         "تقسم الحصص حسب الشريعة: للذكر مثل حظ الأنثيين."},
        {"Are you sure? ", "هل أنت متأكد؟ "},
        {"Select dates", "اختر التاريخ"},
        {"From:", "من:"},
        {"OK", "موافق"},
        {"Cancel", "إلغاء"},
    };
    return texts;
}

// The circle is inset by 2 so that its outline, 2 wide and centred on the edge, stays within the
// 32 by 32 picture.
QPixmap coin() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(230, 180, 40));
    g.setPen(QPen(QColor(120, 80, 0), 2));
    g.drawEllipse(2, 2, 28, 28);
    g.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("$"));
    return p;
}
}  // namespace

// Both buttons only hide the dialog, which ends the modal show() and leaves the object alive for
// its caller to read. Cancel touches neither OK nor DateFrom.
frmDemoDates::frmDemoDates() : Form("frmDemoDates") {
    cmdOK.Click = [this] {
        OK = true;
        DateFrom = dtpFrom.value();
        hide();
    };
    cmdCancel.Click = [this] { hide(); };
}

void frmDemoDates::design() {
    setCaption("Select dates");
    setBorderStyle(vbFixedDialog);
    setClientSize(3600, 1500);
    lblFrom.move(120, 200, 900, 285);
    lblFrom.setCaption("From:");
    dtpFrom.move(1100, 160, 2300, 315);
    cmdOK.move(1100, 900, 1100, 400);
    cmdOK.setCaption("OK");
    cmdOK.setDefault(true);
    cmdCancel.move(2300, 900, 1100, 400);
    cmdCancel.setCaption("Cancel");
    cmdCancel.setCancel(true);
}

frmDemo::frmDemo(bool arabic) : Form("frmDemo"), Arabic(arabic) {
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { unload(); };
    // Goes through the button's click, so the menu and the button share one way of closing.
    mnuExit.Click = [this] { cmdClose.fireClick(); };
    mnuDates.Click = [this] { mnuDates_Click(); };
    // One handler serves the whole array, including elements loaded later, and leaves a tick on
    // the chosen name only.
    mnuName.Click = [this](int Index) {
        for (auto* m : mnuName.elements()) m->setChecked(m->index() == Index);
    };
}

QString frmDemo::text(const char* english) const {
    QString e = QString::fromUtf8(english);
    if (!Arabic) return e;
    auto it = arabicTexts().find(e);
    // A text without an entry comes back in English, as the navigation caption "|<" does.
    return it == arabicTexts().end() ? e : it->second;
}

void frmDemo::design() {
    setCaption("Estate accounts");
    setClientSize(7200, 5400);
    setBorderStyle(vbFixedSingle);

    mnuFile.setCaption("&File");
    mnuDates.setCaption("&Date range...");
    mnuSep1.setCaption("-");
    mnuExit.setCaption("E&xit");
    mnuOptions.setCaption("&Options");
    mnuTutorial.setCaption("&Tutorial");
    mnuTutorial.setChecked(true);
    mnuNames.setCaption("&Names");
    mnuName[0].setCaption("Wife");

    picBar.setAlign(1);
    picBar.setHeight(540);
    cmdFirst.move(60, 45, 420, 390);
    cmdPrevious.move(480, 45, 420, 390);
    cmdNext.move(900, 45, 420, 390);
    cmdLast.move(1320, 45, 420, 390);
    cmdFirst.setCaption("|<");
    cmdPrevious.setCaption("<");
    cmdNext.setCaption(">");
    cmdLast.setCaption(">|");
    lblTitle.move(2000, 90, 5000, 330);
    lblTitle.setCaption("Revenue entry");
    lblTitle.setFontSize(11);
    lblTitle.setFontBold(true);
    lblTitle.setBackStyle(0);

    // Each row pairs a label with its field. The label sits 30 twips lower to line up with the
    // text in the field: for Amount, 1230 against 1200.
    struct Row {
        Label* label;
        const char* caption;
        Control* field;
        int top;
    } rows[] = {{&lblName, "Name:", &txtName, 780},
                {&lblAmount, "Amount:", &txtAmount, 1200},
                {&lblDate, "Date:", &DTPicker1, 1620},
                {&lblKind, "Kind:", &Combo1, 2040}};
    for (auto& r : rows) {
        r.label->move(240, r.top + 30, 1200, 285);
        r.label->setCaption(r.caption);
        r.label->setBackStyle(0);
        r.label->setForeColor(vbWhite);
        r.field->move(1500, r.top, 2400, 315);
    }
    txtName.setText("Ahmad");
    txtAmount.setText("1,250.00");
    txtAmount.setAlignment(vbRightJustify);
    DTPicker1.setValue(core::DateTime::fromParts(2024, 1, 1));
    Combo1.setStyle(vbComboDropdownList);

    fraPayment.move(4200, 720, 2760, 1500);
    fraPayment.setCaption("Payment");
    fraPayment.setToolTipText("How the amount was paid");
    const char* methods[] = {"Cash", "Cheque", "Credit card"};
    for (int i = 0; i < 3; ++i) {
        // Measured inside the frame, the tops are 330, 690 and 1050.
        Option1[i].move(180, 330 + i * 360, 2400, 300);
        Option1[i].setCaption(methods[i]);
    }
    Option1[0].setValue(true);

    Check1[0].move(4320, 2400, 2400, 300);
    Check1[0].setCaption("Wife");
    Check1[0].setBackColor(vbWhite);

    Image1.move(480, 2600, 480, 480);
    Image1.setPicture(coin());

    // A grey line with a white one 15 twips below it, one pixel at 96 dots per inch, looks like an
    // engraved groove.
    Line1.setPoints(240, 3500, 6960, 3500);
    Line1.setBorderColor(0x808080);
    Line2.setPoints(240, 3515, 6960, 3515);
    Line2.setBorderColor(vbWhite);

    lblNote.move(240, 3700, 3700, 700);
    lblNote.setCaption("Shares are divided by succession law: a son receives twice the share of a daughter.");
    lblNote.setBackStyle(0);
    lblNote.setForeColor(vbWhite);

    txtPassword.move(1500, 2700, 1600, 315);
    txtPassword.setPasswordChar("*");
    txtPassword.setText("secret");

    cmdSave.move(4200, 3800, 1300, 420);
    cmdSave.setCaption("&Save");
    cmdSave.setStyle(1);
    cmdSave.setPicture(QIcon(coin()));
    cmdSave.setDefault(true);
    cmdClose.move(5660, 3800, 1300, 420);
    cmdClose.setCaption("&Close");
    cmdClose.setCancel(true);

    StatusBar1.addPanel(sbrText, "Ready", 3000).setAutoSize(1);
    StatusBar1.addPanel(sbrDate, "", 1500);
    StatusBar1.addPanel(sbrTime, "", 1000);
}

void frmDemo::Form_Load() {
    // Run-time elements, as the entry forms make one row per member.
    const char* members[] = {"Son", "Daughter"};
    for (int k = 1; k <= 2; ++k) {
        CheckBox& c = Check1.load(k);
        // A loaded element starts at the place of element 0, hidden, so it is moved down and
        // shown: the tops become 2730 and 3060.
        c.setTop(Check1[0].top() + k * 330);
        c.setCaption(members[k - 1]);
        c.setVisible(true);
        Menu& m = mnuName.load(k);
        m.setCaption(members[k - 1]);
    }
    Check1[1].setValue(vbChecked);
    // List items are not captions, so the loop below would miss them; they are translated as they
    // are added.
    for (const char* kind : {"Rent", "Salary"}) Combo1.addItem(text(kind));
    Combo1.setListIndex(0);

    setRightToLeft(Arabic);
    for (Control* c : controls()) {
        // Reading caption() on a kind that has none raises error 438.
        if (c->has(HasCaption)) {
            QString caption = c->caption();
            // A lone dash marks a menu separator and stays as it is.
            if (Arabic && caption != "-") c->setCaption(text(caption.toUtf8().constData()));
        }
        if (c->typeName() == "Label") c->setRightToLeft(Arabic);
        if (Arabic && c->typeName() == "StatusBar")
            for (int i = 1; i <= StatusBar1.panelCount(); ++i) StatusBar1.panel(i).setAlignment(sbrRight);
        // Buttons keep their direction: the arrows of the navigation captions would turn.
        static const QStringList boxes = {"CheckBox", "OptionButton", "Frame", "TextBox", "ComboBox"};
        if (Arabic && boxes.contains(c->typeName())) c->setRightToLeft(true);
    }
    // The form itself is not among its controls, so its caption is translated separately.
    setCaption(text("Estate accounts"));
    StatusBar1.panel(1).setText(text("Ready"));
    // Comes after the run-time elements are loaded, so that they are mirrored too.
    if (Arabic) mirror();
    paintGradient();
}

void frmDemo::Form_Unload(int&) { saves = 0; }

void frmDemo::mirror() {
    // Mirrored within the container each control stands in.
    static const QStringList kinds = {"CommandButton", "Label", "CheckBox", "TextBox", "DTPicker",
                                      "Frame", "PictureBox", "Image", "ComboBox"};
    for (Control* c : controls()) {
        if (!kinds.contains(c->typeName())) continue;
        int across = c->container() ? c->container()->innerWidth() : scaleWidth();
        // The gap on the right becomes the gap on the left. On the form's width of 7200, a label
        // at 240 that is 1200 wide moves to 7200 - 1440 = 5760.
        c->setLeft(across - (c->left() + c->width()));
        if (c->typeName() == "Label" || c->typeName() == "TextBox") c->setAlignment(vbRightJustify);
    }
    // The navigation buttons keep first-to-last from left to right.
    int first = cmdFirst.left(), last = cmdLast.left();
    int previous = cmdPrevious.left(), next = cmdNext.left();
    cmdFirst.setLeft(last);
    cmdLast.setLeft(first);
    cmdPrevious.setLeft(next);
    cmdNext.setLeft(previous);
}

// Fills the form with 100 bands, each 3 darker per channel until that channel stops at 0: green in
// band 34, red in band 67, blue in the last. Blue starts at 300 and comes down to 255 in band 15.
// The band height is a whole number, with halves rounded to even, so 58.5 gives 58.
void frmDemo::paintGradient() {
    int band = int(core::roundHalfEven(height() / 100.0));
    int r = 200, g = 100, b = 300;
    for (int k = 1, top = 0; k <= 100; ++k, top += band) {
        r = std::max(r - 3, 0);
        g = std::max(g - 3, 0);
        b = std::max(b - 3, 0);
        fillRect(0, top, width(), top + band, core::RGB(r, g, b));
    }
}

void frmDemo::cmdSave_Click() {
    int style = vbYesNo + vbQuestion + (Arabic ? vbMsgBoxRight + vbMsgBoxRtlReading : 0);
    // Any answer but Yes leaves the count and the status text unchanged. The count lasts until
    // Form_Unload sets it to zero.
    if (MsgBox(text("Are you sure? "), style) != vbYes) return;
    ++saves;
    StatusBar1.panel(1).setText(txtName.text() + " " + txtAmount.text());
}

void frmDemo::mnuDates_Click() {
    frmDemoDates dialog;
    // Returns once the dialog is hidden; the local object still holds the choice, and the date
    // changes only if OK was pressed.
    dialog.show(vbModal);
    if (dialog.OK) DTPicker1.setValue(dialog.DateFrom);
}
