// A font as the forms hold it: a plain value, so that giving a control the form's font
// gives it a copy that later changes to either side do not reach.
#pragma once
#include <QFont>
#include <QString>

namespace forms {

struct Font {
    QString name = defaultName();
    double size = 8.25;          // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charset = 0;             // kept for the program's sake; Qt picks glyphs itself

    static QString defaultName();            // a sans face with Latin and Arabic glyphs
    // Sized in pixels at 96 dots an inch, so text measures the same on every screen
    // and under the offscreen platform.
    QFont toQFont() const;
    bool operator==(const Font&) const = default;
};

}  // namespace forms
