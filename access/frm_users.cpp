// The users list's window, navigation, edit protocol and soft delete. The check of a
// row and its audit copy are in frm_users_audit.cpp.
#include "access/frm_users.h"
#include "access/frm_new_user.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/sqlfunctions.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "localisation/translate.h"
#include "common/record_navigation.h"
#include "startup/engine_state.h"

namespace {

// Users with valid=false are left out, which is how a soft-deleted row vanishes at the next
// requery. The password, language and font columns are not selected, so the grid can neither show
// nor change them.
const char* const kListQuery =
    "select id,userid,name,rank,lastlogin,createdon,createdby from users where valid=true Order by userid";
// Of the columns in the list query, this leaves name and rank open to editing.
const char* const kLockedFields[] = {"id", "userid", "lastlogin", "createdon", "createdby"};

// Runs a step whose failure must not stop the ones after it, as in layout and cleanup. Only
// core::Error is swallowed; other exceptions pass through. Unrelated steps need a call each, since
// a throw abandons the rest of the same lambda.
template <class F>
void skipping(F f)
{
    try {
        f();
    } catch (const core::Error&) {
    }
}

}  // namespace

frmUsers::frmUsers() : Form(QStringLiteral("frmUsers"))
{
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdDelete.Click = [this] { cmdDelete_Click(); };
    cmdRefresh.Click = [this] { cmdRefresh_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
    cmdFirst.Click = [this] { cmdFirst_Click(); };
    cmdPrevious.Click = [this] { cmdPrevious_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdLast.Click = [this] { cmdLast_Click(); };
    grdDataGrid.ButtonClick = [this](int c) { grdDataGrid_ButtonClick(c); };
    grdDataGrid.Error = [this](int e, int& r) { grdDataGrid_Error(e, r); };
    grdDataGrid.KeyPress = [this](int& k) { grdDataGrid_KeyPress(k); };
    ComboRank.Click = [this] { ComboRank_Click(); };
    ComboRank.LostFocus = [this] { ComboRank_LostFocus(); };
}

frmUsers::~frmUsers()
{
    // The grid was given a pointer to adoPrimaryRS, so it lets go before the members are
    // destroyed.
    grdDataGrid.setDataSource(nullptr);
}

void frmUsers::design()
{
    setCaption(QStringLiteral("Program Users"));
    setClientSize(9600, 5400);
    setKeyPreview(true);

    grdDataGrid.move(0, 0, 9600, 4650);

    picButtons.move(0, 4650, 9600, 420);
    picButtons.setBorderStyle(0);
    const struct { forms::CommandButton* button; const char* caption; } actions[] = {
        {&cmdAdd, "&Add"}, {&cmdDelete, "&Delete"}, {&cmdRefresh, "&Refresh"}, {&cmdClose, "&Close"}};
    int left = 60;
    for (const auto& a : actions) {
        a.button->move(left, 45, 1095, 330);
        a.button->setCaption(QString::fromLatin1(a.caption));
        left += 1155;
    }

    engine::DesignStatusBar(picStatBox, cmdFirst, cmdPrevious, lblStatus, cmdNext, cmdLast, 9600);

    ComboRank.setStyle(forms::vbComboDropdown);
    ComboRank.setVisible(false);

    mnuExit.setCaption(QStringLiteral("Exit"));
}

void frmUsers::Form_Load()
{
    engine::LocalizeForm(*this);
    CloseAllowed = true;
    PendingAction.clear();
    engine::DbConnection.setCursorLocation(db::adUseClient);
    try {
        // If opening fails, the form still loads with an empty grid; the handlers that need a row
        // check for one.
        usersDb_.open(engine::ConnString);
        openList();
    } catch (const core::Error& e) {
        fail(e);
    }
    for (int i = 0; i <= 9; ++i)
        ComboRank.addItem(QString::number(i));
    ComboRank.setVisible(false);
}

// Opens the list anew on the main database, with this form answering its events.
void frmUsers::openList()
{
    engine::SqlText = QString::fromLatin1(kListQuery);
    // The grid must let go of the old recordset before the assignment below replaces it.
    grdDataGrid.setDataSource(nullptr);
    adoPrimaryRS = db::Recordset();
    // The handlers belong to the recordset object, so each new one has to be wired again, and
    // before it is opened and bound for editing.
    adoPrimaryRS.events().willChangeRecord = [this](int reason, int, int& status) {
        adoPrimaryRS_WillChangeRecord(reason, status);
    };
    adoPrimaryRS.events().recordChangeComplete = [this](int reason, int, int) {
        adoPrimaryRS_RecordChangeComplete(reason);
    };
    // Opened on usersDb_ so that a saved row, its audit copy and the transaction around them share
    // one connection. The cursor is static: rows added elsewhere appear only after a requery.
    adoPrimaryRS.open(engine::SqlText, &usersDb_, db::adOpenStatic, db::adLockOptimistic);
    bindGrid();
}

// Binding, the locks, the translated captions and the rank column's button.
void frmUsers::bindGrid()
{
    grdDataGrid.setDataSource(&adoPrimaryRS);
    for (const char* field : kLockedFields) {
        const int c = grdDataGrid.columnOf(QString::fromLatin1(field));
        if (c >= 0)
            grdDataGrid.setColumnLocked(c, true);
    }
    // Must come before rankColumn(), which looks for the translated caption. The locks above go by
    // field name and do not depend on it.
    for (int c = 0; c < grdDataGrid.columnCount(); ++c)
        grdDataGrid.setColumnCaption(c, engine::Translate(grdDataGrid.columnCaption(c)));
    const int rank = rankColumn();
    if (rank >= 0) {
        grdDataGrid.setColumnButton(rank, true);
        grdDataGrid.setColumnWidth(rank, 900);
    }
    const int id = grdDataGrid.columnOf(QStringLiteral("id"));
    if (id >= 0)
        grdDataGrid.setColumnWidth(id, 600);
    const int by = grdDataGrid.columnOf(QStringLiteral("createdby"));
    if (by >= 0)
        grdDataGrid.setColumnWidth(by, 1800);
    for (const char* date : {"lastlogin", "createdon"}) {
        const int c = grdDataGrid.columnOf(QString::fromLatin1(date));
        if (c >= 0)
            grdDataGrid.setColumnWidth(c, 1900);
    }
}

// The column captioned as the rank is, in the interface language.
int frmUsers::rankColumn() const
{
    const QString caption = engine::Translate(QStringLiteral("rank"));
    for (int c = 0; c < grdDataGrid.columnCount(); ++c)
        if (grdDataGrid.columnCaption(c) == caption)
            return c;
    // Callers must test for -1; bindGrid then leaves out the rank button and its width.
    return -1;
}

void frmUsers::Form_Resize()
{
    skipping([&] {
        grdDataGrid.setWidth(scaleWidth());
        // The grid takes what the two bars leave. With a scale height of 5400, buttons of 420 and
        // a status bar of, say, 300, it gets 4650.
        grdDataGrid.setHeight(scaleHeight() - 30 - picButtons.height() - picStatBox.height());
    });
    skipping([&] { picButtons.move(0, picStatBox.top() - picButtons.height(), scaleWidth(), picButtons.height()); });
    skipping([&] { lblStatus.setWidth(width() - 1500); });
    // Each of these steps uses the result of the one before, so their order matters: a form width
    // of 9600 gives a label of 8100, Next at 8800 and Last at 9140.
    skipping([&] { cmdNext.setLeft(lblStatus.width() + 700); });
    skipping([&] { cmdLast.setLeft(cmdNext.left() + 340); });
}

void frmUsers::Form_KeyDown(int& KeyCode, int Shift)
{
    // The grid follows the recordset; moving it again would skip a row.
    if (engine::PressNavigationKey(*this, KeyCode, (Shift & forms::vbCtrlMask) != 0))
        KeyCode = 0;
}

// A pending edit is dropped: no save, no audit row.
void frmUsers::Form_Unload(int&)
{
    grdDataGrid.setDataSource(nullptr);
    skipping([&] {
        if (adoPrimaryRS.isOpen()) {
            // ADO refuses to close a recordset while an edit is pending, so the edit is cancelled
            // first.
            if (adoPrimaryRS.editMode() != db::adEditNone)
                adoPrimaryRS.cancelUpdate();
            adoPrimaryRS.close();
        }
    });
    adoPrimaryRS = db::Recordset();
    // Kept in a call of its own, so the connection is closed even when closing the recordset
    // failed.
    skipping([&] { usersDb_.close(); });
    PendingAction.clear();
    CloseAllowed = true;
}

void frmUsers::adoPrimaryRS_WillChangeRecord(int adReason, int&)
{
    switch (adReason) {
    case db::adRsnFirstChange:
        PendingAction = QStringLiteral("update");
        CloseAllowed = false;
        break;
    case db::adRsnAddNew:
        PendingAction = QStringLiteral("add");
        CloseAllowed = false;
        break;
    case db::adRsnDelete:
        PendingAction = QStringLiteral("delete");
        CloseAllowed = false;
        break;
    case db::adRsnUpdate: {
        if (forms::MsgBox(engine::ConfirmPrompt, forms::vbYesNo) == forms::vbYes) {
            usersDb_.beginTrans();
            bool refused = true;
            try {
                refused = WriteAuditRecord();
            } catch (const core::Error& e) {
                // No audit row, no save: the row goes back to its stored values.
                usersDb_.rollbackAfterError();
                adoPrimaryRS.cancelUpdate();
                forms::MsgBox(e.description(), forms::vbCritical);
            }
            if (refused && usersDb_.inTransaction())
                usersDb_.rollbackTrans();
        } else {
            adoPrimaryRS.cancelUpdate();
            if (PendingAction == QLatin1String("add"))
                skipping([&] { adoPrimaryRS.cancelBatch(); });
            else if (PendingAction == QLatin1String("delete"))
                skipping([&] { adoPrimaryRS.cancelBatch(); });
        }
        grdDataGrid.refreshCells();
        CloseAllowed = true;
        PendingAction.clear();
        break;
    }
    default:
        break;
    }
}

void frmUsers::adoPrimaryRS_RecordChangeComplete(int adReason)
{
    // Other reasons are ignored: the first change of a field also completes, but long before there
    // is anything to commit.
    if (adReason == db::adRsnUpdate)
        endSave(true);
}

void frmUsers::endSave(bool stored)
{
    if (!usersDb_.inTransaction())
        return;
    if (stored) {
        usersDb_.commitTrans();
        return;
    }
    // After a failed save: the failure is what the user is told.
    usersDb_.rollbackAfterError();
    skipping([&] {
        if (adoPrimaryRS.editMode() != db::adEditNone)
            adoPrimaryRS.cancelUpdate();
    });
    grdDataGrid.refreshCells();
}

void frmUsers::fail(const core::Error& e)
{
    // Undone before the message is shown, so no transaction stays open while the box waits for the
    // user.
    endSave(false);
    forms::MsgBox(e.description());
}

void frmUsers::cmdAdd_Click()
{
    try {
        // Nothing is requeried afterwards, so a user just added shows in the list only after
        // Refresh.
        forms::shared<frmNewUser>().show(forms::vbModal);
    } catch (const core::Error& e) {
        fail(e);
    }
}

void frmUsers::cmdRefresh_Click()
{
    try {
        grdDataGrid.setDataSource(nullptr);
        adoPrimaryRS.requery();
        // Binding again brings back the locks, captions and rank button, and not just the data.
        bindGrid();
        ComboRank.setVisible(false);
    } catch (const core::Error& e) {
        fail(e);
    }
}

void frmUsers::cmdDelete_Click()
{
    try {
        if (!adoPrimaryRS.isOpen() || adoPrimaryRS.recordCount() <= 0 || adoPrimaryRS.eof() || adoPrimaryRS.bof())
            return;
        // Compared as the database compares user ids, so that no letter case lets a
        // user remove his own account (and with it, perhaps, the last one).
        if (db::compareText(core::CStr(adoPrimaryRS.value("userid")), engine::CurrentUserId) == 0) {
            forms::MsgBox(QString::fromUtf8("You cannot delete your account!  لا تستطيع إلغاء حسابك بنفسك"),
                          forms::vbCritical);
            return;
        }
        const core::Variant rank = adoPrimaryRS.value("rank");
        if (!rank.isNull() && core::lessThan(engine::CurrentUserRank, rank)) {
            forms::MsgBox(QString::fromUtf8("You cannot delete this account!  لا تستطيع إلغاء حساب مستخدم "
                                            "لديه صلاحيات أعلى من صلاحياتك"),
                          forms::vbCritical);
            return;
        }
        if (forms::MsgBox(engine::ConfirmPrompt, forms::vbYesNo) != forms::vbYes)
            return;

        // An edit of the row under way is dropped: the audit keeps the stored values.
        if (adoPrimaryRS.editMode() != db::adEditNone)
            adoPrimaryRS.cancelUpdate();
        grdDataGrid.refreshCells();
        CloseAllowed = true;
        // The rank rules of an edit apply to a delete too (a rank-1 user deletes nobody);
        // the writer skips them for a delete, so they run here first.
        PendingAction.clear();
        const Verdict verdict = ValidateUserRecord();
        if (verdict.refused) {
            showRefusal(verdict.field);
            return;
        }
        const QString userId = core::CStr(adoPrimaryRS.value("userid"));
        usersDb_.beginTrans();
        try {
            PendingAction = QStringLiteral("delete");
            WriteAuditRecord();
            engine::SqlText = QStringLiteral("update users set valid=false where userid=?");
            usersDb_.execute(engine::SqlText, {db::Param::text(userId)});
            usersDb_.commitTrans();
        } catch (...) {
            usersDb_.rollbackAfterError();
            PendingAction.clear();
            throw;
        }
        cmdRefresh_Click();
    } catch (const core::Error& e) {
        fail(e);
    }
}

void frmUsers::cmdClose_Click()
{
    if (CloseAllowed)
        unload();
}

void frmUsers::mnuExit_Click()
{
    // Unlike Close, this does not look at CloseAllowed; an edit under way is dropped by
    // Form_Unload.
    unload();
}

void frmUsers::cmdFirst_Click()
{
    try {
        // An empty recordset has no first row, and ADO raises an error on such a move.
        if (adoPrimaryRS.recordCount() > 0)
            adoPrimaryRS.moveFirst();
    } catch (const core::Error& e) {
        fail(e);
    }
}

void frmUsers::cmdLast_Click()
{
    try {
        if (adoPrimaryRS.recordCount() > 0)
            adoPrimaryRS.moveLast();
    } catch (const core::Error& e) {
        fail(e);
    }
}

void frmUsers::cmdNext_Click()
{
    try {
        engine::StepNext(adoPrimaryRS);
    } catch (const core::Error& e) {
        fail(e);
    }
}

void frmUsers::cmdPrevious_Click()
{
    try {
        engine::StepPrevious(adoPrimaryRS);
    } catch (const core::Error& e) {
        fail(e);
    }
}

void frmUsers::grdDataGrid_ButtonClick(int ColIndex)
{
    if (ColIndex != rankColumn())
        return;
    const int row = grdDataGrid.row();
    if (row < 0)
        return;
    skipping([&] {
        // The row's offset is counted from the grid's top, so the grid's own position is added to
        // place the box on the form.
        ComboRank.setTop(grdDataGrid.top() + grdDataGrid.rowTop(row));
        ComboRank.setLeft(grdDataGrid.left() + grdDataGrid.width() - grdDataGrid.columnLeft(ColIndex) -
                          grdDataGrid.columnWidth(ColIndex));
        ComboRank.setWidth(grdDataGrid.columnWidth(ColIndex) - 15);
    });
    // A second press of the button hides the box again without changing the cell.
    ComboRank.setVisible(!ComboRank.visible());
    if (ComboRank.visible()) {
        // Filling the box may raise its Click event. The flag makes ComboRank_Click ignore that,
        // so merely opening the box does not write to the cell.
        settingRank_ = true;
        ComboRank.setText(grdDataGrid.text());
        settingRank_ = false;
        ComboRank.zOrder(0);
    }
}

void frmUsers::ComboRank_Click()
{
    if (settingRank_)
        return;
    // The pick goes to the grid's current cell as if it had been typed, so the change events and
    // the save prompt apply to it as well.
    grdDataGrid.commitText(grdDataGrid.row(), grdDataGrid.col(), ComboRank.text());
    ComboRank.setVisible(false);
}

void frmUsers::ComboRank_LostFocus()
{
    ComboRank.setVisible(false);
}

// A typed value the field cannot take silently keeps the stored one; a save that
// failed is undone whole and its reason shown.
void frmUsers::grdDataGrid_Error(int, int& Response)
{
    // An open transaction shows that the error came from a save and not from a typed value. It is
    // rolled back along with its audit row, and a Response of 1 lets the grid show the error text.
    if (usersDb_.inTransaction()) {
        endSave(false);
        Response = 1;
        return;
    }
    // A typed value its field cannot take (too long, not a number) is dropped from the
    // cell: the engine's own text stays hidden, but the user must learn that the edit
    // was refused rather than see it vanish.
    Response = 0;
    const int column = grdDataGrid.col();
    if (column >= 0)
        showRefusal(grdDataGrid.columnField(column));
}

void frmUsers::grdDataGrid_KeyPress(int& KeyAscii)
{
    // 9 is Tab and 13 is Enter; other keys are left to the cell.
    if (KeyAscii != 9 && KeyAscii != 13)
        return;
    const int last = grdDataGrid.columnCount() - 1;
    if (last < 0)
        return;
    // Wraps within the same row: with the seven columns of the list, column 2 leads to 3 and
    // column 6 back to 0.
    grdDataGrid.setCol(grdDataGrid.col() >= last ? 0 : grdDataGrid.col() + 1);
}
