// The faces that stand in for the families the forms and reports name. The layouts
// were drawn with Windows faces that Debian does not carry; Qt is told, inside the
// program and whatever the user's font configuration says, which installed faces
// take their place: the metric-compatible ones for Latin text, and for Arabic text a
// Naskh face whose widths suit the designed controls.
#pragma once
#include <QString>
#include <QStringList>

namespace forms {

// Gives Qt the substitutions once per process; every font the program makes calls it
// first, so the program and its tests measure with the same faces.
void useFontSubstitutes();

// The faces tried, in order, for a family the program names (empty for a family that
// is installed as it is named).
QStringList fontSubstitutes(const QString& family);

}  // namespace forms
