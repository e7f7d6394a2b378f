// Private to the forms layer: where dropped array elements wait until no handler of
// theirs can still be running.
#pragma once
#include <memory>

namespace forms {

class Control;
class Form;

// Dropped run-time array elements, deleted at the next safe moment: when no handler
// raised by the user is running (one of theirs might be), or, for one form's
// elements, when that form goes away.
void bury(std::unique_ptr<Control> c);
void emptyGraveyard();
void emptyGraveyardOf(const Form& form);
void emptyGraveyardNow();

}  // namespace forms
