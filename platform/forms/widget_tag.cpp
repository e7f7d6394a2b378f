// Which control a widget belongs to, kept as a property on the widget.
#include "widget_tag.h"
#include "forms/control.h"
#include <QVariant>
#include <QWidget>

namespace forms {

namespace {
const char* const ControlProperty = "formsControl";
}

void tagWidget(QWidget* w, Control* c) { w->setProperty(ControlProperty, QVariant::fromValue<void*>(c)); }
void untagWidget(QWidget* w) { w->setProperty(ControlProperty, QVariant()); }

Control* controlOf(QObject* o) {
    for (; o; o = o->parent()) {
        QVariant v = o->property(ControlProperty);
        if (v.isValid()) return static_cast<Control*>(v.value<void*>());
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) break;
    }
    return nullptr;
}

}  // namespace forms
