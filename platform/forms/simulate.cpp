// User actions for tests, sent through Qt as the real ones are.
#include "forms/simulate.h"
#include "core/error.h"
#include "forms/constants.h"
#include "forms/combobox.h"
#include "forms/control.h"
#include "forms/dtpicker.h"
#include "forms/form.h"
#include "forms/menu.h"
#include "focus_tracker.h"
#include "key_router.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>

namespace forms::sim {

namespace {
// Turns user actions into Qt events and widget calls. Keys and mouse buttons become press and
// release events passed straight to the widget with sendEvent rather than queued. Dates, list
// items and menu items go through the widget's or action's own functions, with the signals added
// that Qt keeps for real user input. The functions acting on a control start with widgetOf, which
// throws when there is no widget to receive the action.
QWidget* widgetOf(Control& c) {
    QWidget* w = c.widget();
    if (!w) throw core::Error(ferr::InvalidProcedureCall, QStringLiteral("%1 has no window").arg(c.name()));
    return w;
}

Qt::KeyboardModifiers modifiersOf(int shift) {
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & vbAltMask) m |= Qt::AltModifier;
    return m;
}

// Gives the character a key event carries, empty for keys that produce none and for combinations
// with Ctrl or Alt.
QString textOf(int keyCode, int shift) {
    if (shift & (vbCtrlMask | vbAltMask)) return {};
    switch (keyCode) {
    case vbKeyReturn: return QStringLiteral("\r");
    case vbKeyEscape: return QString(QChar(27));
    case vbKeyBack: return QString(QChar(8));
    case vbKeySpace: return QStringLiteral(" ");
    default: break;
    }
    // Letter key codes are the capitals, and adding 32 gives the small letter: 65 becomes 97, "a",
    // unless Shift is held.
    if (keyCode >= 'A' && keyCode <= 'Z') return QString(QChar(shift & vbShiftMask ? keyCode : keyCode + 32));
    if (keyCode >= '0' && keyCode <= '9') return QString(QChar(keyCode));
    if (keyCode == 190) return QStringLiteral(".");
    if (keyCode == 188) return QStringLiteral(",");
    if (keyCode == 189) return QStringLiteral("-");
    return {};
}

// Both events go to the same widget, even if the press handler moves the focus elsewhere.
void send(QWidget* w, int qtKey, Qt::KeyboardModifiers m, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, m, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, m, text);
    QApplication::sendEvent(w, &release);
}

void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // Qt's held-buttons state no longer includes the button being released, so a release passes
    // NoButton there while still naming the button that caused it.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The widget under a point of the control, as the mouse would hit it.
QWidget* target(QWidget* w, QPoint& at) {
    QWidget* child = w->childAt(at);
    if (!child) return w;
    // The point is rewritten for the caller in the child's coordinates: with a child at (10, 5),
    // the point (12, 9) becomes (2, 4).
    at = child->mapFrom(w, at);
    return child;
}
}  // namespace

void focus(Control& c) {
    QWidget* w = widgetOf(c);
    w->setFocus(Qt::MouseFocusReason);
    // When Qt gives no focus (the window is not active), report the move as Qt would.
    if (c.form().activeControl() != &c) FocusTracker().changed(nullptr, w);
}

void click(Control& c) {
    QWidget* w = widgetOf(c);
    // The focus moves before the click, so the handlers for leaving the old control run first, as
    // with a real mouse.
    if (c.has(CanFocus) && c.isShowing() && c.isEnabledInContainers() && w->focusPolicy() != Qt::NoFocus) focus(c);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // A button's click() performs the press, release and clicked signal itself and does
        // nothing when the button is disabled, so no mouse events are needed.
        b->click();
        return;
    }
    QPoint at = w->rect().center();
    QWidget* t = target(w, at);
    mouse(t, QEvent::MouseButtonPress, Qt::LeftButton, at);
    mouse(t, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}

// Follows Qt's own sequence, in which the second press arrives as a double-click event, so a
// handler sees one press and two releases.
void doubleClick(Control& c) {
    QWidget* w = widgetOf(c);
    QPoint at = w->rect().center();
    QWidget* t = target(w, at);
    mouse(t, QEvent::MouseButtonPress, Qt::LeftButton, at);
    mouse(t, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    mouse(t, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    mouse(t, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}

void rightPress(Control& c, int xTwips, int yTwips) {
    QWidget* w = widgetOf(c);
    QPoint at(toPixels(xTwips), toPixels(yTwips));
    QWidget* t = target(w, at);
    mouse(t, QEvent::MouseButtonPress, Qt::RightButton, at);
    mouse(t, QEvent::MouseButtonRelease, Qt::RightButton, at);
}

void key(Control& c, int keyCode, int shift) {
    send(widgetOf(c), KeyRouter::qtKeyOf(keyCode), modifiersOf(shift), textOf(keyCode, shift));
}

void typeText(Control& c, const QString& text) {
    QWidget* w = widgetOf(c);
    for (QChar ch : text) {
        // Qt's letter keys have the codes of the capitals, so "a" is sent as key 65 with the text
        // "a". Capitals are sent without the Shift modifier.
        int qtKey = ch.toUpper().unicode();
        if (ch == '.') qtKey = Qt::Key_Period;
        send(w, qtKey, Qt::NoModifier, QString(ch));
    }
}

void closeBox(Form& f) {
    if (QWidget* w = f.window()) w->close();
}

void pickDate(DTPicker& d, const core::DateTime& date) {
    auto* e = qobject_cast<QDateEdit*>(widgetOf(d));
    if (!e) return;
    e->setDate(date.date());
    // Qt has a calendar here only when the popup is enabled. Selecting a date in code does not
    // emit clicked, so it is emitted by hand; this also reports picking the date already set.
    if (QCalendarWidget* cal = e->calendarWidget()) {
        cal->setSelectedDate(date.date());
        emit cal->clicked(date.date());
    }
}

void pickItem(ComboBox& c, int index) {
    auto* cb = qobject_cast<QComboBox*>(widgetOf(c));
    if (!cb) return;
    cb->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so handlers listening
    // to it need this.
    emit cb->activated(index);
}

void choose(Menu& m) {
    // Triggering a disabled action does nothing, as for a user.
    if (QAction* a = m.action()) a->trigger();
}

}  // namespace forms::sim
