// The users list through its window: the rank rules of an edit and of a delete with
// their boxes in order and the audit row they leave (or do not), a refused audit row told
// by its own error, the close protocol, Refresh, the rank chooser, the navigation buttons
// and keys, and its pictures.
#include "access/frm_new_user.h"
#include "access/frm_users.h"
#include "access/password_hash.h"
#include "access_fixture.h"
#include "core/convert.h"
#include "core/regional.h"
#include "data/recordset.h"
#include "forms/constants.h"
#include "forms/screenshot.h"
#include "forms/simulate.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include "tests/support/failing_rollback.h"
#include <functional>
#include <optional>

using grid::sim::clickCell;
using grid::sim::editCell;

namespace {

// The trailing space is part of the prompt. The delete test also compares each expected box with
// this constant to decide which answer it gets.
const QString kConfirm = QStringLiteral("Are you sure? ");
const QString kPermission = QStringLiteral("You do not have enough permission to perform this task!");
const QString kOwnAccount = QStringLiteral("You cannot delete your account!  لا تستطيع إلغاء حسابك بنفسك");
const QString kHigherAccount =
    QStringLiteral("You cannot delete this account!  لا تستطيع إلغاء حساب مستخدم لديه صلاحيات أعلى من صلاحياتك");
// Made when asked for: the date arithmetic has statics of its own to set up first.
core::DateTime created() { return core::DateTime::fromParts(2023, 1, 2, 8, 0, 0); }
// Differs from created() in both day and time, so an audit row with its two date columns swapped
// cannot pass expectAuditRow.
core::DateTime lastLogin() { return core::DateTime::fromParts(2024, 2, 1, 9, 15, 0); }

// The last line of the box is the bare column name: refusal("rank") ends in "\r\nrank". An edit of
// a name can still be refused with "rank" when the ranks forbid the change, and with "name" when
// the text itself does.
QString refusal(const QString& field)
{
    return QStringLiteral("Invalid entry..  update cancelled  \r\n") +
           QStringLiteral("هذه القيمه غير مناسبه فضلا قم بإدخال شئ مناسب\r\n") + field;
}

// Grid columns in the order of the list's query.
enum Col { Id, UserId, Name, Rank, LastLogin, CreatedOn, CreatedBy };

// Each test signs in by setting the engine's rank and user id through open(), works the shared
// window with simulated input, and then reads the database directly. Expected boxes are queued
// before the action that raises them.
class UsersList : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
        // Rows 0, 1, 2 of the list, ordered by user id, of ranks 1, 2, 3.
        addUser({"amal", useraccess::HashPassword("a"), 1});
        // The ranks rise with the row number, so a row's stored rank is its index plus one. The
        // delete test relies on this when it expects c.row + 1 in the audit row. The fourth user,
        // "gone", does not show in the list, which has three rows.
        addUser({"badr", useraccess::HashPassword("b"), 2});
        addUser({"carol", useraccess::HashPassword("c"), 3});
        addUser({"gone", useraccess::HashPassword("g"), 1, false});
        db::Connection c;
        c.open(engine::ConnString);
        // There is no where clause, so all users get the same stamps. These are the values
        // expectAuditRow looks for in the audit row, whichever user was changed.
        c.execute("update users set lastlogin=?, createdon=?, createdby='founder'",
                  {db::Param::date(lastLogin()), db::Param::date(created())});
    }

    // Rank and user id are set before the window is shown. The window is a shared one, so a test
    // that opens it again has it unloaded first.
    frmUsers& open(int ownRank, const QString& ownId = "someone")
    {
        engine::CurrentUserRank = core::Variant::integer(int16_t(ownRank));
        engine::CurrentUserId = ownId;
        frmUsers& f = forms::shared<frmUsers>();
        f.show();
        return f;
    }

    // Types into a cell and saves by moving to another row, answering the confirmation.
    // The boxes that follow the confirmation are answered with OK.
    void editAndSave(frmUsers& f, int row, Col col, const QString& text, int answer = forms::vbYes,
                     const QStringList& boxes = {})
    {
        // Typing raises no box by itself, so the queue may be filled after it. The confirmation
        // comes when the row is left, and the boxes in the list must follow in exactly that order.
        editCell(f.grdDataGrid, row, col, text);
        ui.expectMsgBox(kConfirm, answer);
        for (const QString& box : boxes)
            ui.expectMsgBox(box, forms::vbOK);
        // The click has to land on another row or nothing is saved: an edit of row 0 is left for
        // row 1, an edit of row 1 or 2 for row 0.
        clickCell(f.grdDataGrid, row == 0 ? 1 : 0, Name);
    }

    // Back to the rows of the set-up, with no audit row.
    void resetRows()
    {
        // Restores just what the cases change: name, rank and valid of the three listed users. The
        // audit table is emptied because expectAuditRow insists on exactly one row. The names
        // follow the pattern "amal name", which the tests also expect straight after the set-up.
        db::Connection c;
        c.open(engine::ConnString);
        c.execute("delete from audit_users");
        int rank = 1;
        for (const char* id : {"amal", "badr", "carol"}) {
            c.execute("update users set name=?, rank=?, valid=true where userid=?",
                      {db::Param::text(QString::fromLatin1(id) + " name"), db::Param::integer(rank++),
                       db::Param::text(id)});
        }
    }

    long auditRows() { return long(mainValue("select count(*) from audit_users").asInt()); }
    // The column name is joined into the statement because a parameter can stand for a value but
    // not for a column. The user id is bound.
    core::Variant users(const QString& column, const QString& userid)
    {
        return mainValue("select " + column + " from users where userid=?", {db::Param::text(userid)});
    }

    // The one audit row, column by column: the list's fields as given, the rest Null.
    void expectAuditRow(const QString& userid, const QString& name, int rank, const QString& type)
    {
        // The name and rank passed in must be those from before the change, since the audit row
        // keeps the old values. The ASSERT on the count leaves only this helper, not the calling
        // test, so a missing row costs one failure here and the test's later checks still run.
        db::Recordset rs;
        rs.open("select * from audit_users", engine::ConnString, db::adOpenStatic, db::adLockReadOnly);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_FALSE(rs.value("idkey").isNull());
        EXPECT_EQ(core::CLng(rs.value("id")), core::CLng(users("id", userid)));
        EXPECT_EQ(rs.value("userid").asString(), userid);
        EXPECT_EQ(rs.value("name").asString(), name);
        EXPECT_EQ(core::CInt(rs.value("rank")), rank);
        EXPECT_EQ(core::CDate(rs.value("lastlogin")), lastLogin());
        EXPECT_EQ(core::CDate(rs.value("createdon")), created());
        EXPECT_EQ(rs.value("createdby").asString(), QStringLiteral("founder"));
        // The password column is among those that must stay Null, so a hash copied into the audit
        // table would fail here.
        for (const char* none : {"password", "valid", "lastupdate", "language", "fontname", "fontsize",
                                 "fontbold", "fontcolor"})
            EXPECT_TRUE(rs.value(none).isNull()) << none;
        EXPECT_EQ(rs.value("updatedon").type(), core::VarType::Date);
        EXPECT_EQ(core::CDate(rs.value("updatedon")), kNow);
        // Compared with the id the window was opened under, which is "someone" unless the test
        // passes another to open().
        EXPECT_EQ(rs.value("updatedby").asString(), engine::CurrentUserId);
        EXPECT_EQ(rs.value("updatetype").asString(), type);
    }
};

