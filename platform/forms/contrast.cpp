// Relative luminance of sRGB colours and the contrast ratio between two of them.
#include "forms/contrast.h"
#include <algorithm>
#include <cmath>

namespace forms {

namespace {
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
}  // namespace

double relativeLuminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double lowestContrast(const QColor& text, const std::vector<QColor>& behind) {
    double lowest = 21.0;
    for (const QColor& b : behind) lowest = std::min(lowest, contrastRatio(text, b));
    return lowest;
}

}  // namespace forms
