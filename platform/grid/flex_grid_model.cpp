// The grid's cells over a bound recordset; see flex_grid_model.h.
#include "grid/flex_grid_model.h"
#include "grid/cell_text.h"
#include "core/convert.h"
#include "core/error.h"
#include "forms/control.h"
#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <numeric>

namespace grid {

namespace {
constexpr long InvalidRow = 30009;
constexpr long InvalidCol = 30010;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t ButtonFace = 0xF0F0F0;
constexpr uint32_t Highlight = 0xD77800;   // the system's selection blue
}  // namespace

FlexGridModel::FlexGridModel(QObject* parent)
    : QAbstractTableModel(parent), backColor_(White), backColorFixed_(ButtonFace), backColorSel_(Highlight)
{
    // Two columns, and one extra row below the one fixed row, make the two by two grid of an
    // unbound control.
    columns_.resize(2);
    extraRows_ = 1;
}

void FlexGridModel::resetToDefaults()
{
    // The listener goes before the pointer is dropped; afterwards the model could no longer reach
    // the recordset to sign off.
    if (rs_)
        rs_->removeListener(this);
    rs_ = nullptr;
    beginResetModel();
    // Unlike rebuild(), this discards the widths along with texts, colours and display rules.
    columns_.assign(2, Column{});
    order_.clear();
    boundRows_ = 0;
    extraRows_ = 1;
    addedRow_ = false;
    fixedRows_ = fixedCols_ = 1;
    row_ = col_ = rowSel_ = colSel_ = 1;
    fillStyle_ = 0;
    redraw_ = true;
    pending_ = false;
    editedCells_.clear();
    editKey_ = -1;
    builtFilter_.clear();
    endResetModel();
    emit widthsChanged();
}

FlexGridModel::~FlexGridModel()
{
    // The recordset would otherwise keep calling a model that no longer exists.
    if (rs_)
        rs_->removeListener(this);
}

void FlexGridModel::bind(db::Recordset* rs)
{
    // Signing off first also covers binding the same recordset again: the model is then registered
    // once, not twice. The recordset is not owned here; recordsetGone() reports its end.
    if (rs_)
        rs_->removeListener(this);
    rs_ = rs;
    if (rs_)
        rs_->addListener(this);
    rebuild();
}

// A bound grid starts over whenever its rows change: the raw texts under the field
// names, in the recordset's order. Widths belong to positions and survive.
void FlexGridModel::rebuild()
{
    beginResetModel();
    // Widths are saved by position because the columns are about to be replaced. If the new
    // recordset has fewer fields, the surplus widths are dropped; further columns keep the default
    // of -1.
    std::vector<int> widths;
    for (const auto& c : columns_)
        widths.push_back(c.width);
    order_.clear();
    addedRow_ = false;
    editedCells_.clear();
    editKey_ = -1;
    // rowsChanged() compares against this filter to tell whether the bound rows can still be the
    // same ones.
    builtFilter_ = rs_ && rs_->isOpen() ? rs_->filter() : QString();
    if (rs_ && rs_->isOpen()) {
        // Fixed columns come first and carry no field; field 0 lands in column fixedCols_.
        columns_.assign(fixedCols_ + rs_->fieldCount(), Column{});
        for (int f = 0; f < rs_->fieldCount(); ++f)
            columns_[fixedCols_ + f].field = f;
        boundRows_ = rs_->viewCount();
        extraRows_ = 0;
    } else {
        for (auto& c : columns_) {
            const int w = c.width;
            c = Column{};
            c.width = w;
        }
        boundRows_ = 0;
        // A recordset that is set but closed shows no data rows; with no recordset at all, the
        // extra rows stay.
        if (rs_)
            extraRows_ = 0;
    }
    for (size_t i = 0; i < columns_.size() && i < widths.size(); ++i)
        columns_[i].width = widths[i];
    // With one heading and no data rows, rows() is 1 and the current row becomes min(1, 0) = 0,
    // the heading itself. With data it is the first data row.
    row_ = rowSel_ = std::min(fixedRows_, rows() - 1);
    col_ = colSel_ = std::min(fixedCols_, cols() - 1);
    endResetModel();
    emit widthsChanged();
}

// A row being added appears at the end and goes again when it is cancelled, without
// losing what code wrote into the other rows; every other change of the rows rebuilds.
void FlexGridModel::rowsChanged(db::Recordset& rs)
{
    const int count = rs.isOpen() ? rs.viewCount() : -1;
    // The short cuts below hold only while a row's key equals its table row and the columns still
    // match the fields: unsorted, no extra rows, same column count. Otherwise the rows are
    // rebuilt.
    const bool plain = order_.empty() && extraRows_ == 0 && rs.isOpen() && cols() == fixedCols_ + rs.fieldCount();
    // With 10 bound rows, a count of 11 in add mode is the new row; it takes key 10 and the other
    // rows keep theirs.
    if (plain && !addedRow_ && rs.editMode() == db::adEditAdd && count == boundRows_ + 1) {
        beginInsertRows(QModelIndex(), boundRows_, boundRows_);
        ++boundRows_;
        addedRow_ = true;
        endInsertRows();
        return;
    }
    // Leaving add mode with one row fewer means the new row was cancelled; with the same count it
    // was stored and simply stays.
    if (plain && addedRow_ && rs.editMode() != db::adEditAdd && (count == boundRows_ - 1 || count == boundRows_)) {
        addedRow_ = false;
        if (count == boundRows_ - 1) {
            beginRemoveRows(QModelIndex(), boundRows_ - 1, boundRows_ - 1);
            --boundRows_;
            // What code wrote under the vanished key goes too, or the next row added would take
            // that key and show it. boundRows_ is already lowered here, so it is that key.
            for (auto& c : columns_) {
                c.text.remove(boundRows_);
                c.back.remove(boundRows_);
                c.bold.remove(boundRows_);
            }
            endRemoveRows();
        }
        return;
    }
    // The edit of a shown row ended, stored or undone: the rows are the same ones.
    if (plain && !addedRow_ && editKey_ >= 0 && rs.editMode() == db::adEditNone && count == boundRows_ &&
        rs.filter() == builtFilter_) {
        endEdit(rs);
        return;
    }
    rebuild();
}

void FlexGridModel::endEdit(db::Recordset& rs)
{
    // Puts back the texts that valueChanged() removed during the edit, but only where the stored
    // value is again what it was. A cell holding "5" that code had labelled "five" loses the label
    // when the field becomes 7; undoing the edit brings "five" back, storing 7 leaves "7" showing.
    for (const EditedCell& e : editedCells_) {
        Column& column = columns_[size_t(e.col)];
        if (e.key < boundRows_ && column.field >= 0 && cellText(rs.viewValue(e.key, column.field)) == e.storedText) {
            column.text.insert(e.key, e.text);
            cellChanged(e.key + fixedRows_, e.col);
        }
    }
    editedCells_.clear();
    // An undone value shows again in the cells that code had not written.
    if (editKey_ < rowCount() && columnCount() > 0) {
        if (!redraw_)
            pending_ = true;
        else
            emit dataChanged(index(editKey_, 0), index(editKey_, columnCount() - 1));
    }
    editKey_ = -1;
}

void FlexGridModel::recordsetGone(db::Recordset&)
{
    // Cleared first, so that rebuild() and the destructor do not touch the recordset again.
    rs_ = nullptr;
    rebuild();
}

void FlexGridModel::valueChanged(db::Recordset& rs, int viewRow, int field)
{
    // The edit is tracked only for an unsorted grid and a row other than the one being added,
    // since a cancelled new row disappears as a whole. editKey_ lets rowsChanged() recognise the
    // end of this edit.
    const bool editingShownRow = order_.empty() && rs.editMode() == db::adEditInProgress && viewRow >= 0 &&
                                 viewRow < boundRows_ - (addedRow_ ? 1 : 0);
    if (editingShownRow)
        editKey_ = viewRow;
    for (int c = 0; c < cols(); ++c) {
        if (columns_[c].field != field)
            continue;
        // The written text is saved with the value the field had before the edit, which endEdit()
        // needs to decide whether the text returns. A second change of the same field finds no
        // text left and saves nothing more.
        if (editingShownRow) {
            auto it = columns_[c].text.constFind(viewRow);
            if (it != columns_[c].text.constEnd())
                editedCells_.push_back({viewRow, c, *it, cellText(rs.field(field).originalValue())});
        }
        // The value now in the row wins over what was written into the cell before.
        columns_[c].text.remove(viewRow);
        if (!redraw_)
            pending_ = true;
        else if (order_.empty())
            cellChanged(viewRow + fixedRows_, c);
        else if (rowCount() > 0)
            emit dataChanged(index(0, c - fixedCols_), index(rowCount() - 1, c - fixedCols_));
    }
}

int FlexGridModel::rows() const
{
    return fixedRows_ + dataRows();
}

void FlexGridModel::setRows(int n)
{
    if (n < fixedRows_)
        throw core::Error(InvalidRow, "Invalid Row value");
    beginResetModel();
    // The data rows are bound rows followed by extra blank ones. With one heading and 10 bound
    // rows, 13 rows give 2 extra, while 6 rows cut the bound ones to 5.
    const int data = n - fixedRows_;
    if (data < boundRows_) {
        boundRows_ = data;
        extraRows_ = 0;
    } else {
        extraRows_ = data - boundRows_;
    }
    // A sorted order does not survive a change of the number of rows.
    order_.clear();
    // Both ends of the selection are drawn back inside the smaller grid.
    row_ = std::min(row_, rows() - 1);
    rowSel_ = std::min(rowSel_, rows() - 1);
    endResetModel();
}

void FlexGridModel::setCols(int n)
{
    if (n < fixedCols_)
        throw core::Error(InvalidCol, "Invalid Column value");
    beginResetModel();
    // Columns cut off lose their texts, colours and rules; added ones are blank and show no field.
    columns_.resize(n);
    col_ = std::min(col_, cols() - 1);
    colSel_ = std::min(colSel_, cols() - 1);
    endResetModel();
    emit widthsChanged();
}

// Cells are stored under a key, not under their grid row, so texts and colours travel with a row
// when it is sorted. Headings get negative keys, row 0 being -1; data rows are numbered from 0,
// bound rows before extra ones. With one heading and order_ {2, 0, 1}, grid row 1 has key 2.
int FlexGridModel::rowKey(int row) const
{
    if (row < fixedRows_)
        return -1 - row;
    const int data = row - fixedRows_;
    return order_.empty() ? data : order_[data];
}

// The inverse of gridRowOf(). Headings, rows out of range and extra rows give -1, since no
// recordset row stands behind them.
int FlexGridModel::viewRowOf(int gridRow) const
{
    if (gridRow < fixedRows_ || gridRow >= rows())
        return -1;
    const int key = rowKey(gridRow);
    return key < boundRows_ ? key : -1;
}

int FlexGridModel::gridRowOf(int viewRow) const
{
    if (viewRow < 0 || viewRow >= boundRows_)
        return -1;
    if (order_.empty())
        return viewRow + fixedRows_;
    // A sorted grid is searched from the top, so the cost grows with the number of rows. For
    // order_ {2, 0, 1} under one heading, view row 0 is found at place 1 and is grid row 2.
    const auto it = std::find(order_.begin(), order_.end(), viewRow);
    return it == order_.end() ? -1 : int(it - order_.begin()) + fixedRows_;
}

void FlexGridModel::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows())
        throw core::Error(InvalidRow, "Invalid Row value");
    if (col < 0 || col >= cols())
        throw core::Error(InvalidCol, "Invalid Column value");
}

