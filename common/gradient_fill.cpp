// The bands span the form's outer size, so the last ones fall partly under the window's
// lower edge, as the design intends: the visible area ends darkest.
#include "common/gradient_fill.h"
#include "core/convert.h"
#include "forms/form.h"
#include "common/gradient_bands.h"

namespace engine {

void GradientFill(forms::Form& form, int red, int green, int blue, int direction)
{
    for (const GradientBand& b : gradientBands(form.width(), form.height(), red, green, blue, direction))
        form.fillRect(b.left, b.top, b.right, b.bottom, core::RGB(b.red, b.green, b.blue));
}

}  // namespace engine