TEST_F(UsersList, EditsFollowTheRankRules)
{
    struct Case {
        const char* what;
        int ownRank;
        int row;
        Col col;
        QString value;
        QStringList boxes;   // after the confirmation
        bool saved;
    };
    // Both the stored and the new rank count. With own rank 2, turning row 0 from 1 to 3 fails on
    // the new value, while turning row 2 from 3 to 1 fails on the stored one although 1 is within
    // reach. Own rank 10 may set 3 but not 4, so the upper limit of 3 does not depend on who is
    // editing.
    const Case cases[] = {
        {"first-user run sets a rank", 10, 0, Rank, "3", {}, true},
        {"rank 1 may change nothing, not even his peer", 1, 0, Name, "N", {kPermission, refusal("rank")}, false},
        {"rank 2 renames a rank-1 user", 2, 0, Name, "N", {}, true},
        {"rank 2 renames a rank-2 user", 2, 1, Name, "N", {}, true},
        {"rank 2 cannot touch a rank-3 user", 2, 2, Name, "N", {refusal("rank")}, false},
        {"rank 2 cannot demote a rank-3 user", 2, 2, Rank, "1", {refusal("rank")}, false},
        {"rank 2 cannot promote above himself", 2, 0, Rank, "3", {refusal("rank")}, false},
        {"rank 3 renames a rank-3 user", 3, 2, Name, "N", {}, true},
        {"rank 3 gives rank 2", 3, 0, Rank, "2", {}, true},
        {"rank 0 is offered but refused", 3, 0, Rank, "0", {refusal("rank")}, false},
        {"rank 4 is refused", 10, 0, Rank, "4", {refusal("rank")}, false},
        {"an emptied name is refused", 3, 1, Name, "", {refusal("name")}, false},
    };
    const QString ids[] = {"amal", "badr", "carol"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmUsers& f = open(c.ownRank);
        const QString id = ids[c.row];
        // Read before the edit, because a saved case needs the old values for the audit row and a
        // refused case needs them to show that nothing moved.
        const QString nameBefore = users("name", id).asString();
        const int rankBefore = core::CInt(users("rank", id));
        editAndSave(f, c.row, c.col, c.value, forms::vbYes, c.boxes);
        EXPECT_TRUE(ui.verifyAllUsed());
        // Holds for both outcomes: a refused edit is dropped, not left pending, so the window can
        // be closed straight away.
        EXPECT_TRUE(f.CloseAllowed);
        EXPECT_TRUE(f.PendingAction.isEmpty());
        if (c.saved) {
            expectAuditRow(id, nameBefore, rankBefore, QStringLiteral("تعديل"));
            EXPECT_EQ(core::CStr(users(c.col == Name ? "name" : "rank", id)), c.value);
        } else {
            EXPECT_EQ(auditRows(), 0);
            EXPECT_EQ(users("name", id).asString(), nameBefore);
            EXPECT_EQ(core::CInt(users("rank", id)), rankBefore);
            // The grid shows the stored values again.
            EXPECT_EQ(f.grdDataGrid.model().displayText(c.row, c.col), core::CStr(users(c.col == Name ? "name" : "rank", id)));
        }
        // A saved edit does not stamp lastupdate either; the time of the change is found in the
        // audit row's updatedon.
        EXPECT_TRUE(users("lastupdate", id).isNull());
        f.unload();
        resetRows();
    }
}

