// The event filter that turns Qt's keys and mouse presses into the controls' events.
#include "key_router.h"
#include "forms/control.h"
#include "dispatch.h"
#include "widget_tag.h"
#include "forms/commandbutton.h"
#include "forms/constants.h"
#include "forms/form.h"
#include "forms/textbox.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace forms {

// Sends keys and mouse presses from the controls' widgets to the program's handlers before Qt acts
// on them. One shared filter finds the control behind a widget and passes the event to the key or
// mouse code, which runs handlers inside userEvent. A true result keeps the event from the widget.
// Handlers may unload or destroy their form, so its state is tested again before further use.
// Installing covers only the child widgets that exist at that moment.
void routeEvents(QWidget* w) {
    w->installEventFilter(KeyRouter::instance());
    for (QWidget* child : w->findChildren<QWidget*>())
        if (!child->isWindow()) child->installEventFilter(KeyRouter::instance());
}

KeyRouter* KeyRouter::instance() {
    // Never deleted, so no widget outlives its filter.
    static KeyRouter* router = new KeyRouter;
    return router;
}

int KeyRouter::shiftOf(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

namespace {
struct KeyPair {
    int qt;
    int code;
};
// Order matters on the way back, where qtKeyOf takes the first match: vbKeyReturn gives
// Key_Return, not Key_Enter, and 187 gives Key_Equal, not Key_Plus.
const KeyPair keyTable[] = {
    {Qt::Key_Backspace, vbKeyBack}, {Qt::Key_Tab, vbKeyTab}, {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn}, {Qt::Key_Shift, vbKeyShift}, {Qt::Key_Control, vbKeyControl},
    {Qt::Key_Alt, vbKeyMenu}, {Qt::Key_Escape, vbKeyEscape}, {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp}, {Qt::Key_PageDown, vbKeyPageDown}, {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome}, {Qt::Key_Left, vbKeyLeft}, {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight}, {Qt::Key_Down, vbKeyDown}, {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete}, {Qt::Key_Period, 190}, {Qt::Key_Comma, 188}, {Qt::Key_Minus, 189},
    {Qt::Key_Slash, 191}, {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Plus, 187},
};
}  // namespace

int KeyRouter::keyCodeOf(int qtKey) {
    for (const auto& p : keyTable)
        if (p.qt == qtKey) return p.code;
    // Qt numbers the function keys in a row, so F5 becomes vbKeyF1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vbKeyF1 + (qtKey - Qt::Key_F1);
    // Qt's letter and digit keys already equal the ASCII codes of capitals and figures: A is 65
    // with or without Shift.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    return qtKey & 0xFFFF;
}

int KeyRouter::qtKeyOf(int keyCode) {
    for (const auto& p : keyTable)
        if (p.code == keyCode) return p.qt;
    if (keyCode >= vbKeyF1 && keyCode < vbKeyF1 + 24) return Qt::Key_F1 + (keyCode - vbKeyF1);
    return keyCode;
}

namespace {

// Such a box needs Enter for its own line breaks, so keyPress must not give it to the default
// button.
bool isMultiLine(Control& c) {
    auto* t = dynamic_cast<TextBox*>(&c);
    return t && t->multiLine();
}

// Accepts null, so a form without a default or cancel button needs no test of its own.
bool canClick(CommandButton* b) { return b && b->isShowing() && b->isEnabledInContainers(); }

// Puts a replacement character where the typed one would have gone.
void insertCharacter(Control& c, int ascii) {
    QWidget* w = c.widget();
    if (!w) return;
    const QString s = QString(QChar(char16_t(ascii)));
    // Inserting at the cursor replaces any selected text, as typing would. Other widgets, and a
    // combo box without an edit line, take nothing.
    if (auto* le = qobject_cast<QLineEdit*>(w)) le->insert(s);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) pe->insertPlainText(s);
    else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) cb->lineEdit()->insert(s);
}

}  // namespace

