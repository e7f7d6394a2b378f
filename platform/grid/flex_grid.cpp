// The flex grid control and its Qt view; see flex_grid.h.
#include "grid/flex_grid.h"
#include "grid/mouse_codes.h"
#include "grid/table_look.h"
#include "core/error.h"
#include "forms/constants.h"
#include "forms/dispatch.h"
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

namespace grid {

namespace {
constexpr int DefaultWidth = 960;        // twips, a data column nobody sized
constexpr int DefaultFixedWidth = 300;   // the selector column: narrow, it holds nothing
}  // namespace

// The Qt side of the grid. The forms runtime reports presses, releases, double clicks
// and keys of every control; the view adds what only a grid knows: the cell under the
// pointer and the current cell, set before the runtime's handlers see the event, the
// pointer's moves, and the drop that ends a drag.
class FlexGridView : public QTableView {
public:
    // The model offers only the data cells as table cells; the heading row and the selector column
    // are drawn by the two headers. Grid numbers therefore run ahead of table numbers by
    // fixedRows() and fixedCols(), an offset added or taken off wherever this class crosses
    // between them.
    FlexGridView(MSHFlexGrid* grid, QWidget* parent) : QTableView(parent), grid_(grid)
    {
        setModel(&grid->model_);
        // The current cell and the selection range live in the model, so the table keeps no
        // selection of its own.
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setCornerButtonEnabled(false);
        setWordWrap(false);
        setTextElideMode(Qt::ElideNone);
        setAutoScroll(false);
        // Without tracking, Qt delivers moves only while a button is held, and the cell under the
        // pointer would go stale between clicks.
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
        for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
            // The user cannot drag sections wider; widths come from applyWidths(), whose
            // setColumnWidth() calls still work in Fixed mode.
            h->setSectionResizeMode(QHeaderView::Fixed);
            h->setSectionsClickable(false);
            h->setSectionsMovable(false);
            h->setHighlightSections(false);
            h->setMouseTracking(true);
            h->viewport()->setMouseTracking(true);
        }
        // Qt holds sections to a minimum size that a style may set higher than a narrow column set
        // by code.
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
        watch();
    }

    // The row and column under a point of this widget, in grid numbers.
    QPair<int, int> cellAt(QPoint p) const
    {
        // Either part of the result can be -1 on its own: a point below the last row but over a
        // column gives {-1, col}. With one fixed row and one fixed column, table row 4 and table
        // column 2 come back as {5, 3}.
        const MSHFlexGrid& g = *grid_;
        const int fr = g.fixedRows(), fc = g.fixedCols();
        const QRect vp = viewport()->geometry();
        int row = -1, col = -1;
        // Above the viewport lies the horizontal header, which draws grid row 0 only.
        if (p.y() < vp.top()) {
            if (fr > 0)
                row = 0;
        } else {
            const int r = rowAt(p.y() - vp.top());
            if (r >= 0)
                row = r + fr;
        }
        // Both edges of the selector are tested, not just "left of the viewport", because under
        // right to left it stands on the other side. A hidden header gives an invalid rectangle,
        // so the point falls through to the column search.
        const QRect vh = verticalHeader()->isVisible() ? verticalHeader()->geometry() : QRect();
        if (vh.isValid() && p.x() >= vh.left() && p.x() <= vh.right()) {
            col = 0;
        } else {
            const int c = columnAt(p.x() - vp.left());
            if (c >= 0)
                col = c + fc;
        }
        return {row, col};
    }

protected:
    // The runtime's own filters arrive after construction; standing in front of them
    // lets the grid's state be right when the handlers run.
    void showEvent(QShowEvent* e) override
    {
        watch();
        QTableView::showEvent(e);
    }

    // Sees mouse events of the viewport and of both headers before they are delivered, and returns
    // false so that they travel on to the other filters and handlers.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            // The event's position is relative to whichever of the three widgets received it;
            // cellAt() and the twips handed to handlers are measured from the whole view.
            const QPoint p = static_cast<QWidget*>(watched)->mapTo(this, me->position().toPoint());
            mouse(e->type(), me, p);
            return false;
        }
        default:
            return QTableView::eventFilter(watched, e);
        }
    }

    // Presses are handled in the filter; the table's own selecting stays out of it.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}

    void keyPressEvent(QKeyEvent* e) override
    {
        // The base class moves the current index first; the cell it ends on is then copied into
        // the model as grid numbers. Since autoscroll is off, scrollTo() has to bring that cell
        // into view.
        QTableView::keyPressEvent(e);
        MSHFlexGrid& g = *grid_;
        const QModelIndex cur = currentIndex();
        if (cur.isValid()) {
            g.model_.setRow(cur.row() + g.fixedRows());
            g.model_.setCol(cur.column() + g.fixedCols());
            scrollTo(cur);
        }
    }

