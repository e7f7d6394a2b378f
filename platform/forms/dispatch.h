// Private to the forms layer: the running of the handlers that user actions raise, and
// which forms are still alive.
#pragma once
#include <functional>

namespace forms {

class Form;

// Runs a handler that a user action raised: counts the dispatch on the form (so its
// window is not destroyed under a running handler) and routes escaping errors to
// the application's handler.
void userEvent(Form& form, const std::function<void()>& handler);
bool isDispatching(const Form& form);
// False once the form object is destroyed (a handler may release its own form).
bool formAlive(const Form* form);
void formCreated(const Form* form);
void formDestroyed(const Form* form);
// True while any handler raised by the user runs.
bool userEventRunning();
// The shown form that a box, dialog or form shown now is opened from: the form of the
// innermost handler that runs, else the innermost form shown modally, else the form of
// the active window; never `except`. Null when there is none.
Form* openingForm(const Form* except = nullptr);

}  // namespace forms
