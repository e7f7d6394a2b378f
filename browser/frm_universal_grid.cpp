// frmUniversalGrid: the window as designed, the wiring of its events, the load that
// opens the chosen table, the layout, the menus each table offers, the Names menu, and
// leaving: Close, the close box and "Exit" (which only hides).
#include "browser/frm_universal_grid.h"
#include "browser/browser_texts.h"
#include "browser/hourglass.h"
#include "core/convert.h"
#include "core/error.h"
#include "entry/frm_revenue.h"
#include "common/archive_names.h"
#include "localisation/localize_form.h"
#include "common/skip_errors.h"
#include "common/table_sql.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include <cmath>

namespace browser {

using namespace forms;
using engine::ArabicMode;
using engine::skipErrors;
using engine::Translate;

// Builds each control with its parent: the buttons, date labels and search box belong to
// picButtons and so move with the bar, while ArchivesList and the editors belong to the form.
// Members are built in the order the header declares them, not in the order of this list, so a
// parent such as picButtons or mnuNames must be declared before its children. Each handler
// captures this and forwards to the method of the same name.
frmUniversalGrid::frmUniversalGrid()
    : Form(QStringLiteral("frmUniversalGrid")),
      FGrid(this, "FGrid"),
      picButtons(this, "picButtons"),
      cmdAdd(picButtons, "cmdAdd"),
      cmdRefresh(picButtons, "cmdRefresh"),
      btnPrint(picButtons, "btnPrint"),
      cmdExcell(picButtons, "cmdExcell"),
      cmdClose(picButtons, "cmdClose"),
      DateTox(picButtons, "DateTox"),
      Label3(picButtons, "Label3"),
      DateFromx(picButtons, "DateFromx"),
      btnDateSelect(picButtons, "btnDateSelect"),
      txtNumber(picButtons, "txtNumber"),
      btnSearch(picButtons, "btnSearch"),
      Label1(picButtons, "Label1"),
      ArchivesList(this, "ArchivesList"),
      Text1(this, "Text1"),
      Combo1(this, "Combo1"),
      dtpDate(this, "dtpDate"),
      DGrid(this, "DGrid"),
      CommonDialog1(this, "CommonDialog1"),
      mnuArchiving(this, "mnuArchiving"),
      mnuArchive(mnuArchiving, "mnuArchive"),
      mnuDeArchive(mnuArchiving, "mnuDeArchive"),
      mnuDeletes(this, "mnuDeletes"),
      mnuInValid(mnuDeletes, "mnuInValid"),
      mnuValid(mnuDeletes, "mnuValid"),
      mnuBothValid(mnuDeletes, "mnuBothValid"),
      mnuTotals(mnuDeletes, "mnuTotals"),
      mnuCredit(this, "mnuCredit"),
      mnuExpenses(mnuCredit, "mnuExpenses"),
      mnuRevenues(mnuCredit, "mnuRevenues"),
      mnuBothCreditOrDebit(mnuCredit, "mnuBothCreditOrDebit"),
      mnuPopup(this, "mnuPopup"),
      mnuDelete(mnuPopup, "mnuDelete"),
      mnuDetails(mnuPopup, "mnuDetails"),
      mnuSep1(mnuPopup, "mnuSep1"),
      mnuModify(mnuPopup, "mnuModify"),
      mnuSep2(mnuPopup, "mnuSep2"),
      mnuTotal(mnuPopup, "mnuTotal"),
      mnuFont(this, "mnuFont"),
      mnuNames(this, "mnuNames"),
      mnuAll(mnuNames, "mnuAll"),
      mnuNone(mnuNames, "mnuNone"),
      mnuSelection(mnuNames, "mnuSelection"),
      mnuName(mnuSelection, "mnuName"),
      mnuSelect(mnuNames, "mnuSelect"),
      mnuExit(this, "mnuExit")
{
    FGrid.Click = [this] { FGrid_Click(); };
    FGrid.DblClick = [this] { FGrid_DblClick(); };
    // The key code goes by reference, so the handler can change it for the grid. KeyPress of
    // txtNumber works the same way.
    FGrid.KeyDown = [this](int& k, int s) { FGrid_KeyDown(k, s); };
    FGrid.MouseDown = [this](int b, int s, int x, int y) { FGrid_MouseDown(b, s, x, y); };
    FGrid.MouseMove = [this](int b, int s, int x, int y) { FGrid_MouseMove(b, s, x, y); };
    FGrid.MouseUp = [this](int b, int s, int x, int y) { FGrid_MouseUp(b, s, x, y); };
    FGrid.DragDrop = [this](Control& source, int x, int y) { FGrid_DragDrop(source, x, y); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdRefresh.Click = [this] { cmdRefresh_Click(); };
    btnSearch.Click = [this] { btnSearch_Click(); };
    txtNumber.KeyPress = [this](int& k) { txtNumber_KeyPress(k); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    btnDateSelect.Click = [this] { btnDateSelect_Click(); };
    btnPrint.Click = [this] { btnPrint_Click(); };
    cmdExcell.Click = [this] { cmdExcell_Click(); };
    ArchivesList.Click = [this] { ArchivesList_Click(); };
    mnuArchive.Click = [this] { mnuArchive_Click(); };
    mnuDeArchive.Click = [this] { mnuDeArchive_Click(); };
    mnuInValid.Click = [this] { mnuInValid_Click(); };
    mnuValid.Click = [this] { mnuValid_Click(); };
    mnuBothValid.Click = [this] { mnuBothValid_Click(); };
    mnuTotals.Click = [this] { mnuTotals_Click(); };
    mnuExpenses.Click = [this] { mnuExpenses_Click(); };
    mnuRevenues.Click = [this] { mnuRevenues_Click(); };
    mnuBothCreditOrDebit.Click = [this] { mnuBothCreditOrDebit_Click(); };
    mnuDelete.Click = [this] { mnuDelete_Click(); };
    mnuDetails.Click = [this] { mnuDetails_Click(); };
    mnuModify.Click = [this] { mnuModify_Click(); };
    mnuTotal.Click = [this] { mnuTotal_Click(); };
    mnuFont.Click = [this] { mnuFont_Click(); };
    mnuAll.Click = [this] { mnuAll_Click(); };
    mnuNone.Click = [this] { mnuNone_Click(); };
    // mnuName is a control array: one handler serves all its elements and receives the index of
    // the one clicked.
    mnuName.Click = [this](int i) { mnuName_Click(i); };
    mnuSelect.Click = [this] { mnuSelect_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
    wireChangeEvents();
}

frmUniversalGrid::~frmUniversalGrid()
{
    // The body runs before any member is destroyed, so the grid and datPrimaryRS both still exist
    // when the binding is cut.
    FGrid.setDataSource(nullptr);
}

void frmUniversalGrid::design()
{
    setCaption(QStringLiteral("frmUniversalGrid"));
    setClientSize(12000, 7200);
    centreOnScreen();

    picButtons.move(0, 0, 11415, 300);
    picButtons.setBorderStyle(0);
    struct Place { Control* c; const char* caption; int left, width; };
    // A null caption leaves the control's caption alone, as for txtNumber, which gets its text
    // below; an empty one clears it. Places are relative to picButtons and must stay inside its
    // width of 11415: the last entry ends at 9600 + 1695 = 11295.
    const Place bar[] = {
        {&cmdAdd, "Add", 120, 615},          {&cmdRefresh, "Refresh", 720, 840},
        {&btnPrint, "Print", 1560, 615},     {&cmdExcell, "Export", 2160, 735},
        {&cmdClose, "Close", 2880, 735},     {&DateTox, "", 3720, 1095},
        {&Label3, "To", 4680, 375},          {&DateFromx, "", 5160, 1215},
        {&btnDateSelect, "Dates", 6600, 1215}, {&txtNumber, nullptr, 7800, 735},
        {&btnSearch, "Search", 8520, 855},   {&Label1, "Label1", 9600, 1695},
    };
    for (const Place& p : bar) {
        p.c->move(p.left, 0, p.width, 300);
        if (p.caption)
            p.c->setCaption(QString::fromUtf8(p.caption));
    }
    txtNumber.setText(QStringLiteral("الرقم"));
    Label3.setAlignment(vbCenter);

    // Only an entry of the list can be chosen: a typed name never reaches a query.
    ArchivesList.setStyle(vbComboDropdownList);
    ArchivesList.move(0, 0, 3855, 315);
    Text1.setVisible(false);
    // The kind editor offers the captions only: a typed kind would be stored as "Other".
    Combo1.setStyle(vbComboDropdownList);
    Combo1.setVisible(false);
    dtpDate.setVisible(false);
    DGrid.setVisible(false);
    // These are the numbers Form_Resize works out for a client area of 12000 by 7200, so a change
    // here needs the matching change there.
    FGrid.move(60, 60, 11880, 6420);

    mnuArchiving.setCaption("Archives");
    mnuArchive.setCaption("Archive");
    mnuDeArchive.setCaption("DeArchive");
    mnuDeletes.setCaption("Deletes");
    mnuInValid.setCaption("InValid");
    mnuValid.setCaption("Valid");
    mnuBothValid.setCaption("Both");
    // Both is only the design tick: Form_Load moves the tick to Valid, to agree with the
    // ValidFilter it sets. The Both of the credit menu keeps its tick, since CreditDebitFilter is
    // empty after a load.
    mnuBothValid.setChecked(true);
    mnuTotals.setCaption("Totals");
    mnuCredit.setCaption("Credit or Debit");
    mnuExpenses.setCaption("Expenses");
    mnuRevenues.setCaption("Revenues");
    mnuBothCreditOrDebit.setCaption("Both");
    mnuBothCreditOrDebit.setChecked(true);
    mnuPopup.setCaption("Options");
    mnuDelete.setCaption("Delete");
    mnuDetails.setCaption("Details");
    mnuSep1.setCaption("-");
    mnuModify.setCaption("Modify");
    mnuSep2.setCaption("-");
    mnuTotal.setCaption("Total");
    mnuFont.setCaption("Font");
    mnuNames.setCaption("Names");
    mnuAll.setCaption("All");
    mnuNone.setCaption("None");
    mnuSelection.setCaption("Selection");
    // Element 0 exists from the design; fillNames gives it the first member and loads further
    // elements from index 1.
    mnuName[0].setCaption("Name");
    mnuSelect.setCaption("Select");
    mnuExit.setCaption("Exit");
}

QString frmUniversalGrid::CountText(long n)
{
    return QString::fromUtf8(ArabicMode ? text::CountAr : text::CountEn) + QString::number(n);
}

void frmUniversalGrid::showCount()
{
    // Closed rows count as 0, so a load whose query failed still gets a proper label.
    Label1.setCaption(CountText(datPrimaryRS.isOpen() ? datPrimaryRS.recordCount() : 0));
}

// Replaces the rows shown in an order that keeps the old ones until the new ones are open. The
// query runs on a local recordset, so an error leaves here before the grid or datPrimaryRS has
// been touched.
void frmUniversalGrid::openRows(const QString& sql, const db::Params& params)
{
    db::Recordset rows;
    rows.setCursorLocation(db::adUseClient);
    rows.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockOptimistic, -1, params);
    // The grid lets go before the old rows are closed; otherwise it would be bound to a closed
    // recordset.
    FGrid.setDataSource(nullptr);
    // A failing close must not stop the switch, because the new rows are already open.
    skipErrors([&] {
        if (datPrimaryRS.isOpen())
            datPrimaryRS.close();
    });
    datPrimaryRS = std::move(rows);
    FGrid.setDataSource(&datPrimaryRS);
}

// Lets go of all rows: the grid first, then the view kept for the date range, then the rows shown.
// It may run twice, as on Close, which calls it directly and again through Form_Unload; the second
// call finds nothing open. Both recordsets are dropped even when closing them fails.
void frmUniversalGrid::releaseRows()
{
    FGrid.setDataSource(nullptr);
    skipErrors([&] {
        if (SavedView && SavedView->isOpen())
            SavedView->close();
    });
    SavedView.reset();
    skipErrors([&] {
        if (datPrimaryRS.isOpen())
            datPrimaryRS.close();
    });
    datPrimaryRS = db::Recordset();
}

// Makes the whole heading bold in one step by selecting it and setting the style for the
// selection. With one fixed row and nine columns the selection runs from cell (0, 0) to (0, 8). It
// moves the current cell, so callers can't count on the cell staying where it was.
void frmUniversalGrid::applyHeadingStyle()
{
    const bool drawing = FGrid.redraw();
    FGrid.setRedraw(false);
    // Row and column come before RowSel and ColSel, because setting the current cell collapses the
    // selection to that cell.
    FGrid.setRow(0);
    FGrid.setCol(0);
    FGrid.setRowSel(FGrid.fixedRows() - 1);
    FGrid.setColSel(FGrid.cols() - 1);
    // Fill style 1 applies a cell property to the whole selection, 0 to the current cell alone. It
    // goes back to 0 so that later cell formatting does not spread over a selection.
    FGrid.setFillStyle(1);
    FGrid.setCellFontBold(true);
    FGrid.setFillStyle(0);
    // The current cell leaves the heading for the first data cell, but only if there is one: with
    // no data rows, fixedRows() would be past the last row.
    if (FGrid.rows() > FGrid.fixedRows())
        FGrid.setRow(FGrid.fixedRows());
    if (FGrid.cols() > FGrid.fixedCols())
        FGrid.setCol(FGrid.fixedCols());
    // Restores the caller's setting rather than switching drawing on, so the method can be used
    // while a caller holds drawing off.
    FGrid.setRedraw(drawing);
}

// Sets the window up from engine::GridTable. Each step has its own skipErrors, so one that fails,
// such as the query, does not keep the later ones from running. The order matters: the table names
// come before the SQL, the rows before headings, count and formats, and BaseTable before the menus
// and names.
void frmUniversalGrid::Form_Load()
{
    skipErrors([&] {
        Text1.setVisible(false);
        ValidFilter = QStringLiteral("valid=true");
        CreditDebitFilter.clear();
    });
    // Every name comes back ticked below: a names clause kept from before the unload
    // would choose the rows by names that the menu no longer shows.
    NamesFilter.clear();
    GridFilter.clear();
    // The rows of a date view went with the window: a Cancel after this load must not
    // reach for them.
    DatesChosen = false;
    SavedView.reset();
    skipErrors([&] { engine::LocalizeForm(*this); });
    skipErrors([&] { setCaption(Translate(engine::GridTable)); });
    // BaseTable decides the menus and ShownTable names the rows on view. They are equal here
    // because a load starts on the table itself, not on one of its archives.
    BaseTable = engine::GridTable;
    ShownTable = engine::GridTable;
    skipErrors([&] { engine::SqlText = engine::GetStrSql(core::Variant(BaseTable), engine::GridTable); });
    skipErrors([&] { openRows(engine::SqlText); });
    skipErrors([&] {
        // Must agree with the ValidFilter set above: the menu shows the same choice that the
        // clause makes.
        mnuValid.setChecked(true);
        mnuBothValid.setChecked(false);
    });
    skipErrors([&] { applyHeadingStyle(); });
    skipErrors([&] {
        if (ArabicMode)
            FgridHeading(FGrid, datPrimaryRS);
    });
    skipErrors([&] {
        fillArchivesList();
        showArchivesListIfSeveral();
    });
    skipErrors([&] { showCount(); });
    skipErrors([&] { FormatGrid(FGrid); });
    // Kept so that a marked cell can be given the grid's own colour back.
    skipErrors([&] { GridBackColor = FGrid.backColor(); });
    RowDirty = false;
    skipErrors([&] { setMenusByTable(); });
    skipErrors([&] { Text1.setRightToLeft(FGrid.rightToLeft()); });
    skipErrors([&] { fillNames(); });
    skipErrors([&] { DGrid.setVisible(false); });
}

// Most tests want the exact table name. For "ledger", Add and Delete are hidden and Modify and
// Details disabled, while Total, Deletes, Archives and the credit menu are enabled. For "users",
// Deletes is enabled but Archives is not.
void frmUniversalGrid::setMenusByTable()
{
    const QString& t = BaseTable;
    const bool general = t == "general";
    const bool ledger = t == "ledger";
    cmdAdd.setEnabled(general);
    cmdAdd.setVisible(general);
    mnuDelete.setVisible(general);
    mnuDelete.setEnabled(general);
    mnuModify.setEnabled(general);
    mnuDetails.setEnabled(general);
    mnuTotal.setEnabled(general || ledger);
    mnuDeletes.setEnabled(general || ledger || t == "members" || t == "users");
    mnuArchiving.setEnabled(t != "users" && t != "members");
    mnuCredit.setEnabled(general || ledger);
    // Visibility goes by part of the name, enabling by the whole: a longer name containing
    // "general" or "ledger" shows the menu disabled.
    mnuCredit.setVisible(t.contains("general") || t.contains("ledger"));
}

void frmUniversalGrid::fillNames()
{
    // NameItems[i] must stay the plain name behind mnuName[i], since the filter takes its names
    // from here. Both are filled in the same pass for that reason.
    NameItems.clear();
    if (!BaseTable.contains("ledger")) {
        mnuNames.setVisible(false);
        mnuNames.setEnabled(false);
        return;
    }
    engine::SharedRecordset = db::Recordset();
    engine::SharedRecordset.open("select distinct name from members where valid=true ", &engine::DbConnection,
                                 db::adOpenKeyset, db::adLockOptimistic);
    for (int i = 0; !engine::SharedRecordset.eof(); engine::SharedRecordset.moveNext(), ++i) {
        // A null name becomes empty text instead of being passed to CStr.
        const core::Variant v = engine::SharedRecordset.field(0).value();
        const QString name = v.isNull() ? QString() : core::CStr(v);
        Menu& item = i == 0 ? mnuName[0] : mnuName.load(i);
        // Menu captions take "&" as the access key: a member's name shows as written.
        item.setCaption(QString(name).replace('&', QStringLiteral("&&")));
        // Every name starts ticked, which matches the NamesFilter that Form_Load has cleared.
        item.setChecked(true);
        item.setVisible(true);
        NameItems.push_back(name);
    }
    engine::SharedRecordset.close();
    engine::SharedRecordset = db::Recordset();
    mnuNames.setVisible(true);
    mnuNames.setEnabled(true);
}

// Lays the form out from the bottom up: the button bar, the archive list centred above it, then
// the grid in what is left. For 12000 by 7200, with a bar of 11415 by 300 and a margin of 30, the
// bar goes to left 495, top 6840, the list to top 6520, and the grid gets 11880 by 6420.
void frmUniversalGrid::Form_Resize()
{
    const int W = scaleWidth();
    const int H = scaleHeight();
    // Kept outside the steps because the grid's height needs it too, even if moving the bar fails.
    int barTop = 0;
    skipErrors([&] {
        barTop = H - (picButtons.height() + 60);
        picButtons.move(W - (picButtons.width() + 60 + ArchivesMargin), barTop);
    });
    skipErrors([&] {
        ArchivesList.move(W / 2 - ArchivesList.width() / 2, picButtons.top() - picButtons.height() - 20);
    });
    skipErrors([&] {
        const int height = barTop - 120 - picButtons.height();
        // In a window too small for the grid the size would be zero or negative, so the grid keeps
        // its last place.
        if (W - 120 > 0 && height > 0)
            FGrid.move(60, 60, W - 120, height);
    });
}

void frmUniversalGrid::cmdAdd_Click()
{
    if (BaseTable.startsWith("general"))
        forms::shared<frmRevenue>().show(vbModeless);
}

void frmUniversalGrid::mnuFont_Click()
{
    try {
        // Turns Cancel into an error raised by showFont, so the engine's font settings below are
        // then left as they were. Cancel returns silently; any other error is shown.
        CommonDialog1.setCancelError(true);
        CommonDialog1.setFlags(cdlCFBoth | cdlCFEffects);
        CommonDialog1.showFont();
        engine::UserFontName = CommonDialog1.fontName();
        engine::UserFontSize = core::CInt(core::Variant(CommonDialog1.fontSize()));
        engine::UserFontBold = CommonDialog1.fontBold();
        engine::UserFontColor = int32_t(CommonDialog1.color());
    } catch (const core::Error& e) {
        if (e.number() == ferr::DialogCancelled)
            return;
        MsgBox(e.description());
    }
}

// The save prompt comes before releaseRows, because the edited row must still be in the grid and
// its recordset when it is saved. The kept date view plays no part in that and goes first.
void frmUniversalGrid::cmdClose_Click()
{
    skipErrors([&] {
        if (SavedView && SavedView->isOpen())
            SavedView->close();
        SavedView.reset();
    });
    if (RowDirty)
        ConfirmSaveChanges();
    releaseRows();
    unload();
}

// Asks only for the close box, since Close has already asked by the time it unloads. Cancel is
// never set here, so the window closes whatever the answer to the prompt.
void frmUniversalGrid::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // The close box offers the save as Close does: an edit is never dropped unasked.
    if (UnloadMode == vbFormControlMenu && RowDirty)
        ConfirmSaveChanges();
}

void frmUniversalGrid::Form_Unload(int& Cancel)
{
    // Hidden first, so the grid is not seen going empty while the rows are released.
    hide();
    releaseRows();
}

// Unlike Close, this calls neither ConfirmSaveChanges nor releaseRows: datPrimaryRS stays open and
// RowDirty keeps its value.
void frmUniversalGrid::mnuExit_Click()
{
    // What an unload does to the window, without the unload: the rows, filters and
    // marks stay for the next show.
    hide();
}

}  // namespace browser
