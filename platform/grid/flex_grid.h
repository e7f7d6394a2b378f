// The display grid "MSHFlexGrid": a control of the forms runtime that shows a bound
// recordset (or cells set by code) with one heading row and one selector column, and
// offers the grid's properties in its own terms: TextMatrix, Rows/Cols, the current
// cell and selection, FillStyle with cell colours, ColWidth in twips, FormatString,
// Redraw, column moves, generic sort, the cell under the pointer and cell geometry.
// It only displays: it never writes to the recordset.
//
// The grid paints only the cells on screen and asks the recordset for those alone, so
// a recordset of a million rows shows at once. The grid always runs right to left when
// RightToLeft is set, whatever the interface language.
#pragma once
#include "forms/control.h"
#include "grid/flex_grid_model.h"

namespace grid {

class FlexGridView;

class MSHFlexGrid : public forms::Control {
public:
    MSHFlexGrid(forms::Parent parent, const QString& name, int index = -1);
    ~MSHFlexGrid() override;
    QString typeName() const override { return QStringLiteral("MSHFlexGrid"); }

    // Set FGrid.DataSource = rs; nullptr unbinds. The grid follows the recordset's
    // filter and re-reads; rebinding brings back raw texts and field-name headings.
    void setDataSource(db::Recordset* rs);
    db::Recordset* dataSource() const { return model_.recordset(); }

    int rows() const { return model_.rows(); }
    void setRows(int n) { model_.setRows(n); }
    int cols() const { return model_.cols(); }
    void setCols(int n) { model_.setCols(n); }
    int fixedRows() const { return model_.fixedRows(); }
    int fixedCols() const { return model_.fixedCols(); }

    QString textMatrix(int row, int col) const { return model_.textMatrix(row, col); }
    void setTextMatrix(int row, int col, const QString& t) { model_.setTextMatrix(row, col, t); }
    // Text: the current cell's.
    QString text() const override;
    void setText(const QString& t) override;
    // The field a column shows; the band is always 0 here.
    QString colHeaderCaption(int band, int col) const { return model_.fieldName(col); }
    QString fieldName(int col) const { return model_.fieldName(col); }
    // Grid rows and the recordset's filtered rows, through a sort (see the model).
    int gridRowOf(int viewRow) const { return model_.gridRowOf(viewRow); }

    // A display rule for a column's bound cells, applied as they are read (see the model).
    void setColumnDisplay(int col, FlexGridModel::DisplayRule rule) { model_.setColumnDisplay(col, std::move(rule)); }
    void setColumnValueDisplay(int col, FlexGridModel::ValueRule rule) { model_.setColumnValueDisplay(col, std::move(rule)); }

    void setFormatString(const QString& f) { model_.setFormatString(f); }

    int row() const { return model_.row(); }
    void setRow(int r);
    int col() const { return model_.col(); }
    void setCol(int c);
    int rowSel() const { return model_.rowSel(); }
    void setRowSel(int r) { model_.setRowSel(r); }
    void setColSel(int c) { model_.setColSel(c); }
    void setFillStyle(int s) { model_.setFillStyle(s); }

    uint32_t cellBackColor() const { return model_.cellBackColor(); }
    void setCellBackColor(uint32_t bgr) { model_.setCellBackColor(bgr); }
    void setCellFontBold(bool b) { model_.setCellFontBold(b); }
    // BackColor and ForeColor of the control are the grid's cell colours.
    uint32_t backColorSel() const { return model_.backColorSel(); }

    int colWidth(int col) const;                 // twips; the width shown when -1 was set
    void setColWidth(int col, int twips);        // -1: the default width
    void setColPosition(int col, int position) { model_.setColPosition(col, position); }
    void sort(int order);                        // 1 generic ascending, 2 generic descending
    bool redraw() const { return model_.redraw(); }
    void setRedraw(bool on);

    // 0 none, 1 horizontal, 2 vertical, 3 both.
    void setScrollBars(int s);
    int topRow() const;
    void setTopRow(int r);
    // The row and column under the pointer at the last mouse event; -1 outside cells.
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }
    // The current cell's place, in twips from the grid's cell area: the left edge is
    // measured from inside a vertical scroll bar that stands on the left.
    int cellLeft() const;
    int cellTop() const;
    int cellWidth() const;
    int cellHeight() const;
    int rowHeight(int row) const;
    // Twips the vertical scroll bar takes from the cells when the rows overflow the
    // grid's height; 0 when they all fit or the grid has no vertical bar.
    int verticalBarWidth() const;

    // Begins a drag of the grid: the next release of the button over the grid raises
    // DragDrop with the grid as source.
    void drag();

    std::function<void(int Button, int Shift, int X, int Y)> MouseMove;
    std::function<void(forms::Control& Source, int X, int Y)> DragDrop;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyProperties() override;
    void applyFont() override;
    void applyColours() override;
    void applyDirection() override;
    void widgetReleased() override;
    bool clicksOnMouseRelease() const override { return true; }
    void resetProperties() override;

private:
    friend class FlexGridView;
    FlexGridView* view() const;
    void applyWidths();
    int defaultWidth(int col) const;
    bool live() const { return eventsLive(); }

    FlexGridModel model_;
    int scrollBars_ = 3;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool dragging_ = false;
};

}  // namespace grid
