// The data grid control, its Qt view and its cell editors; see data_grid.h.
#include "grid/data_grid.h"
#include "grid/table_look.h"
#include "core/error.h"
#include "forms/constants.h"
#include "forms/form.h"
#include "forms/uihost.h"
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace grid {

namespace {
constexpr int DefaultWidth = 1500;       // twips, a column nobody sized
// Both applyColumns, which sizes the view's vertical header, and columnLeft, which starts counting
// from it, use this width, so positions reported to the program agree with the layout.
constexpr int SelectorWidth = 300;       // the record selector on the leading side
constexpr int DataErrorCode = 7007;      // the grid's data error: the value was not stored
}  // namespace

// Editors: a line edit, or a combo box for a column with choices. Enter and Tab store
// the text and then reach the grid's KeyPress; Esc drops the text; leaving the editor
// stores it.
class DataGridDelegate : public QStyledItemDelegate {
public:
    DataGridDelegate(DataGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const DataGridColumn& c = grid_->model_.column(index.column());
        QWidget* editor;
        if (!c.choices.isEmpty()) {
            auto* combo = new QComboBox(parent);
            // An editable combo takes any text in its edit line. With a fixed list, setCurrentText
            // in setEditorData would ignore a stored value that is not among the choices.
            combo->setEditable(true);
            combo->addItems(c.choices);
            editor = combo;
        } else {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            editor = line;
        }
        editor->setFont(grid_->font().toQFont());
        editor->setLayoutDirection(grid_->rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        editor_ = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentText(text);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
    }

    // The view calls this when the delegate emits commitData. The text goes through the grid's
    // commitText rather than the model's setData, so a refused value ends up in the grid's Error
    // event. The comparison uses the same EditRole text that setEditorData put into the editor.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = line->text();
        // An editor left unchanged changes nothing: no first-change event for a look.
        // One left open while the grid became read-only (or lost its rows) is dropped.
        if (text == index.data(Qt::EditRole).toString() || !grid_->model_.editable(index.column()))
            return;
        grid_->commitText(index.row(), index.column(), text);
    }

    // The base class paints the cell first and the button goes on top, covering whatever text
    // reaches under it.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        if (!showsButton(index))
            return;
        QStyleOption arrow;
        arrow.rect = buttonRect(option.rect, option.direction);
        arrow.palette = option.palette;
        arrow.state = QStyle::State_Enabled;
        QStyleOptionButton face;
        face.rect = arrow.rect;
        face.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &face, p);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, p);
    }

    // Paint and buttonRectOfCurrent both ask here, so the area that takes a press is the one where
    // a button is drawn. The test uses the grid's own row and column, not the view's current
    // index.
    bool showsButton(const QModelIndex& index) const
    {
        return index.isValid() && index.row() == grid_->row() && index.column() == grid_->col() &&
               grid_->model_.column(index.column()).button;
    }

    // The button stands at the cell's trailing edge, as wide as the row is high.
    static QRect buttonRect(const QRect& cell, Qt::LayoutDirection direction)
    {
        // A cell 120 wide and 20 high at x = 100 gets w = 20. QRect::right() is the last pixel
        // inside, 219, so the button starts at 219 - 20 + 1 = 200; right to left it starts at 100.
        // In a column narrower than the row is high the button fills the cell.
        const int w = std::min(cell.height(), cell.width());
        return direction == Qt::RightToLeft ? QRect(cell.left(), cell.top(), w, cell.height())
                                            : QRect(cell.right() - w + 1, cell.top(), w, cell.height());
    }

    QWidget* editor() const { return editor_; }