QString FlexGridModel::baseText(int key, const Column& column) const
{
    if (column.field < 0 || !rs_ || !rs_->isOpen() || column.field >= rs_->fieldCount())
        return QString();
    // Only the first heading row shows field names; the keys of further ones, -2 and below, fall
    // through to an empty text.
    if (key == -1)
        return rs_->field(column.field).name();
    // A recordset opened anew behind the grid's back may hold fewer rows than were bound.
    if (key >= 0 && key < boundRows_ && key < rs_->viewCount())
        return cellText(rs_->viewValue(key, column.field));
    return QString();
}

QString FlexGridModel::textMatrix(int row, int col) const
{
    checkCell(row, col);
    const Column& column = columns_[col];
    const int key = rowKey(row);
    // Text written by code wins, even an empty one. Next comes the column's rule on the stored
    // value, then its rule on the text, then the plain text. The rules apply to bound rows alone,
    // so headings and extra rows pass them by.
    auto it = column.text.constFind(key);
    if (it != column.text.constEnd())
        return *it;
    if (column.valueDisplay && key >= 0 && key < boundRows_ && column.field >= 0 && rs_ && rs_->isOpen() &&
        column.field < rs_->fieldCount() && key < rs_->viewCount())
        return column.valueDisplay(rs_->viewValue(key, column.field));
    if (column.display && key >= 0 && key < boundRows_)
        return column.display(baseText(key, column));
    return baseText(key, column);
}

