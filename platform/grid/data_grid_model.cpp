// The data grid's cells over a recordset; see data_grid_model.h.
#include "grid/data_grid_model.h"
#include "grid/cell_text.h"
#include "core/error.h"
#include "core/format.h"
#include "data/constants.h"

namespace grid {

namespace {
// The data grid's own number for a column that does not exist.
constexpr long ColumnNotFound = 6148;
}  // namespace

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// The recordset holds a pointer to this listener, so the model unregisters before it dies;
// otherwise the next record event would call into a destroyed object. The recordset must therefore
// still exist here.
DataGridModel::~DataGridModel()
{
    if (rs_)
        rs_->removeListener(this);
}

void DataGridModel::bind(db::Recordset* rs)
{
    // The listener swap and the new columns sit inside one model reset, so no view reads cells of
    // the old recordset through the new columns. The two signals follow the reset because their
    // receivers ask for the finished columns.
    beginResetModel();
    if (rs_)
        rs_->removeListener(this);
    rs_ = rs;
    columns_.clear();
    if (rs_) {
        rs_->addListener(this);
        // A recordset that is closed at this point is bound with no columns. When it opens later,
        // rowsChanged re-matches existing columns but builds none, so it takes another bind to get
        // them.
        if (rs_->isOpen()) {
            for (int f = 0; f < rs_->fieldCount(); ++f) {
                DataGridColumn c;
                c.field = f;
                c.dataField = rs_->field(f).name();
                c.caption = c.dataField;
                columns_.push_back(c);
            }
        }
    }
    endResetModel();
    emit columnsReset();
    emit currentMoved(rs_ ? rs_->currentViewRow() : -1);
}

DataGridColumn& DataGridModel::column(int c)
{
    if (c < 0 || c >= columns())
        throw core::Error(ColumnNotFound, QStringLiteral("Requested column not found"));
    return columns_[size_t(c)];
}

const DataGridColumn& DataGridModel::column(int c) const
{
    // The cast shares the range check with the other overload, which changes nothing itself.
    return const_cast<DataGridModel*>(this)->column(c);
}

// Case is ignored, and the leftmost column wins when two carry the same field name.
int DataGridModel::columnOf(const QString& field) const
{
    for (int c = 0; c < columns(); ++c)
        if (columns_[size_t(c)].dataField.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataGridModel::columnsChanged()
{
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columns() - 1));
    refreshAll();
    emit columnsReset();
}

QString DataGridModel::displayText(int row, int col) const
{
    const DataGridColumn& c = column(col);
    if (!rs_ || c.field < 0)
        return QString();
    const core::Variant v = rs_->viewValue(row, c.field);
    // Null and Empty are taken out first, so neither the Boolean words nor the format pattern
    // meets them.
    if (v.isNull() || v.isEmpty())
        return QString();
    // One word is enough to switch from the plain text: with trueText "Yes" and falseText unset,
    // True shows "Yes" and False shows blank. The words also win over a format on the same column.
    if (v.type() == core::VarType::Boolean && !(c.trueText.isEmpty() && c.falseText.isEmpty()))
        return v.asBool() ? c.trueText : c.falseText;
    if (!c.format.isEmpty())
        return core::Format(v, c.format);
    return cellText(v);
}

// Format and Boolean words are left out on purpose of the result: an editor opened on a formatted
// number starts from the plain value, so separators from the pattern are not stored back with it.
QString DataGridModel::editText(int row, int col) const
{
    const DataGridColumn& c = column(col);
    if (!rs_ || c.field < 0)
        return QString();
    return cellText(rs_->viewValue(row, c.field));
}

// The answer depends on the column and the recordset's lock type, not on the row. An out-of-range
// column gives false here instead of the error that column() raises.
bool DataGridModel::editable(int col) const
{
    if (!allowUpdate_ || !rs_ || col < 0 || col >= columns())
        return false;
    const DataGridColumn& c = columns_[size_t(col)];
    return !c.locked && c.field >= 0 && rs_->lockType() != db::adLockReadOnly;
}

void DataGridModel::moveTo(int row)
{
    if (!rs_ || row < 0 || row >= rs_->viewCount())
        return;
    // Rows count from 0 and the recordset's positions from 1, so row 4 becomes position 5. Staying
    // on the current row skips the assignment, so a write to the row being edited does not make
    // the recordset leave and save it.
    if (rs_->currentViewRow() != row)
        rs_->setAbsolutePosition(row + 1);
}

void DataGridModel::write(int row, int col, const QString& text)
{
    // This check comes before the move, so a refused write neither changes the current row nor
    // saves the one being edited.
    if (!editable(col))
        throw core::Error(db::err::ReadOnly, QStringLiteral("The column cannot be changed."));
    moveTo(row);
    db::Field& f = rs_->field(column(col).field);
    // Clearing a number or date cell stores Null, while an adVarWChar field keeps the empty string
    // as its value.
    if (text.isEmpty() && f.type() != db::adVarWChar)
        f.setValue(core::Variant::null());
    else
        f.setValue(core::Variant(text));
    refreshAll();
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !rs_)
        return 0;
    // The count is remembered so that rowsChanged can tell whether rows came or went. Every call
    // that gets this far updates it, those from refreshAll included, so the comparison has to be
    // made before a refresh.
    shownRows_ = rs_->viewCount();
    return shownRows_;
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    // The column is checked here because column() throws for a bad one, and an exception must not
    // travel through Qt's painting code.
    if (!index.isValid() || index.column() >= columns())
        return {};
    if (role == Qt::DisplayRole)
        return displayText(index.row(), index.column());
    if (role == Qt::EditRole)
        return editText(index.row(), index.column());
    return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < columns() ? columns_[size_t(section)].caption : QString();
    // The record selector marks the current row, and the row being edited.
    if (rs_ && rs_->isOpen() && section == rs_->currentViewRow())
        return rs_->editMode() != db::adEditNone ? QStringLiteral("\u270E")
               : rightToLeft_                    ? QStringLiteral("\u25C0")
                                                 : QStringLiteral("\u25B6");
    return QString();
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && editable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

void DataGridModel::rowsChanged(db::Recordset& rs)
{
    // A saved row leaves the rows as they were: repainting keeps the view's state
    // (the cell under a press, an editor about to open), which a reset would drop.
    const int rows = rs.isOpen() ? rs.viewCount() : 0;
    bool sameFields = true;
    // Each column is matched by name and by position: if a reopened recordset has the same fields
    // in another order, the stored indexes would read the wrong values.
    for (const DataGridColumn& c : columns_)
        sameFields = sameFields && rs.isOpen() && rs.hasField(c.dataField) && rs.field(c.dataField).index() == c.field;
    if (rows == shownRows_ && sameFields) {
        refreshAll();
    } else {
        beginResetModel();
        // A recordset closed and opened again under the grid may have other fields.
        for (DataGridColumn& c : columns_)
            c.field = rs.isOpen() && rs.hasField(c.dataField) ? rs.field(c.dataField).index() : -1;
        endResetModel();
    }
    emit currentMoved(rs.currentViewRow());
}

void DataGridModel::currentChanged(db::Recordset& rs)
{
    refreshAll();
    emit currentMoved(rs.currentViewRow());
}

void DataGridModel::valueChanged(db::Recordset&, int viewRow, int field)
{
    // More than one column may show the field, so the loop does not stop at the first match. The
    // row's header is repainted too, since the selector's mark depends on the edit mode.
    for (int c = 0; c < columns(); ++c)
        if (columns_[size_t(c)].field == field)
            emit dataChanged(index(viewRow, c), index(viewRow, c));
    emit headerDataChanged(Qt::Vertical, viewRow, viewRow);
}

// An edit cancelled by a handler puts a whole row back without naming its fields.
void DataGridModel::refreshAll()
{
    // An empty model has no valid corner index, hence the guards. With 10 rows and 4 columns the
    // range runs from (0,0) to (9,3).
    if (rowCount() > 0 && columns() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns() - 1));
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

}  // namespace grid
