// Navigation arrows drawn once, in the button text colour, so no picture files are needed.
#include "common/nav_icons.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace engine {

namespace {

// An arrow pointing left (or right when mirrored), with a bar at its tip for the
// buttons that go to the end.
QPixmap drawArrow(bool right, bool bar, const QColor& colour)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath tri;
    if (right) {
        tri.moveTo(5, 3);
        tri.lineTo(11, 8);
        tri.lineTo(5, 13);
    } else {
        tri.moveTo(11, 3);
        tri.lineTo(5, 8);
        tri.lineTo(11, 13);
    }
    tri.closeSubpath();
    p.drawPath(tri);
    if (bar)
        p.drawRect(right ? QRectF(11.5, 3, 2, 10) : QRectF(2.5, 3, 2, 10));
    p.end();
    return pm;
}

// Black while the button works, grey while it is disabled (adding or editing).
QIcon arrow(bool right, bool bar)
{
    QIcon icon(drawArrow(right, bar, QColor(0, 0, 0)));
    icon.addPixmap(drawArrow(right, bar, QColor(160, 160, 160)), QIcon::Disabled);
    return icon;
}

}  // namespace

const NavIcons& navIcons()
{
    static const NavIcons icons{arrow(false, true), arrow(false, false), arrow(true, false), arrow(true, true)};
    return icons;
}

}  // namespace engine
