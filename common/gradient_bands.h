// The arithmetic of the background gradient: 100 bands across the form, each a shade
// darker than the one before. Kept apart from the painting so it can be checked in twips.
#pragma once
#include <vector>

namespace engine {

struct GradientBand {
    int left, top, right, bottom;   // in the form's own units, as the form's outer size is
    int red, green, blue;           // 0..255
};

// Directions: 1 top to bottom, 2 bottom to top, 3 left to right, 4 right to left; any
// other value counts as 1. The extent is the form's outer width and height.
std::vector<GradientBand> gradientBands(int width, int height, int red, int green, int blue,
                                        int direction);

}  // namespace engine