TEST_F(UsersList, AnEditAnsweredNoIsDroppedAndTheArabicAuditWordsAreTheSame)
{
    frmUsers& f = open(3);
    editAndSave(f, 0, Name, "Changed", forms::vbNo);
    EXPECT_EQ(auditRows(), 0);
    EXPECT_EQ(users("name", "amal").asString(), QStringLiteral("amal name"));
    EXPECT_EQ(f.grdDataGrid.model().displayText(0, Name), QStringLiteral("amal name"));
    f.unload();

    // Only the confirmation changes with the language. The update type written to the audit row is
    // the same Arabic word in both modes, so the expected value below equals the one in the
    // English cases.
    engine::ArabicMode = true;
    frmUsers& g = open(3);
    editCell(g.grdDataGrid, 1, Name, "Badr B");
    ui.expectMsgBox(QStringLiteral("هل أنت متأكد؟ "), forms::vbYes);
    // Moving with a navigation button saves like a click on another row. The edited row is row 1
    // because cmdFirst goes to row 0 and must leave the edited row to do so.
    forms::sim::click(g.cmdFirst);
    expectAuditRow("badr", "badr name", 2, QStringLiteral("تعديل"));
    EXPECT_EQ(users("name", "badr").asString(), QStringLiteral("Badr B"));
}

