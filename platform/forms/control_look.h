// Private to the forms layer: the alignment and face rules that several control kinds
// share (defined with the geometry), and the look of the controls that the old runtime
// drew its own way (control_look.cpp).
#pragma once
#include <QtGlobal>
#include <qnamespace.h>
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

// Tick boxes, option buttons and frames are drawn as the old runtime drew them: the box
// whole in the rows the layouts give it, the frame's caption set into its top line.
void applyRuntimeLook(QWidget* w);

}  // namespace forms
