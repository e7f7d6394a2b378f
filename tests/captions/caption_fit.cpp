// The walk over a form's controls and the off-screen drawing of each caption.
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

namespace captions {

namespace {

// Anti-aliased rims fainter than this are not counted as ink.
constexpr int InkAlpha = 96;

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
        const QWidget* parent = w->parentWidget();
        if (ink.isEmpty() || !parent || !w->isVisible())
            return;
        const QRect drawn = ink.translated(w->pos());
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (!above || !above->isVisible() || above->isWindow() || !above->geometry().intersects(drawn))
                continue;
            // A label without a face of its own lets what is under it show (a title's shadow).
            if (qobject_cast<const QLabel*>(above) && !above->autoFillBackground())
                continue;
            found.push_back({control + QStringLiteral(" under ") + above->metaObject()->className(), text,
                             drawn, above->geometry()});
        }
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

    void tickBox(const QString& control, const QAbstractButton* b, QStyle::SubElement contents)
    {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        const int flags = QStyle::visualAlignment(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
        check(control, b, b->text(), room, flags | Qt::TextShowMnemonic, room, b->font());
    }

    void frame(const QString& control, const QGroupBox* g)
    {
        if (g->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        const QRect box = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        check(control, g, g->title(), box, Qt::TextShowMnemonic | Qt::AlignHCenter, g->rect(), g->font());
    }

    void headings(const QString& control, const QTableView* v)
    {
        const QHeaderView* h = v->horizontalHeader();
        if (!h || !h->isVisible() || !v->model())
            return;
        const QAbstractItemModel* m = v->model();
        // Columns the grid can scroll to may stand past its edge; a grid that does not
        // scroll must show each heading whole within it.
        const bool scrolls = v->horizontalScrollBar() && v->horizontalScrollBar()->maximum() > 0;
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
    const int padX = natural.width() + fm.maxWidth() + 8;
    const int padY = natural.height() + fm.height() + 8;
    QImage canvas(box.width() + 2 * padX, box.height() + 2 * padY, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setFont(font);
        p.setLayoutDirection(direction);
        p.setPen(Qt::black);
        // Widgets clip a caption to its box; here it must spill over to be seen.
        p.drawText(QRect(padX, padY, box.width(), box.height()), flags | Qt::TextDontClip, text);
    }
    return boundsWhere(canvas, [&](int x, int y) { return qAlpha(pixelAt(canvas, x, y)) >= InkAlpha; })
        .translated(-padX, -padY);
}

QRect inkBetween(const QImage& with, const QImage& without)
{
    if (with.size() != without.size())
        return {};
    const QImage a = with.convertToFormat(QImage::Format_ARGB32);
    const QImage b = without.convertToFormat(QImage::Format_ARGB32);
    return boundsWhere(a, [&](int x, int y) {
        const QRgb p = pixelAt(a, x, y), q = pixelAt(b, x, y);
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) >=
               InkAlpha;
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
                walk.tickBox(name, b, QStyle::SE_CheckBoxContents);
        } else if (kind == QLatin1String("OptionButton")) {
            if (auto* b = qobject_cast<QRadioButton*>(w))
                walk.tickBox(name, b, QStyle::SE_RadioButtonContents);
        } else if (kind == QLatin1String("Frame")) {
            if (auto* g = qobject_cast<QGroupBox*>(w))
                walk.frame(name, g);
        } else if (kind == QLatin1String("StatusBar")) {
            int n = 0;
            for (QLabel* panel : w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                walk.label(name + QStringLiteral(" panel ") + QString::number(++n), panel);
        } else if (kind == QLatin1String("MSHFlexGrid") || kind == QLatin1String("DataGrid")) {
            auto* v = qobject_cast<QTableView*>(w);
            if (!v)
                v = w->findChild<QTableView*>();
            if (v)
                walk.headings(name, v);
        }
    }
    if (QWidget* window = form.window())
        walk.menuBar(window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly));
    return walk.found;
}

}  // namespace captions