protected:
    // The view installs the delegate as event filter on the editor, so these keys arrive here
    // before the editor sees them. Returning true for Tab also keeps the base class from opening
    // an editor in the next cell.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The order matters: the text is read from the editor before it closes, and
                // KeyPress runs last, so its handler finds the value stored, or already refused
                // and reported, and no editor in the way.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                grid_->keyThroughGrid(key == Qt::Key_Tab ? 9 : 13);
                return true;
            }
            if (key == Qt::Key_Escape) {
                // No commitData is emitted on this path, so setModelData does not run for the key
                // and the field keeps its value.
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DataGrid* grid_;
    // Mutable because Qt declares createEditor const. The QPointer turns null when Qt deletes the
    // editor, so editor() does not hand out a dangling pointer.
    mutable QPointer<QWidget> editor_;
};

// The Qt side of the grid. It keeps no record position of its own: Tab, presses on the drop-down
// button and changes of the current cell are handed to the DataGrid, which answers by setting the
// view's current index through followRecordset.
class DataGridView : public QTableView {
public:
    DataGridView(DataGrid* grid, QWidget* parent) : QTableView(parent), grid_(grid)
    {
        setModel(&grid->model_);
        // setItemDelegate does not take ownership; the parent given here is what deletes the
        // delegate with the view.
        delegate_ = new DataGridDelegate(grid, this);
        setItemDelegate(delegate_);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        setTabKeyNavigation(false);
        setCornerButtonEnabled(false);
        setWordWrap(false);
        horizontalHeader()->setSectionsClickable(false);
        horizontalHeader()->setHighlightSections(false);
        // Without this, Qt would widen a narrow column to the style's minimum section size.
        horizontalHeader()->setMinimumSectionSize(1);
        // Rows cannot be dragged to other heights, which lets rowHeight report one default section
        // size for the whole grid.
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setSectionsClickable(false);
        verticalHeader()->setHighlightSections(false);
    }

    DataGridDelegate* delegate() const { return delegate_; }
    bool editing() const { return state() == QAbstractItemView::EditingState; }

    QRect buttonRectOfCurrent() const
    {
        const QModelIndex cur = currentIndex();
        if (!delegate_->showsButton(cur))
            return {};
        return DataGridDelegate::buttonRect(visualRect(cur), layoutDirection());
    }

protected:
    // Tab is caught here because QWidget::event uses it to move the focus before keyPressEvent is
    // called. Ctrl+Tab is left to Qt.
    bool event(QEvent* e) override
    {
        // Tab never leaves the grid: the form's KeyPress says where it leads.
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->key() == Qt::Key_Tab && !(ke->modifiers() & Qt::ControlModifier)) {
                grid_->keyThroughGrid(9);
                return true;
            }
        }
        return QTableView::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter has reached KeyPress through the runtime; the grid itself does no more.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // An accepted key is not offered to the parent widgets. Calling keyThroughGrid here as
            // well would raise KeyPress twice for one Enter.
            e->accept();
            return;
        }
        QTableView::keyPressEvent(e);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // The rectangle belongs to the cell that was current before this press. A press on another
        // cell therefore just makes it current and brings up its button; the next press can hit
        // it. A hit skips the base class, so it neither moves the cell nor starts an edit.
        const QRect button = buttonRectOfCurrent();
        if (e->button() == Qt::LeftButton && button.isValid() && button.contains(e->position().toPoint())) {
            e->accept();
            grid_->pressButton();
            return;
        }
        QTableView::mousePressEvent(e);
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTableView::currentChanged(current, previous);
        // moving_ marks index changes made by the grid itself in setCol and followRecordset.
        // Without the test they would be taken for moves by the user and go back to the recordset.
        if (current.isValid() && !grid_->moving_)
            grid_->userMovedTo(current.row(), current.column());
        viewport()->update();
    }

private:
    DataGrid* grid_;
    DataGridDelegate* delegate_;
};

DataGrid::DataGrid(forms::Parent parent, const QString& name, int index)
    : forms::Control(parent, name, index,
                     forms::HasGeometry | forms::HasFont | forms::HasCaption | forms::HasText |
                         forms::HasRightToLeft | forms::HasColours | forms::CanFocus | forms::HasToolTip)
{
    defaultBackColor_ = forms::vbWindowBackground;
    defaultForeColor_ = forms::vbWindowText;
    QObject::connect(&model_, &DataGridModel::columnsReset, [this] { applyColumns(); });
    QObject::connect(&model_, &DataGridModel::currentMoved, [this](int r) { followRecordset(r); });
}