void FlexGridModel::setColumnDisplay(int col, DisplayRule rule)
{
    if (col < 0 || col >= cols())
        throw core::Error(InvalidCol, "Invalid Column value");
    columns_[col].display = std::move(rule);
    // A column has one rule at a time: setting either kind clears the other.
    columns_[col].valueDisplay = nullptr;
    displayChanged(col);
}

void FlexGridModel::setColumnValueDisplay(int col, ValueRule rule)
{
    if (col < 0 || col >= cols())
        throw core::Error(InvalidCol, "Invalid Column value");
    columns_[col].valueDisplay = std::move(rule);
    columns_[col].display = nullptr;
    displayChanged(col);
}

void FlexGridModel::displayChanged(int col)
{
    if (!redraw_)
        pending_ = true;
    else if (col >= fixedCols_ && rowCount() > 0)
        emit dataChanged(index(0, col - fixedCols_), index(rowCount() - 1, col - fixedCols_));
}

void FlexGridModel::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    // The text is laid over the cell under the row's key and never reaches the recordset.
    columns_[col].text.insert(rowKey(row), text);
    cellChanged(row, col);
}

QString FlexGridModel::fieldName(int col) const
{
    if (col < 0 || col >= cols())
        throw core::Error(InvalidCol, "Invalid Column value");
    const int f = columns_[col].field;
    return f >= 0 && rs_ && rs_->isOpen() && f < rs_->fieldCount() ? rs_->field(f).name() : QString();
}

