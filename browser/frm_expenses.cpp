// frmExpenses: the window, the load and its missing-table message, navigation, the
// search, the date-range view, printing, the member shares box, Add and Refresh. The
// audit of changes and the delete are in frm_expenses_audit.cpp.
//
// Load, search, range, print and the shares box catch their own errors: a message, and
// the rows stay as they were.
#include "browser/frm_expenses.h"
#include "browser/typed_number.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include "entry/frm_expense.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "common/frm_select_dates.h"
#include "common/skip_errors.h"
#include "localisation/localize_form.h"
#include "localisation/translate.h"
#include "common/record_navigation.h"
#include "startup/engine_state.h"
#include "statements/report_layouts.h"
#include <cmath>

namespace browser {

using namespace forms;

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Columns whose stored values the member shares depend on, and the kind caption, which
// is no stored value: typing over them would leave the shares behind.
const char* const kLockedFields[] = {"id",        "transactionid", "amount",     "valid", "creditordebit",
                                     "enteredon", "enteredby",     "lastupdate", "gtype"};

// The load query: the expense rows with their number and one caption for their kind.
QString loadQuery()
{
    // Both kinds of row state, valid or cancelled, stay in the list; creditordebit=false is the
    // one filter. The language code is joined into the text because it completes a column name,
    // which a query parameter cannot stand for. The caption takes the alias gtype, so the grid
    // column of that name shows the caption and not the stored number.
    return "select id,transactionid,amount,ddate,(select detail" + engine::LanguageCode +
           " from details where gtype=details.id) as gtype,valid,enteredon,enteredby,transactiondetail,"
           "paymentdetail,paymentmethod,lastupdate from [expenses] where creditordebit=false  Order by ddate";
}

// The range view: the day as text, a deleted expense marked, every row of the range.
QString rangeQuery()
{
    // The upper bound is exclusive, so the caller passes the day after the last one wanted.
    // bindGrid recognises the range view by comparing the open query with this text, so the
    // function must return the same string on every call. ddate comes back as text here, and
    // transactionid is not selected, which is why the shares box looks it up by id.
    return QString::fromUtf8("select id,amount,format(ddate,'yyyy/mm/dd') as ddate,"
                             "iif(valid=false,'ملغي','') as valid,enteredon,enteredby,transactiondetail,"
                             "paymentdetail,paymentmethod from [expenses] where ddate >= ? and ddate < ? "
                             "order by id");
}

QString text(const core::Variant& v)
{
    // A null or empty value becomes blank text, so that a message or heading can be joined
    // together without a test at each field.
    return v.isNull() || v.isEmpty() ? QString() : core::CStr(v);
}

}  // namespace