TEST_F(UsersList, DeleteFollowsTheRankRulesAndAuditsTheRow)
{
    struct Case {
        const char* what;
        int ownRank;
        QString ownId;
        int row;
        QStringList boxes;   // all of them, the confirmation included
        bool deleted;
    };
    // The own-account and higher-rank refusals come instead of the confirmation. A rank-1 user
    // facing a peer does get the question and is refused only after answering Yes. "CAROL" against
    // the stored "carol" shows that the own-account check ignores case.
    const Case cases[] = {
        {"own row, typed in other case", 3, "CAROL", 2, {kOwnAccount}, false},
        {"a higher rank", 2, "badr", 2, {kHigherAccount}, false},
        {"rank 1 deletes nobody", 1, "amal", 1, {kHigherAccount}, false},
        {"rank 1 and a peer", 1, "x", 0, {kConfirm, kPermission, refusal("rank")}, false},
        {"answered No", 3, "x", 0, {kConfirm}, false},
        {"rank 2 deletes a rank-2 user", 2, "x", 1, {kConfirm}, true},
        {"first-user run deletes a rank-3 user", 10, "winuser", 2, {kConfirm}, true},
    };
    const QString ids[] = {"amal", "badr", "carol"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmUsers& f = open(c.ownRank, c.ownId);
        clickCell(f.grdDataGrid, c.row, Name);
        // The answer to the confirmation hangs on the case's text: rewording "answered No" would
        // turn its answer into Yes. Boxes other than the confirmation get vbNo.
        for (const QString& box : c.boxes)
            ui.expectMsgBox(box, box == kConfirm && QString(c.what) != "answered No" ? forms::vbYes : forms::vbNo);
        forms::sim::click(f.cmdDelete);
        EXPECT_TRUE(ui.verifyAllUsed());
        const QString id = ids[c.row];
        // A delete clears the valid flag and keeps the row in users, which is why the id can still
        // be looked up for the audit row.
        EXPECT_EQ(core::CBool(users("valid", id)), !c.deleted);
        if (c.deleted) {
            expectAuditRow(id, id + " name", c.row + 1, QStringLiteral("حذف"));
            // The row leaves both the recordset and the grid at once, without a Refresh.
            EXPECT_EQ(f.adoPrimaryRS.recordCount(), 2);
            EXPECT_EQ(f.grdDataGrid.model().rowCount(), 2);
        } else {
            EXPECT_EQ(auditRows(), 0);
            EXPECT_EQ(f.adoPrimaryRS.recordCount(), 3);
        }
        f.unload();
        resetRows();
    }
}

// An edit and a delete whose audit row is refused: the refusal is what the box says, and
// nothing changes, also when the rollback after it fails in its turn.
TEST_F(UsersList, AChangeWhoseAuditRowIsRefusedIsToldByThatErrorAlsoWhenItsRollbackFails)
{
    {
        db::Connection c;
        c.open(engine::ConnString);
        // The trigger is stored in the database, so it also acts on the connection the window
        // uses. In SQLite raise(abort) undoes the failing insert alone and leaves the transaction
        // open, so earlier statements in it are undone only by a rollback.
        c.execute("create trigger refuse_audit before insert on audit_users begin select raise(abort, 'no audit row'); end");
    }
    // The second box is queued without a text, so a wrong message does not fail there; the loop
    // below reads the last box shown and checks its words.
    const struct {
        const char* what;
        std::function<void(frmUsers&)> change;
    } changes[] = {
        {"an edit",
         [&](frmUsers& f) {
             editCell(f.grdDataGrid, 0, Name, "Changed");
             ui.expectMsgBox(kConfirm, forms::vbYes);
             ui.expectMsgBox(forms::vbOK);
             clickCell(f.grdDataGrid, 1, Name);
         }},
        {"a delete",
         [&](frmUsers& f) {
             clickCell(f.grdDataGrid, 0, Name);
             ui.expectMsgBox(kConfirm, forms::vbYes);
             ui.expectMsgBox(forms::vbOK);
             forms::sim::click(f.cmdDelete);
         }},
    };
    for (const auto& c : changes) {
        for (const bool rollbackFails : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (rollbackFails ? ", its rollback failing too" : ""));
            frmUsers& f = open(3);
            // The list of shown boxes grows over the whole test, so each pass counts from its own
            // start. Two new boxes are needed, the confirmation and the error, hence the check for
            // more than shownBefore + 1.
            const size_t shownBefore = ui.shown().size();
            // The failing rollback is in force only while the change runs. It is lifted before the
            // checks read the database and before the window is unloaded.
            std::optional<test_support::FailingRollback> failing;
            if (rollbackFails)
                failing.emplace();
            c.change(f);
            if (failing) {
                // Proves that a rollback was attempted. Without this a change that never rolled
                // back would pass as if its failure had been handled.
                EXPECT_GE(failing->tried(), 1);
            }
            failing.reset();
            ASSERT_GT(ui.shown().size(), shownBefore + 1);
            EXPECT_TRUE(ui.shown().back().prompt.contains("no audit row")) << ui.shown().back().prompt.toStdString();
            EXPECT_EQ(users("name", "amal").asString(), QStringLiteral("amal name"));
            EXPECT_TRUE(core::CBool(users("valid", "amal")));
            EXPECT_EQ(auditRows(), 0);
            f.unload();
        }
    }
}

