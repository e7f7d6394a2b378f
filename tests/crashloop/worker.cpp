// The steps of the worker and its endless round of them.
#include "worker.h"
#include "names.h"
#include "browser/archive_moves.h"
#include "browser/change_fault.h"
#include "browser/change_texts.h"
#include "browser/frm_universal_grid.h"
#include "entry/frm_expense.h"
#include "entry/frm_revenue.h"
#include "entry/messages.h"
#include "entry/recording.h"
#include "members/frm_members.h"
#include "startup/connection_strings.h"
#include "startup/engine_state.h"
#include "core/app.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/regional.h"
#include "data/recordset.h"
#include "forms/application.h"
#include "forms/qtuihost.h"
#include "forms/scriptedui.h"
#include "forms/simulate.h"
#include "common/archive_names.h"
#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <functional>
#include <random>
#include <unistd.h>

namespace crashloop {

namespace {

using namespace forms;

// Works the entry forms, the member form, the transaction browser and the archive procedures in an
// endless round, writing a begin line before a step's change and a done line once it returns.
// RunWorker opens the shared engine::DbConnection, hooks up the stage reports, says ready and then
// draws weighted steps until the process is killed or faults. A step queues the message boxes it
// expects in ui before it triggers them, and the round checks afterwards that they were all shown.
// One seeded generator makes the random choices.
class Worker {
public:
    explicit Worker(const WorkerArgs& args) : args_(args), rng_(args.seed) {}

    // Journal::parse splits on tabs and newlines, so a field of a step line must hold neither. A
    // short or failed write ends the process with status 71.
    void report(const QStringList& fields)
    {
        const QByteArray line = fields.join('\t').toUtf8() + '\n';
        // One write per line, so that a kill never leaves half of one behind a whole one.
        if (write(args_.reportFd, line.constData(), size_t(line.size())) != line.size())
            _exit(71);
    }
    // Leaves by _exit, so that no form unloads and no destructor runs after the fault; the line is
    // already in the pipe, as report does not buffer.
    [[noreturn]] void fault(const QString& what)
    {
        report({"fault", what});
        _exit(70);
    }

    // Both ends are included. Each call advances the generator, so adding or moving one changes
    // the later choices for the same seed.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    // The first column of the first row, or 0 when there is no row, which lets callers use a count
    // as a condition.
    long scalar(const QString& sql)
    {
        db::Recordset rs;
        rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
        return rs.eof() ? 0 : core::CLng(rs.field(0).value());
    }

    // A random amount with cents, as a user types it.
    QString amountText()
    {
        // Cents are padded to two digits: 1200 and 7 give "1200.07", where "1200.7" would mean 70
        // cents.
        return QString::number(pick(1, 250000)) + "." + QString::number(pick(0, 99)).rightJustified(2, '0');
    }

    template <typename EntryForm>
    void entry(const char* step, forms::TextBox EntryForm::*amountBox, void (EntryForm::*amountKey)(int&));
    void revenue();
    void expense();
    void addMember();
    void editMember();
    void editTransaction();
    void deleteTransaction();
    void archiveOrGiveBack();

