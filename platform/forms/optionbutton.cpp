// The option button over QRadioButton. The group is kept here, per container, not by
// Qt, so that it holds while the form is not loaded as well.
#include "forms/optionbutton.h"
#include "forms/form.h"
#include "control_look.h"
#include "dispatch.h"
#include <QRadioButton>

namespace forms {

OptionButton::OptionButton(Parent parent, const QString& name, int index)
    : Control(parent, name, index,
              HasGeometry | HasFont | HasCaption | HasAlignment | HasRightToLeft | HasColours | CanFocus | HasToolTip) {}

void OptionButton::setCaption(const QString& c) {
    caption_ = c;
    if (auto* b = qobject_cast<QRadioButton*>(widget_)) b->setText(c);
}

namespace {
void show(QWidget* w, bool value) {
    if (auto* b = qobject_cast<QRadioButton*>(w)) {
        QSignalBlocker block(b);
        b->setChecked(value);
    }
}
}  // namespace

void OptionButton::setValue(bool v) {
    if (v == value_) return;
    if (!v) {
        value_ = false;
        show(widget_, false);
        return;
    }
    select();
    if (eventsLive()) fireClick();
}

void OptionButton::select() {
    for (Control* c : form().controls()) {
        auto* o = dynamic_cast<OptionButton*>(c);
        if (o && o != this && o->container() == container() && o->value_) {
            o->value_ = false;
            show(o->widget_, false);
        }
    }
    value_ = true;
    show(widget_, true);
}

void OptionButton::setAlignment(int a) {
    alignment_ = a;
    if (widget_) applyDirection();
}

QWidget* OptionButton::createWidget(QWidget* parentWidget) {
    auto* b = new QRadioButton(parentWidget);
    b->setAutoExclusive(false);
    QObject::connect(b, &QRadioButton::clicked, b, [this] {
        select();
        userEvent(form(), [this] { fireClick(); });
    });
    return b;
}

void OptionButton::applyProperties() {
    Control::applyProperties();
    if (auto* b = qobject_cast<QRadioButton*>(widget_)) {
        b->setText(caption_);
        show(b, value_);
    }
}

void OptionButton::applyDirection() { applyTickBoxDirection(widget_, alignment_, rightToLeft()); }

void OptionButton::applyColours() {
    Control::applyColours();
    applyTickBoxFace(widget_, backColor(), foreColor());
}

void OptionButton::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const OptionButton*>(&other)) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
    }
    // A copy is never selected: one group holds one selected button.
    value_ = false;
    Control::copyPropertiesFrom(other);
}

void OptionButton::resetProperties() {
    Control::resetProperties();
    caption_.clear();
    value_ = false;
    alignment_ = 0;
}

}  // namespace forms
