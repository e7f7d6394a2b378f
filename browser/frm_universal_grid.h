// frmUniversalGrid: the one table browser. The maintenance menu writes a table name into
// GridTable and shows one kept instance per table; the browser shows the rows of that
// table (or of one of its numbered archives) in a grid, with validity, revenue/expense
// and member-name filters, a date-range view, the archive list, column sort, a search by
// transaction number, the revenue form for the transaction table, and the menus through
// which editing, soft deletes, details, totals, archiving, printing and export are
// reached.
//
// The object outlives its window: an unload drops the window, the controls' state and
// the rows, and keeps the variables below; the next show loads again from GridTable and
// starts afresh those the load sets, the filter clauses among them, since the menus
// come back with their load ticks.
// The browser's code is split by concern: loading and layout (frm_universal_grid.cpp),
// display formats (_format), mouse and keys (_mouse), refresh and search (_search),
// filters (_filters), the date view (_dates), the archive list (_archives), the cell
// editors and the save prompt (_editing), the save of a row with its audit row
// (_update), the soft delete (_delete), the share rows of a transaction (_details),
// the totals (_totals), archiving (_archiving), printing (_print) and export (_export).
#pragma once
#include "core/datetime.h"
#include "data/recordset.h"
#include "forms/forms.h"
#include "grid/data_grid.h"
#include "grid/flex_grid.h"
#include <QString>
#include <optional>
#include <set>
#include <vector>

namespace report { class Report; }

namespace browser {

class frmUniversalGrid : public forms::Form {
public:
    frmUniversalGrid();
    ~frmUniversalGrid() override;

    // The rows shown. Declared before the grid so that the grid lets go of it first.
    db::Recordset datPrimaryRS;
    // The rows held when a date view was applied, given back by "Dates" then Cancel.
    std::optional<db::Recordset> SavedView;
    // The share rows the details grid shows; declared before that grid for the same reason.
    db::Recordset DetailsRecordset;

    grid::MSHFlexGrid FGrid;
    forms::PictureBox picButtons;
    forms::CommandButton cmdAdd;
    forms::CommandButton cmdRefresh;
    forms::CommandButton btnPrint;
    forms::CommandButton cmdExcell;
    forms::CommandButton cmdClose;
    forms::Label DateTox;
    forms::Label Label3;
    forms::Label DateFromx;
    forms::CommandButton btnDateSelect;
    forms::TextBox txtNumber;
    forms::CommandButton btnSearch;
    forms::Label Label1;
    forms::ComboBox ArchivesList;
    forms::TextBox Text1;
    forms::ComboBox Combo1;
    forms::DTPicker dtpDate;
    grid::DataGrid DGrid;
    forms::CommonDialog CommonDialog1;

    forms::Menu mnuArchiving;
    forms::Menu mnuArchive;
    forms::Menu mnuDeArchive;
    forms::Menu mnuDeletes;
    forms::Menu mnuInValid;
    forms::Menu mnuValid;
    forms::Menu mnuBothValid;
    forms::Menu mnuTotals;
    forms::Menu mnuCredit;
    forms::Menu mnuExpenses;
    forms::Menu mnuRevenues;
    forms::Menu mnuBothCreditOrDebit;
    forms::Menu mnuPopup;
    forms::Menu mnuDelete;
    forms::Menu mnuDetails;
    forms::Menu mnuSep1;
    forms::Menu mnuModify;
    forms::Menu mnuSep2;
    forms::Menu mnuTotal;
    forms::Menu mnuFont;
    forms::Menu mnuNames;
    forms::Menu mnuAll;
    forms::Menu mnuNone;
    forms::Menu mnuSelection;
    forms::ControlArray<forms::Menu> mnuName;
    forms::Menu mnuSelect;
    forms::Menu mnuExit;

    // Form events.
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    // Grid events.
    void FGrid_Click();
    void FGrid_DblClick();
    void FGrid_KeyDown(int& KeyCode, int Shift);
    void FGrid_MouseDown(int Button, int Shift, int X, int Y);
    void FGrid_MouseMove(int Button, int Shift, int X, int Y);
    void FGrid_MouseUp(int Button, int Shift, int X, int Y);
    void FGrid_DragDrop(forms::Control& Source, int X, int Y);

    // Buttons and menus of this form's own.
    void cmdAdd_Click();
    void cmdRefresh_Click();
    void btnSearch_Click();
    void txtNumber_KeyPress(int& KeyAscii);
    void cmdClose_Click();
    void mnuFont_Click();
    void mnuExit_Click();

    // Filters and names.
    void mnuInValid_Click();
    void mnuValid_Click();
    void mnuBothValid_Click();
    void mnuExpenses_Click();
    void mnuRevenues_Click();
    void mnuBothCreditOrDebit_Click();
    void mnuAll_Click();
    void mnuNone_Click();
    void mnuName_Click(int Index);
    void mnuSelect_Click();

    // The date view and the archive list.
    void btnDateSelect_Click();
    void ArchivesList_Click();

    // Archiving and de-archiving (_archiving).
    void mnuArchive_Click();
    void mnuDeArchive_Click();

    // Printing and export of the rows shown.
    void btnPrint_Click();
    void cmdExcell_Click();
    // The browser's report formatter, called by Print just before the preview.
    void ReformatReport(report::Report& layout);
    // The report title: heading, subtitle by table and revenue/expense choice, and the
    // range line when a date view is shown; lines split by CR LF.
    QString PrintTitle();