// While an edit is pending, cmdClose and Escape leave the window open. mnuExit and the close box
// unload it without a confirmation and without writing anything. With nothing pending, Escape
// closes it.
TEST_F(UsersList, ClosingWaitsForAPendingEditButExitDropsIt)
{
    frmUsers& f = open(3);
    editCell(f.grdDataGrid, 0, Name, "Pending");
    EXPECT_EQ(f.PendingAction, QStringLiteral("update"));
    EXPECT_FALSE(f.CloseAllowed);
    forms::sim::click(f.cmdClose);
    EXPECT_TRUE(f.isLoaded());
    forms::sim::key(f.grdDataGrid, forms::vbKeyEscape);
    EXPECT_TRUE(f.isLoaded());
    forms::sim::choose(f.mnuExit);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(auditRows(), 0);
    EXPECT_EQ(users("name", "amal").asString(), QStringLiteral("amal name"));

    frmUsers& g = open(3);
    editCell(g.grdDataGrid, 0, Name, "Pending");
    forms::sim::closeBox(g);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(auditRows(), 0);

    frmUsers& h = open(3);
    forms::sim::key(h.grdDataGrid, forms::vbKeyEscape);
    EXPECT_FALSE(h.isLoaded());
}

TEST_F(UsersList, NavigationBeepsAtBothEndsAndKeysMoveTheRows)
{
    frmUsers& f = open(3);
    grid::DataGrid& g = f.grdDataGrid;
    EXPECT_EQ(g.row(), 0);
    forms::sim::click(f.cmdPrevious);
    // The count runs on through the test: 1 after Previous on the first row, still 1 after Last, 2
    // after Next on the last row.
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(g.row(), 0);
    forms::sim::click(f.cmdLast);
    EXPECT_EQ(g.row(), 2);
    forms::sim::click(f.cmdNext);
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(g.row(), 2);
    // The recordset's current record follows the grid's row.
    EXPECT_EQ(f.adoPrimaryRS.value("userid").asString(), QStringLiteral("carol"));

    struct Key { int code; int shift; int row; };
    // Each key starts from the row the one before it left, beginning at row 2, so the entries
    // cannot be reordered alone. The rows run 2, 0, 1, 2, 1, 0, 2, 0, 2; with three rows a page
    // covers the whole list.
    const Key keys[] = {
        {forms::vbKeyHome, 0, 0},   {forms::vbKeyDown, 0, 1},     {forms::vbKeyPageDown, 0, 2},
        {forms::vbKeyUp, 0, 1},     {forms::vbKeyPageUp, 0, 0},   {forms::vbKeyDown, forms::vbCtrlMask, 2},
        {forms::vbKeyUp, forms::vbCtrlMask, 0}, {forms::vbKeyEnd, 0, 2},
    };
    for (const Key& k : keys) {
        forms::sim::key(g, k.code, k.shift);
        EXPECT_EQ(g.row(), k.row) << k.code << "/" << k.shift;
    }

    // Tab and Enter go to the next column, and from the last one back to the first.
    g.setCol(CreatedOn);
    forms::sim::key(g, forms::vbKeyTab);
    EXPECT_EQ(g.col(), CreatedBy);
    forms::sim::key(g, forms::vbKeyTab);
    EXPECT_EQ(g.col(), Id);
    g.setCol(CreatedBy);
    forms::sim::key(g, forms::vbKeyReturn);
    EXPECT_EQ(g.col(), Id);
    // Wrapping from the last column to the first stays on the same row.
    EXPECT_EQ(g.row(), 2);
}

