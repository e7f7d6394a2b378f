// The check box over QCheckBox; the value lives here and the widget mirrors it.
#include "forms/checkbox.h"
#include "control_look.h"
#include "core/error.h"
#include "forms/form.h"
#include "dispatch.h"
#include <QCheckBox>

namespace forms {

CheckBox::CheckBox(Parent parent, const QString& name, int index) : TickBox(parent, name, index) {}

namespace {
void show(QCheckBox* b, int value) {
    QSignalBlocker block(b);
    b->setTristate(value == 2);
    b->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}
}  // namespace

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) throw core::Error(ferr::InvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    if (auto* b = qobject_cast<QCheckBox*>(widget_)) show(b, v);
    if (eventsLive()) fireClick();
}

QWidget* CheckBox::createWidget(QWidget* parentWidget) {
    auto* b = new QCheckBox(parentWidget);
    applyRuntimeLook(b);
    // A click turns a greyed box into a ticked one and a ticked one into an empty one.
    QObject::connect(b, &QCheckBox::clicked, b, [this, b] {
        value_ = value_ == 1 ? 0 : 1;
        show(b, value_);
        userEvent(form(), [this] { fireClick(); });
    });
    return b;
}

void CheckBox::applyProperties() {
    TickBox::applyProperties();
    if (auto* b = qobject_cast<QCheckBox*>(widget_)) show(b, value_);
}

void CheckBox::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const CheckBox*>(&other)) value_ = o->value_;
    TickBox::copyPropertiesFrom(other);
}

void CheckBox::resetProperties() {
    TickBox::resetProperties();
    value_ = 0;
}

}  // namespace forms
