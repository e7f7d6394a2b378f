// Twips and pixels, the colours of BGR values, and the alignment and face rules that
// several control kinds share.
#include "forms/control.h"
#include "control_look.h"
#include <QApplication>
#include <QPalette>
#include <cmath>

namespace forms {

// Translates the program's units into Qt's: twips into pixels, colour values into QColor,
// alignment numbers into flags. The functions keep no state, and the tick box helpers change the
// widget they are given. Going to pixels rounds to the nearest one, so a trip there and back can
// change a value: at 15 twips a pixel, 100 twips become 7 pixels and then 105 twips.
int toPixels(int twips) { return int(std::lround(double(twips) / TwipsPerPixel)); }
int toTwips(int pixels) { return pixels * TwipsPerPixel; }

QRect toPixelRect(int left, int top, int width, int height) {
    int x = toPixels(left), y = toPixels(top);
    // Rounds the edges and not the size, so controls that touch in twips also touch in pixels. At
    // 15 twips a pixel, left 22 and width 22 give edges 1 and 3, a width of 2. A negative size
    // ends as 0.
    int r = toPixels(left + width), b = toPixels(top + height);
    return QRect(x, y, std::max(0, r - x), std::max(0, b - y));
}

QColor toQColor(uint32_t bgr) {
    // The top bit marks a system colour, picked by the low byte from the palette at the time of
    // the call. 0x8000000F has no case of its own and gives the button colour.
    if (bgr & 0x80000000u) {
        QPalette p = QApplication::palette();
        switch (bgr & 0xFF) {
        case 0x01: return p.color(QPalette::Dark);
        case 0x02: case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x04: return p.color(QPalette::Window);
        case 0x05: return p.color(QPalette::Base);
        case 0x07: case 0x08: return p.color(QPalette::Text);
        case 0x10: return p.color(QPalette::Dark);
        case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return p.color(QPalette::ButtonText);
        case 0x14: return p.color(QPalette::Light);
        case 0x18: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::Button);
        }
    }
    // Red is the low byte: 0x0000FF is red, 0xFF0000 blue.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

Qt::Alignment qtAlignment(int alignment, bool vcentre) {
    Qt::Alignment h = alignment == 1   ? (Qt::AlignRight | Qt::AlignAbsolute)
                      : alignment == 2 ? Qt::AlignHCenter
                                       : (Qt::AlignLeft | Qt::AlignAbsolute);
    return h | (vcentre ? Qt::AlignVCenter : Qt::AlignTop);
}

void applyTickBoxDirection(QWidget* w, int alignment, bool rightToLeft) {
    if (w) w->setLayoutDirection((alignment == 1) != rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void applyTickBoxFace(QWidget* w, uint32_t backColor, uint32_t foreColor) {
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(backColor));
    p.setColor(QPalette::WindowText, toQColor(foreColor));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace forms
