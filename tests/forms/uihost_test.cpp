// The modal seam: scripted boxes and dialogs, and what the Qt host makes of the
// program's filters.
#include "core/convert.h"
#include "forms/forms.h"
#include "forms/qtuihost.h"
#include "support.h"
#include <QDir>
#include <QMessageBox>

using namespace forms;

namespace {
// Gives CommonDialog1 a form to live on. The tests queue answers on the scripted host, which hands
// them out in order as MsgBox, InputBox and the common dialog ask, and records each request for
// the checks that follow. Others call QtUiHost directly, without the queue.
class frmDialogs : public Form {
public:
    frmDialogs() : Form("frmDialogs") {}
    CommonDialog CommonDialog1{this, "CommonDialog1"};
};
}  // namespace

TEST_F(FormsTest, AScriptedYesNoBoxReturnsTheQueuedAnswerAndRecordsTextFlagsAndTitle) {
    const QString question = QString::fromUtf8("هل أنت متأكد؟ ");
    ui.expectMsgBox(question, vbNo);
    // Queued without a prompt, so it answers the second box whatever its text.
    ui.expectMsgBox(vbYes);
    ui.expectMsgBox(vbOK);
    EXPECT_EQ(MsgBox(question, vbYesNo + vbCritical + vbMsgBoxRight + vbMsgBoxRtlReading), vbNo);
    EXPECT_EQ(MsgBox("Delete?\r\nReally?", vbYesNo, "Login"), vbYes);
    EXPECT_EQ(MsgBox("Saved"), vbOK);

    ASSERT_EQ(ui.shown().size(), 3u);
    const auto& first = ui.shown()[0];
    EXPECT_EQ(first.prompt, question);
    // The four flags are separate bits, so they add up to 1572884 and reach the host unchanged.
    EXPECT_EQ(first.flags, 4 + 16 + 524288 + 1048576);
    // The call named no title, so the application title set by the test environment is used.
    EXPECT_EQ(first.title, "tolvane");
    EXPECT_EQ(ui.shown()[1].title, "Login");
    EXPECT_EQ(ui.shown()[1].prompt, "Delete?\r\nReally?");
    EXPECT_EQ(ui.shownTexts().last(), "Saved");
}

TEST_F(FormsTest, AnUnexpectedOrDifferentBoxFailsTheTest) {
    QStringList failures;
    // Replaces the fixture's handler: the failures provoked below are collected here instead of
    // failing this test.
    ui.onFailure = [&](const QString& m) { failures << m; };
    EXPECT_EQ(MsgBox("Nobody expects this", vbYesNo), vbNo);
    ui.expectMsgBox("Are you sure? ", vbYes);
    MsgBox("Something else", vbYesNo);
    ui.expectInputBox("x");
    MsgBox("A box where an input box was expected");
    ui.expectMsgBox(vbOK);
    EXPECT_FALSE(ui.verifyAllUsed());
    // One message each, in this order: a box with nothing queued, another prompt, another kind of
    // box, and an answer left over.
    ASSERT_EQ(failures.size(), 4);
    EXPECT_TRUE(failures[0].contains("Nobody expects this"));
    EXPECT_TRUE(failures[1].contains("Are you sure? "));
    EXPECT_TRUE(failures[2].contains("input box"));
    EXPECT_TRUE(failures[3].contains("never shown"));
}

TEST_F(FormsTest, InputBoxGivesTheAnswerOrEmptyOnCancel) {
    ui.expectInputBox("Ahmad");
    ui.expectInputBox("");
    EXPECT_EQ(InputBox("Name of the deceased", "", "old"), "Ahmad");
    // To the caller a cancelled box and one left empty look the same.
    EXPECT_EQ(InputBox("Again"), "");
    EXPECT_EQ(ui.shown()[0].defaultText, "old");
    EXPECT_EQ(ui.shown()[0].title, "tolvane");
    Beep();
    EXPECT_EQ(ui.beeps(), 1);
}

