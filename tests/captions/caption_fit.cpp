// The walk over a form's controls and the off-screen drawing of each caption, tick box
// and frame border.
#include "caption_fit.h"
#include "forms/control.h"
#include "forms/form.h"
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace captions {

namespace {

// Anti-aliased rims fainter than this are not counted as ink.
constexpr int InkAlpha = 96;
// A pixel of a frame's own drawing that differs from its face by less than this in
// every channel is face (a shade of it, not a line).
constexpr int LineContrast = 16;
// How deep each side of a frame's border is looked at for its lines.
constexpr int SideDepth = 3;

// A pixel of a 32-bit picture, read without the conversions of QImage::pixel.
QRgb pixelAt(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// The smallest rect holding every pixel of the image that counts as ink.
template <class Counts>
QRect boundsWhere(const QImage& image, Counts counts)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!counts(x, y))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The pixels a drawing covers: `draw` paints with the area's top left at (0, 0) on a
// transparent canvas that leaves `pad` pixels all round for what spills out; the ink
// found, in the area's coordinates.
QRect inkOfDrawing(const QSize& area, const QSize& pad, const std::function<void(QPainter&)>& draw)
{
    QImage canvas(area.width() + 2 * pad.width(), area.height() + 2 * pad.height(),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.translate(pad.width(), pad.height());
        draw(p);
    }
    return boundsWhere(canvas, [&](int x, int y) { return qAlpha(pixelAt(canvas, x, y)) >= InkAlpha; })
        .translated(-pad.width(), -pad.height());
}

// The largest difference of two colours in any one channel.
int channelGap(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The controls stacked above w on its container, overlapping it, that hide what is under
// them: a label without a face of its own lets it show (a title's shadow).
std::vector<const QWidget*> laidOver(const QWidget* w)
{
    std::vector<const QWidget*> over;
    const QWidget* parent = w->parentWidget();
    if (!parent || !w->isVisible())
        return over;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        if (!above || !above->isVisible() || above->isWindow() || !above->geometry().intersects(w->geometry()))
            continue;
        if (qobject_cast<const QLabel*>(above) && !above->autoFillBackground())
            continue;
        over.push_back(above);
    }
    return over;
}

// Where a frame sets its caption.
QRect captionBox(const QGroupBox* g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
}

// A grid's table: the grid's widget, or the table inside it.
const QTableView* tableOf(const QWidget* w)
{
    if (!w)
        return nullptr;
    if (const auto* v = qobject_cast<const QTableView*>(w))
        return v;
    return w->findChild<const QTableView*>();
}

class Walk {
public:
    std::vector<Misfit> found;

    void check(const QString& control, const QWidget* w, const QString& text, const QRect& box, int flags,
               const QRect& room, const QFont& font)
    {
        const QRect ink = inkOf(font, w->layoutDirection(), box, flags, text).translated(box.topLeft());
        check(control, text, ink, room);
        // What spills out of the room is already a fault; the rest must not be hidden.
        covered(control, w, text, ink.intersected(room));
    }

    // A caption that fits its control may still be hidden under a control stacked above
    // it on the same container (a text box laid over a label).
    void covered(const QString& control, const QWidget* w, const QString& text, const QRect& ink)
    {
        if (ink.isEmpty())
            return;
        const QRect drawn = ink.translated(w->pos());
        for (const QWidget* above : laidOver(w))
            if (above->geometry().intersects(drawn))
                found.push_back({control + QStringLiteral(" under ") + above->metaObject()->className(), text,
                                 drawn, above->geometry()});
    }

    void check(const QString& control, const QString& text, const QRect& ink, const QRect& room)
    {
        if (ink.isEmpty() || room.contains(ink))
            return;
        found.push_back({control, text, ink, room});
    }

    void label(const QString& control, const QLabel* l)
    {
        if (l->text().isEmpty())
            return;
        // As the label lays out its text: inside its frame, set in by the indent on the
        // sides it is aligned to.
        const int align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        int indent = l->indent();
        if (indent < 0 && l->frameWidth())
            indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
        if (indent > 0) {
            if (align & Qt::AlignLeft)
                box.setLeft(box.left() + indent);
            if (align & Qt::AlignRight)
                box.setRight(box.right() - indent);
            if (align & Qt::AlignTop)
                box.setTop(box.top() + indent);
            if (align & Qt::AlignBottom)
                box.setBottom(box.bottom() - indent);
        }
        const int flags = align | (l->wordWrap() ? Qt::TextWordWrap : 0);
        check(control, l, l->text(), box, flags, l->contentsRect(), l->font());
    }

    void button(const QString& control, const QPushButton* b)
    {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        if (b->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        // A caption too wide for one line goes on over more, broken at its blanks.
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | (b->icon().isNull() ? Qt::TextWordWrap : 0);
        check(control, b, b->text(), room, flags, room, b->font());
    }

    void tickBox(const QString& control, const QAbstractButton* b, QStyle::SubElement contents,
                 QStyle::SubElement indicator, QStyle::PrimitiveElement drawIndicator)
    {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        const int flags = QStyle::visualAlignment(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
        check(control, b, b->text(), room, flags | Qt::TextShowMnemonic, room, b->font());

        // The box as the control draws it, ticked or chosen as it stands, must show whole
        // within the control and what its container shows of it.
        QStyleOptionButton box = opt;
        box.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
        box.rect = b->style()->subElementRect(indicator, &opt, b);
        const QRect ink = inkOfDrawing(b->size(), box.rect.size(),
                                       [&](QPainter& p) { b->style()->drawPrimitive(drawIndicator, &box, &p, b); });
        QRect shown = b->rect();
        if (const QWidget* parent = b->parentWidget())
            shown &= parent->rect().translated(-b->pos());
        const QString name = control + QStringLiteral(" box");
        check(name, QString(), ink, shown);
        covered(name, b, QString(), ink.intersected(shown));
    }

    void frame(const QString& control, const QGroupBox* g)
    {
        if (g->title().isEmpty())
            return;
        check(control, g, g->title(), captionBox(g), Qt::TextShowMnemonic | Qt::AlignHCenter, g->rect(), g->font());
    }

    // What the frame draws besides its face and caption is its border: no child may
    // stand on it, and each side must keep one line that nothing laid over the frame
    // hides.
    void frameBorder(const QString& control, const QGroupBox* g)
    {
        if (g->width() <= 0 || g->height() <= 0 || !g->isVisible())
            return;
        QImage drawn(g->size(), QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        const_cast<QGroupBox*>(g)->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QRgb face = g->palette().color(g->backgroundRole()).rgb();
        const QRect label = g->title().isEmpty() ? QRect() : captionBox(g);
        auto on = [&](int x, int y) {
            return channelGap(pixelAt(drawn, x, y), face) >= LineContrast && !label.contains(x, y);
        };
        const QRect lines = boundsWhere(drawn, on);
        if (lines.isEmpty())
            return;

        for (const QObject* o : g->children()) {
            const auto* child = qobject_cast<const QWidget*>(o);
            if (!child || !child->isVisible() || child->isWindow())
                continue;
            const QRect at = child->geometry().intersected(g->rect());
            QRect under;
            for (int y = at.top(); y <= at.bottom(); ++y)
                for (int x = at.left(); x <= at.right(); ++x)
                    if (on(x, y))
                        under |= QRect(x, y, 1, 1);
            if (!under.isEmpty())
                found.push_back({control + QStringLiteral(" border under ") + child->objectName(), QString(), under,
                                 child->geometry()});
        }

        const std::vector<const QWidget*> over = laidOver(g);
        if (over.empty())
            return;
        auto hidden = [&](int x, int y) {
            for (const QWidget* above : over)
                if (above->geometry().contains(g->mapToParent(QPoint(x, y))))
                    return true;
            return false;
        };
        // A side stands when one of its lines shows all of what the frame drew of it,
        // the corners aside, where the other sides' lines run.
        auto sideStands = [&](bool across, int from, int to) {
            bool drawnHere = false;
            const int first = (across ? lines.left() : lines.top()) + SideDepth;
            const int last = (across ? lines.right() : lines.bottom()) - SideDepth;
            for (int k = from; k <= to; ++k) {
                bool any = false, whole = true;
                for (int i = first; i <= last; ++i) {
                    const int x = across ? i : k, y = across ? k : i;
                    if (!on(x, y))
                        continue;
                    any = true;
                    whole = whole && !hidden(x, y);
                }
                drawnHere = drawnHere || any;
                if (any && whole)
                    return true;
            }
            return !drawnHere;
        };
        const struct {
            const char* name;
            bool across;
            int from, to;
        } sides[] = {
            {"top", true, lines.top(), std::min(lines.bottom(), lines.top() + SideDepth - 1)},
            {"bottom", true, std::max(lines.top(), lines.bottom() - SideDepth + 1), lines.bottom()},
            {"left", false, lines.left(), std::min(lines.right(), lines.left() + SideDepth - 1)},
            {"right", false, std::max(lines.left(), lines.right() - SideDepth + 1), lines.right()},
        };
        for (const auto& side : sides) {
            if (sideStands(side.across, side.from, side.to))
                continue;
            QStringList names;
            for (const QWidget* above : over)
                names << above->objectName();
            found.push_back({control + QStringLiteral(" %1 side under ").arg(QLatin1String(side.name)) +
                                 names.join(QStringLiteral(", ")),
                             QString(), lines, g->rect()});
        }
    }

    // Every text of the rows wholly on view, in its cell as the table draws it: set in
    // by the style's margin, clipped by the cell and the grid's visible width.
    void cells(const QString& control, const QTableView* v)
    {
        const QAbstractItemModel* m = v->model();
        if (!m)
            return;
        const QRect view = v->viewport()->rect();
        const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        for (int r = 0; r < m->rowCount(); ++r) {
            if (v->isRowHidden(r))
                continue;
            for (int c = 0; c < m->columnCount(); ++c) {
                if (v->isColumnHidden(c))
                    continue;
                const QModelIndex i = m->index(r, c);
                const QRect cell = v->visualRect(i);
                if (cell.isEmpty() || cell.top() < view.top() || cell.bottom() > view.bottom())
                    continue;
                const QString text = i.data(Qt::DisplayRole).toString();
                const QVariant fontRole = i.data(Qt::FontRole);
                const QFont font = fontRole.isValid() ? fontRole.value<QFont>() : v->font();
                const QVariant alignRole = i.data(Qt::TextAlignmentRole);
                const Qt::Alignment align = QStyle::visualAlignment(
                    v->layoutDirection(), alignRole.isValid() ? Qt::Alignment(alignRole.toInt())
                                                              : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
                const QRect box = cell.adjusted(margin, 0, -margin, 0);
                const QRect room = cell.intersected(QRect(view.left(), cell.top(), view.width(), cell.height()));
                const QString where = control + QStringLiteral(" row %1 column %2").arg(r + 1).arg(c + 1);
                check(where, text, inkOf(font, v->layoutDirection(), box, int(align), text).translated(box.topLeft()),
                      room);
            }
        }
    }

    // `sized`: the grid's columns are sized to show whole, so none may stand past its edge.
    void headings(const QString& control, const QTableView* v, bool sized = false)
    {
        const QHeaderView* h = v->horizontalHeader();
        if (!h || !h->isVisible() || !v->model())
            return;
        const QAbstractItemModel* m = v->model();
        // Columns the grid can scroll to may stand past its edge; a grid that does not
        // scroll must show each heading whole within it.
        const bool scrolls = !sized && v->horizontalScrollBar() && v->horizontalScrollBar()->maximum() > 0;
        const QRect edge = h->viewport()->rect();
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) <= 0)
                continue;
            const QString text = m->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QVariant fontRole = m->headerData(s, Qt::Horizontal, Qt::FontRole);
            const QFont font = fontRole.isValid() ? fontRole.value<QFont>() : h->font();
            const QVariant alignRole = m->headerData(s, Qt::Horizontal, Qt::TextAlignmentRole);
            const int align = alignRole.isValid() ? alignRole.toInt() : int(h->defaultAlignment());
            QStyleOptionHeader opt;
            opt.initFrom(h);
            opt.rect = QRect(h->sectionViewportPosition(s), 0, h->sectionSize(s), h->height());
            opt.text = text;
            // The heading draws inside its section's margins, but only the section clips it.
            const QRect box = h->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, h);
            const QRect room = scrolls ? opt.rect : opt.rect.intersected(edge);
            const QString where = control + QStringLiteral(" heading ") + QString::number(s);
            check(where, text, inkOf(font, h->layoutDirection(), box, align, text).translated(box.topLeft()),
                  room);
        }
    }

    void menuBar(const QMenuBar* bar)
    {
        if (!bar || !bar->isVisible())
            return;
        // Titles that do not fit go behind the bar's extension button, out of sight.
        QRect room = bar->rect();
        if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")); more && more->isVisible())
            room = QRect();
        for (QAction* a : bar->actions()) {
            if (!a->isVisible() || a->text().isEmpty())
                continue;
            const QRect at = bar->actionGeometry(a);
            check(QStringLiteral("menu ") + a->text(), a->text(), at.isValid() ? at : QRect(0, 0, 1, 1), room);
        }
    }
};

}  // namespace

QRect inkOf(const QFont& font, Qt::LayoutDirection direction, const QRect& box, int flags, const QString& text)
{
    if (text.trimmed().isEmpty() || box.width() <= 0 || box.height() <= 0)
        return {};
    // Room all round for whatever spills out of the box.
    const QFontMetrics fm(font);
    const QRect natural = fm.boundingRect(QRect(0, 0, box.width(), box.height()), flags, text);
    const QSize pad(natural.width() + fm.maxWidth() + 8, natural.height() + fm.height() + 8);
    return inkOfDrawing(box.size(), pad, [&](QPainter& p) {
        p.setFont(font);
        p.setLayoutDirection(direction);
        p.setPen(Qt::black);
        // Widgets clip a caption to its box; here it must spill over to be seen.
        p.drawText(QRect(QPoint(0, 0), box.size()), flags | Qt::TextDontClip, text);
    });
}

QRect inkBetween(const QImage& with, const QImage& without)
{
    if (with.size() != without.size())
        return {};
    const QImage a = with.convertToFormat(QImage::Format_ARGB32);
    const QImage b = without.convertToFormat(QImage::Format_ARGB32);
    return boundsWhere(a, [&](int x, int y) {
        return channelGap(pixelAt(a, x, y), pixelAt(b, x, y)) >= InkAlpha;
    });
}

std::vector<Misfit> misfits(const forms::Form& form)
{
    Walk walk;
    for (forms::Control* c : form.controls()) {
        QWidget* w = c->widget();
        if (!w)
            continue;
        QString name = c->name();
        if (c->isArrayElement())
            name += QStringLiteral("(%1)").arg(c->index());
        const QString kind = c->typeName();
        if (kind == QLatin1String("Label")) {
            if (auto* l = qobject_cast<QLabel*>(w))
                walk.label(name, l);
        } else if (kind == QLatin1String("CommandButton")) {
            if (auto* b = qobject_cast<QPushButton*>(w))
                walk.button(name, b);
        } else if (kind == QLatin1String("CheckBox")) {
            if (auto* b = qobject_cast<QCheckBox*>(w))
                walk.tickBox(name, b, QStyle::SE_CheckBoxContents, QStyle::SE_CheckBoxIndicator,
                             QStyle::PE_IndicatorCheckBox);
        } else if (kind == QLatin1String("OptionButton")) {
            if (auto* b = qobject_cast<QRadioButton*>(w))
                walk.tickBox(name, b, QStyle::SE_RadioButtonContents, QStyle::SE_RadioButtonIndicator,
                             QStyle::PE_IndicatorRadioButton);
        } else if (kind == QLatin1String("Frame")) {
            if (auto* g = qobject_cast<QGroupBox*>(w)) {
                walk.frame(name, g);
                walk.frameBorder(name, g);
            }
        } else if (kind == QLatin1String("StatusBar")) {
            int n = 0;
            for (QLabel* panel : w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                walk.label(name + QStringLiteral(" panel ") + QString::number(++n), panel);
        } else if (kind == QLatin1String("MSHFlexGrid") || kind == QLatin1String("DataGrid")) {
            if (const QTableView* v = tableOf(w))
                walk.headings(name, v);
        }
    }
    if (QWidget* window = form.window())
        walk.menuBar(window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly));
    return walk.found;
}

std::vector<Misfit> cellMisfits(const forms::Control& grid)
{
    Walk walk;
    if (const QTableView* v = tableOf(grid.widget())) {
        walk.headings(grid.name(), v, true);
        walk.cells(grid.name(), v);
    }
    return walk.found;
}

}  // namespace captions
