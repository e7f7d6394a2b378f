// The cells of the data grid: one row per row of the bound recordset (in its filtered
// order), one column per field, each column with its caption, width, display format,
// lock and choices. Values are read from the recordset as they are painted, so the
// grid costs nothing per row; edits are written into the recordset's current row,
// whose record events (first change, about to save) then reach the owning form.
#pragma once
#include "data/recordset.h"
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace grid {

struct DataGridColumn {
    QString dataField;
    int field = -1;            // index in the recordset, -1 when the field is gone
    QString caption;           // the field name until code sets another
    int width = -1;            // twips; -1 is the grid's default width
    bool locked = false;
    bool button = false;       // a drop-down button in the current cell
    // Display: a Format pattern for numbers and dates ("yyyy/mm/dd", "#,###,##0.00"),
    // and the words of a Boolean; Null always shows empty.
    QString format;
    QString trueText, falseText;
    // When not empty, the in-place editor is a combo box with these items.
    QStringList choices;
};

class DataGridModel : public QAbstractTableModel, private db::RecordsetListener {
    Q_OBJECT
public:
    explicit DataGridModel(QObject* parent = nullptr);
    ~DataGridModel() override;

    // Binding builds one column per field under its name; columns set up before are
    // dropped (as the grid does when it is bound again). nullptr unbinds.
    void bind(db::Recordset* rs);
    db::Recordset* recordset() const { return rs_; }

    int columns() const { return int(columns_.size()); }
    DataGridColumn& column(int c);                 // Error 6148 when out of range
    const DataGridColumn& column(int c) const;
    int columnOf(const QString& field) const;      // -1 when no column shows it
    void columnsChanged();                          // after code changed a column

    // The record selector's arrow points at the row from the side it stands on.
    void setRightToLeft(bool rtl) { rightToLeft_ = rtl; }

    bool allowUpdate() const { return allowUpdate_; }
    void setAllowUpdate(bool allow) { allowUpdate_ = allow; }

    // The text a cell shows, and its raw text as an editor starts from.
    QString displayText(int row, int col) const;
    QString editText(int row, int col) const;
    bool editable(int col) const;

    // Writes a typed text into a field of a row: the recordset moves there first (which
    // saves a row left behind) and takes the text as the field's new value. An empty
    // text stores Null except in a text field. Raises what the recordset raises.
    void write(int row, int col, const QString& text);
    // Moves the recordset to the row (saving a changed row that it leaves).
    void moveTo(int row);

    // Qt model
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void columnsReset();                 // widths, captions or the columns themselves changed
    void currentMoved(int row);          // the recordset's current row, -1 for none

private:
    void rowsChanged(db::Recordset&) override;
    void currentChanged(db::Recordset&) override;
    void valueChanged(db::Recordset&, int viewRow, int field) override;
    void refreshAll();

    db::Recordset* rs_ = nullptr;
    std::vector<DataGridColumn> columns_;
    bool allowUpdate_ = true;
    bool rightToLeft_ = false;
    mutable int shownRows_ = -1;     // the row count the view was last given
};

}  // namespace grid