DataGrid::~DataGrid() = default;

void DataGrid::resetProperties()
{
    forms::Control::resetProperties();
    defaultBackColor_ = forms::vbWindowBackground;
    defaultForeColor_ = forms::vbWindowText;
    model_.bind(nullptr);
    model_.setAllowUpdate(true);
    caption_.clear();
    // Cleared after the unbinding, so a row that followRecordset may store while the model unbinds
    // does not survive.
    row_ = col_ = -1;
}

// Null until the control has its widget, so callers check it. The cast holds because createWidget
// makes nothing but a DataGridView.
DataGridView* DataGrid::view() const
{
    return static_cast<DataGridView*>(widget());
}

void DataGrid::setDataSource(db::Recordset* rs)
{
    // With no column, a followRecordset call during the binding clears the current cell instead of
    // choosing one by the old column number. Afterwards the first column becomes current if there
    // is one. RowColChange does not fire for this.
    col_ = -1;
    model_.bind(rs);
    if (model_.columns() > 0)
        col_ = 0;
    followRecordset(rs ? rs->currentViewRow() : -1);
}

void DataGrid::setCaption(const QString& c)
{
    caption_ = c;
}

void DataGrid::setAllowUpdate(bool allow)
{
    model_.setAllowUpdate(allow);
    refreshCells();
}

// Like the other column setters, this writes into the model's column list, which binding rebuilds:
// call them after setDataSource, and again after each new binding. An unknown position raises
// before anything changes.
void DataGrid::setColumnCaption(int col, const QString& caption)
{
    model_.column(col).caption = caption;
    model_.columnsChanged();
}

int DataGrid::columnWidth(int col) const
{
    const int w = model_.column(col).width;
    // Any negative width means the default, so -1 gives 1500; 0 stays 0.
    return w < 0 ? DefaultWidth : w;
}

void DataGrid::setColumnWidth(int col, int twips)
{
    model_.column(col).width = twips;
    model_.columnsChanged();
}

void DataGrid::setColumnLocked(int col, bool locked)
{
    model_.column(col).locked = locked;
    model_.columnsChanged();
}

void DataGrid::setColumnButton(int col, bool button)
{
    model_.column(col).button = button;
    model_.columnsChanged();
}

void DataGrid::setColumnFormat(int col, const QString& pattern)
{
    model_.column(col).format = pattern;
    model_.columnsChanged();
}

void DataGrid::setColumnBooleanWords(int col, const QString& trueText, const QString& falseText)
{
    DataGridColumn& c = model_.column(col);
    c.trueText = trueText;
    c.falseText = falseText;
    model_.columnsChanged();
}

void DataGrid::setColumnChoices(int col, const QStringList& items)
{
    // No columnsChanged is needed: the choices are read when an editor is created and do not
    // affect painting. An editor already open keeps its old list.
    model_.column(col).choices = items;
}

int DataGrid::columnLeft(int col) const
{
    // Called for its range check alone. With default widths, column 0 starts at 300 and column 2
    // at 300 + 1500 + 1500 = 3300.
    model_.column(col);
    int left = SelectorWidth;
    for (int c = 0; c < col; ++c)
        left += columnWidth(c);
    return left;
}

// Changes the column within the current row and leaves the recordset alone. The range check comes
// first, so a bad column leaves the old one current. moving_ keeps the view from reporting the
// change through userMovedTo, which leaves one RowColChange, fired below and only if the column
// differs.
void DataGrid::setCol(int c)
{
    model_.column(c);
    const int lastCol = col_;
    col_ = c;
    if (DataGridView* v = view(); v && row_ >= 0) {
        moving_ = true;
        v->setCurrentIndex(model_.index(row_, c));
        moving_ = false;
        v->viewport()->update();
    }
    if (lastCol != c && RowColChange)
        RowColChange(row_, lastCol);
}

