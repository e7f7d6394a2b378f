// The frame over QGroupBox, drawn as the old runtime drew it; its children are placed
// in its own coordinates.
#include "forms/frame.h"
#include "control_look.h"
#include <QGroupBox>

namespace forms {

// Caption and border style live in the object, not in the group box, so they can be set with or
// without a widget. A setter stores the value and then writes it to the live widget, if there is
// one; applyProperties writes both stored values again.
Frame::Frame(Parent parent, const QString& name, int index)
    : Control(parent, name, index, HasGeometry | HasFont | HasCaption | HasRightToLeft | HasColours | HasToolTip | IsContainer) {}

void Frame::setCaption(const QString& c) {
    caption_ = c;
    if (auto* g = qobject_cast<QGroupBox*>(widget_)) g->setTitle(c);
}

QWidget* Frame::createWidget(QWidget* parentWidget) {
    auto* g = new QGroupBox(parentWidget);
    applyRuntimeLook(g);
    return g;
}

void Frame::applyProperties() {
    Control::applyProperties();
    if (auto* g = qobject_cast<QGroupBox*>(widget_)) g->setTitle(caption_);
}

void Frame::applyColours() {
    Control::applyColours();
    // A frame paints its face, so the form's drawing stays outside it.
    if (widget_) {
        QPalette p = widget_->palette();
        p.setColor(QPalette::Window, toQColor(backColor()));
        widget_->setPalette(p);
        // Without this Qt leaves a child's background to whatever its parent painted, and the
        // palette colour would not show.
        widget_->setAutoFillBackground(true);
    }
}

void Frame::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const Frame*>(&other)) caption_ = o->caption_;
    Control::copyPropertiesFrom(other);
}

void Frame::resetProperties() {
    Control::resetProperties();
    caption_.clear();
}

}  // namespace forms
