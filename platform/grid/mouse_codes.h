// The program's numbers for the buttons and shift keys held during a mouse event, as
// its MouseMove handlers receive them.
#pragma once
#include <Qt>

namespace grid {

int vbShift(Qt::KeyboardModifiers m);               // 1 Shift, 2 Ctrl, 4 Alt
int vbButton(Qt::MouseButtons b);                   // 1 left, 2 right, 4 middle

}  // namespace grid
