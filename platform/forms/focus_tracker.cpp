// Qt's focus changes turned into the controls' LostFocus and GotFocus.
#include "focus_tracker.h"
#include "forms/control.h"
#include "dispatch.h"
#include "widget_tag.h"
#include "forms/form.h"
#include <QApplication>

namespace forms {

// Subscribes once to the application's focus signal and passes a newly focused control to its
// form's moveFocus; repeated calls of ensure() do nothing.
void FocusTracker::ensure() {
    static FocusTracker* tracker = nullptr;
    if (tracker || !qApp) return;
    tracker = new FocusTracker;
    QObject::connect(qApp, &QApplication::focusChanged, tracker,
                     [](QWidget* old, QWidget* now) { tracker->changed(old, now); });
}

void FocusTracker::changed(QWidget*, QWidget* now) {
    Control* c = controlOf(now);
    if (!c) return;
    Form& f = c->form();
    // Focus returning to the active control, as when its window is reactivated, raises no events.
    if (!f.isLoaded() || f.activeControl() == c) return;
    userEvent(f, [&] { f.moveFocus(c, false); });
}

}  // namespace forms
