// Whether each caption of a loaded form shows whole: the caption is drawn, off screen,
// the way its widget draws it (its own font, alignment, wrapping and direction, with
// access-key markers taken out), and the pixels it covers are compared with the room
// the widget gives it (inside a button's bevel, beside a tick box's box, within a
// label's frame, a grid heading's section or the menu bar). The boxes of tick boxes and
// option buttons are drawn the same way and must stand whole inside their control;
// what a frame draws of its border must lie under none of its children, and each side
// of it must keep a line that no control laid over the frame hides.
#pragma once
#include "forms/form.h"
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

namespace captions {

struct Misfit {
    QString control;     // the control's name, with the panel, heading or menu it is
    QString text;        // the caption as shown
    QRect ink;           // the pixels the caption covers, in the widget's coordinates
    QRect room;          // where it may draw, in the same coordinates
};

// Every caption of the form's controls that does not fit its room.
std::vector<Misfit> misfits(const forms::Form& form);

// For a grid whose columns are sized to their texts: every heading and every cell of
// the rows on view whose text does not show whole inside its column and the grid's
// visible area.
std::vector<Misfit> cellMisfits(const forms::Control& grid);

// The pixels that text covers when drawn into box with the given flags, font and
// paragraph direction, in the box's own coordinates (an empty rect for blank text).
QRect inkOf(const QFont& font, Qt::LayoutDirection direction, const QRect& box, int flags, const QString& text);

// The pixels where two pictures of the same widget differ, drawn once with its caption and
// once with the caption's colour made transparent: what the caption covers as the widget
// itself draws it (an empty rect when they do not differ).
QRect inkBetween(const QImage& with, const QImage& without);

}  // namespace captions