bool KeyRouter::keyPress(Control& c, QKeyEvent* e) {
    int qk = e->key();
    // Left to Qt, which moves the focus; no handler here sees these keys.
    if (qk == Qt::Key_Tab || qk == Qt::Key_Backtab) return false;
    Form& f = c.form();
    int code = keyCodeOf(qk);
    int shift = shiftOf(e->modifiers());
    QString text = e->text();
    bool swallowed = false;
    // A return inside the lambda leaves only the lambda, so the flag has to be set before it.
    userEvent(f, [&] {
        // The default and cancel buttons take Enter and Esc before anyone sees them;
        // a focused button is the default for Enter.
        if (code == vbKeyReturn && shift == 0 && !isMultiLine(c)) {
            auto* own = dynamic_cast<CommandButton*>(&c);
            CommandButton* target = own ? own : f.defaultButton();
            // A focused button that cannot be clicked does not pass Enter to the default button;
            // the key goes on as an ordinary press.
            if (canClick(target)) {
                swallowed = true;
                target->fireClick();
                return;
            }
        }
        if (code == vbKeyEscape && canClick(f.cancelButton())) {
            swallowed = true;
            f.cancelButton()->fireClick();
            return;
        }
        // A handler that unloads the form (Esc closing it) ends the key there: an
        // unloaded form's controls see no further events of it.
        auto gone = [&] { return !formAlive(&f) || !f.isLoaded() || !c.widget(); };
        if (f.keyPreview()) {
            // The control's handler gets the code as the form's handler left it, and 0 ends the
            // key for both control and widget.
            f.Form_KeyDown(code, shift);
            // The test in gone() asks first whether the form is alive, because the form and the
            // control must not be touched once it is destroyed.
            if (code == 0 || gone()) { swallowed = true; return; }
        }
        if (c.KeyDown) {
            // Calls a copy, since the handler may replace the member or destroy its control while
            // it runs.
            auto h = c.KeyDown;
            h(code, shift);
            if (code == 0 || gone()) { swallowed = true; return; }
        }
        // Delete has a character on some keyboards but raises no KeyPress.
        if (!text.isEmpty() && text.at(0).unicode() != 127) {
            int ascii = text.at(0).unicode();
            const int typed = ascii;
            if (f.keyPreview()) f.Form_KeyPress(ascii);
            if (gone()) { swallowed = true; return; }
            // A 0 from the form skips the control's handler and is swallowed just below.
            if (ascii != 0 && c.KeyPress) {
                auto h = c.KeyPress;
                h(ascii);
            }
            if (ascii == 0 || gone()) { swallowed = true; return; }
            // A changed character replaces the typed one: if a handler turns 97 (a) into 65 (A),
            // the key is swallowed and A inserted by hand. An unchanged one is left to the widget.
            if (ascii != typed) {
                swallowed = true;
                insertCharacter(c, ascii);
            }
        }
    });
    return swallowed;
}

bool KeyRouter::keyRelease(Control& c, QKeyEvent* e) {
    if (!c.KeyUp) return false;
    int code = keyCodeOf(e->key());
    int shift = shiftOf(e->modifiers());
    bool swallowed = false;
    userEvent(c.form(), [&] {
        auto h = c.KeyUp;
        h(code, shift);
        // Setting the code to 0 keeps the release from the widget.
        swallowed = code == 0;
    });
    return swallowed;
}

bool KeyRouter::mouse(Control& c, QObject* watched, QMouseEvent* e) {
    QWidget* w = c.widget();
    if (!w) return false;
    QPoint p = e->position().toPoint();
    // An inner child reports positions in its own coordinates; handlers expect them relative to
    // the whole control.
    if (watched != w && watched->isWidgetType()) p = static_cast<QWidget*>(watched)->mapTo(w, p);
    int button = e->button() == Qt::RightButton ? vbRightButton
                 : e->button() == Qt::MiddleButton ? vbMiddleButton
                                                     : vbLeftButton;
    int shift = shiftOf(e->modifiers());
    // At 15 twips a pixel, a press 10 pixels in arrives as 150.
    int x = toTwips(p.x()), y = toTwips(p.y());
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (c.MouseDown) userEvent(c.form(), [&] { auto h = c.MouseDown; h(button, shift, x, y); });
        break;
    case QEvent::MouseButtonRelease: {
        // Worked out before MouseUp runs, because that handler may destroy the widget.
        bool inside = w->rect().contains(p);
        Form* f = &c.form();
        if (c.MouseUp) userEvent(c.form(), [&] { auto h = c.MouseUp; h(button, shift, x, y); });
        // The widget may have gone with its form, so Qt must not deliver the event any further.
        if (!formAlive(f)) return true;
        // The click follows MouseUp, and only for a release inside the control. The widget is
        // asked for again because MouseUp may have unloaded the form.
        if (inside && button == vbLeftButton && c.clicksOnMouseRelease() && c.widget())
            userEvent(c.form(), [&] { c.fireClick(); });
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (c.DblClick) userEvent(c.form(), [&] { c.fire(c.DblClick); });
        break;
    default: break;
    }
    // Handlers cannot swallow a mouse event here; the widget still gets it, so text selection and
    // button presses work.
    return false;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: break;
    // The filter sees every event of its widgets, so the rest leave before the control is looked
    // up.
    default: return false;
    }
    Control* c = controlOf(watched);
    if (!c || !c->widget()) return false;
    // Keys reach both a composite widget and its inner editor; handle them once, where
    // Qt delivers them first.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (watched != c->widget()) return false;
        return event->type() == QEvent::KeyPress ? keyPress(*c, ke) : keyRelease(*c, ke);
    }
    // Unlike keys, presses on an inner child are handled too.
    return mouse(*c, watched, static_cast<QMouseEvent*>(event));
}

}  // namespace forms