    ScriptedUiHost ui;
    int added = 0;

private:
    WorkerArgs args_;
    std::mt19937 rng_;
};

// One entry through its form: every valid member ticked, the amount typed and Enter,
// then Entry, its confirmation answered and its success box expected.
template <typename EntryForm>
void Worker::entry(const char* step, forms::TextBox EntryForm::*amountBox, void (EntryForm::*amountKey)(int&))
{
    const QString amount = amountText();
    // Counted before the entry is made, as the begin line must tell how many members the
    // transaction covers even if no done line follows.
    const long members = scalar("select count(*) from members where valid = true");
    EntryForm f;
    f.load();
    f.cmdAll_Click();
    (f.*amountBox).setText(amount);
    // A variable, because the handler takes the key by reference.
    int key = 13;
    (f.*amountKey)(key);
    ui.expectMsgBox(vbYes);
    ui.expectMsgBox(entry::text::EntrySucceeded, vbOK);
    report({"begin", step, amount, QString::number(members)});
    f.cmdEntry_Click();
    report({"done", step, QString::number(f.TransactionId)});
    f.unload();
}

// The two forms name their amount box and its key handler differently, so these are passed as
// member pointers; the rest of the entry is shared.
void Worker::revenue() { entry<frmRevenue>("revenue", &frmRevenue::txtAmount, &frmRevenue::txtAmount_KeyPress); }
void Worker::expense() { entry<frmExpense>("expense", &frmExpense::Text1, &frmExpense::Text1_KeyPress); }

void Worker::addMember()
{
    // Counted up first, so names run Heir1, Heir2 and so on without repeating in a run.
    const QString name = AddedName(++added);
    members::frmMembers f;
    f.show();
    f.cmdAdd_Click();
    f.txtFields[0].setText(name);
    // Combo1 serves both field 1 and field 3, so each pick must follow the click on its own field.
    f.txtFields_Click(1);
    sim::pickItem(f.Combo1, pick(0, 1));            // male or female
    f.txtFields_Click(3);
    sim::pickItem(f.Combo1, pick(0, 2));            // wife, son or daughter
    // Days 10 to 28 have two digits and exist in June; 15 and 72 give 15/06/1972, in the day-first
    // order that RunWorker sets.
    f.txtFields[4].setText(QString("%1/06/19%2").arg(pick(10, 28)).arg(pick(50, 99)));
    f.txtFields[5].setText(QString::number(pick(1, 3)));
    ui.expectMsgBox(vbYes);
    report({"begin", "add", name});
    f.cmdUpdate_Click();
    report({"done", "add", name});
    f.unload();
}

// A member's name and title both carry the number of edits made to it, so that the
// loop can tell, from the file alone, which audit rows each member must have.
void Worker::editMember()
{
    members::frmMembers f;
    f.show();
    // Five records allow 0 to 4 moves. The max keeps the upper end at 0 for an empty recordset,
    // since the distribution needs low <= high.
    const int moves = pick(0, int(std::max<long>(f.adoPrimaryRS.recordCount(), 1)) - 1);
    for (int i = 0; i < moves; ++i)
        f.cmdNext_Click();
    f.cmdEdit_Click();
    const QString before = f.txtFields[0].text();
    // "Omar" becomes "Omar#1" with title "v1"; "Omar#2" becomes "Omar#3" with title "v3".
    const Version v = ParseVersion(before);
    const QString after = VersionedName(v.base, v.edits + 1);
    f.txtFields[0].setText(after);
    f.txtFields[2].setText(VersionTitle(v.edits + 1));
    ui.expectMsgBox(vbYes);
    report({"begin", "edit", before, after});
    f.cmdUpdate_Click();
    report({"done", "edit", before, after});
    f.unload();
}

// The browser of the transaction table as the maintenance menu opens it, and the mouse
// on its grid as a user works it.
class Browser {
public:
    Browser()
    {
        // Set before show, so that the form opens on this table.
        engine::GridTable = "general";
        f.show();
        QApplication::processEvents();
    }
    // Unloads the form on the early returns of the steps too.
    ~Browser() { f.unload(); }

    // The index counts the fixed columns as well; -1 means no column has that field.
    int column(const QString& field) const
    {
        for (int c = 0; c < f.FGrid.cols(); ++c)
            if (f.FGrid.fieldName(c) == field)
                return c;
        return -1;
    }
    QList<int> rows() const
    {
        QList<int> out;
        for (int r = f.FGrid.fixedRows(); r < f.FGrid.rows(); ++r)
            out << r;
        return out;
    }
    long transactionOf(int row) const { return f.FGrid.textMatrix(row, column("transactionid")).toLong(); }

