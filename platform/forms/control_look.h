// Private to the forms layer: the alignment and face rules that several control kinds
// share (defined with the geometry).
#pragma once
#include <QtGlobal>
#include <cstdint>

class QWidget;

namespace forms {

// Qt alignment of a label or text box, absolute so that right to left never flips it.
Qt::Alignment qtAlignment(int alignment, bool vcentre);

// Check boxes and option buttons: the box stands on the right when right-aligned or
// right to left, not both; and the control paints its own face in its colours, so a
// drawn form background does not show through behind the caption.
void applyTickBoxDirection(QWidget* w, int alignment, bool rightToLeft);
void applyTickBoxFace(QWidget* w, uint32_t backColor, uint32_t foreColor);

}  // namespace forms