void FlexGridModel::setFormatString(const QString& format)
{
    if (fixedRows_ == 0)
        return;
    const QStringList segments = format.split('|');
    // Segments beyond the last column are ignored, and columns beyond the last segment keep their
    // headings. "<Name|^Qty" sets column 0 to "Name" and column 1 to "Qty".
    for (int c = 0; c < segments.size() && c < cols(); ++c) {
        QString heading = segments[c];
        // Alignment marks of the format language lead a segment; headings keep the rest.
        if (!heading.isEmpty() && (heading[0] == '<' || heading[0] == '^' || heading[0] == '>'))
            heading.remove(0, 1);
        // -1 is the key of grid row 0. An empty segment is written too, and so hides the field
        // name.
        columns_[c].text.insert(-1, heading);
    }
    if (redraw_)
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    else
        pending_ = true;
}

void FlexGridModel::setRow(int r)
{
    if (r < 0 || r >= rows())
        throw core::Error(InvalidRow, "Invalid Row value");
    // Moving the current row collapses the selection to it; a range is made by calling setRowSel()
    // afterwards. setCol() and setColSel() pair up the same way.
    row_ = rowSel_ = r;
}

void FlexGridModel::setCol(int c)
{
    if (c < 0 || c >= cols())
        throw core::Error(InvalidCol, "Invalid Column value");
    col_ = colSel_ = c;
}

void FlexGridModel::setRowSel(int r)
{
    if (r < 0 || r >= rows())
        throw core::Error(InvalidRow, "Invalid Row value");
    rowSel_ = r;
}

void FlexGridModel::setColSel(int c)
{
    if (c < 0 || c >= cols())
        throw core::Error(InvalidCol, "Invalid Column value");
    colSel_ = c;
}

