// MirrorControls: turns a form designed left to right into its mirror image. Applied a
// second time it gives the layout back, which the maintenance menu's "Inverse" relies on.
#pragma once

namespace forms { class Form; }

namespace engine {

// Moves command buttons, labels, check boxes, text boxes, date pickers, frames, picture
// boxes, images and combo boxes to the mirrored place across their container's inner
// width, aligns labels and text boxes by the interface language, and keeps the four
// navigation buttons cmdFirst, cmdPrevious, cmdNext, cmdLast in their designed order.
void MirrorControls(forms::Form& form);

}  // namespace engine