    // Changes of a transaction: the cell editors, the save prompt and the row's save
    // with its audit row, the soft delete, the share rows of a transaction, the totals.
    void mnuModify_Click();
    void Text1_KeyDown(int& KeyCode, int Shift);
    void Text1_KeyPress(int& KeyAscii);
    void Text1_LostFocus();
    void Combo1_LostFocus();
    void dtpDate_LostFocus();
    void ConfirmSaveChanges();
    bool UpdateRow();
    // Against the current row of the stored values read for the save.
    static bool FieldValueChanged(const QString& cellText, const QString& fieldName, db::Recordset& stored);
    static bool IsGeneralTable(const QString& tableName);
    // False, TransactionId unchanged, when the row shows no transaction number.
    bool GetRowTransactionId(int gridRow);
    QString GetCellByHeader(int gridRow, const QString& fieldName) const;
    // Raises the error that stops it: the caller rolls its transaction back.
    void WriteAuditRecord();
    bool UpdateLedgerTables(const QString& assignments, const db::Params& values);
    void mnuDelete_Click();
    void mnuDetails_Click();
    void DGrid_LostFocus();
    void FormatDetailsGrid(grid::DataGrid& grid);
    void mnuTotals_Click();
    void mnuTotal_Click();
    static QString ReformatBoolean(const QString& fieldName, const core::Variant& value);

    // Procedures the browser's parts share.
    void FgridHeading(grid::MSHFlexGrid& grid, db::Recordset& rs);
    void FormatGrid(grid::MSHFlexGrid& grid);
    static bool DeCodedColumn(const QString& fieldName);
    static bool IsEditableColumn(const QString& fieldName);
    void DoColumnSort();
    // The marked cell takes the grid's colour back and the details grid hides; the
    // current cell stays where it is.
    void UnmarkCell();

    // The form's variables (see the class comment for which survive an unload).
    QString BaseTable;
    QString ShownTable;
    QString ValidFilter;
    QString CreditDebitFilter;
    QString NamesFilter;
    QString GridFilter;
    bool DatesChosen = false;
    // The archive the last archiving made, and the range text it stored.
    QString ArchiveName;
    QString ArchiveInterval;
    // The range of the date view beside the texts its labels show.
    core::DateTime ViewDateFrom;
    core::DateTime ViewDateTo;
    int32_t ArchivesMargin = 30;
    uint32_t GridBackColor = 0;
    bool CellSelected = false;
    int SelectedRow = 0;
    int32_t SelectedCol = 0;
    QString ClickedCellText;
    bool RowChanged = false;
    bool RowDirty = false;
    bool HeaderPressed = false;
    int16_t DragColumn = -1;
    int16_t PressX = 0;
    int16_t PressY = 0;
    int16_t SortColumn = 0;
    int16_t SortOrder = 0;
    QString UpdateType;
    int32_t TransactionId = 0;
    int16_t EditRow = 0;
    int16_t EditCol = 0;
    bool InvalidValue = false;
    int32_t TransactionLevel = 0;
    // The fields of the marked row that an editor changed since the row was last saved
    // or reloaded: the row is dirty while one is left, and only these are saved.
    std::set<QString> EditedFields;
    QString TotalsText;
    // The members under "Names", as read at load: the captions show them with "&"
    // doubled, the filter uses these.
    std::vector<QString> NameItems;

    // The count label's text for n rows, after a load, filter, date view or archive switch.
    static QString CountText(long n);
    // The text a cell of a field shows for its stored value.
    static QString displayText(const core::Variant& value, int fieldType, const QString& fieldName, bool arabic);
    // The width measurement of FormatGrid reads at most this many rows of a column.
    static constexpr int MeasuredRows = 250;

protected:
    void design() override;

private:
    // Opens the rows of sql (client cursor, static, optimistic) and, once they are open,
    // makes them datPrimaryRS and binds the grid to them; a failure leaves the rows shown.
    void openRows(const QString& sql, const db::Params& params = {});
    void applyHeadingStyle();
    // The events of the editors and the details grid, wired once with the form.
    void wireChangeEvents();
    // An edit-mode double click: the editor of the current cell, when it may be edited.
    void openCellEditor();
    void closeEditor(forms::Control& editor, const QString& text, bool changed);
    // The totals box: revenue and expense lines and the net of one totals query.
    QString totalsLines(const QString& sql, const db::Params& params);
    bool rankAndRowsAllow();
    void setMenusByTable();
    void fillNames();
    void showCount();
    void releaseRows();
    // Filters: one radio choice, and the filter applied with the count and formats.
    bool chooseRadio(forms::Menu& item, forms::Menu& other1, forms::Menu& other2);
    void applyFilter(bool validityItem);
    int gridRowForView(int viewRow) const;
    // Puts the archive list back on the entry of the table shown, without a Click.
    void selectShownEntry();
    // The archive list filled from the database without firing Click; shown only with
    // two entries or more. After a move it is read again and the layout follows it;
    // the base table is then shown in full, with no date view left.
    void fillArchivesList();
    void showArchivesListIfSeveral();
    void refillArchivesList();
    void relayoutForArchivesList();
    void showBaseTableAfterMove();
    // The rows of the shown table opened again after a de-archive that failed.
    void reopenShownTable();
    // The archive list fires Click as it is filled; that is no choice of the user's.
    bool fillingArchives_ = false;
};

}  // namespace browser
