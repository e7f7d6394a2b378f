// Dropped array elements, kept until no handler of theirs can still be running.
#include "graveyard.h"
#include "dispatch.h"
#include "forms/control.h"
#include "forms/form.h"
#include <QApplication>
#include <QTimer>
#include <vector>

namespace forms {

namespace {
// Holds dropped controls while a handler of theirs may still be on the call stack, and deletes
// them later. Burying one takes ownership, detaches it from widget and form and queues a sweep for
// the event loop. A sweep that finds a user event running deletes nothing and leaves the controls
// waiting.
std::vector<std::unique_ptr<Control>>& graveyard() {
    static std::vector<std::unique_ptr<Control>> g;
    return g;
}
}  // namespace

void bury(std::unique_ptr<Control> c) {
    if (!c) return;
    if (QWidget* w = c->widget()) {
        c->releaseWidget();
        w->hide();
        // Deferred, because this widget may be delivering the current event.
        w->deleteLater();
    }
    c->form().unregisterControl(c.get());
    graveyard().push_back(std::move(c));
    if (qApp) QTimer::singleShot(0, qApp, [] { emptyGraveyard(); });
}

void emptyGraveyardNow() {
    // Moved out first, so a destructor that buries another control does not change the list being
    // cleared.
    auto dead = std::move(graveyard());
    graveyard().clear();
    dead.clear();
}

void emptyGraveyard() {
    if (!userEventRunning()) emptyGraveyardNow();
}

void emptyGraveyardOf(const Form& form) {
    auto& g = graveyard();
    // These die at the end of the function, after the walk, even while a handler runs.
    std::vector<std::unique_ptr<Control>> dead;
    for (auto it = g.begin(); it != g.end();) {
        if (&(*it)->form() == &form) {
            dead.push_back(std::move(*it));
            it = g.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace forms