// The handlers of the controls are set once here and hold for the life of the form. Those of the
// recordset are not among them: hookEvents sets them whenever the rows are replaced.
frmExpenses::frmExpenses() : Form(QStringLiteral("frmExpenses"))
{
    cmdFirst.Click = [this] { cmdFirst_Click(); };
    cmdPrevious.Click = [this] { cmdPrevious_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdLast.Click = [this] { cmdLast_Click(); };
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
    btnDateSelect.Click = [this] { btnDateSelect_Click(); };
    btnPrint.Click = [this] { btnPrint_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdRefresh.Click = [this] { cmdRefresh_Click(); };
    cmdDelete.Click = [this] { cmdDelete_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
    grdDataGrid.Error = [this](int e, int& r) { grdDataGrid_Error(e, r); };
}

frmExpenses::~frmExpenses()
{
    // The grid holds the address of adoPrimaryRS, so it is detached here too, for a form destroyed
    // without passing through Form_Unload.
    grdDataGrid.setDataSource(nullptr);
}

void frmExpenses::design()
{
    setCaption(QString::fromUtf8("المصروفات"));
    setClientSize(11400, 6300);
    // The form receives keys before the focused control does; Form_KeyDown relies on this to
    // navigate while the grid has the focus.
    setKeyPreview(true);

    Text1.move(60, 60, 1200, 330);
    Text1.setText(QString::fromUtf8("الرقم"));
    cmdSearch.move(1320, 60, 900, 330);
    cmdSearch.setCaption(QString::fromUtf8("بحث"));
    btnDateSelect.move(2460, 60, 1400, 330);
    btnDateSelect.setCaption(QString::fromUtf8("تحديد تواريخ"));
    DateFromx.move(3960, 90, 1300, 300);
    DateFromx.setCaption(QString());
    Label2.move(5300, 90, 500, 300);
    Label2.setCaption(QString::fromUtf8("حتى"));
    Label2.setAlignment(2);
    DateTox.move(5840, 90, 1300, 300);
    DateTox.setCaption(QString());

    // The grid ends at 500 + 5050 = 5550, and the button bar starts 30 lower, at 5580. Form_Resize
    // subtracts the same 500 and 30, so a change of either here must be made there as well.
    grdDataGrid.move(0, 500, 11400, 5050);

    picButtons.move(0, 5580, 11400, 420);
    picButtons.setBorderStyle(0);
    const struct { CommandButton* button; const char* caption; } actions[] = {
        {&cmdAdd, "إضافه"},   {&cmdDelete, "إلغاء"}, {&cmdRefresh, "تشييك"}, {&btnPrint, "طباعه"},
        {&Command1, "تفاصيل"}, {&btnExcell, "تصدير"}, {&cmdClose, "إغلاق"}};
    // Positions count from the left edge of picButtons. A step of 1155 with a width of 1095 leaves
    // a gap of 60: the first button starts at 60, the second at 1215, and the seventh runs from
    // 6990 to 8085.
    int left = 60;
    for (const auto& a : actions) {
        a.button->move(left, 45, 1095, 330);
        a.button->setCaption(QString::fromUtf8(a.caption));
        left += 1155;
    }

    engine::DesignStatusBar(picStatBox, cmdFirst, cmdPrevious, lblStatus, cmdNext, cmdLast, 11400);

    mnuExit.setCaption(QString::fromUtf8("خروج"));
}

// A failed open does not stop the form from loading. adoPrimaryRS then stays closed, which is why
// the handlers test isOpen() before touching it, and Refresh tries the load again.
void frmExpenses::Form_Load()
{
    engine::LocalizeForm(*this);
    PendingAction.clear();
    DatesChosen = false;
    SavedView.reset();
    engine::SqlText = loadQuery();
    try {
        openRows(engine::SqlText);
    } catch (const core::Error& e) {
        showError(e);
    }
}

bool frmExpenses::tableMissing()
{
    // True needs a table list that was read and does not hold the name. When the list itself
    // cannot be read the answer is false, so that showError reports the original error and not a
    // missing table.
    try {
        for (const db::TableInfo& t : engine::DbConnection.tables())
            if (t.name.compare(QLatin1String("expenses"), Qt::CaseInsensitive) == 0)
                return false;
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

// Any save the error broke off is undone first.
void frmExpenses::showError(const core::Error& e)
{
    // The rollback comes before the message box, or the transaction would stay open for as long as
    // the user leaves the box standing. Without an open transaction the call does nothing.
    endSave(false);
    if (!adoPrimaryRS.isOpen() && tableMissing()) {
        MsgBox(QString::fromUtf8("There is no expenses table in this database.\r\n"
                                 "لا يوجد جدول للمصروفات في قاعدة البيانات"),
               vbOKOnly);
        return;
    }
    MsgBox(e.description(), vbOKOnly);
}

void frmExpenses::hookEvents(db::Recordset& rs)
{
    // A save passes through these handlers in order: willChangeRecord asks, opens the transaction
    // and writes the audit row; the recordset writes the expense; recordChangeComplete commits.
    // Rows opened without the handlers could be edited with no question and no audit.
    rs.events().willChangeRecord = [this](int reason, int, int& status) {
        adoPrimaryRS_WillChangeRecord(reason, status);
    };
    rs.events().recordChangeComplete = [this](int reason, int, int) { adoPrimaryRS_RecordChangeComplete(reason); };
    rs.events().moveComplete = [this](int, int) { adoPrimaryRS_MoveComplete(); };
}

void frmExpenses::openRows(const QString& sql, const db::Params& params)
{
    // The grid lets go before its recordset is replaced underneath it; bindGrid attaches it again
    // at the end.
    grdDataGrid.setDataSource(nullptr);
    // The query is opened in a local recordset, so adoPrimaryRS is not touched until the open has
    // succeeded.
    db::Recordset rs;
    hookEvents(rs);
    rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText, params);
    adoPrimaryRS = std::move(rs);
    // A recordset assigned to keeps the handlers it had: this form's, set again.
    hookEvents(adoPrimaryRS);
    bindGrid(true);
}

// The range view is recognised by its query text and not by DatesChosen, because
// btnDateSelect_Click changes that flag after this method has run: on entering a range it is still
// false here, and on leaving one still true.
void frmExpenses::bindGrid(bool translateCaptions)
{
    grdDataGrid.setDataSource(&adoPrimaryRS);
    QStringList locked;
    for (const char* field : kLockedFields)
        locked << QString::fromLatin1(field);
    // The range view shows the day as a text made by its query.
    if (adoPrimaryRS.isOpen() && adoPrimaryRS.source() == rangeQuery())
        locked << QStringLiteral("ddate");
    for (const QString& field : locked) {
        // A negative index means that the current query has no such column, as with transactionid
        // and lastupdate in the range view; the name is then passed over.
        const int c = grdDataGrid.columnOf(field);
        if (c >= 0)
            grdDataGrid.setColumnLocked(c, true);
    }
    // A day with its time of day, in full.
    for (const char* field : {"ddate", "enteredon", "lastupdate"}) {
        const int c = grdDataGrid.columnOf(QString::fromLatin1(field));
        if (c >= 0)
            grdDataGrid.setColumnWidth(c, 1900);
    }
    if (translateCaptions)
        for (int c = 0; c < grdDataGrid.columnCount(); ++c)
            grdDataGrid.setColumnCaption(c, engine::Translate(grdDataGrid.columnCaption(c)));
}

void frmExpenses::Form_Resize()
{
    using engine::skipErrors;
    // Each step is guarded by itself, so that a size one control refuses, such as a negative
    // height in a very low window, does not keep the others from being placed.
    skipErrors([&] {
        grdDataGrid.setWidth(scaleWidth());
        grdDataGrid.setHeight(scaleHeight() - 30 - picButtons.height() - picStatBox.height() - 500);
    });
    skipErrors([&] { picButtons.move(0, picStatBox.top() - picButtons.height(), scaleWidth(), picButtons.height()); });
    // The order matters, since each position is taken from the one before. With a form width of
    // 11400 the label becomes 9900 wide, cmdNext goes to 10600 and cmdLast to 10940.
    skipErrors([&] { lblStatus.setWidth(width() - 1500); });
    skipErrors([&] { cmdNext.setLeft(lblStatus.width() + 700); });
    skipErrors([&] { cmdLast.setLeft(cmdNext.left() + 340); });
    // Mirrored, the label starts further right and would run under cmdNext, hiding the
    // position it shows.
    skipErrors([&] {
        // With cmdNext at 10600, a label starting at 1000 and 9900 wide would end at 10900; it is
        // cut to 9600 and ends where the button begins.
        if (lblStatus.left() + lblStatus.width() > cmdNext.left())
            lblStatus.setWidth(cmdNext.left() - lblStatus.left());
    });
}

void frmExpenses::Form_KeyDown(int& KeyCode, int Shift)
{
    // The grid follows the recordset; moving it again would skip a row. After Esc the
    // form is gone and the key has nowhere left to go.
    if (engine::PressNavigationKey(*this, KeyCode, (Shift & vbCtrlMask) != 0))
        KeyCode = 0;
}

void frmExpenses::Form_Unload(int&)
{
    // The grid is detached first, then a half-typed row is dropped, since a recordset with an edit
    // in progress refuses to close. An error in this part is swallowed so that the rest of the
    // clearing still runs.
    grdDataGrid.setDataSource(nullptr);
    try {
        if (adoPrimaryRS.isOpen()) {
            if (adoPrimaryRS.editMode() != db::adEditNone)
                adoPrimaryRS.cancelUpdate();
            adoPrimaryRS.close();
        }
    } catch (const core::Error&) {
    }
    adoPrimaryRS = db::Recordset();
    SavedView.reset();
    DatesChosen = false;
    PendingAction.clear();
    // DbConnection is shared with the rest of the program: a transaction left open here would take
    // in later writes made elsewhere.
    if (engine::DbConnection.inTransaction())
        endSave(false);
    Screen::setMousePointer(vbDefault);
}

void frmExpenses::adoPrimaryRS_MoveComplete()
{
    // This runs inside a move of the recordset. A position that cannot be read leaves the old
    // caption and must not break off the move.
    try {
        lblStatus.setCaption(QStringLiteral("Record: ") + QString::number(adoPrimaryRS.absolutePosition()));
    } catch (const core::Error&) {
    }
}

void frmExpenses::cmdFirst_Click()
{
    try {
        // An empty recordset has no first row to go to and would raise an error, so the button
        // does nothing there.
        if (adoPrimaryRS.isOpen() && adoPrimaryRS.recordCount() > 0)
            adoPrimaryRS.moveFirst();
    } catch (const core::Error& e) {
        showError(e);
    }
}

void frmExpenses::cmdLast_Click()
{
    try {
        if (adoPrimaryRS.isOpen() && adoPrimaryRS.recordCount() > 0)
            adoPrimaryRS.moveLast();
    } catch (const core::Error& e) {
        showError(e);
    }
}

void frmExpenses::cmdNext_Click()
{
    try {
        if (!adoPrimaryRS.isOpen())
            return;
        engine::StepNext(adoPrimaryRS);
    } catch (const core::Error& e) {
        showError(e);
    }
}

void frmExpenses::cmdPrevious_Click()
{
    try {
        if (!adoPrimaryRS.isOpen())
            return;
        engine::StepPrevious(adoPrimaryRS);
    } catch (const core::Error& e) {
        showError(e);
    }
}

void frmExpenses::cmdSearch_Click()
{
    search(QString::fromUtf8("You need an id number يجب إدخال رقم العمليه "));
}

void frmExpenses::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii == vbKeyReturn)
        search(QString::fromUtf8("You need an id numberيجب إدخال رقم العمليه"));
}

// Forward from the current row to the first whose number equals the typed one, compared
// as numbers: the text never becomes part of a criterion. Not found: past the last row.
void frmExpenses::search(const QString& notNumberText)
{
    const std::optional<double> wanted = TypedNumber(Text1.text());
    if (!wanted) {
        MsgBox(notNumberText, vbOKOnly);
        Text1.setFocus();
        return;
    }
    try {
        // A search without a hit leaves the position past the last row. From there nothing lies
        // ahead, so another search finds nothing until the user moves back to a row.
        if (!adoPrimaryRS.isOpen() || adoPrimaryRS.recordCount() <= 0 || adoPrimaryRS.eof())
            return;
        const int idField = adoPrimaryRS.field(QStringLiteral("id")).index();
        // The current row is included, so repeating a search for the number already shown stays on
        // it. Before the first row the search starts at the top.
        const int start = adoPrimaryRS.bof() ? 0 : adoPrimaryRS.currentViewRow();
        for (int i = std::max(start, 0); i < adoPrimaryRS.viewCount(); ++i) {
            // Values are read by view index without moving the recordset, so the rows passed over
            // raise no move events.
            const core::Variant v = adoPrimaryRS.viewValue(i, idField);
            if (!v.isNull() && !v.isEmpty() && core::CDbl(v) == *wanted) {
                // View rows count from 0 and absolute positions from 1: a hit at i = 4 is position
                // 5.
                adoPrimaryRS.setAbsolutePosition(i + 1);
                return;
            }
        }
        adoPrimaryRS.moveLast();
        adoPrimaryRS.moveNext();
    } catch (const core::Error& e) {
        showError(e);
    }
}

void frmExpenses::btnDateSelect_Click()
{
    try {
        frmSelectDates dialog;
        dialog.show(vbModal);
        // A cancelled dialog drops the range if one is shown; with no range shown it changes
        // nothing.
        if (dialog.DateSelected) {
            const core::DateTime from = core::CDate(dialog.DateFrom).dateOnly();
            const core::DateTime to = dialog.DateTo.dateOnly();
            // A second range still goes back to the rows of the load when dropped.
            if (!DatesChosen && adoPrimaryRS.isOpen())
                SavedView.emplace(adoPrimaryRS.clone());
            engine::SqlText = rangeQuery();
            // With the 1st to the 31st chosen, the bounds are midnight of the 1st and midnight of
            // the following 1st, so an expense entered at 18:30 on the 31st is still included.
            openRows(engine::SqlText, {db::Param::date(core::Variant(from)), db::Param::date(core::Variant(to.addDays(1)))});
            DateFromx.setCaption(core::shortDate(from));
            DateTox.setCaption(core::shortDate(to));
            // Set after the open has succeeded, so a range that failed to open is not taken for
            // the one shown, neither by the print heading nor by a later cancel.
            DatesChosen = true;
        } else if (DatesChosen) {
            DateFromx.setCaption(QStringLiteral("-"));
            DateTox.setCaption(QStringLiteral("-"));
            grdDataGrid.setDataSource(nullptr);
            if (SavedView) {
                // The rows of the load come back from the kept copy without a new query. A clone
                // is assigned, and the handlers are set again as in openRows, so that edits of
                // these rows are still confirmed and audited.
                adoPrimaryRS = SavedView->clone();
                hookEvents(adoPrimaryRS);
            }
            MsgBox(QStringLiteral("adoprimary count : ") +
                       QString::number(adoPrimaryRS.isOpen() ? adoPrimaryRS.recordCount() : 0),
                   vbOKOnly);
            bindGrid(false);
            DatesChosen = false;
            SavedView.reset();
        }
    } catch (const core::Error& e) {
        showError(e);
    }
}

void frmExpenses::btnPrint_Click()
{
    try {
        if (!adoPrimaryRS.isOpen())
            return;
        // The layout is a shared object, so its rows, caption and title are set anew for each
        // print. It gets the recordset now browsed: a date range prints as that range.
        report::Report& layout = statements::general();
        layout.setDataSource(&adoPrimaryRS);
        QString subtitle = QString::fromUtf8(" كشف حساب جميع المصروفات ");
        if (DatesChosen)
            subtitle += QString::fromUtf8(" من ") + DateFromx.caption() + QString::fromUtf8(" إلى ") + DateTox.caption();
        const QString caption =
            QString::fromUtf8("تولفان الشيخ/ ") + text(engine::DeceasedName) + QString::fromUtf8(" رحمه الله ");
        layout.setCaption(caption);
        layout.setTitle(caption + kLineBreak + subtitle);
        layout.showModal();
    } catch (const core::Error& e) {
        showError(e);
    }
}

std::optional<core::Variant> frmExpenses::currentId()
{
    // Reading a field without a current row would raise an error, so the position is tested first.
    // The value returned may itself be null, which cmdDelete_Click tests separately.
    if (!adoPrimaryRS.isOpen() || adoPrimaryRS.eof() || adoPrimaryRS.bof() || adoPrimaryRS.absolutePosition() < 1)
        return std::nullopt;
    return adoPrimaryRS.value(QStringLiteral("id"));
}

// The shares stand under the expense's transaction number, read from its stored row so
// that the range view, which does not show that number, finds them too.
void frmExpenses::Command1_Click()
{
    try {
        if (!adoPrimaryRS.isOpen())
            return;
        const std::optional<core::Variant> id = currentId();
        if (!id) {
            MsgBox(QStringLiteral("You have to click on a ROW to get details..") + kLineBreak +
                   QString::fromUtf8("يجب إختيار سطر لكي تحصل على مزيد من المعلومات عن هذه العمليه"));
            return;
        }
        QString box = QString::fromUtf8("تفاصيل عن عملية  Details ") + text(*id) + kLineBreak +
                      QStringLiteral("---------------------") + kLineBreak;
        // For an expense with id 7 and transaction number 120, the shares listed are the ledger
        // rows under 120; ledger rows under 7 belong to another transaction.
        engine::SqlText = QStringLiteral(
            "select name,amount from ledger where transactionid=(select transactionid from [expenses] where id=?)");
        db::Recordset shares;
        shares.open(engine::SqlText, &engine::DbConnection, db::adOpenForwardOnly, db::adLockReadOnly,
                    db::adCmdText, {db::Param(*id)});
        // Counted while reading, since a forward-only recordset does not know its number of rows
        // beforehand.
        long count = 0;
        for (; !shares.eof(); shares.moveNext()) {
            box += text(shares.value(QStringLiteral("name"))) + QStringLiteral(" : ") +
                   text(shares.value(QStringLiteral("amount"))) + kLineBreak;
            ++count;
        }
        shares.close();
        // An expense without shares shows no box at all.
        if (count == 0)
            return;
        box += QString::fromUtf8("Count العدد : ") + QString::number(count);
        MsgBox(box, vbOKOnly);
    } catch (const core::Error& e) {
        showError(e);
    }
}

void frmExpenses::cmdAdd_Click()
{
    try {
        // The dialog is modal, and the list is not read again when it closes; Refresh does that.
        forms::shared<frmExpense>().show(vbModal);
    } catch (const core::Error& e) {
        showError(e);
    }
}

void frmExpenses::cmdRefresh_Click()
{
    // cmdDelete_Click ends here too, so that the row it marked is shown with its new state.
    try {
        if (!adoPrimaryRS.isOpen()) {
            // A table created since the load is found now.
            engine::SqlText = loadQuery();
            openRows(engine::SqlText);
            return;
        }
        // The grid is detached while the rows are read again. If that fails it is bound back
        // before the error goes on to showError, so the window is not left with an unbound grid.
        grdDataGrid.setDataSource(nullptr);
        try {
            // The recordset's own query is repeated, so a date range stays a date range after
            // Refresh.
            adoPrimaryRS.requery();
        } catch (...) {
            bindGrid(false);
            throw;
        }
        bindGrid(true);
    } catch (const core::Error& e) {
        showError(e);
    }
}

void frmExpenses::cmdClose_Click()
{
    unload();
}

void frmExpenses::mnuExit_Click()
{
    unload();
}

}  // namespace browser
