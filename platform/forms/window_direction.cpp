// Qt's own windows given the direction of their form as they are first shown.
#include "window_direction.h"
#include "dispatch.h"
#include "formwindow.h"
#include "forms/form.h"
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace forms {

namespace {
// Marks a window whose direction was set here, so that it follows its form again at
// its next show; a direction set by anyone else stands.
constexpr const char* FollowsForm = "formsFollowsForm";
}  // namespace

void WindowDirection::ensure() {
    static WindowDirection* filter = nullptr;
    if (filter || !qApp) return;
    filter = new WindowDirection;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

Qt::LayoutDirection WindowDirection::directionFor(const QWidget* window) {
    for (const QWidget* p = window->parentWidget(); p; p = p->parentWidget())
        if (p->isWindow()) return p->layoutDirection();
    if (Form* opener = openingForm()) return opener->rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return QGuiApplication::layoutDirection();
}

bool WindowDirection::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Polish && event->type() != QEvent::Show) return false;
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || dynamic_cast<FormWindow*>(w)) return false;
    follow(w);
    return false;
}

void WindowDirection::follow(QWidget* window) {
    if (window->testAttribute(Qt::WA_SetLayoutDirection) && !window->property(FollowsForm).toBool()) return;
    window->setLayoutDirection(directionFor(window));
    window->setProperty(FollowsForm, true);
}

}  // namespace forms
