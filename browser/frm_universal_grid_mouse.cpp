// frmUniversalGrid: what the mouse and the keys do on the grid: the marked cell, the
// refusal of keys on columns that cannot be edited, the popup menu, moving a column by
// dragging its heading, and the column sort of a heading's double click. Sort and
// column moves change the display only; rows and fields are found through the grid's
// own mapping.
#include "browser/frm_universal_grid.h"
#include "browser/browser_texts.h"
#include "common/skip_errors.h"
#include <cmath>
#include <cstdlib>

namespace browser {

using namespace forms;
using engine::skipErrors;

namespace {

// A heading press must travel this far, in twips, before it becomes a drag.
constexpr int DragThreshold = 50;

bool onHeading(const grid::MSHFlexGrid& g)
{
    return g.mouseRow() >= 0 && g.mouseRow() < g.fixedRows();
}

bool onFixedCorner(const grid::MSHFlexGrid& g)
{
    return g.fixedCols() == 1 && g.mouseCol() == 0;
}

bool inGrid(const grid::MSHFlexGrid& g, int row, int col)
{
    return row >= 0 && row < g.rows() && col >= 0 && col < g.cols();
}

}  // namespace

void frmUniversalGrid::UnmarkCell()
{
    skipErrors([&] {
        // The marked cell may have gone with a reload: only a cell still there is unmarked.
        if (!inGrid(FGrid, SelectedRow, SelectedCol))
            return;
        const int row = FGrid.row(), col = FGrid.col();
        FGrid.setRow(SelectedRow);
        FGrid.setCol(SelectedCol);
        FGrid.setCellBackColor(GridBackColor);
        FGrid.setRow(row);
        FGrid.setCol(col);
    });
    skipErrors([&] { DGrid.setVisible(false); });
}

void frmUniversalGrid::FGrid_Click()
{
    if (FGrid.rows() <= FGrid.fixedRows() || FGrid.cols() <= FGrid.fixedCols())
        return;
    const int row = FGrid.row();
    const int col = FGrid.col();
    skipErrors([&] { FGrid.setCellBackColor(FGrid.backColorSel()); });
    if (CellSelected && (row != SelectedRow || col != SelectedCol)) {
        RowChanged = row != SelectedRow;
        UnmarkCell();
    }
    if (RowDirty && RowChanged)
        skipErrors([&] { ConfirmSaveChanges(); });
    CellSelected = true;
    SelectedRow = row;
    SelectedCol = col;
    skipErrors([&] { ClickedCellText = FGrid.textMatrix(row, col); });
}

void frmUniversalGrid::FGrid_KeyDown(int& KeyCode, int Shift)
{
    const QString field = SelectedCol >= 0 && SelectedCol < FGrid.cols() ? FGrid.fieldName(SelectedCol) : QString();
    if (IsEditableColumn(field))
        return;
    MsgBox(QString::fromUtf8(text::CannotChangeColumn), vbOKOnly);
    KeyCode = 0;
}

void frmUniversalGrid::FGrid_MouseDown(int Button, int Shift, int X, int Y)
{
    if (Button == vbRightButton) {
        if (!BaseTable.contains("audit_"))
            popupMenu(mnuPopup);
        return;
    }
    if (onHeading(FGrid) && !onFixedCorner(FGrid)) {
        PressX = int16_t(X);
        PressY = int16_t(Y);
        DragColumn = -1;
        HeaderPressed = true;
    }
}

void frmUniversalGrid::FGrid_MouseMove(int Button, int Shift, int X, int Y)
{
    if (!HeaderPressed || Button != vbLeftButton || DragColumn != -1)
        return;
    if (std::abs(PressX - X) + std::abs(PressY - Y) < DragThreshold)
        return;
    if (onHeading(FGrid)) {
        DragColumn = int16_t(FGrid.mouseCol());
        FGrid.drag();
    }
}

void frmUniversalGrid::FGrid_DragDrop(Control& Source, int X, int Y)
{
    if (!datPrimaryRS.isOpen() || datPrimaryRS.recordCount() < 1 || DragColumn == -1)
        return;
    if (!onHeading(FGrid) || onFixedCorner(FGrid) || !inGrid(FGrid, 0, DragColumn) || FGrid.mouseCol() < 0)
        return;
    FGrid.setRedraw(false);
    skipErrors([&] { FGrid.setColPosition(DragColumn, FGrid.mouseCol()); });
    FGrid.setRedraw(true);
}

void frmUniversalGrid::FGrid_MouseUp(int Button, int Shift, int X, int Y)
{
    HeaderPressed = false;
}

void frmUniversalGrid::FGrid_DblClick()
{
    if (CellSelected)
        UnmarkCell();
    if (mnuModify.checked()) {
        openCellEditor();
        return;
    }
    if (FGrid.mouseRow() < 0 || FGrid.mouseRow() >= FGrid.fixedRows())
        return;
    const int16_t previous = SortColumn;
    SortColumn = int16_t(FGrid.col());
    if (SortColumn != previous) {
        SortOrder = 1;
    } else {
        ++SortOrder;
        if (SortOrder >= 3)
            SortOrder = 1;
    }
    DoColumnSort();
}

void frmUniversalGrid::DoColumnSort()
{
    if (FGrid.rows() < 2)
        return;
    FGrid.setRedraw(false);
    skipErrors([&] {
        FGrid.setRow(1);
        FGrid.setRowSel(FGrid.rows() - 1);
        FGrid.setCol(SortColumn);
        FGrid.sort(SortOrder);
    });
    FGrid.setRedraw(true);
}

}  // namespace browser
