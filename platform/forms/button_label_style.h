// Private to the forms layer: the application's style, Qt's own with the caption of a
// push button that carries an icon kept beside the icon. Qt lays the icon and the
// caption out for the button's direction and then lets the drawing of the text mirror
// the caption's alignment once more whenever the application reads right to left: the
// caption lands against the button's far edge, cut by its frame, in every box and dialog
// of Qt's whose buttons have icons (and in a left-to-right button, at the other edge).
#pragma once
#include <QProxyStyle>

class QStyleOptionButton;

namespace forms {

class ButtonLabelStyle : public QProxyStyle {
public:
    // Makes it the application's style, once; before the application first reads right
    // to left, since only then does the fault show.
    static void ensure();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override;

private:
    // The button whose label with an icon is being drawn, while it is.
    mutable const QStyleOptionButton* label_ = nullptr;
};

}  // namespace forms