template <class F>
void FlexGridModel::forSelection(F f)
{
    // Fill style 0 limits a change to the current cell; any other style covers the rectangle
    // between the current cell and the selection's end, whichever corner comes first.
    if (fillStyle_ == 0) {
        f(row_, col_);
        return;
    }
    const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    const bool wasOn = redraw_;
    // With redraw off, cellChanged() emits nothing for the single cells; one signal for the whole
    // grid follows the loop, unless the caller had redraw off already.
    redraw_ = false;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            f(r, c);
    redraw_ = wasOn;
    if (redraw_) {
        emit dataChanged(index(0, 0), index(std::max(0, rowCount() - 1), std::max(0, columnCount() - 1)));
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    } else {
        pending_ = true;
    }
}

uint32_t FlexGridModel::cellBackColor() const
{
    checkCell(row_, col_);
    const Column& column = columns_[col_];
    // A colour set on the cell itself comes first; otherwise fixed cells and data cells have
    // different defaults.
    auto it = column.back.constFind(rowKey(row_));
    if (it != column.back.constEnd())
        return *it;
    return row_ < fixedRows_ || col_ < fixedCols_ ? backColorFixed_ : backColor_;
}

void FlexGridModel::setCellBackColor(uint32_t color)
{
    forSelection([&](int r, int c) {
        columns_[c].back.insert(rowKey(r), color);
        cellChanged(r, c);
    });
}

void FlexGridModel::setCellFontBold(bool bold)
{
    forSelection([&](int r, int c) {
        columns_[c].bold.insert(rowKey(r), bold);
        cellChanged(r, c);
    });
}

void FlexGridModel::setBackColor(uint32_t color)
{
    backColor_ = color;
    if (redraw_)
        emit dataChanged(index(0, 0), index(std::max(0, rowCount() - 1), std::max(0, columnCount() - 1)));
}

void FlexGridModel::setBackColorFixed(uint32_t color)
{
    backColorFixed_ = color;
    if (redraw_)
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

void FlexGridModel::setForeColor(uint32_t color)
{
    foreColor_ = color;
    if (redraw_)
        emit dataChanged(index(0, 0), index(std::max(0, rowCount() - 1), std::max(0, columnCount() - 1)));
}

int FlexGridModel::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        throw core::Error(InvalidCol, "Invalid Column value");
    return columns_[col].width;
}

void FlexGridModel::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        throw core::Error(InvalidCol, "Invalid Column value");
    // Any negative width is stored as -1, the mark for the default width.
    columns_[col].width = twips < 0 ? -1 : twips;
    if (redraw_)
        emit widthsChanged();
    else
        pending_ = true;
}

void FlexGridModel::setColPosition(int col, int position)
{
    if (col < 0 || col >= cols() || position < 0 || position >= cols())
        throw core::Error(InvalidCol, "Invalid Column value");
    if (col == position)
        return;
    beginResetModel();
    // The whole column moves: field, texts, colours, rule and width. Position counts in the
    // finished order: moving column 1 of S, A, B, C to 3 leaves S, B, C after the erase, and the
    // insert gives S, B, C, A.
    Column moved = std::move(columns_[col]);
    columns_.erase(columns_.begin() + col);
    columns_.insert(columns_.begin() + position, std::move(moved));
    endResetModel();
    emit widthsChanged();
}