private:
    void watch()
    {
        for (QWidget* w : {viewport(), horizontalHeader()->viewport(), verticalHeader()->viewport()}) {
            // Qt calls the filter installed last first, so taking this one out and putting it back
            // moves it ahead of filters added since.
            w->removeEventFilter(this);
            w->installEventFilter(this);
        }
    }

    void mouse(QEvent::Type type, QMouseEvent* e, QPoint p)
    {
        MSHFlexGrid& g = *grid_;
        const auto [row, col] = cellAt(p);
        // Stored before the live() test below, so mouseRow() and mouseCol() stay right even while
        // events are not being raised.
        g.mouseRow_ = row;
        g.mouseCol_ = col;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            setFocus(Qt::MouseFocusReason);
            if (row >= 0 && col >= 0)
                pick(row, col);
        }
        if (!g.live())
            return;
        const int x = forms::toTwips(p.x()), y = forms::toTwips(p.y());
        if (type == QEvent::MouseMove && g.MouseMove) {
            const int button = vbButton(e->buttons()), shift = vbShift(e->modifiers());
            forms::userEvent(g.form(), [&] { g.MouseMove(button, shift, x, y); });
        } else if (type == QEvent::MouseButtonRelease && g.dragging_) {
            // Cleared before the handler runs, so a DragDrop handler that calls drag() again
            // starts a new drag that stays on. A release outside the view ends the drag without
            // raising DragDrop.
            g.dragging_ = false;
            unsetCursor();
            if (rect().contains(p) && g.DragDrop)
                forms::userEvent(g.form(), [&] { g.DragDrop(g, x, y); });
        }
    }

    // A click makes its cell current; a click on a heading takes its whole column, on
    // the selector its whole row, as the grid's big selection does.
    void pick(int row, int col)
    {
        FlexGridModel& m = grid_->model_;
        const int fr = m.fixedRows(), fc = m.fixedCols();
        // With no data row or no data column there is no cell to make current, and setRow(fr)
        // would throw.
        if (m.rows() <= fr || m.cols() <= fc)
            return;
        if (row < fr && col >= fc) {
            // setRow() pulls the selection's end back to the same row, so setRowSel() must follow
            // it. In a grid of 10 rows with one heading, a click on the heading of column 3 gives
            // row 1, rowSel 9, column 3.
            m.setRow(fr);
            m.setRowSel(m.rows() - 1);
            m.setCol(col);
        } else if (col < fc && row >= fr) {
            m.setRow(row);
            m.setCol(fc);
            m.setColSel(m.cols() - 1);
        } else if (row >= fr && col >= fc) {
            m.setRow(row);
            m.setCol(col);
        } else {
            // The corner belongs to no data row or column; the current cell stays where it was.
            return;
        }
        // Qt's current index follows the model's cell, so the next arrow key starts from the
        // clicked cell; NoUpdate moves it without selecting.
        selectionModel()->setCurrentIndex(model()->index(m.row() - fr, m.col() - fc), QItemSelectionModel::NoUpdate);
    }

    MSHFlexGrid* grid_;
};

MSHFlexGrid::MSHFlexGrid(forms::Parent parent, const QString& name, int index)
    : forms::Control(parent, name, index,
                     forms::HasGeometry | forms::HasFont | forms::HasText | forms::HasRightToLeft |
                         forms::HasColours | forms::CanFocus | forms::HasToolTip)
{
    defaultBackColor_ = forms::vbWindowBackground;
    defaultForeColor_ = forms::vbWindowText;
    model_.setBackColor(forms::vbWindowBackground);
    model_.setForeColor(forms::vbWindowText);
    model_.setBackColorFixed(forms::vbButtonFace);
    model_.setBackColorSel(forms::vbHighlight);
    // The model holds this signal back while redraw is off, so a run of width changes is laid out
    // once, when redraw returns.
    QObject::connect(&model_, &FlexGridModel::widthsChanged, [this] { applyWidths(); });
}

