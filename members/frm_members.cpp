// frmMembers: layout, loading, browsing and the three modes (browse, add, edit), the
// validity filter, the guards against changes made outside the add and edit modes, and
// leaving the form.
#include "members/frm_members.h"
#include "common/nav_icons.h"
#include "common/record_navigation.h"
#include "core/convert.h"
#include "localisation/localize_form.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include <functional>
#include <optional>

namespace members {

using namespace forms;
using engine::ArabicMode;

namespace {
// The position in this table is the index i shared by txtFields and lblLabels, so LabelCaptions
// must keep the same order. The query in openMembers also reads "valid", which has no box here: it
// serves the filter menus.
const char* const BoundFields[7] = {"name", "sex", "title", "relation", "dob", "group", "lastupdate"};
const char* const LabelCaptions[7] = {"name:", "sex:", "title:", "relation:", "dob:", "group:", "lastupdate:"};
constexpr uint32_t Silver = 0xC0C0C0;
}  // namespace

// Buttons are built on picButtons or picStatBox, so their positions are measured inside that
// strip. The body only connects handlers; positions and captions come from design, data from
// Form_Load.
frmMembers::frmMembers()
    : Form(QStringLiteral("frmMembers")),
      FGrid(*this, "FGrid"),
      txtFields(*this, "txtFields", 7),
      lblLabels(*this, "lblLabels", 7),
      picButtons(*this, "picButtons"),
      cmdAdd(picButtons, "cmdAdd"),
      cmdEdit(picButtons, "cmdEdit"),
      cmdUpdate(picButtons, "cmdUpdate"),
      cmdCancel(picButtons, "cmdCancel"),
      cmdDelete(picButtons, "cmdDelete"),
      cmdRefresh(picButtons, "cmdRefresh"),
      cmdClose(picButtons, "cmdClose"),
      picStatBox(*this, "picStatBox"),
      cmdFirst(picStatBox, "cmdFirst"),
      cmdPrevious(picStatBox, "cmdPrevious"),
      lblStatus(picStatBox, "lblStatus"),
      cmdNext(picStatBox, "cmdNext"),
      cmdLast(picStatBox, "cmdLast"),
      Combo1(*this, "Combo1"),
      DTPicker1(*this, "DTPicker1"),
      mnuDesceased(*this, "mnuDesceased"),
      mnuShow(*this, "mnuShow"),
      mnuInValid(mnuShow, "mnuInValid"),
      mnuValid(mnuShow, "mnuValid"),
      xSEP(mnuShow, "xSEP"),
      mnuBoth(mnuShow, "mnuBoth"),
      mnuExit(*this, "mnuExit")
{
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdEdit.Click = [this] { cmdEdit_Click(); };
    cmdUpdate.Click = [this] { cmdUpdate_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdDelete.Click = [this] { cmdDelete_Click(); };
    cmdRefresh.Click = [this] { cmdRefresh_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdFirst.Click = [this] { cmdFirst_Click(); };
    cmdPrevious.Click = [this] { cmdPrevious_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdLast.Click = [this] { cmdLast_Click(); };
    mnuDesceased.Click = [this] { mnuDesceased_Click(); };
    mnuValid.Click = [this] { mnuValid_Click(); };
    mnuInValid.Click = [this] { mnuInValid_Click(); };
    mnuBoth.Click = [this] { mnuBoth_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
    txtFields.GotFocus = [this](int i) { txtFields_GotFocus(i); };
    txtFields.Click = [this](int i) {
        // The click that brought the focus here already opened the editor.
        if (focusOpenedIndex_ == i && focusOpenedAt_.isValid() && focusOpenedAt_.elapsed() < 500) {
            // Only one click is swallowed. With focus at 0 ms and clicks at 100 and 300 ms, the
            // first clears the index here and the second goes through to txtFields_Click.
            focusOpenedIndex_ = -1;
            return;
        }
        txtFields_Click(i);
    };
    // The key travels by reference, so the 0 that txtFields_KeyPress writes reaches the sender of
    // the event.
    txtFields.KeyPress = [this](int i, int& k) { txtFields_KeyPress(i, k); };
    txtFields.Change = [this](int i) { txtFields_Change(i); };
    // A Click raised while settingCombo_ is true is dropped, so it is not taken for a choice by
    // the user.
    Combo1.Click = [this] {
        if (!settingCombo_)
            Combo1_Click();
    };
    Combo1.LostFocus = [this] { Combo1_LostFocus(); };
    DTPicker1.CloseUp = [this] { DTPicker1_CloseUp(); };
    DTPicker1.LostFocus = [this] { DTPicker1_LostFocus(); };
}

frmMembers::~frmMembers() = default;

void frmMembers::design()
{
    setCaption("Members");
    setClientSize(9600, 6930);
    setKeyPreview(true);

    FGrid.move(0, 0, 9600, 3150);
    for (int i = 0; i < 7; ++i) {
        Label& l = lblLabels[i];
        l.move(1800, 3300 + i * 345, 1575, 255);
        l.setCaption(LabelCaptions[i]);
        TextBox& t = txtFields[i];
        t.move(3420, 3270 + i * 345, 3375, 285);
        t.setDataField(BoundFields[i]);
    }
    txtFields[2].setMaxLength(10);

    // The action strip stands on the navigation strip; Form_Resize keeps it there.
    picButtons.move(0, scaleHeight() - 600, scaleWidth(), 300);
    picButtons.setBorderStyle(0);
    const int actionLeft[5] = {59, 1154, 2249, 3344, 4439};
    cmdAdd.move(actionLeft[0], 0, 1095, 300);
    cmdAdd.setCaption("&Add");
    cmdEdit.move(actionLeft[1], 0, 1095, 300);
    cmdEdit.setCaption("&Edit");
    cmdUpdate.move(actionLeft[0], 0, 1095, 300);
    cmdUpdate.setCaption("&Save");
    cmdUpdate.setVisible(false);
    cmdCancel.move(actionLeft[1], 0, 1095, 300);
    cmdCancel.setCaption("&Cancel");
    cmdCancel.setVisible(false);
    cmdDelete.move(actionLeft[2], 0, 1095, 300);
    cmdDelete.setCaption("&Delete");
    cmdRefresh.move(actionLeft[3], 0, 1095, 300);
    cmdRefresh.setCaption("&Refresh");
    cmdClose.move(actionLeft[4], 0, 1095, 300);
    cmdClose.setCaption("&Close");

    picStatBox.setAlign(2);
    picStatBox.setHeight(300);
    picStatBox.setBorderStyle(0);
    const engine::NavIcons icons = engine::navIcons();
    cmdFirst.move(0, 0, 345, 300);
    cmdPrevious.move(345, 0, 345, 300);
    lblStatus.move(690, 0, 3360, 300);
    cmdNext.move(4050, 0, 345, 300);
    cmdLast.move(4395, 0, 345, 300);
    cmdFirst.setStyle(1);
    cmdFirst.setPicture(icons.first);
    cmdPrevious.setStyle(1);
    cmdPrevious.setPicture(icons.previous);
    cmdNext.setStyle(1);
    cmdNext.setPicture(icons.next);
    cmdLast.setStyle(1);
    cmdLast.setPicture(icons.last);
    lblStatus.setAlignment(2);

    Combo1.setStyle(vbComboDropdown);
    Combo1.setVisible(false);
    DTPicker1.setVisible(false);

    mnuDesceased.setCaption("The Desceased");
    mnuShow.setCaption("Show");
    mnuInValid.setCaption("InValid");
    mnuValid.setCaption("Valid");
    xSEP.setCaption("-");
    mnuBoth.setCaption("Both");
    mnuExit.setCaption("Exit");
}

// LocalizeForm must run first: it sets LanguageCode, from which the two name queries below build
// their column names, such as "sexen" or "sexar". The mode flags must be cleared before
// mnuValid_Click, which only beeps while one is set.
void frmMembers::Form_Load()
{
    engine::LocalizeForm(*this);
    // The editors read as the boxes they stand over.
    Combo1.setRightToLeft(ArabicMode);
    DTPicker1.setRightToLeft(ArabicMode);
    UneditedChange = false;
    IsAdding = IsEditing = false;
    SavedBookmark = core::Variant();
    ChangeMode.clear();
    EditedBoxIndex = -1;
    focusOpenedIndex_ = -1;

    // A name never read (start-up found no settings row) counts as "" too; Null does not.
    if (core::equals(engine::DeceasedName, core::Variant(QString())))
        mnuDesceased_Click();

    // Set before any recordset below is opened on the connection, since those opened earlier would
    // not take it up.
    engine::DbConnection.setCursorLocation(db::adUseClient);

    // Fills names from the first column, starting at index 1 with slot 0 blank. Two rows give
    // three elements. The index equals the id only while the ids run from 1 without gaps, because
    // rows are placed by order and the id itself is not read.
    auto readNames = [](const QString& sql, std::vector<QString>& names) {
        engine::SharedRecordset = db::Recordset();
        engine::SharedRecordset.open(sql, &engine::DbConnection, db::adOpenKeyset, db::adLockBatchOptimistic);
        // A negative count, meaning unknown, is taken as 0. That leaves the blank slot alone, and
        // the loop below, starting at k = 1, reads nothing.
        names.assign(size_t(std::max<long>(engine::SharedRecordset.recordCount(), 0)) + 1, QString());
        size_t k = 1;
        while (!engine::SharedRecordset.eof() && k < names.size()) {
            const core::Variant v = engine::SharedRecordset.field(0).value();
            // A Null name still uses up its slot, so the names after it keep their positions.
            names[k++] = v.isNull() ? QString() : core::CStr(v);
            engine::SharedRecordset.moveNext();
        }
        engine::SharedRecordset.close();
    };
    readNames("select sex" + engine::LanguageCode + " from sexes order by id", engine::SexNames);
    readNames("select relation" + engine::LanguageCode + " from relations order by id", engine::RelationNames);

    // The filter needs an open recordset, and it is applied before the boxes and the grid are
    // attached, so both start on the valid members.
    openMembers();
    mnuValid_Click();

    Bindings.setRecordset(&adoPrimaryRS);
    for (TextBox* box : txtFields.elements())
        Bindings.attach(*box, box->dataField());
    txtFields[FieldIndex("lastupdate")].setEnabled(false);

    // The grid has to hold its rows before shadeGrid counts and colours them.
    FGrid.setDataSource(&adoPrimaryRS);
    shadeGrid();
    if (adoPrimaryRS.recordCount() >= 1)
        FormatGrid(FGrid, adoPrimaryRS);
    if (ArabicMode)
        FgridHeading(FGrid, adoPrimaryRS);
}

// The event handlers belong to the Recordset object, so they are connected after the fresh one is
// assigned, and before open so that events raised by opening are already handled.
void frmMembers::openMembers()
{
    engine::SqlText = "select name,sex,title,relation,dob,group,valid,lastupdate from members Order by dob";
    adoPrimaryRS = db::Recordset();
    adoPrimaryRS.events().moveComplete = [this](int reason, int status) { adoPrimaryRS_MoveComplete(reason, status); };
    adoPrimaryRS.events().willChangeRecord = [this](int reason, int count, int& status) {
        adoPrimaryRS_WillChangeRecord(reason, count, status);
    };
    adoPrimaryRS.open(engine::SqlText, &engine::DbConnection, db::adOpenStatic, db::adLockOptimistic);
}

// Every second data row silver, headings bold, drawn once at the end.
void frmMembers::shadeGrid()
{
    grid::MSHFlexGrid& g = FGrid;
    g.setRedraw(false);
    for (int c = 0; c <= 7 && c < g.cols(); ++c)
        g.setColWidth(c, -1);
    // With fill style 1 a cell property goes to the whole selection, which lets one
    // setCellBackColor call colour a full row. It returns to 0 at the end so that later cell
    // settings touch a single cell.
    g.setFillStyle(1);
    g.setRow(0);
    g.setCol(0);
    g.setRowSel(g.fixedRows() - 1);
    g.setColSel(g.cols() - 1);
    // With one fixed row and six rows in all, r takes 2 and 4, so the first data row stays plain.
    // A grid without data rows skips the loop.
    for (int r = g.fixedRows() + 1; r <= g.rows() - 1; r += 2) {
        // Setting the row or column collapses the selection to one cell, so the selection may be
        // widened only after both are set.
        g.setRow(r);
        g.setCol(g.fixedCols());
        // The whole row, the last column included, so that the band reads as one.
        g.setColSel(g.cols() - 1);
        g.setCellBackColor(Silver);
    }
    g.setFillStyle(0);
    g.setRedraw(true);
}

// Both arguments are ignored: the caption is rewritten even when the status reports a failed move.
// It also replaces the "Add record" and "Edit record" texts.
void frmMembers::adoPrimaryRS_MoveComplete(int, int)
{
    lblStatus.setCaption("Record: " + QString::number(adoPrimaryRS.absolutePosition()));
}

// The change is only noted here, not refused, as the status is left alone. navigate and
// confirmLeaving later undo it through RejectUneditedChange. A first change made in add or edit
// mode sets the flag to false.
void frmMembers::adoPrimaryRS_WillChangeRecord(int adReason, int, int&)
{
    if (adReason == db::adRsnFirstChange)
        UneditedChange = !(IsAdding || IsEditing);
}

// The navigation strip reads left to right in both languages: the mirrored layout of
// the Arabic interface is put back in order here, around a status line that takes the
// width the four buttons leave.
void frmMembers::Form_Resize()
{
    // Each step has its own try, so a control that refuses a value does not stop the others. The
    // order matters from the status line on: for an outer width of 9700 it becomes 8200 wide,
    // cmdNext goes to 8900 and cmdLast, measured from cmdNext, to 9240.
    try { cmdFirst.setLeft(0); } catch (...) {}
    try { cmdPrevious.setLeft(345); } catch (...) {}
    try { lblStatus.setLeft(690); } catch (...) {}
    try { lblStatus.setWidth(width() - 1500); } catch (...) {}
    try { cmdNext.setLeft(lblStatus.width() + 700); } catch (...) {}
    try { cmdLast.setLeft(cmdNext.left() + 340); } catch (...) {}
    try { picButtons.move(0, picStatBox.top() - picButtons.height(), scaleWidth(), picButtons.height()); } catch (...) {}
}

void frmMembers::Form_KeyDown(int& KeyCode, int Shift)
{
    if (IsAdding || IsEditing)
        return;
    // Ctrl counts only alone. The key goes on to the focused control, unless Esc closed
    // the form and the key has nowhere left to go.
    if (engine::PressNavigationKey(*this, KeyCode, Shift == vbCtrlMask) && !isLoaded())
        KeyCode = 0;
}

void frmMembers::fail(const core::Error& e)
{
    MsgBox(e.description());
}

// Moving off a changed row stores it, so a change made outside the modes is cancelled before the
// move. The move itself still takes place after the message. Only core::Error is reported here;
// other exceptions pass on.
void frmMembers::navigate(const std::function<void()>& move)
{
    try {
        if (UneditedChange)
            RejectUneditedChange();
        move();
    } catch (const core::Error& e) {
        fail(e);
    }
}

void frmMembers::cmdFirst_Click()
{
    navigate([this] { adoPrimaryRS.moveFirst(); });
}

void frmMembers::cmdLast_Click()
{
    navigate([this] { adoPrimaryRS.moveLast(); });
}

void frmMembers::cmdNext_Click()
{
    navigate([this] { engine::StepNext(adoPrimaryRS); });
}

void frmMembers::cmdPrevious_Click()
{
    navigate([this] { engine::StepPrevious(adoPrimaryRS); });
}

// Undoes the transactions opened above outerLevel, innermost first: from level 2 with outerLevel 0
// it rolls back twice. The result tells whether one was open on entry, not whether the rollback
// succeeded.
bool frmMembers::rollBackTo(int outerLevel)
{
    const bool open = engine::DbConnection.transactionLevel() > outerLevel;
    while (engine::DbConnection.transactionLevel() > outerLevel) {
        try {
            engine::DbConnection.rollbackTrans();
        } catch (...) {
            // A failed rollback may leave the level unchanged, and without this exit the loop
            // would not end.
            break;
        }
    }
    return open;
}

// Row, flag and boxes are put right before the message box opens, so handlers that run while it is
// up find no change still waiting.
void frmMembers::RejectUneditedChange()
{
    adoPrimaryRS.cancelUpdate();
    UneditedChange = false;
    RebindFields();
    if (ArabicMode)
        MsgBox(QStringLiteral("لا تقم بإجراء تغييرات في المعلومات قبل الضغط على تعديل"), vbCritical + vbMsgBoxRight);
    else
        MsgBox("Do NOT make any changes of the information without hitting Edit first!", vbCritical);
}

// The index and time are recorded before the editor opens, for the Click that follows when the
// focus came from the mouse. After the Tab key no such Click comes, and one made 500 ms later or
// more counts as a new one.
void frmMembers::txtFields_GotFocus(int Index)
{
    focusOpenedIndex_ = Index;
    focusOpenedAt_.start();
    txtFields_Click(Index);
}

// While browsing, the key is answered with a hint and then set to 0 so that the character does not
// enter the box. The isLoaded test covers a key that arrives after Escape has already closed the
// form.
void frmMembers::txtFields_KeyPress(int Index, int& KeyAscii)
{
    if (IsAdding || IsEditing || !isLoaded())
        return;
    if (ArabicMode)
        MsgBox(QStringLiteral("لكي تقوم بالإضافه أو التعديل يجب أن تقوم بضغط الخيار في أسفل الصفحه قبل البدأ في الطباعه"),
               vbQuestion + vbMsgBoxRight);
    else
        MsgBox("To Add a new record or modify an existing record, you must click on the option in the lower part "
               "of the page before you start typing!");
    KeyAscii = 0;
}

// True is the browsing state, false the add or edit state. Navigation is disabled in the latter
// because a move would store the unfinished row. The mode flags are not touched here; callers set
// them.
void frmMembers::SetEditButtons(bool b)
{
    for (CommandButton* c : {&cmdAdd, &cmdEdit, &cmdDelete, &cmdClose, &cmdRefresh})
        c->setVisible(b);
    cmdUpdate.setVisible(!b);
    cmdCancel.setVisible(!b);
    for (CommandButton* c : {&cmdFirst, &cmdPrevious, &cmdNext, &cmdLast})
        c->setEnabled(b);
}

void frmMembers::cmdAdd_Click()
{
    try {
        // bof and eof are both true only when there are no rows, and then there is no bookmark to
        // read.
        if (!(adoPrimaryRS.bof() && adoPrimaryRS.eof()))
            SavedBookmark = adoPrimaryRS.bookmark();
        // Called before any mode state changes, so if it fails the form stays in browsing mode
        // with its usual buttons. The caption follows it, so that a move event raised by addNew
        // cannot overwrite the text.
        adoPrimaryRS.addNew();
        lblStatus.setCaption("Add record");
        IsAdding = true;
        SetEditButtons(false);
        ChangeMode = "add";
    } catch (const core::Error& e) {
        fail(e);
    }
}

// No edit starts on the recordset here. The mode only lets adoPrimaryRS_WillChangeRecord accept
// the first change, so a row that is never changed has nothing to save. Without rows the click
// does nothing.
void frmMembers::cmdEdit_Click()
{
    try {
        if (adoPrimaryRS.recordCount() < 1)
            return;
        lblStatus.setCaption("Edit record");
        IsEditing = true;
        SetEditButtons(false);
        ChangeMode = "edit";
    } catch (const core::Error& e) {
        fail(e);
    }
}

void frmMembers::cmdCancel_Click()
{
    // Every step runs even when an earlier one fails; the first failure is then shown as
    // the other handlers show theirs, since the boxes may no longer show the stored row.
    std::optional<core::Error> failed;
    const auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const core::Error& e) {
            if (!failed) failed = e;
        }
    };
    step([&] { SetEditButtons(true); });
    IsEditing = false;
    IsAdding = false;
    step([&] { adoPrimaryRS.cancelUpdate(); });
    step([&] {
        if (core::lessThan(core::Variant(0), SavedBookmark))
            adoPrimaryRS.setBookmark(SavedBookmark);
        else if (!(adoPrimaryRS.bof() && adoPrimaryRS.eof()))   // no first row to go to is no failure
            adoPrimaryRS.moveFirst();
    });
    ChangeMode.clear();
    // The boxes show the stored row again, names in place of ids.
    step([&] { Bindings.refresh(); });
    if (failed)
        fail(*failed);
}

void frmMembers::cmdRefresh_Click()
{
    try {
        FGrid.setDataSource(nullptr);
        requeryKeepingSavedBookmark();
        FGrid.setDataSource(&adoPrimaryRS);
        if (ArabicMode) {
            FgridHeading(FGrid, adoPrimaryRS);
            FormatGrid(FGrid, adoPrimaryRS);
        } else {
            // The field names and stored values stay, but a member added or renamed
            // since the columns were sized must not be cut.
            fitGridColumns(FGrid);
        }
    } catch (const core::Error& e) {
        fail(e);
    }
}

// A requery gives every row a new bookmark, so the one Cancel goes back to would name
// no row after a save. The row it named is found again by its name, which the register
// keeps unique, among all the rows read: a bookmark does not depend on the filter either.
// A bookmark that named no row before names none after.
void frmMembers::requeryKeepingSavedBookmark()
{
    core::Variant savedName;
    if (core::lessThan(core::Variant(0), SavedBookmark)) {
        try {
            db::Recordset rows = adoPrimaryRS.clone();
            rows.setFilter(QString());
            rows.setBookmark(SavedBookmark);
            savedName = rows.value("name");
        } catch (const core::Error&) {
        }
    }
    adoPrimaryRS.requery();
    if (savedName.isNull() || savedName.isEmpty())
        return;
    db::Recordset rows = adoPrimaryRS.clone();
    rows.setFilter(QString());
    for (; !rows.eof(); rows.moveNext()) {
        if (core::equals(rows.value("name"), savedName)) {
            SavedBookmark = rows.bookmark();
            return;
        }
    }
    // The member is gone from the file: Cancel goes to the first row, as before any Add.
    SavedBookmark = core::Variant();
}

void frmMembers::cmdClose_Click()
{
    mnuExit_Click();
}

// A filter change while a row is being added or edited would store or drop it behind
// the user's back, so the menus wait for the mode to end.
void frmMembers::mnuValid_Click()
{
    if (IsAdding || IsEditing) {
        Beep();
        return;
    }
    adoPrimaryRS.setFilter("valid=true");
}

void frmMembers::mnuInValid_Click()
{
    if (IsAdding || IsEditing) {
        Beep();
        return;
    }
    adoPrimaryRS.setFilter("valid=false");
}

void frmMembers::mnuBoth_Click()
{
    if (IsAdding || IsEditing) {
        Beep();
        return;
    }
    adoPrimaryRS.setFilter("");
}

// The save question for a row being edited or added. False keeps the form open: the
// save was refused or failed, and the user's input is still in the boxes.
bool frmMembers::confirmLeaving()
{
    if (UneditedChange)
        RejectUneditedChange();
    if (!IsAdding && !IsEditing)
        return true;
    try {
        // Text still standing in the boxes must reach the row first, or editMode would not count
        // it as a change. A value the row refuses keeps the form open.
        writeBoxesBack();
    } catch (const core::Error& e) {
        fail(e);
        return false;
    }
    // An added row is pending even if nothing was typed; an edited one only once a value has
    // changed. Pressing Edit and then Exit without typing therefore leaves without a question. The
    // count is tested first because editMode needs a row.
    const bool pending = IsAdding || (adoPrimaryRS.recordCount() >= 1 && adoPrimaryRS.editMode() == db::adEditInProgress);
    if (!pending) {
        cmdCancel_Click();
        return true;
    }
    int answer;
    if (ArabicMode)
        answer = MsgBox(QStringLiteral("هل تريد حفظ التغييرات!!؟"), vbYesNo + vbCritical + vbMsgBoxRight + vbMsgBoxRtlReading);
    else
        answer = MsgBox("Do you want to save changes!!?", vbYesNo);
    if (answer == vbYes) {
        cmdUpdate_Click();
        // cmdUpdate_Click returns nothing, so the flags tell the outcome: one still set means the
        // row was not saved and the form must stay.
        return !IsAdding && !IsEditing;
    }
    cmdCancel_Click();
    return true;
}

void frmMembers::mnuExit_Click()
{
    if (!confirmLeaving())
        return;
    unload();
}

// Only the close box asks. Other unload modes, such as Windows shutting down, go through without
// the question.
void frmMembers::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // The close box asks as Exit does; code that unloads has asked already.
    if (UnloadMode == vbFormControlMenu && !confirmLeaving())
        Cancel = 1;
}

// The pointer belongs to the whole screen, not to this form, so a busy pointer left set would
// outlast the window.
void frmMembers::Form_Unload(int&)
{
    Screen::setMousePointer(vbDefault);
}

}  // namespace members