namespace {

// The texts of a sort, held end to end in one buffer and ranked once: a million keys
// then compare as numbers, and equal texts (letter case aside) share a rank.
class TextRanks {
public:
    // Room for as many texts as rows is set aside at the first text: memory reserved and
    // not written costs nothing, and a million texts then never copy the buffer as it grows.
    explicit TextRanks(size_t rows) : rows_(rows) {}
    int add(const QString& text)
    {
        if (start_.empty()) {
            start_.reserve(rows_);
            chars_.reserve(rows_ * 16);
        }
        // Only the start of each text is kept; its end is the start of the next one, or the end of
        // the buffer for the last.
        start_.push_back(uint32_t(chars_.size()));
        chars_.insert(chars_.end(), text.utf16(), text.utf16() + text.size());
        return int(start_.size() - 1);
    }
    // Replaces each text's number by its rank, from 0.
    std::vector<int> ranks()
    {
        // Sorts the numbers of the texts, not the texts. For "b", "A", "a" the ranks are 1, 0, 0.
        std::vector<int> sorted(start_.size());
        std::iota(sorted.begin(), sorted.end(), 0);
        std::sort(sorted.begin(), sorted.end(), [this](int a, int b) { return compare(a, b) < 0; });
        std::vector<int> rank(sorted.size());
        byRank_.clear();
        for (size_t i = 0; i < sorted.size(); ++i) {
            // A new rank begins only where a text differs from its neighbour; byRank_ keeps one
            // text to stand for each rank.
            if (i == 0 || compare(sorted[i - 1], sorted[i]) != 0)
                byRank_.push_back(sorted[i]);
            rank[size_t(sorted[i])] = int(byRank_.size() - 1);
        }
        return rank;
    }
    // Valid only between ranks(), which fills byRank_, and release(), which empties the buffer.
    QStringView ofRank(int rank) const { return text(byRank_[size_t(rank)]); }
    void release()
    {
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<char16_t>().swap(chars_);
        std::vector<uint32_t>().swap(start_);
        std::vector<int>().swap(byRank_);
    }

private:
    QStringView text(int id) const
    {
        const size_t a = start_[size_t(id)];
        const size_t z = size_t(id) + 1 < start_.size() ? start_[size_t(id) + 1] : chars_.size();
        return QStringView(chars_.data() + a, qsizetype(z - a));
    }
    int compare(int a, int b) const { return text(a).compare(text(b), Qt::CaseInsensitive); }

    size_t rows_;
    std::vector<char16_t> chars_;
    std::vector<uint32_t> start_;
    std::vector<int> byRank_;
};

}  // namespace

