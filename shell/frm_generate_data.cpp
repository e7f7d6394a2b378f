// The generator's window: its set-up, a run through the sample-data core and the end
// of a run. During a run Start and the count are disabled and a closing is taken as
// STOP, the window going once the transaction in progress is committed.
#include "shell/frm_generate_data.h"
#include "shell/tutorial_texts.h"
#include "core/files.h"
#include "core/random_source.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/recordset.h"
#include "forms/application.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "common/members_complete.h"
#include "startup/engine_state.h"
#include <QFileInfo>
#include <QRegularExpression>

using namespace forms;

namespace {

// A larger run is no sample any more, and a count this size stays a whole 32-bit number.
constexpr int MaxCount = 100000;

// Compares canonical paths, so links and relative parts do not make one file look like two. A file
// that does not exist has an empty canonical path; without the test for that, two missing files
// would count as the same one.
bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The text of an error for a message box: number 13 gives "13 :-> " and then the description.
QString describe(const core::Error& e)
{
    return QString::number(e.number()) + " :-> " + e.description();
}

}  // namespace

// Returns a reference to the one static function, so a caller can assign a hook to it. While it is
// empty, a run's yield does nothing beyond DoEvents.
std::function<void()>& generatorPauseHook()
{
    static std::function<void()> hook;
    return hook;
}

frmGenerateData::frmGenerateData() : Form(QStringLiteral("frmGenerateData"))
{
    Option1.Click = [this](int index) { Option1_Click(index); };
    cmdStart.Click = [this] { cmdStart_Click(); };
    cmdStop.Click = [this] { cmdStop_Click(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
}

void frmGenerateData::design()
{
    setCaption(QStringLiteral("Generate Data"));
    setBorderStyle(vbFixedSingle);
    setClientSize(6855, 2895);
    centreOnScreen();
    mnuExit.setCaption(QStringLiteral("Exit"));

    Text1.move(240, 240, 1575, 375);
    Text1.setText(QStringLiteral("20"));
    Text1.setTabIndex(0);
    int tab = 1;
    int top = 840;
    // Places the buttons 660 twips apart, at 840, 1500 and 2160, with tab indexes 1 to 3 after the
    // count box's 0.
    for (auto [button, caption] : {std::pair{&cmdStart, "Start"}, {&cmdStop, "STOP"}, {&cmdExit, "Exit"}}) {
        button->move(240, top, 1575, 495);
        button->setCaption(QString::fromLatin1(caption));
        button->setTabIndex(tab++);
        top += 660;
    }

    Frame1.move(2160, 120, 4455, 1095);
    Frame1.setCaption(QStringLiteral("Options"));
    Option1[0].move(240, 300, 3975, 300);
    Option1[0].setCaption(QStringLiteral("Revenues"));
    Option1[0].setValue(true);
    Option1[1].move(240, 660, 3975, 300);
    Option1[1].setCaption(QStringLiteral("Expenses"));

    Label1.move(2160, 1500, 2175, 375);
    Label1.setCaption(QStringLiteral("Transaction ID"));
    Label2.move(4440, 1500, 2175, 375);
    Label2.setCaption(QStringLiteral("Progress Counter"));
    Label3.move(2160, 2160, 2175, 375);
    Label4.move(4440, 2160, 2175, 375);
    for (Label* l : {&Label1, &Label2, &Label3, &Label4})
        l->setAlignment(vbCenter);
    Label3.setCaption(QString());
    Label4.setCaption(QString());
}

void frmGenerateData::Form_Load()
{
    engine::LocalizeForm(*this);
    // Agrees with the option that design selects; Option1_Click keeps the two together afterwards.
    RevenueSelected = true;
    // The window works on the connection as it found it: the tutorial switched it to the
    // sandbox, and opening it again would close what other windows hold on it.
    ticket_ = db::ConnectionTicket(engine::DbConnection);
    family_ = {};
    if (!membersCheckPassed(shell::text::GeneratorMembersInvalidAr))
        return;
    try {
        loadLists();
    } catch (const core::Error& e) {
        MsgBox(describe(e));
    }
}

// Chooses the texts by language and then reads the family. The family comes last: if reading it
// throws, family_ keeps the empty value from Form_Load, and cmdStart_Click, finding a count of 0,
// calls this again.
void frmGenerateData::loadLists()
{
    if (engine::ArabicMode) {
        texts_ = {QString(), QString(), shell::text::PaymentWordsAr};
    } else {
        texts_ = {shell::text::SaleOfBuilding, shell::text::AgreedToWait, shell::text::PaymentWordsEn};
    }
    TransactionDetail = texts_.transactionDetail;
    PaymentDetail = texts_.paymentDetail;
    family_ = shell::LoadSampleFamily(engine::DbConnection);
}

// True when the register of members is complete. Otherwise the user has already seen a message,
// either the error or the text for the language, so callers just return.
bool frmGenerateData::membersCheckPassed(const QString& arabicText)
{
    try {
        if (engine::MembersComplete())
            return true;
    } catch (const core::Error& e) {
        MsgBox(describe(e));
        return false;
    }
    MsgBox(engine::ArabicMode ? arabicText : shell::text::MembersInvalidEn);
    return false;
}

// True while the tutorial is on, the ticket taken in Form_Load still fits the connection, and the
// connection's file is the tutorial's database. Start asks this before a run, and the run receives
// the same test as mayContinue.
bool frmGenerateData::onTheSandbox() const
{
    return engine::TutorialMode && ticket_.current(engine::DbConnection) &&
           sameFile(engine::DbConnection.path(), engine::TutorialDbPath);
}

// Accepts ASCII digits with spaces around them: "20" and "100000" pass, while "100001", "-5",
// "1.5" and an empty box bring the message and leave count unchanged. The limit of six digits
// keeps toInt from overflowing before the comparison with MaxCount.
bool frmGenerateData::countIsValid(double& count)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,6}$"));
    const QString typed = Text1.text().trimmed();
    if (wholeNumber.match(typed).hasMatch() && typed.toInt() <= MaxCount) {
        count = typed.toInt();
        return true;
    }
    MsgBox(engine::ArabicMode ? shell::text::BadCountAr : shell::text::BadCountEn, vbOKOnly + vbExclamation);
    return false;
}

