// Private to the forms layer: which control a widget belongs to.
#pragma once
#include <QObject>

class QWidget;

namespace forms {

class Control;

// The control whose widget this is, or whose widget contains it; null for none.
Control* controlOf(QObject* widgetOrChild);
void tagWidget(QWidget* w, Control* c);
void untagWidget(QWidget* w);

}  // namespace forms
