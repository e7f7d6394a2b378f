// The running of the handlers that user actions raise, and the forms still alive.
#include "dispatch.h"
#include "forms/control.h"
#include "forms/application.h"
#include "forms/form.h"
#include <QApplication>
#include <set>
#include <vector>

namespace forms {

namespace {
int dispatchDepth = 0;
// The forms whose handlers run, innermost last.
std::vector<Form*>& handlerForms() {
    // The same form appears twice when its handlers nest, and an entry can outlive its form, so
    // test formAlive before dereferencing one.
    static std::vector<Form*> forms;
    return forms;
}
std::set<const Form*>& liveForms() {
    static std::set<const Form*> forms;
    return forms;
}
}  // namespace

bool formAlive(const Form* form) { return liveForms().count(form) != 0; }
void formCreated(const Form* form) { liveForms().insert(form); }
void formDestroyed(const Form* form) { liveForms().erase(form); }

void userEvent(Form& form, const std::function<void()>& handler) {
    // A count, not a flag: with two nested handlers on one form it goes to 2, and isDispatching
    // stays true until the outer one returns.
    ++form.dispatching_;
    ++dispatchDepth;
    Form* f = &form;
    handlerForms().push_back(f);
    Application::guard(handler);
    handlerForms().pop_back();
    --dispatchDepth;
    // The handler may have destroyed the form, so its address is looked up first and a dead form
    // is left untouched. The steps above rely on guard returning normally.
    if (formAlive(f)) --f->dispatching_;
}

bool isDispatching(const Form& form) { return form.dispatching_ > 0; }
bool userEventRunning() { return dispatchDepth > 0; }

Form* openingForm(const Form* except) {
    // formAlive comes before the member calls because it compares addresses only, while they would
    // read a destroyed form.
    auto usable = [except](Form* f) { return f && f != except && formAlive(f) && f->isLoaded() && f->isVisible() && f->window(); };
    const auto& running = handlerForms();
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (usable(*it)) return *it;
    const auto& loaded = loadedForms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (usable(*it) && (*it)->isShownModally()) return *it;
    if (QWidget* active = QApplication::activeWindow())
        for (Form* f : loaded)
            if (usable(f) && f->window() == active) return f;
    return nullptr;
}

}  // namespace forms