void frmGenerateData::loadKinds()
{
    // Cleared first, so a second run does not add its kinds to those of the run before.
    KindIds.clear();
    engine::SqlText = QStringLiteral("select id from details where credit=") +
                      (RevenueSelected ? QStringLiteral("True") : QStringLiteral("False"));
    db::Recordset rs;
    rs.open(engine::SqlText, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
    for (; !rs.eof(); rs.moveNext())
        KindIds.push_back(core::CLng(rs.value(QStringLiteral("id"))));
    rs.close();
}

void frmGenerateData::Option1_Click(int Index)
{
    RevenueSelected = Index == 0;
}

// Runs the checks, then the whole generation, inside this one click. The checks that return early
// come before running_ is set, so they have no state to undo.
void frmGenerateData::cmdStart_Click()
{
    // The run lets events through, so this handler could be entered again before the first call
    // has returned.
    if (running_)
        return;
    if (!membersCheckPassed(shell::text::GeneratorMembersInvalidAr))
        return;
    if (!onTheSandbox()) {
        MsgBox(engine::ArabicMode ? shell::text::OnlyDuringTutorialAr : shell::text::OnlyDuringTutorialEn,
               vbOKOnly + vbExclamation);
        return;
    }
    double count = 0;
    if (!countIsValid(count))
        return;
    try {
        // A window opened on an incomplete register loaded nothing; it is complete now.
        if (family_.count() == 0)
            loadLists();
        loadKinds();
    } catch (const core::Error& e) {
        MsgBox(describe(e));
        return;
    }
    if (RevenueSelected && family_.wivesWithoutChildren()) {
        MsgBox(engine::ArabicMode ? shell::text::WivesOnlyAr : shell::text::WivesOnlyEn, vbOKOnly + vbExclamation);
        return;
    }
    if (KindIds.empty())
        return;

    // STOP stays enabled between runs, and a click there leaves STOPPED true; without this reset
    // the next run would start out as stopped.
    STOPPED = false;
    ctr = 0;
    running_ = true;
    for (Control* c : std::initializer_list<Control*>{&cmdStart, &Text1, &cmdExit, &mnuExit})
        c->setEnabled(false);
    setMousePointer(vbHourglass);
    core::randomize();

    shell::SampleRun run;
    run.count = count;
    run.kindIds = KindIds;
    run.texts = texts_;
    run.random = [] { return core::rnd(); };
    run.revenue = [this] { return !Option1[1].value(); };
    // The click that started the run has not returned, so STOP or a closing of the window is
    // handled when DoEvents lets it in.
    run.yield = [] {
        DoEvents();
        if (generatorPauseHook())
            generatorPauseHook()();
    };
    // Events let in by yield can end the tutorial or change the connection, so the test passed
    // above may cease to hold during the run.
    run.mayContinue = [this] { return onTheSandbox(); };
    // Shows the transaction's id and the counter k, and counts the calls in ctr, which endOfRun
    // reports.
    run.progress = [this](int32_t transactionId, int k) {
        TransactionId = transactionId;
        ctr += 1;
        Label3.setCaption(QString::number(transactionId));
        Label4.setCaption(QString::number(k));
    };
    run.stopped = [this] { return STOPPED; };
    run.failure = [](const core::Error& e, int) { MsgBox(describe(e)); };

    // If the generator throws, this keeps its default value and endOfRun is still reached;
    // otherwise the controls would stay disabled and the window could not be closed.
    shell::SampleResult result;
    try {
        result = shell::GenerateSampleData(engine::DbConnection, family_, run);
    } catch (const core::Error& e) {
        MsgBox(describe(e));
    }
    endOfRun(result);
}

// Restores what cmdStart_Click changed, reports the result and carries out a closing that was put
// off.
void frmGenerateData::endOfRun(const shell::SampleResult& result)
{
    STOPPED = false;
    running_ = false;
    setMousePointer(vbDefault);
    for (Control* c : std::initializer_list<Control*>{&cmdStart, &Text1, &cmdExit, &mnuExit})
        c->setEnabled(true);
    QString message = engine::ArabicMode
                          ? shell::text::FinishedAr + QString::number(ctr) + shell::text::FinishedArEnd
                          : shell::text::FinishedEn + QString::number(ctr) + shell::text::FinishedEnEnd;
    // The line about failures is added only when there were some; arg puts their number into the
    // text of the chosen language.
    if (result.failed > 0)
        message += shell::text::LineBreak +
                   (engine::ArabicMode ? shell::text::FailedCountAr : shell::text::FailedCountEn).arg(result.failed);
    MsgBox(message);
    // By now running_ is false, so Form_QueryUnload lets this unload pass instead of cancelling it
    // again.
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        unload();
    }
}

// Sets the flag and returns; the run sees it through its stopped callback, and endOfRun does the
// rest.
void frmGenerateData::cmdStop_Click()
{
    STOPPED = true;
    setMousePointer(vbDefault);
}

// Without a run the window closes at once. During one, Cancel = 1 keeps it open, since the
// generator is still using its members, and closeAfterRun_ makes endOfRun unload it.
void frmGenerateData::Form_QueryUnload(int& Cancel, int)
{
    if (!running_)
        return;
    // The run is inside this window's own click: it ends after the transaction in
    // progress and then closes the window.
    STOPPED = true;
    closeAfterRun_ = true;
    Cancel = 1;
}

void frmGenerateData::cmdExit_Click()
{
    mnuExit_Click();
}

void frmGenerateData::mnuExit_Click()
{
    unload();
}