int DataGrid::rowTop(int row) const
{
    DataGridView* v = view();
    if (!v)
        return 0;
    // The row position counts from the viewport, which begins below the column headers, so the
    // viewport's own top is added: 24 + 40 gives 64 pixels before the conversion. Scrolling
    // changes the result.
    return forms::toTwips(v->viewport()->geometry().top() + v->rowViewportPosition(row));
}

int DataGrid::rowHeight() const
{
    if (DataGridView* v = view())
        return forms::toTwips(v->verticalHeader()->defaultSectionSize());
    // Without a view this is an estimate from the font: a height of 16 gives 22 pixels.
    return forms::toTwips(QFontMetrics(font().toQFont()).height() + 6);
}

QString DataGrid::text() const
{
    if (row_ < 0 || col_ < 0 || col_ >= model_.columns())
        return QString();
    return model_.displayText(row_, col_);
}

// For program code: errors from the write go to the caller, whereas a text typed by the user
// passes through commitText and the Error event.
void DataGrid::setText(const QString& t)
{
    if (row_ < 0 || col_ < 0)
        throw core::Error(db::err::NotAllowed, QStringLiteral("The grid has no current cell."));
    model_.write(row_, col_, t);
}

void DataGrid::refreshCells()
{
    model_.columnsChanged();
}

bool DataGrid::commitText(int row, int col, const QString& text)
{
    try {
        model_.write(row, col, text);
        return true;
    } catch (const core::Error& e) {
        reportDataError(e);
        // Repaints from the recordset, so the cell shows what is stored and not the refused text.
        refreshCells();
        return false;
    }
}

void DataGrid::reportDataError(const core::Error& e)
{
    // Starting at 1 means the message appears when there is no handler or the handler leaves the
    // response alone. The handler gets the one fixed code whatever the error was; its description
    // goes to the message box.
    int response = 1;
    if (Error)
        fire([&] { Error(DataErrorCode, response); });
    if (response != 0)
        forms::MsgBox(e.description(), forms::vbCritical);
}

void DataGrid::pressButton()
{
    if (col_ < 0 || col_ >= model_.columns() || !model_.column(col_).button || !ButtonClick)
        return;
    // A copy, because the handler may change the current column while it runs.
    const int c = col_;
    fire([&] { ButtonClick(c); });
}

void DataGrid::keyThroughGrid(int keyAscii)
{
    if (!KeyPress)
        return;
    int ascii = keyAscii;
    fire([&] { KeyPress(ascii); });
}

void DataGrid::userMovedTo(int row, int col)
{
    // Taken before moveTo, since the recordset's move can update row_ through followRecordset and
    // the event needs the cell that was left.
    const int lastRow = row_, lastCol = col_;
    col_ = col;
    db::Recordset* rs = model_.recordset();
    if (rs && rs->isOpen() && row != rs->currentViewRow()) {
        try {
            model_.moveTo(row);
        } catch (const core::Error& e) {
            // A refused save keeps the recordset, and so the grid, on the row left.
            reportDataError(e);
        }
    }
    // Takes the row from the recordset, not from the click. If the user clicks from row 2 to row 5
    // and the save of row 2 is refused, the recordset is still on 2 and the view goes back there,
    // in the clicked column; RowColChange then fires only if the column changed. A closed or
    // absent recordset gives -1.
    followRecordset(rs && rs->isOpen() ? rs->currentViewRow() : -1);
    if ((lastRow != row_ || lastCol != col_) && RowColChange)
        fire([&] { RowColChange(lastRow, lastCol); });
}

