// The cells of a display grid: a heading row and a selector column around the rows of a
// bound recordset, read from the recordset only for the cells that are painted, with the
// texts, colours and widths that code sets kept sparsely beside them. A table of a
// million rows costs the grid nothing per row until it is sorted.
//
// Grid coordinates are those of the flex grid: row 0 and column 0 are the fixed ones.
// The Qt model shows the fixed row and column as its headers, so model row r is grid
// row r + FixedRows and model column c grid column c + FixedCols.
#pragma once
#include "data/recordset.h"
#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <functional>
#include <vector>

namespace grid {

class FlexGridModel : public QAbstractTableModel, private db::RecordsetListener {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr);
    ~FlexGridModel() override;

    // Binding shows the recordset's filtered rows in its order under the field names;
    // binding again (or a re-read, a filter) brings back the raw texts and drops what
    // code wrote into the cells. A row being added joins at the end and leaves again
    // when it is cancelled. The edit of a shown row, stored or cancelled, leaves the
    // other cells as code made them, and the row's own where its value is unchanged.
    // Column widths stay. nullptr unbinds.
    void bind(db::Recordset* rs);
    db::Recordset* recordset() const { return rs_; }

    // Back to a fresh unbound grid of two rows and two columns, one of each fixed.
    void resetToDefaults();

    int rows() const;
    void setRows(int n);
    int cols() const { return int(columns_.size()); }
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }

    QString textMatrix(int row, int col) const;     // Error 381 outside the grid
    void setTextMatrix(int row, int col, const QString& text);
    // The name of the field a column shows, whatever its heading and position; "" for a
    // column that shows no field.
    QString fieldName(int col) const;
    // The row of the recordset's filtered rows (from 0) that a grid row shows, through a
    // sort; -1 for the fixed rows and the rows code added. gridRowOf is the way back
    // (-1 when the row is not shown).
    int viewRowOf(int gridRow) const;
    int gridRowOf(int viewRow) const;

    // A display rule for the bound cells of a column, applied as each cell is read: the
    // way to format a table of a million rows without writing a million texts. Cells
    // written by code keep their text; binding again drops the rule.
    using DisplayRule = std::function<QString(const QString& rawText)>;
    void setColumnDisplay(int col, DisplayRule rule);
    // The same from the stored value itself, which spares reading a text back into a
    // number or a date. A column has one rule of either kind; setting one drops the other.
    using ValueRule = std::function<QString(const core::Variant& value)>;
    void setColumnValueDisplay(int col, ValueRule rule);

    // "|h1|h2": the headings of columns 0, 1, 2 ... from the segments; nothing else.
    void setFormatString(const QString& format);

    // Current cell and selection. Setting Row collapses RowSel onto it, Col likewise.
    int row() const { return row_; }
    void setRow(int r);
    int col() const { return col_; }
    void setCol(int c);
    int rowSel() const { return rowSel_; }
    void setRowSel(int r);
    void setColSel(int c);
    void setFillStyle(int style) { fillStyle_ = style == 1 ? 1 : 0; }

    // Colours are 32-bit values with red in the low byte, as core::RGB makes them.
    uint32_t cellBackColor() const;                  // the grid's colour where none is set
    void setCellBackColor(uint32_t color);           // current cell or, FillStyle 1, the selection
    void setCellFontBold(bool bold);
    void setBackColor(uint32_t color);
    void setBackColorFixed(uint32_t color);
    uint32_t backColorSel() const { return backColorSel_; }
    void setBackColorSel(uint32_t color) { backColorSel_ = color; }
    void setForeColor(uint32_t color);

    int colWidth(int col) const;                     // twips; -1 = the default width
    void setColWidth(int col, int twips);
    // Moves a column, with its field, texts and colours, to another position.
    void setColPosition(int col, int position);
    // Sorts rows Row..RowSel by Col: 1 ascending, 2 descending. Numbers compare as numbers,
    // texts without letter case, and numbers go before texts. Bound cells sort on the
    // stored values (an amount or a date in any format), cells written by code on their text.
    void sortRows(int order);

    // While off, changes are gathered and shown at once when it is switched on again.
    bool redraw() const { return redraw_; }
    void setRedraw(bool on);

    // The font of the grid, which bold cells embolden.
    void setBaseFont(const QFont& font) { font_ = font; }

    // Qt model
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void widthsChanged();           // column widths or the number of columns changed

private:
    struct Column {
        int field = -1;
        int width = -1;
        QHash<int, QString> text;    // by row key
        QHash<int, uint32_t> back;
        QHash<int, bool> bold;
        DisplayRule display;
        ValueRule valueDisplay;
    };

    void rowsChanged(db::Recordset&) override;
    void valueChanged(db::Recordset&, int viewRow, int field) override;
    void recordsetGone(db::Recordset&) override;   // unbinds: the grid keeps nothing of it

    void rebuild();
    void endEdit(db::Recordset& rs);
    int dataRows() const { return boundRows_ + extraRows_; }
    int rowKey(int row) const;                       // stable across sorting
    void checkCell(int row, int col) const;
    QString baseText(int key, const Column& column) const;
    void cellChanged(int row, int col);
    void displayChanged(int col);
    template <class F> void forSelection(F f);
    static QVariant qtColor(uint32_t color);
    // The text and the font of a cell, which data cells and headers show alike; empty
    // for every other role.
    QVariant textOrFont(int row, int col, int role) const;

    db::Recordset* rs_ = nullptr;
    std::vector<Column> columns_;
    std::vector<int> order_;                         // data row -> row key; empty = identity
    int boundRows_ = 0;
    bool addedRow_ = false;                          // the last bound row is one being added
    int extraRows_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int fillStyle_ = 0;
    uint32_t backColor_;
    uint32_t backColorFixed_;
    uint32_t backColorSel_;
    uint32_t foreColor_ = 0;
    QFont font_;
    bool redraw_ = true;
    bool pending_ = false;

    // A cell text that code set in a row now being edited, with the raw text of the
    // stored value it stood for: it comes back when the edit ends on that value.
    struct EditedCell {
        int key;
        int col;
        QString text;
        QString storedText;
    };
    std::vector<EditedCell> editedCells_;
    int editKey_ = -1;          // the shown row under edit, -1 for none
    QString builtFilter_;       // the recordset's filter when the rows were last built
};

}  // namespace grid
