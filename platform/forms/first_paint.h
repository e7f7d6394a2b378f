// The moment a start ends for its user: the first window on the screen, painted. Under
// the variable TOLVANE_FIRST_PAINT_FD=<n>, which only the start benchmark sets, the
// program writes the object name of the first window it shows, and a newline, to its
// open file n, as soon as that window's first expose has been handled: on the offscreen
// platform handling the expose paints the window; on a display it follows the window's
// mapping. Without the variable nothing is watched.
#pragma once

namespace forms {

// Call once the application object exists, before any window is shown. True when the
// first paint was asked for.
bool reportFirstPaintWhenAsked();

}  // namespace forms
