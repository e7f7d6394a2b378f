// Private to the forms layer: the application's style, Qt's own with two mends for an
// application that reads right to left, where Qt draws every label with the
// application's direction instead of its widget's:
// - a push button that carries an icon: Qt lays the icon and the caption out for the
//   button's direction and then lets the drawing of the text mirror the caption's
//   alignment once more, so the caption lands against the button's far edge, cut by
//   its frame, in every box and dialog of Qt's whose buttons have icons; it is put back
//   beside its icon;
// - a combo box set to read the other way (the save dialog's folder path) shows its
//   text, and the items of the list that drops down from it, in its own direction, so
//   "/tmp/x" does not read "tmp/x/".
#pragma once
#include <QProxyStyle>

class QStyleOptionButton;

namespace forms {

class LabelStyle : public QProxyStyle {
public:
    // Makes it the application's style, once; before the application first reads right
    // to left, since only then do the faults show.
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