void DataGrid::followRecordset(int row)
{
    // Stored before the early return, so the row is right even without a view or during a move the
    // grid is already making.
    row_ = row;
    DataGridView* v = view();
    if (!v || moving_)
        return;
    moving_ = true;
    if (row >= 0 && col_ >= 0 && col_ < model_.columns()) {
        const QModelIndex idx = model_.index(row, col_);
        v->setCurrentIndex(idx);
        v->scrollTo(idx);
    } else {
        // An invalid index leaves the view with no current cell, for an empty recordset or a grid
        // without columns.
        v->setCurrentIndex(QModelIndex());
    }
    moving_ = false;
    v->viewport()->update();
    // The record selector lives in the header, which is a widget of its own and needs its own
    // repaint.
    v->verticalHeader()->viewport()->update();
}

QWidget* DataGrid::createWidget(QWidget* parentWidget)
{
    return new DataGridView(this, parentWidget);
}

void DataGrid::applyProperties()
{
    forms::Control::applyProperties();
    // Columns and current row may have been set before the view existed, when applyColumns and
    // followRecordset could not reach it; both are repeated here.
    applyColumns();
    followRecordset(row_);
}

void DataGrid::applyColumns()
{
    DataGridView* v = view();
    if (!v)
        return;
    v->verticalHeader()->setFixedWidth(forms::toPixels(SelectorWidth));
    for (int c = 0; c < model_.columns(); ++c) {
        v->setColumnWidth(c, forms::toPixels(columnWidth(c)));
    }
}

void DataGrid::applyFont()
{
    forms::Control::applyFont();
    if (DataGridView* v = view())
        applyTableFont(*v, font().toQFont());
}

void DataGrid::applyColours()
{
    if (DataGridView* v = view())
        applyTableColours(*v, backColor(), foreColor());
}

void DataGrid::applyDirection()
{
    // The model is told even without a view, because it chooses which way the record selector's
    // arrow points.
    model_.setRightToLeft(rightToLeft());
    if (DataGridView* v = view())
        applyTableDirection(*v, rightToLeft());
}

namespace sim {

namespace {

DataGridView* viewOf(DataGrid& grid)
{
    auto* v = static_cast<DataGridView*>(grid.widget());
    if (!v)
        throw core::Error(db::err::NotAllowed, QStringLiteral("The grid's form is not loaded."));
    return v;
}

// Sends to the viewport, as Qt does for real clicks on an item view. sendEvent is synchronous, so
// the handlers have run on return. The release reports no button held, since Qt gives the state
// after the event.
void press(QWidget* target, QPoint at)
{
    QMouseEvent down(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

}  // namespace

void clickCell(DataGrid& grid, int row, int col)
{
    DataGridView* v = viewOf(grid);
    const QModelIndex idx = grid.model().index(row, col);
    // An off-screen cell has a rectangle outside the viewport, so the scroll must come before
    // visualRect.
    v->scrollTo(idx);
    QRect cell = v->visualRect(idx);
    // Away from the drop-down button, which takes presses of its own.
    const QPoint at(cell.center().x(), cell.center().y());
    press(v->viewport(), at);
}

void editCell(DataGrid& grid, int row, int col, const QString& text)
{
    clickCell(grid, row, col);
    DataGridView* v = viewOf(grid);
    if (!v->editing()) {
        const QPoint at = v->visualRect(v->currentIndex()).center();
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, v->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &twice);
        QMouseEvent up(QEvent::MouseButtonRelease, at, v->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &up);
    }
    // No editor opens where the cell cannot be edited, such as in a read-only grid; the helper
    // then returns without storing anything.
    if (!v->editing())
        return;
    QWidget* editor = v->delegate()->editor();
    if (!editor)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    // Enter goes to the editor and so through the delegate's eventFilter, which stores the text,
    // closes the editor and raises KeyPress with 13, as for a real key.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
}

void clickButton(DataGrid& grid)
{
    DataGridView* v = viewOf(grid);
    // Empty when the current cell has no button, and then nothing is pressed.
    const QRect button = v->buttonRectOfCurrent();
    if (button.isValid())
        press(v->viewport(), button.center());
}

}  // namespace sim

}  // namespace grid