TEST_F(UsersList, TheRankChooserWritesIntoTheCellAndRefreshKeepsItsTenItems)
{
    frmUsers& f = open(3);
    grid::DataGrid& g = f.grdDataGrid;
    EXPECT_EQ(g.columnCaption(Rank), QStringLiteral("rank"));
    for (Col locked : {Id, UserId, LastLogin, CreatedOn, CreatedBy})
        EXPECT_TRUE(g.columnLocked(locked)) << locked;
    EXPECT_FALSE(g.columnLocked(Name));
    EXPECT_FALSE(g.columnLocked(Rank));
    EXPECT_TRUE(g.columnButton(Rank));

    // A Refresh that filled the chooser again would leave 40 items after three clicks, 10 from
    // loading and 30 more.
    for (int i = 0; i < 3; ++i)
        forms::sim::click(f.cmdRefresh);
    ASSERT_EQ(f.ComboRank.listCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(f.ComboRank.list(i), QString::number(i));
    EXPECT_FALSE(f.ComboRank.visible());

    clickCell(g, 1, Rank);
    grid::sim::clickButton(g);
    ASSERT_TRUE(f.ComboRank.visible());
    EXPECT_EQ(f.ComboRank.text(), QStringLiteral("2"));
    EXPECT_GT(f.ComboRank.top(), g.top());
    // Item 1 reads "1", since the items are the digits 0 to 9 in order. Picking it only fills the
    // cell and marks an update as pending; the database changes when cmdFirst leaves the row.
    forms::sim::pickItem(f.ComboRank, 1);
    EXPECT_FALSE(f.ComboRank.visible());
    EXPECT_EQ(g.text(), QStringLiteral("1"));
    EXPECT_EQ(f.PendingAction, QStringLiteral("update"));
    ui.expectMsgBox(kConfirm, forms::vbYes);
    forms::sim::click(f.cmdFirst);
    EXPECT_EQ(core::CInt(users("rank", "badr")), 1);
    expectAuditRow("badr", "badr name", 2, QStringLiteral("تعديل"));

    // A value the rank column cannot hold keeps the stored one; the list's refusal
    // says so, in place of the engine's own text.
    ui.expectMsgBox(refusal("rank"), forms::vbOK);
    // Here the box is queued before the typing, because a value that does not convert is refused
    // at once and no confirmation follows.
    editCell(g, 0, Rank, "many");
    EXPECT_EQ(g.model().displayText(0, Rank), QStringLiteral("1"));
    EXPECT_TRUE(f.CloseAllowed);

    // Users added through Add appear after Refresh only.
    ui.expectModal(QStringLiteral("frmNewUser"), [&](forms::Form& form) {
        // The handler runs while the dialog is open. OK saves the user and shows a box but leaves
        // the dialog up, so Cancel has to end it.
        auto& n = static_cast<frmNewUser&>(form);
        n.txtUsername.setText("Dana");
        n.txtUserid.setText("dana");
        n.txtPassword1.setText("d");
        n.txtPassword2.setText("d");
        n.ComboRank.setText("1");
        ui.expectMsgBox(forms::vbOK);
        forms::sim::click(n.cmdOK);
        forms::sim::click(n.cmdCancel);
    });
    forms::sim::click(f.cmdAdd);
    EXPECT_EQ(core::CInt(mainValue("select count(*) from users where userid='dana'")), 1);
    EXPECT_EQ(g.model().rowCount(), 3);
    forms::sim::click(f.cmdRefresh);
    EXPECT_EQ(g.model().rowCount(), 4);
    EXPECT_EQ(g.columnCaption(Rank), QStringLiteral("rank"));
}

TEST_F(UsersList, TheListIsTheMainDatabasesDuringTheTutorial)
{
    // The users were added before the switch to the sandbox. The list must still show those three,
    // and both the edit and its audit row must land in the main database, where the helpers read.
    useSandbox();
    frmUsers& f = open(3);
    EXPECT_EQ(f.grdDataGrid.model().rowCount(), 3);
    editAndSave(f, 0, Name, "Amal A");
    EXPECT_EQ(users("name", "amal").asString(), QStringLiteral("Amal A"));
    expectAuditRow("amal", "amal name", 1, QStringLiteral("تعديل"));
}

TEST_F(UsersList, PicturesInBothLanguages)
{
    for (bool arabic : {false, true}) {
        engine::ArabicMode = arabic;
        frmUsers& f = open(3);
        // The grid runs right to left in English as well, so the layout is not tied to the
        // language.
        EXPECT_EQ(f.grdDataGrid.rightToLeft(), true);
        clickCell(f.grdDataGrid, 1, Rank);
        grid::sim::clickButton(f.grdDataGrid);
        if (arabic) {
            EXPECT_EQ(f.grdDataGrid.columnCaption(Rank), engine::Translate("rank"));
        }
        EXPECT_TRUE(forms::saveScreenshot(f, screenshotPath(arabic ? "frmUsers_ar" : "frmUsers_en")));
        f.unload();
    }
}

}  // namespace
