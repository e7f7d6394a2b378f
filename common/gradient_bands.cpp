// Bands are computed in 32 bits: with 16-bit corners a window wider or taller than 32767
// twips (a maximised window on a large screen) would overflow and lose its gradient.
#include "common/gradient_bands.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int bandSize(int extent)
{
    // Half to even: 40.5 gives 40, 41.5 gives 42.
    return int(std::nearbyint(extent / 100.0));
}

}  // namespace

std::vector<GradientBand> gradientBands(int width, int height, int red, int green, int blue,
                                        int direction)
{
    if (direction < 1 || direction > 4)
        direction = 1;
    const bool horizontal = direction <= 2;
    const bool reverse = direction == 2 || direction == 4;
    const int extent = horizontal ? height : width;
    const int size = bandSize(extent);

    std::vector<GradientBand> bands;
    bands.reserve(100);
    int nearSide = reverse ? extent - size : 0;
    for (int k = 1; k <= 100; ++k) {
        int farSide = nearSide + size;
        // The last band reaches the form's edge whatever the rounding left over.
        if (k == 100 && reverse)
            nearSide = 0;
        red = std::max(red - 3, 0);
        green = std::max(green - 3, 0);
        blue = std::max(blue - 3, 0);
        GradientBand b{};
        if (horizontal)
            b = {0, nearSide, width, farSide, 0, 0, 0};
        else
            b = {nearSide, 0, farSide, height, 0, 0, 0};
        b.red = std::min(red, 255);
        b.green = std::min(green, 255);
        b.blue = std::min(blue, 255);
        bands.push_back(b);
        nearSide = reverse ? nearSide - size : farSide;
    }
    return bands;
}

}  // namespace engine