    void click(int row, const QString& field, bool twice = false)
    {
        auto* view = static_cast<QTableView*>(f.FGrid.widget());
        // The model leaves out the fixed rows and columns: with one fixed row, grid row 3 is model
        // row 2.
        const QModelIndex cell = view->model()->index(row - f.FGrid.fixedRows(), column(field) - f.FGrid.fixedCols());
        // The cell must be in view before its rectangle is taken, or the click would land outside
        // the viewport.
        view->scrollTo(cell);
        QApplication::processEvents();
        const QPoint at = view->visualRect(cell).center();
        // A double click is press, release, double-click, release, the sequence Qt delivers for a
        // real one.
        QList<QEvent::Type> events{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
        if (twice)
            events << QEvent::MouseButtonDblClick << QEvent::MouseButtonRelease;
        for (QEvent::Type t : events) {
            const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(t, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
            // sendEvent returns only after the handlers have run, so a save started by a click is
            // over when click returns; the done line of an edit relies on this.
            QApplication::sendEvent(view->viewport(), &e);
        }
    }

    browser::frmUniversalGrid f;
};

// A transaction's detail carries the number of its browser edits ("edit 3"), as a
// member's name does, so that its audit rows can be told from the file alone.
void Worker::editTransaction()
{
    Browser b;
    const QList<int> rows = b.rows();
    // Two rows are needed because the edit is saved by clicking a different row.
    if (rows.size() < 2)
        return;
    const int row = rows[pick(0, int(rows.size()) - 1)];
    // The first row, or the last when the first is being edited, so it always differs from row.
    const int other = row == rows.front() ? rows.back() : rows.front();
    const long id = b.transactionOf(row);
    // Returns before any box is queued or begin is reported, so a skipped step leaves no trace in
    // the journal.
    if (!scalar(QString("select count(*) from [general] where valid = true and transactionid = %1").arg(id)))
        return;
    db::Recordset rs;
    rs.open(QString("select transactiondetail from [general] where transactionid = %1").arg(id),
            &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
    // The count just made proves that a row exists. A detail of "edit 2" gives 2 and is saved as
    // "edit 3"; other text counts as 0.
    const int edits = DetailEdits(core::CStr(rs.field(0).value()));
    rs.close();
    ui.expectMsgBox(vbOK);
    b.f.mnuModify_Click();
    b.click(row, "transactiondetail", true);
    b.f.Text1.setText(EditedDetail(edits + 1));
    ui.expectMsgBox(engine::SavePrompt, vbYes);
    ui.expectMsgBox(QString::fromUtf8(browser::text::UpdateSuccessful), vbOK);
    // Reported here because the click on the other row, not the typing, sets off the save.
    report({"begin", "modify", QString::number(id), QString::number(edits + 1)});
    b.click(other, "amount");
    report({"done", "modify", QString::number(id), QString::number(edits + 1)});
}

void Worker::deleteTransaction()
{
    Browser b;
    const QList<int> rows = b.rows();
    if (rows.isEmpty())
        return;
    const int row = rows[pick(0, int(rows.size()) - 1)];
    const long id = b.transactionOf(row);
    if (!scalar(QString("select count(*) from [general] where valid = true and transactionid = %1").arg(id)))
        return;
    // Makes this the current row, on which mnuDelete_Click then acts.
    b.click(row, "amount");
    ui.expectMsgBox(QString::fromUtf8(browser::text::DeleteQuestion) + engine::ConfirmPrompt, vbYes);
    report({"begin", "delete", QString::number(id)});
    b.f.mnuDelete_Click();
    report({"done", "delete", QString::number(id)});
}

// The transaction table or the share table: its archive given back when it has one,
// else every row moved into a new one.
void Worker::archiveOrGiveBack()
{
    const QString base = pick(0, 1) ? "general" : "ledger";
    db::Recordset rs;
    rs.open("select archive from archives where [table] = '" + base + "'", &engine::DbConnection, db::adOpenStatic,
            db::adLockReadOnly);
    // No row and an empty archive name both mean that the table has no archive.
    const QString archive = rs.eof() ? QString() : core::CStr(rs.field(0).value());
    rs.close();
    if (archive.isEmpty()) {
        // Chosen before the begin line, so that the loop knows the new archive's name even when
        // the move is cut.
        const QString name = engine::NewArchiveName(core::Variant(base));
        report({"begin", "archive", base, name});
        browser::ArchiveRows(base, name, core::DateTime::fromParts(2000, 1, 1), core::DateTime::fromParts(2099, 12, 31),
                             "2000/01/01 - 2099/12/31");
        report({"done", "archive", base, name});
    } else {
        report({"begin", "dearchive", base, archive});
        browser::DeArchiveRows(base, archive);
        report({"done", "dearchive", base, archive});
    }
}

// The name serves the fault message alone; the journal has the step's own word, such as "archive"
// or "dearchive" for "archiving".
struct Step {
    const char* name;
    int weight;
    void (Worker::*run)();
};

const Step Steps[] = {
    {"revenue", 4, &Worker::revenue},
    {"expense", 4, &Worker::expense},
    {"add", 1, &Worker::addMember},
    {"edit", 3, &Worker::editMember},
    {"modify", 3, &Worker::editTransaction},
    {"delete", 1, &Worker::deleteTransaction},
    {"archiving", 1, &Worker::archiveOrGiveBack},
};

}  // namespace

int RunWorker(int argc, char** argv, const WorkerArgs& args)
{
    QApplication app(argc, argv);
    forms::QtUiHost::setStopWhenOffscreen(true);
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    core::App::setPath(args.folder);
    Worker w(args);
    ScopedUiHost host(w.ui);
    w.ui.onFailure = [&w](const QString& m) { w.fault("box: " + m); };
    forms::Application::setUnhandledErrorHandler(
        [&w](const core::Error& e) { w.fault("unhandled " + QString::number(e.number()) + " " + e.description()); });

    try {
        engine::DbPassword = args.password;
        engine::ConnString = engine::ConnectionStringFor(core::App::join(args.folder, DbFileName), args.password);
        engine::DbConnection.open(engine::ConnString);
        engine::CurrentUserId = "crashloop";
        engine::DeceasedName = core::Variant(QStringLiteral("unknown"));
        // The seams of the entry, of the browser's changes and of the archive moves tell
        // the loop how far a transaction has come when the kill lands.
        entry::recordingFault() = [&w](const QString& stage) { w.report({"stage", stage}); };
        browser::changeFault() = [&w](const QString& stage) { w.report({"stage", stage}); };
        browser::SetAfterStatementHook([&w](int statement) { w.report({"stage", QString::number(statement)}); });
        w.report({"ready"});

        int total = 0;
        for (const Step& s : Steps)
            total += s.weight;
        for (;;) {
            int roll = w.pick(0, total - 1);
            const Step* step = Steps;
            while (roll >= step->weight)
                roll -= (step++)->weight;
            (w.*step->run)();
            if (!w.ui.verifyAllUsed())
                w.fault(QString("box not shown in ") + step->name);
        }
    } catch (const core::Error& e) {
        w.fault("error " + QString::number(e.number()) + " " + e.description());
    }
}

}  // namespace crashloop
