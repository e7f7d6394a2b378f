// The grids' shared table look; see table_look.h.
#include "grid/table_look.h"
#include "forms/control.h"
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace grid {

void applyTableFont(QTableView& view, const QFont& font)
{
    view.setFont(font);
    view.horizontalHeader()->setFont(font);
    // Rows and heading share one height, the font's line height plus 6 pixels: a 17-pixel font
    // gives 23.
    const int h = QFontMetrics(font).height() + 6;
    view.verticalHeader()->setDefaultSectionSize(h);
    view.horizontalHeader()->setFixedHeight(h);
}

void applyTableColours(QTableView& view, uint32_t backColor, uint32_t foreColor)
{
    // Starting from the view's current palette keeps its other roles, such as the selection
    // colours.
    QPalette p = view.palette();
    p.setColor(QPalette::Base, forms::toQColor(backColor));
    p.setColor(QPalette::Text, forms::toQColor(foreColor));
    view.setPalette(p);
}

void applyTableDirection(QTableView& view, bool rightToLeft)
{
    view.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Under a right-to-left layout Qt mirrors AlignRight to the left; AlignAbsolute stops that, so
    // the headings stay on the side named here.
    view.horizontalHeader()->setDefaultAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                                                 Qt::AlignAbsolute | Qt::AlignVCenter);
}

}  // namespace grid