void FlexGridModel::sortRows(int order)
{
    if (order != 1 && order != 2)
        return;
    // Headings never take part: the range starts at the first data row even when the selection
    // begins above it. Fewer than two rows leave nothing to sort.
    const int r0 = std::max(std::min(row_, rowSel_), fixedRows_);
    const int r1 = std::max(row_, rowSel_);
    if (r1 <= r0 || col_ < 0 || col_ >= cols())
        return;
    if (order_.empty()) {
        // The first sort starts from the natural order; a later one rearranges the order already
        // there, so rows outside the range keep their places.
        order_.resize(dataRows());
        std::iota(order_.begin(), order_.end(), 0);
    }
    // The keys are made once, 16 bytes a row; a million comparisons must not each ask
    // the recordset. Bound cells sort on the values stored, not on their texts read
    // back: numbers as numbers and dates as dates, whatever format shows them. Texts
    // code wrote into cells, and stored texts and flags, sort on what the cell shows,
    // by their rank among the texts of the rows sorted.
    enum Kind : int { Pending = -1, Number = 0, Date = 1, Text = 2 };
    struct Key { double number; int rowKey; int kind; };   // a text's number is its rank
    const Column& column = columns_[col_];
    const bool bound = column.field >= 0 && rs_ && rs_->isOpen() && column.field < rs_->fieldCount();
    const int stored = bound ? rs_->viewCount() : 0;
    TextRanks texts(size_t(r1 - r0 + 1));
    // A column of few texts meets each one often: what each one is, is worked out once.
    struct Seen { int kind; double number; };
    QHash<QString, Seen> seen;
    auto fromText = [&](Key& k, const QString& text) {
        // The cache is keyed by the exact text, so "A" and "a" are entered separately and meet
        // again in the shared rank.
        auto it = seen.constFind(text);
        if (it != seen.constEnd()) {
            k.kind = it->kind;
            k.number = it->number;
            return;
        }
        const core::Variant v(text);
        // A text that reads as a number sorts as one, so "9" comes before "10".
        if (core::IsNumeric(v)) {
            k.kind = Number;
            k.number = core::CDbl(v);
        } else {
            k.kind = Text;
            k.number = texts.add(text);
        }
        // The cap keeps a column of mostly different texts from filling memory. Texts met after it
        // are simply worked out again, and repeats still end up with one rank.
        if (seen.size() < 4096)
            seen.insert(text, Seen{k.kind, k.number});
    };
    auto fromStored = [&](Key& k, const core::Variant& v) {
        switch (v.type()) {
        case core::VarType::Byte:
        case core::VarType::Integer:
        case core::VarType::Long:
            k.kind = Number;
            k.number = double(v.asInt());
            break;
        case core::VarType::Single:
        case core::VarType::Double:
            k.kind = Number;
            k.number = v.asDouble();
            break;
        case core::VarType::Currency:
            k.kind = Number;
            // Brings the scaled integer back to a plain amount, so currencies compare with the
            // other numbers.
            k.number = double(v.asCurrency().raw()) / double(core::Currency::Scale);
            break;
        case core::VarType::Date:
            k.kind = Date;
            k.number = double(v.asDate().seconds());
            break;
        default:
            fromText(k, column.display ? column.display(cellText(v)) : cellText(v));
            break;
        }
    };
    std::vector<Key> keys(size_t(r1 - r0 + 1));
    // Up to 64 rows are read one by one; beyond that the column is read in a single pass, and
    // slotOf leads each value to its key.
    const bool many = keys.size() > 64;
    std::vector<int> slotOf;   // view row -> key, for the values read in one pass
    if (many && stored > 0)
        slotOf.assign(size_t(stored), -1);
    for (int r = r0; r <= r1; ++r) {
        Key& k = keys[size_t(r - r0)];
        k = Key{0, rowKey(r), Pending};
        // Only bound cells without a written text sort on the stored value; the others use what
        // textMatrix() returns.
        if (bound && k.rowKey >= 0 && k.rowKey < boundRows_ && k.rowKey < stored && !column.text.contains(k.rowKey)) {
            // For a sort starting at grid row 1, if grid row 5 has row key 9, then slotOf[9] is 4,
            // the place of its key.
            if (many)
                slotOf[size_t(k.rowKey)] = r - r0;
            else
                fromStored(k, rs_->viewValue(k.rowKey, column.field));
        } else {
            fromText(k, textMatrix(r, col_));
        }
    }
    if (!slotOf.empty()) {
        rs_->forEachColumnValue(column.field, [&](int viewRow, const core::Variant& v) {
            // The pass may bring rows that are not being sorted; their slot is still -1 and they
            // are skipped.
            if (viewRow >= 0 && size_t(viewRow) < slotOf.size() && slotOf[size_t(viewRow)] >= 0)
                fromStored(keys[size_t(slotOf[size_t(viewRow)])], v);
        });
        std::vector<int>().swap(slotOf);
        // A row the pass did not deliver counts as an empty value, so no key enters the sort still
        // pending.
        for (Key& k : keys)
            if (k.kind == Pending)
                fromStored(k, core::Variant());
    }
    seen.clear();
    bool dates = false, textsMet = false;
    {
        // Ranks exist only once all the texts are in, so until here a text key's number is its
        // place in the buffer.
        const std::vector<int> rank = texts.ranks();
        for (Key& k : keys) {
            if (k.kind == Text) {
                k.number = rank[size_t(k.number)];
                textsMet = true;
            }
            dates = dates || k.kind == Date;
        }
    }
    // Texts are needed again only where a date meets a text.
    if (!(dates && textsMet))
        texts.release();
    // Numbers compare as numbers and texts as texts without letter case; a number goes
    // before any text, which keeps the order total when a column mixes the two. Dates
    // are texts that compare by date among themselves, so an empty cell comes first.
    auto dateAgainstText = [&](const Key& date, const Key& text) {
        const QString shown = cellText(core::Variant(core::DateTime::fromSeconds(int64_t(date.number))));
        return QStringView(shown).compare(texts.ofRank(int(text.number)), Qt::CaseInsensitive);
    };
    auto less = [order, &dateAgainstText](const Key& a, const Key& b) {
        int c;
        // Within one kind the numbers decide: amounts, seconds or ranks.
        if (a.kind == b.kind)
            c = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        else if ((a.kind == Number) != (b.kind == Number))
            c = a.kind == Number ? -1 : 1;
        else
            c = a.kind == Date ? dateAgainstText(a, b) : -dateAgainstText(b, a);
        // Descending asks for c > 0 instead of negating the ascending answer: equal keys must be
        // "not less" both ways round, as the sort demands.
        return order == 1 ? c < 0 : c > 0;
    };
    // Stable, so equal rows keep the order they had; sorting by one column and then by another
    // leaves the first order inside ties.
    std::stable_sort(keys.begin(), keys.end(), less);
    for (int i = 0; i < int(keys.size()); ++i)
        order_[r0 - fixedRows_ + i] = keys[i].rowKey;
    if (redraw_)
        emit dataChanged(index(r0 - fixedRows_, 0), index(r1 - fixedRows_, std::max(0, columnCount() - 1)));
    else
        pending_ = true;
}