TEST_F(FormsTest, CommonDialogCancelRaises32755AndAChoiceComesBack) {
    frmDialogs f;
    f.load();
    auto& cd = f.CommonDialog1;
    cd.setCancelError(true);
    cd.setFlags(259);
    FontChoice chosen{"Noto Sans Arabic", 13.5, true, false, false, false, core::RGB(0, 0, 128)};
    ui.expectFontDialog(chosen);
    cd.showFont();
    EXPECT_EQ(cd.fontName(), "Noto Sans Arabic");
    EXPECT_EQ(cd.fontSize(), 13.5);
    EXPECT_TRUE(cd.fontBold());
    // Red sits in the lowest byte and blue in the third, so blue 128 gives 128 * 65536 = 0x800000.
    EXPECT_EQ(cd.color(), 0x800000u);
    EXPECT_EQ(ui.last().flags, 259);

    // An answer of nullopt plays the user's Cancel, which raises an error only while CancelError
    // is on.
    ui.expectFontDialog(std::nullopt);
    try {
        cd.showFont();
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), 32755);
    }
    EXPECT_EQ(cd.fontName(), "Noto Sans Arabic");

    cd.setFileName("statement");
    cd.setFilter("Excel Files (*.xls)|*.xls|Text (*.txt)|*.txt|All Files (*.*)|*.*");
    cd.setDefaultExt("xls");
    ui.expectSaveDialog(QString("/tmp/out.xls"));
    cd.showSave();
    EXPECT_EQ(cd.fileName(), "/tmp/out.xls");
    EXPECT_EQ(ui.last().save.defaultExt, "xls");
    ui.expectSaveDialog(std::nullopt);
    EXPECT_THROW(cd.showSave(), core::Error);

    // Now a cancel returns quietly and the earlier file name stays, so the name alone does not
    // tell the caller that the user cancelled.
    cd.setCancelError(false);
    ui.expectSaveDialog(std::nullopt);
    cd.showSave();
    EXPECT_EQ(cd.fileName(), "/tmp/out.xls");
}

TEST(QtUiHostText, FiltersAndDefaultExtensions) {
    // A description that already shows its pattern is kept as it is; otherwise the pattern is
    // appended in brackets, with spaces for semicolons.
    EXPECT_EQ(QtUiHost::qtFilter("Excel Files (*.xls)|*.xls|Text (*.txt)|*.txt|All Files (*.*)|*.*"),
              "Excel Files (*.xls);;Text (*.txt);;All Files (*.*)");
    EXPECT_EQ(QtUiHost::qtFilter("Pictures|*.png;*.bmp"), "Pictures (*.png *.bmp)");
    EXPECT_EQ(QtUiHost::qtFilter(""), "");
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"/tmp/report", "xls", "/tmp/report.xls"},
        {"/tmp/report.txt", "xls", "/tmp/report.txt"},
        {"/tmp/report", ".xls", "/tmp/report.xls"},
        {"/tmp/report", "", "/tmp/report"},
        {"", "xls", ""},
    };
    // The extension is added only to a name that has none, with a single dot whether or not it
    // brings its own. An empty path stays empty rather than becoming ".xls".
    for (const auto& c : cases) EXPECT_EQ(QtUiHost::withDefaultExtension(c.path, c.ext), c.expected) << c.path;
}

TEST_F(FormsTest, TheQtMessageBoxReadsRightToLeftAndRightAlignedWhenAsked) {
    const QString prompt = QString::fromUtf8("هل تريد حفظ هذه التحديثات؟\r\nسيتم تسجيل التغيير");
    auto box = QtUiHost::buildMessageBox(prompt, vbYesNo + vbCritical + vbMsgBoxRight + vbMsgBoxRtlReading, "tolvane");
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    // Qt breaks lines at a lone line feed, so each CR LF pair becomes one.
    EXPECT_EQ(box->text(), prompt.split("\r\n").join("\n"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_NE(box->button(QMessageBox::Yes), nullptr);
    EXPECT_NE(box->button(QMessageBox::No), nullptr);
    // The box is never shown, so it is given its size before the picture is taken.
    box->adjustSize();
    EXPECT_TRUE(box->grab().save(QDir(screenshotDir()).filePath("msgbox_ar.png")));
    auto plain = QtUiHost::buildMessageBox("Saved", vbOKOnly, "tolvane");
    EXPECT_EQ(plain->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(plain->icon(), QMessageBox::NoIcon);
}

TEST_F(FormsTest, WithoutADisplayTheProgramsHostTakesTheAnswerThatEndsTheAction) {
    // This switch is static and the test environment turns it on, so it must be on again at the
    // end for the tests that run later.
    QtUiHost::setStopWhenOffscreen(false);
    QtUiHost host;
    // Cancel wins wherever the box has it, then No or Abort; OK is the answer only when it is the
    // sole button.
    const struct {
        int buttons;
        int answer;
    } boxes[] = {
        {vbOKOnly, vbOK},        {vbOKCancel, vbCancel},   {vbYesNo, vbNo},
        {vbYesNoCancel, vbCancel}, {vbRetryCancel, vbCancel}, {vbAbortRetryIgnore, vbAbort},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(host.msgBox("Delete the member?", b.buttons + vbDefaultButton1 + vbQuestion, "tolvane"), b.answer)
            << b.buttons;
    // The offered default "Ahmad" is not taken as an answer: the result is empty, as after a
    // cancel.
    EXPECT_EQ(host.inputBox("Name?", "tolvane", "Ahmad"), QString());
    EXPECT_FALSE(host.saveDialog(SaveRequest{"book.xlsx", "Excel (*.xlsx)|*.xlsx", "xlsx"}));
    EXPECT_FALSE(host.fontDialog(FontChoice{"DejaVu Sans", 10}, 256));
    QtUiHost::setStopWhenOffscreen(true);
}
