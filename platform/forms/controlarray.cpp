// The part of control arrays that is the same for every kind.
#include "forms/controlarray.h"
#include "graveyard.h"

namespace forms {

ControlArrayBase::ControlArrayBase(Parent parent, const QString& name) : parent_(parent), name_(name) {
    parent_.form->registerArray(this);
}

ControlArrayBase::~ControlArrayBase() { parent_.form->unregisterArray(this); }

void ControlArrayBase::attach(Control& c) {
    c.form().attachRuntimeControl(c);
}

void ControlArrayBase::ensureFormLoaded() {
    if (!parent_.form->isLoaded()) parent_.form->load();
}

void ControlArrayBase::bury(std::unique_ptr<Control> c) { forms::bury(std::move(c)); }

}  // namespace forms