MSHFlexGrid::~MSHFlexGrid() = default;

// Each load starts from the design: unbound, two by two, the standard colours.
void MSHFlexGrid::resetProperties()
{
    forms::Control::resetProperties();
    defaultBackColor_ = forms::vbWindowBackground;
    defaultForeColor_ = forms::vbWindowText;
    // This restores the shape and the cells but not the colours, which is why the four colours are
    // set again after it.
    model_.resetToDefaults();
    model_.setBackColor(forms::vbWindowBackground);
    model_.setForeColor(forms::vbWindowText);
    model_.setBackColorFixed(forms::vbButtonFace);
    model_.setBackColorSel(forms::vbHighlight);
    scrollBars_ = 3;
    mouseRow_ = mouseCol_ = -1;
    dragging_ = false;
}

// Null while the control has no widget, so callers test it. The cast relies on createWidget()
// making nothing but a FlexGridView.
FlexGridView* MSHFlexGrid::view() const
{
    return static_cast<FlexGridView*>(widget());
}

void MSHFlexGrid::setDataSource(db::Recordset* rs)
{
    model_.bind(rs);
}

QString MSHFlexGrid::text() const
{
    return model_.textMatrix(model_.row(), model_.col());
}

void MSHFlexGrid::setText(const QString& t)
{
    model_.setTextMatrix(model_.row(), model_.col(), t);
}

void MSHFlexGrid::setRow(int r)
{
    model_.setRow(r);
}

void MSHFlexGrid::setCol(int c)
{
    model_.setCol(c);
}

int MSHFlexGrid::defaultWidth(int col) const
{
    return col < fixedCols() ? DefaultFixedWidth : DefaultWidth;
}

int MSHFlexGrid::colWidth(int col) const
{
    // A stored -1 stands for the default: with one fixed column, column 0 then reports 300 and
    // column 2 reports 960. A width of 0 is a real width and is returned as it is.
    const int w = model_.colWidth(col);
    return w < 0 ? defaultWidth(col) : w;
}

void MSHFlexGrid::setColWidth(int col, int twips)
{
    model_.setColWidth(col, twips);
}

void MSHFlexGrid::sort(int order)
{
    model_.sortRows(order);
}

void MSHFlexGrid::setRedraw(bool on)
{
    // Turning redraw on makes the model send the changes it held back; the view is then enabled
    // and repainted as a whole.
    model_.setRedraw(on);
    if (FlexGridView* v = view()) {
        v->setUpdatesEnabled(on);
        if (on)
            v->viewport()->update();
    }
}

