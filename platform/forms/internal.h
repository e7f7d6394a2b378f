// Machinery shared by the forms layer's own files and by control kinds added to this
// folder: which control a widget belongs to, the event filter that turns Qt's keys
// and mouse presses into the controls' events, the tracker that turns Qt's focus
// changes into LostFocus/GotFocus, and the place where dropped array elements wait
// until no handler of theirs can still be running.
#pragma once
#include "forms/control.h"
#include <QObject>
#include <functional>
#include <memory>

class QKeyEvent;
class QMouseEvent;

namespace forms {

// The control whose widget this is, or whose widget contains it; null for none.
Control* controlOf(QObject* widgetOrChild);
void tagWidget(QWidget* w, Control* c);
void untagWidget(QWidget* w);

// Runs a handler that a user action raised: counts the dispatch on the form (so its
// window is not destroyed under a running handler) and routes escaping errors to
// the application's handler.
void userEvent(Form& form, const std::function<void()>& handler);
bool isDispatching(const Form& form);
// False once the form object is destroyed (a handler may release its own form).
bool formAlive(const Form* form);
void formCreated(const Form* form);
void formDestroyed(const Form* form);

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

class FocusTracker : public QObject {
public:
    static void ensure();
    void changed(QWidget* old, QWidget* now);
};

// Dropped run-time array elements, deleted at the next safe moment: when no handler
// raised by the user is running (one of theirs might be), or, for one form's
// elements, when that form goes away.
void bury(std::unique_ptr<Control> c);
void emptyGraveyard();
void emptyGraveyardOf(const Form& form);
void emptyGraveyardNow();

// Qt alignment of a label or text box, absolute so that right to left never flips it.
Qt::Alignment qtAlignment(int alignment, bool vcentre);

// Check boxes and option buttons: the box stands on the right when right-aligned or
// right to left, not both; and the control paints its own face in its colours, so a
// drawn form background does not show through behind the caption.
void applyTickBoxDirection(QWidget* w, int alignment, bool rightToLeft);
void applyTickBoxFace(QWidget* w, uint32_t backColor, uint32_t foreColor);

}  // namespace forms
