// The running of the handlers that user actions raise, and the forms still alive.
#include "dispatch.h"
#include "forms/control.h"
#include "forms/application.h"
#include "forms/form.h"
#include <set>

namespace forms {

namespace {
int dispatchDepth = 0;
std::set<const Form*>& liveForms() {
    static std::set<const Form*> forms;
    return forms;
}
}  // namespace

bool formAlive(const Form* form) { return liveForms().count(form) != 0; }
void formCreated(const Form* form) { liveForms().insert(form); }
void formDestroyed(const Form* form) { liveForms().erase(form); }

void userEvent(Form& form, const std::function<void()>& handler) {
    ++form.dispatching_;
    ++dispatchDepth;
    Form* f = &form;
    Application::guard(handler);
    --dispatchDepth;
    if (formAlive(f)) --f->dispatching_;
}

bool isDispatching(const Form& form) { return form.dispatching_ > 0; }
bool userEventRunning() { return dispatchDepth > 0; }

}  // namespace forms
