// The font value and its Qt form.
#include "forms/font.h"
#include "forms/font_substitutes.h"
#include <cmath>

namespace forms {

QString Font::defaultName() { return QStringLiteral("Noto Sans"); }

QFont Font::toQFont() const {
    useFontSubstitutes();
    QFont f(name);
    f.setPixelSize(std::max(1, int(std::lround(size * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikethrough);
    return f;
}

}  // namespace forms
