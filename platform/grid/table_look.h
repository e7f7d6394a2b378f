// The look that both grids give their Qt table: the font with rows and headings as
// high as it needs, the cell colours, and the direction with headings that start
// where the cells' texts start.
#pragma once
#include <QFont>
#include <cstdint>

class QTableView;

namespace grid {

void applyTableFont(QTableView& view, const QFont& font);
void applyTableColours(QTableView& view, uint32_t backColor, uint32_t foreColor);
void applyTableDirection(QTableView& view, bool rightToLeft);

}  // namespace grid
