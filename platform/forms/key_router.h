// Private to the forms layer: the event filter that turns Qt's keys and mouse presses
// into the controls' events, and the program's key codes.
#pragma once
#include <QObject>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace forms {

class Control;

class KeyRouter : public QObject {
public:
    static KeyRouter* instance();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The program's key code of a Qt key, back, and the shift mask of modifiers.
    static int keyCodeOf(int qtKey);
    static int qtKeyOf(int keyCode);
    static int shiftOf(Qt::KeyboardModifiers m);

private:
    bool keyPress(Control& c, QKeyEvent* e);
    bool keyRelease(Control& c, QKeyEvent* e);
    bool mouse(Control& c, QObject* watched, QMouseEvent* e);
};

// Installs the router on a widget and all its children.
void routeEvents(QWidget* w);

}  // namespace forms
