// The text box over QLineEdit, or QPlainTextEdit when it is multi-line. The program
// sees line breaks as carriage return and line feed, as it writes them.
#include "forms/textbox.h"
#include "forms/form.h"
#include "control_look.h"
#include "dispatch.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace forms {

namespace {
// Keeps the program's text in text_ and mirrors it in a Qt widget whose kind createWidget picks.
// Text set by code goes out through pushText, while typing comes back through textFromWidget,
// which updates text_ before Change fires. The pushing_ flag separates the two paths, so a push is
// not taken for typing. The qobject_casts give null for the other kind of widget and for none at
// all, so the same methods also work before the widget exists, on stored values alone.
QString toWidgetText(const QString& s) {
    QString t = s;
    // Pairs go first: if lone carriage returns were replaced first, each "\r\n" would turn into
    // two line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace('\r', '\n');
    return t;
}
// Expects bare line feeds, as toPlainText gives them; a "\r\n" passed in would come out as
// "\r\r\n".
QString fromWidgetText(const QString& s) {
    QString t = s;
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}
// Positions in the program's text count "\r\n" as two characters, the widget's as one.
int toWidgetPosition(const QString& text, int pos) {
    // In "ab\r\ncd" the c is at 4 for the program; one pair lies before it, so the widget's
    // position is 3.
    int crs = 0;
    for (int i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++crs;
    return pos - crs;
}
int fromWidgetPosition(const QString& text, int widgetPos) {
    int pos = 0;
    // The way back: widget position 3 steps over a, b and the pair, 1 + 1 + 2 = 4. It stops at the
    // end of the text.
    for (int w = 0; w < widgetPos && pos < text.size(); ++w)
        pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    return pos;
}
}  // namespace

TextBox::TextBox(Parent parent, const QString& name, int index)
    : Control(parent, name, index,
              HasGeometry | HasFont | HasText | HasAlignment | HasRightToLeft | HasColours | CanFocus | HasToolTip) {
    defaultForeColor_ = 0x80000008;
    defaultBackColor_ = 0x80000005;
}

void TextBox::setText(const QString& t) {
    // This also ends the recursion when a Change handler sets the same value again.
    if (t == text_) return;
    text_ = t;
    selStart_ = 0;
    selLength_ = 0;
    pushText();
    if (eventsLive()) fireChange();
}

void TextBox::pushText() {
    // The widget signals textChanged during the push. Without the flag, a stored "a\nb" would come
    // back as "a\r\nb", replace text_ and fire a second Change.
    pushing_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        e->setText(text_);
        // QLineEdit leaves the caret at the end after setText; at 0 a long text shows its
        // beginning.
        e->setCursorPosition(0);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
        p->setPlainText(toWidgetText(text_));
    }
    pushing_ = false;
}

void TextBox::textFromWidget(const QString& t) {
    // QPlainTextEdit also signals changes of formatting alone; the comparison keeps those from
    // firing Change.
    if (pushing_ || t == text_) return;
    text_ = t;
    userEvent(form(), [this] { fireChange(); });
}

void TextBox::setAlignment(int a) {
    alignment_ = a;
    if (widget_) applyProperties();
}
void TextBox::setMultiLine(bool m) { multiLine_ = m; }
void TextBox::setPasswordChar(const QString& c) {
    passwordChar_ = c.left(1);
    if (widget_) applyProperties();
}
void TextBox::setLocked(bool l) {
    locked_ = l;
    if (widget_) applyProperties();
}
void TextBox::setMaxLength(int n) {
    maxLength_ = std::max(0, n);
    if (widget_) applyProperties();
}
void TextBox::setScrollBars(int s) {
    scrollBars_ = s;
    if (widget_) applyProperties();
}

int TextBox::selStart() const {
    // QLineEdit gives -1 as the selection start when nothing is selected, so the caret position
    // stands in.
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) return fromWidgetPosition(text_, p->textCursor().selectionStart());
    return selStart_;
}

