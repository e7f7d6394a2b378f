// The caption, side and face of check boxes and option buttons, over QAbstractButton.
#include "forms/tickbox.h"
#include "control_look.h"
#include <QAbstractButton>

namespace forms {

// Keeps the caption and the side of the box, and passes them to the button widget while there is
// one; otherwise applyProperties and applyDirection bring them over later. A new alignment goes
// through applyDirection, since alignment and reading direction are applied together.
TickBox::TickBox(Parent parent, const QString& name, int index)
    : Control(parent, name, index,
              HasGeometry | HasFont | HasCaption | HasAlignment | HasRightToLeft | HasColours | CanFocus | HasToolTip) {}

void TickBox::setCaption(const QString& c) {
    caption_ = c;
    if (auto* b = qobject_cast<QAbstractButton*>(widget_)) b->setText(c);
}

void TickBox::setAlignment(int a) {
    alignment_ = a;
    if (widget_) applyDirection();
}

void TickBox::applyProperties() {
    Control::applyProperties();
    if (auto* b = qobject_cast<QAbstractButton*>(widget_)) b->setText(caption_);
}

void TickBox::applyDirection() { applyTickBoxDirection(widget_, alignment_, rightToLeft()); }

void TickBox::applyColours() {
    Control::applyColours();
    applyTickBoxFace(widget_, backColor(), foreColor());
}

void TickBox::copyPropertiesFrom(const Control& other) {
    // The cast also succeeds for a tick box of another kind; the typeName test then leaves that
    // one only the base class's properties.
    if (auto* o = dynamic_cast<const TickBox*>(&other); o && o->typeName() == typeName()) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
    }
    Control::copyPropertiesFrom(other);
}

void TickBox::resetProperties() {
    Control::resetProperties();
    caption_.clear();
    alignment_ = 0;
}

}  // namespace forms