void MSHFlexGrid::setScrollBars(int s)
{
    // Kept even without a widget; applyProperties() passes it in again once there is one. The
    // value is two bits: 2 has bit 1 clear and bit 2 set, so only the vertical bar may show.
    scrollBars_ = s;
    if (FlexGridView* v = view()) {
        v->setHorizontalScrollBarPolicy(s & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(s & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
}

int MSHFlexGrid::topRow() const
{
    FlexGridView* v = view();
    if (!v)
        return fixedRows();
    // rowAt(0) is the table row at the upper edge of the cells: table row 4 under one heading is
    // grid row 5. It is -1 when there are no rows, and the first data row's number is returned
    // instead.
    const int r = v->rowAt(0);
    return r < 0 ? fixedRows() : r + fixedRows();
}

void MSHFlexGrid::setTopRow(int r)
{
    if (r < fixedRows() || r >= rows())
        throw core::Error(30009, "Invalid Row value");
    // Relies on the view scrolling by whole rows, where the bar's value is a table row. The bar
    // limits the value to its range, so a row near the end may not reach the top.
    if (FlexGridView* v = view())
        v->verticalScrollBar()->setValue(r - fixedRows());
}

int MSHFlexGrid::verticalBarWidth() const
{
    FlexGridView* v = view();
    if (!v || !(scrollBars_ & 2))
        return 0;
    const int header = v->horizontalHeader()->isVisible() ? v->horizontalHeader()->height() : 0;
    // The need for a bar is worked out from the row heights instead of asked of the bar. With 20
    // data rows of 20 pixels and a header of 24, the content is 424 pixels; a grid 300 high
    // overflows and the bar's width is returned.
    const int rowsHeight = (rows() - fixedRows()) * v->verticalHeader()->defaultSectionSize();
    if (header + rowsHeight <= v->height() - 2 * v->frameWidth())
        return 0;
    return forms::toTwips(v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v->verticalScrollBar()));
}

int MSHFlexGrid::rowHeight(int row) const
{
    if (row < 0 || row >= rows())
        throw core::Error(30009, "Invalid Row value");
    if (FlexGridView* v = view()) {
        if (row < fixedRows())
            return forms::toTwips(v->horizontalHeader()->height());
        return forms::toTwips(v->verticalHeader()->defaultSectionSize());
    }
    // Before there is a widget the height is estimated from the font, with 6 pixels added.
    return forms::toTwips(QFontMetrics(font().toQFont()).height() + 6);
}

int MSHFlexGrid::cellLeft() const
{
    FlexGridView* v = view();
    if (!v)
        return 0;
    int x;
    if (col() < fixedCols())
        x = v->verticalHeader()->geometry().left();
    else
        x = v->viewport()->geometry().left() + v->columnViewportPosition(col() - fixedCols());
    // A bar whose left edge lies in the left half of the view stands on the left and pushes the
    // cells over. A cell at pixel 117 behind a bar of 17 is reported at pixel 100, converted to
    // twips.
    const QScrollBar* bar = v->verticalScrollBar();
    if (bar->isVisible() && bar->mapTo(v, QPoint(0, 0)).x() < v->width() / 2)
        x -= bar->width();
    return forms::toTwips(x);
}

int MSHFlexGrid::cellTop() const
{
    FlexGridView* v = view();
    if (!v)
        return 0;
    if (row() < fixedRows())
        return forms::toTwips(v->horizontalHeader()->geometry().top());
    return forms::toTwips(v->viewport()->geometry().top() + v->rowViewportPosition(row() - fixedRows()));
}

int MSHFlexGrid::cellWidth() const
{
    FlexGridView* v = view();
    if (!v || col() < fixedCols())
        return colWidth(col());
    return forms::toTwips(v->columnWidth(col() - fixedCols()));
}

int MSHFlexGrid::cellHeight() const
{
    return rowHeight(row());
}

void MSHFlexGrid::drag()
{
    // The flag is read and cleared by the view's mouse() at the next button release.
    dragging_ = true;
    if (FlexGridView* v = view())
        v->setCursor(Qt::DragMoveCursor);
}

QWidget* MSHFlexGrid::createWidget(QWidget* parentWidget)
{
    return new FlexGridView(this, parentWidget);
}

void MSHFlexGrid::applyProperties()
{
    forms::Control::applyProperties();
    setScrollBars(scrollBars_);
    applyWidths();
}

void MSHFlexGrid::applyFont()
{
    forms::Control::applyFont();
    const QFont f = font().toQFont();
    // The model needs the font too, because it builds the font of bold cells from it.
    model_.setBaseFont(f);
    if (FlexGridView* v = view())
        applyTableFont(*v, f);
}

void MSHFlexGrid::applyColours()
{
    model_.setBackColor(backColor());
    model_.setForeColor(foreColor());
    if (FlexGridView* v = view())
        applyTableColours(*v, backColor(), foreColor());
}

void MSHFlexGrid::applyDirection()
{
    if (FlexGridView* v = view())
        applyTableDirection(*v, rightToLeft());
}

void MSHFlexGrid::widgetReleased()
{
    // Without the widget no button release can arrive to end the drag.
    dragging_ = false;
}

void MSHFlexGrid::applyWidths()
{
    FlexGridView* v = view();
    if (!v)
        return;
    const int fc = fixedCols();
    // A header shows only if the grid has a fixed row or column for it to draw. The selector takes
    // the width of column 0, and data columns start at table column 0.
    v->verticalHeader()->setVisible(fc > 0);
    v->horizontalHeader()->setVisible(fixedRows() > 0);
    if (fc > 0)
        v->verticalHeader()->setFixedWidth(forms::toPixels(colWidth(0)));
    for (int c = fc; c < cols(); ++c)
        v->setColumnWidth(c - fc, forms::toPixels(colWidth(c)));
}

}  // namespace grid
