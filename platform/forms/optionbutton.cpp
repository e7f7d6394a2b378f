// The option button over QRadioButton. The group is kept here, per container, not by
// Qt, so that it holds while the form is not loaded as well.
#include "forms/optionbutton.h"
#include "control_look.h"
#include "forms/form.h"
#include "dispatch.h"
#include <QRadioButton>

namespace forms {

OptionButton::OptionButton(Parent parent, const QString& name, int index) : TickBox(parent, name, index) {}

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

QWidget* OptionButton::createWidget(QWidget* parentWidget) {
    auto* b = new QRadioButton(parentWidget);
    applyRuntimeLook(b);
    b->setAutoExclusive(false);
    QObject::connect(b, &QRadioButton::clicked, b, [this] {
        select();
        userEvent(form(), [this] { fireClick(); });
    });
    return b;
}

void OptionButton::applyProperties() {
    TickBox::applyProperties();
    show(widget_, value_);
}

void OptionButton::copyPropertiesFrom(const Control& other) {
    // A copy is never selected: one group holds one selected button.
    value_ = false;
    TickBox::copyPropertiesFrom(other);
}

void OptionButton::resetProperties() {
    TickBox::resetProperties();
    value_ = false;
}

}  // namespace forms