void FlexGridModel::setRedraw(bool on)
{
    redraw_ = on;
    // Turning redraw on sends one round of signals for the whole grid, and only if something
    // changed meanwhile. The counts are tested because an empty grid has no valid first or last
    // cell.
    if (on && pending_) {
        pending_ = false;
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        emit widthsChanged();
    }
}

void FlexGridModel::cellChanged(int row, int col)
{
    if (!redraw_) {
        pending_ = true;
        return;
    }
    // A heading cell is announced through the horizontal header, a selector cell through the
    // vertical one. The corner is in neither, so nothing is sent for it.
    if (row < fixedRows_) {
        if (col >= fixedCols_)
            emit headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
        return;
    }
    if (col < fixedCols_) {
        emit headerDataChanged(Qt::Vertical, row - fixedRows_, row - fixedRows_);
        return;
    }
    // With one fixed row and one fixed column, grid cell (3, 2) is table cell (2, 1).
    const QModelIndex i = index(row - fixedRows_, col - fixedCols_);
    emit dataChanged(i, i);
}

QVariant FlexGridModel::qtColor(uint32_t color)
{
    return QBrush(forms::toQColor(color));
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : dataRows();
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    // Fixed columns are not table columns; headerData() supplies the selector and the headings.
    return parent.isValid() ? 0 : cols() - fixedCols_;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + fixedRows_;
    const int col = index.column() + fixedCols_;
    if (row >= rows() || col >= cols())
        return {};
    switch (role) {
    case Qt::BackgroundRole:
        return qtColor(columns_[col].back.value(rowKey(row), backColor_));
    case Qt::ForegroundRole:
        return qtColor(foreColor_);
    case Qt::TextAlignmentRole:
        // Leading follows the layout direction, so under right to left the texts stand on the
        // right.
        return int(Qt::AlignVCenter | Qt::AlignLeading);
    default:
        return textOrFont(row, col, role);
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    int row, col;
    if (orientation == Qt::Horizontal) {
        if (fixedRows_ == 0)
            return {};
        // Each header draws one line of the grid: grid row 0 across the top and grid column 0 down
        // the side.
        row = 0;
        col = section + fixedCols_;
    } else {
        if (fixedCols_ == 0)
            return {};
        row = section + fixedRows_;
        col = 0;
    }
    if (row >= rows() || col >= cols())
        return {};
    if (role == Qt::BackgroundRole)
        return qtColor(columns_[col].back.value(rowKey(row), backColorFixed_));
    return textOrFont(row, col, role);
}

QVariant FlexGridModel::textOrFont(int row, int col, int role) const
{
    if (role == Qt::DisplayRole) {
        // Painting must never meet an error; a cell that cannot be read shows empty.
        try {
            return textMatrix(row, col);
        } catch (...) {
            return QString();
        }
    }
    // Only bold cells get a font of their own, made from the base font; for the rest the empty
    // answer leaves the view's font in force.
    if (role == Qt::FontRole && columns_[col].bold.value(rowKey(row), false)) {
        QFont f = font_;
        f.setBold(true);
        return f;
    }
    return {};
}

}  // namespace grid