void TextBox::setSelStart(int s) {
    selStart_ = std::clamp(s, 0, int(text_.size()));
    selLength_ = 0;
    pushSelection();
}
void TextBox::setSelLength(int n) {
    // The start is read from the widget first, as the user may have moved it. With 10 characters
    // and a start of 7, a length of 5 is cut to 3.
    selStart_ = selStart();
    selLength_ = std::clamp(n, 0, int(text_.size()) - selStart_);
    pushSelection();
}
void TextBox::selectAll() {
    selStart_ = 0;
    selLength_ = int(text_.size());
    pushSelection();
}

void TextBox::pushSelection() {
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        if (selLength_ > 0) e->setSelection(selStart_, selLength_);
        else e->setCursorPosition(selStart_);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
        QTextCursor c = p->textCursor();
        c.setPosition(toWidgetPosition(text_, selStart_));
        // Both ends are converted separately, since breaks inside the selection count too: in
        // "a\r\nb", start 0 and length 3 become 0 to 2 in the widget.
        if (selLength_ > 0) c.setPosition(toWidgetPosition(text_, selStart_ + selLength_), QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the selection shows only once it is set back.
        p->setTextCursor(c);
    }
}

QWidget* TextBox::createWidget(QWidget* parentWidget) {
    if (multiLine_) {
        auto* p = new QPlainTextEdit(parentWidget);
        p->setTabChangesFocus(true);
        QObject::connect(p, &QPlainTextEdit::textChanged, p, [this, p] { textFromWidget(fromWidgetText(p->toPlainText())); });
        return p;
    }
    auto* e = new QLineEdit(parentWidget);
    QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString& t) { textFromWidget(t); });
    return e;
}

void TextBox::applyProperties() {
    Control::applyProperties();
    pushText();
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        e->setAlignment(qtAlignment(alignment_, true));
        e->setReadOnly(locked_);
        e->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        // The box shows the program's own password character, not the style's dot.
        e->setStyleSheet(passwordChar_.isEmpty()
                             ? QString()
                             : QStringLiteral("lineedit-password-character: %1;").arg(int(passwordChar_.at(0).unicode())));
        // A limit of 0 passed on as it is would let no character in; 32767 is QLineEdit's own
        // default.
        e->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
        QTextOption o = p->document()->defaultTextOption();
        o.setAlignment(qtAlignment(alignment_, false));
        p->document()->setDefaultTextOption(o);
        p->setReadOnly(locked_);
        bool horizontal = scrollBars_ == 1 || scrollBars_ == 3;
        bool vertical = scrollBars_ == 2 || scrollBars_ == 3;
        // Lines wrap at the box's width unless there is a horizontal bar to reach their ends.
        p->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        p->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        p->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    // Comes last because pushText has put the caret back at the start.
    pushSelection();
}

void TextBox::applyDirection() {
    Control::applyDirection();
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setAlignment(qtAlignment(alignment_, true));
}

void TextBox::widgetReleased() {
    // Only the selection is dropped; text_ stays, and the next widget is filled from it.
    selStart_ = 0;
    selLength_ = 0;
}

void TextBox::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const TextBox*>(&other)) {
        text_ = o->text_;
        alignment_ = o->alignment_;
        multiLine_ = o->multiLine_;
        passwordChar_ = o->passwordChar_;
        locked_ = o->locked_;
        maxLength_ = o->maxLength_;
        scrollBars_ = o->scrollBars_;
        dataField_ = o->dataField_;
    }
    Control::copyPropertiesFrom(other);
}

void TextBox::resetProperties() {
    Control::resetProperties();
    // Cleared directly, not through setText, so a reset fires no Change here.
    text_.clear();
    alignment_ = 0;
    multiLine_ = false;
    passwordChar_.clear();
    locked_ = false;
    maxLength_ = 0;
    scrollBars_ = 0;
    selStart_ = selLength_ = 0;
    dataField_.clear();
}

}  // namespace forms
