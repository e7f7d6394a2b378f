// What a user does, for tests: clicks, keys, typing, focus moves, the close box,
// picking a date or an item, choosing a menu item. Each goes through the same Qt
// paths as the real action, so the form's handlers see what they would see.
#pragma once
#include "core/datetime.h"
#include <QString>

namespace forms {

class Control;
class Form;
class Menu;
class DTPicker;
class ComboBox;

namespace sim {

void click(Control& c);                 // moves the focus there first when it can take it
void doubleClick(Control& c);
void rightPress(Control& c, int xTwips = 0, int yTwips = 0);
// A key as pressed on the control: KeyDown (form first with KeyPreview), KeyPress
// for keys with a character, then the control's own handling.
void key(Control& c, int keyCode, int shift = 0);
void typeText(Control& c, const QString& text);
// The user moves the focus (as by a click or Tab): LostFocus/GotFocus as Qt reports it.
void focus(Control& c);
// The close box of the form's window.
void closeBox(Form& f);
void pickDate(DTPicker& d, const core::DateTime& date);
void pickItem(ComboBox& c, int index);
void choose(Menu& m);

}  // namespace sim
}  // namespace forms
