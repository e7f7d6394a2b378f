// GradientFill: the background every localised form wears, 100 bands from the start
// colour, each darker by 3 in every component than the one before.
#pragma once

namespace forms { class Form; }

namespace engine {

// Directions: 1 top to bottom, 2 bottom to top, 3 left to right, 4 right to left (any
// other counts as 1). Drawn once onto the form's lasting background; it is not redrawn
// when the form changes size.
void GradientFill(forms::Form& form, int red, int green, int blue, int direction);

}  // namespace engine
