// The contrast between a text colour and the colours behind it, measured as the
// accessibility guidelines for the web do: the ratio of the lighter colour's relative
// luminance to the darker's, each plus 0.05, from 1 (no contrast) to 21 (black on
// white). Text reads well from 4.5.
#pragma once
#include <QColor>
#include <vector>

namespace forms {

constexpr double ReadableContrast = 4.5;

double relativeLuminance(const QColor& c);
double contrastRatio(const QColor& a, const QColor& b);
// The lowest contrast of the text colour over every colour behind it (21 when there
// is nothing behind it).
double lowestContrast(const QColor& text, const std::vector<QColor>& behind);

}  // namespace forms
