// The editable grid "DataGrid": a control of the forms runtime bound to a recordset,
// one row per record and one column per field, with per-column captions, widths,
// display formats, locks, drop-down buttons and combo-box editors. Its current row is
// the recordset's current row: moving to another row moves the recordset, which saves
// a changed row it leaves (the "about to save" record event), and the first value
// typed into a row raises the "first change" event; the owning form answers both.
//
// In read-only mode (AllowUpdate false) it only shows and navigates. Data errors met
// while a typed value is stored go to the Error event; unless its handler answers
// Response = 0 the grid shows the error's description itself.
//
// Tab and Enter stay in the grid and reach KeyPress, so that the form decides where
// they lead; an open editor stores its text first.
#pragma once
#include "core/error.h"
#include "forms/control.h"
#include "grid/data_grid_model.h"

namespace grid {

class DataGridView;
class DataGridDelegate;

class DataGrid : public forms::Control {
public:
    DataGrid(forms::Parent parent, const QString& name, int index = -1);
    ~DataGrid() override;
    QString typeName() const override { return QStringLiteral("DataGrid"); }

    // Set grdDataGrid.DataSource = rs; binding (again) builds fresh columns, one per
    // field, captioned with the field names, and drops an open editor's text. nullptr
    // unbinds. The recordset must outlive its binding: unbind before it goes.
    void setDataSource(db::Recordset* rs);
    db::Recordset* dataSource() const { return model_.recordset(); }

    // The grid's caption, kept for the program (the localiser translates it); the grid
    // shows no caption bar.
    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override;

    bool allowUpdate() const { return model_.allowUpdate(); }
    void setAllowUpdate(bool allow);

    // Columns by position; Error 6148 for one that does not exist.
    int columnCount() const { return model_.columns(); }
    int columnOf(const QString& field) const { return model_.columnOf(field); }
    QString columnField(int col) const { return model_.column(col).dataField; }
    QString columnCaption(int col) const { return model_.column(col).caption; }
    void setColumnCaption(int col, const QString& caption);
    int columnWidth(int col) const;                       // twips
    void setColumnWidth(int col, int twips);              // -1: the default width
    bool columnLocked(int col) const { return model_.column(col).locked; }
    void setColumnLocked(int col, bool locked);
    bool columnButton(int col) const { return model_.column(col).button; }
    void setColumnButton(int col, bool button);
    void setColumnFormat(int col, const QString& pattern);
    void setColumnBooleanWords(int col, const QString& trueText, const QString& falseText);
    void setColumnChoices(int col, const QStringList& items);
    // The column's left edge from the grid's left, in twips, as laid out left to right.
    int columnLeft(int col) const;

    // The current cell: Row is the current record's row (0-based, -1 for none), Col
    // the current column (-1 before any).
    int row() const { return row_; }
    int col() const { return col_; }
    void setCol(int c);
    // The top of a record's row from the grid's top, in twips.
    int rowTop(int row) const;
    int rowHeight() const;
    // The current cell's text; setting it stores the text as the cell's new value.
    QString text() const override;
    void setText(const QString& t) override;
    // Repaints every cell from the recordset.
    void refreshCells();

    DataGridModel& model() { return model_; }

    std::function<void(int ColIndex)> ButtonClick;
    std::function<void(int DataError, int& Response)> Error;
    std::function<void(int LastRow, int LastCol)> RowColChange;

    // -- what the grid's view and the grid's test helpers call --
    // A typed text for a cell: the recordset moves there and takes it; data errors go
    // through the Error event. False when the value was not stored.
    bool commitText(int row, int col, const QString& text);
    void pressButton();                    // the drop-down button of the current cell
    void userMovedTo(int row, int col);    // the view's current cell changed
    void keyThroughGrid(int keyAscii);     // Tab or Enter, to KeyPress

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyProperties() override;
    void applyFont() override;
    void applyColours() override;
    void applyDirection() override;
    void resetProperties() override;

private:
    friend class DataGridView;
    friend class DataGridDelegate;
    DataGridView* view() const;
    void applyColumns();
    void followRecordset(int row);
    void reportDataError(const core::Error& e);

    DataGridModel model_;
    QString caption_;
    int row_ = -1, col_ = -1;
    bool moving_ = false;
};

// What a user does to a data grid, for tests, through the view's own paths.
namespace sim {
// Double-clicks the cell, types the text into its editor and presses Enter.
void editCell(DataGrid& grid, int row, int col, const QString& text);
// Clicks the cell (making it current; moving to another row may save the one left).
void clickCell(DataGrid& grid, int row, int col);
// Clicks the drop-down button of the current cell.
void clickButton(DataGrid& grid);
}  // namespace sim

}  // namespace grid
