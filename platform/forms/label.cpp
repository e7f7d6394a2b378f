// The label over QLabel: plain text with the access-key ampersands taken out.
#include "forms/label.h"
#include "forms/form.h"
#include "control_look.h"
#include <QLabel>

namespace forms {

namespace {
// "&Name" shows as "Name", "&&" as "&".
QString withoutAccessKeys(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            // A doubled ampersand gives one and the index steps past its twin; a lone one, even at
            // the end, is dropped. "R&&D &x&" comes out as "R&D x".
            if (i + 1 < s.size() && s[i + 1] == '&') { out += '&'; ++i; }
            continue;
        }
        out += s[i];
    }
    return out;
}
}  // namespace

Label::Label(Parent parent, const QString& name, int index)
    : Control(parent, name, index, HasGeometry | HasFont | HasCaption | HasAlignment | HasRightToLeft | HasColours | HasToolTip) {}

// An equal caption returns early, so assigning the same text again fires no Change. The widget is
// updated before the event, so a handler already finds the new text in place.
void Label::setCaption(const QString& c) {
    if (c == caption_) return;
    caption_ = c;
    applyText();
    if (eventsLive()) fireChange();
}

void Label::setAlignment(int a) {
    alignment_ = a;
    if (auto* l = qobject_cast<QLabel*>(widget_)) l->setAlignment(qtAlignment(a, false));
}
// The QLabel wraps whatever this flag says. It decides how applyText() measures an auto-sized
// label, which is why the text is applied again.
void Label::setWordWrap(bool w) { wordWrap_ = w; applyText(); }
void Label::setAutoSize(bool a) { autoSize_ = a; applyText(); }
void Label::setBackStyle(int s) {
    backStyle_ = s;
    if (widget_) applyColours();
}
void Label::setBorderStyle(int s) {
    borderStyle_ = s;
    if (auto* l = qobject_cast<QLabel*>(widget_)) l->setFrameStyle(s ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}
void Label::setUseMnemonic(bool u) { useMnemonic_ = u; applyText(); }

QWidget* Label::createWidget(QWidget* parentWidget) {
    auto* l = new QLabel(parentWidget);
    l->setTextFormat(Qt::PlainText);
    // A pixel either side keeps the outer glyphs of right-aligned Arabic whole.
    l->setContentsMargins(1, 0, 1, 0);
    // A caption wider than the label goes on over further lines.
    l->setWordWrap(true);
    return l;
}

// Does nothing until the QLabel exists; applyProperties() runs it again then. caption_ keeps its
// ampersands and line breaks as set, and just the copy given to Qt is changed.
void Label::applyText() {
    auto* l = qobject_cast<QLabel*>(widget_);
    if (!l) return;
    // The program breaks lines with carriage return and line feed; Qt wants one "\n".
    QString shown = useMnemonic_ ? withoutAccessKeys(caption_) : caption_;
    // Pairs go first: with lone returns replaced before them, "a\r\nb" would become "a\n\nb" and
    // show an empty line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace('\r', '\n');
    l->setText(shown);
    if (autoSize_) {
        QSize hint = l->sizeHint();
        // Without word wrap the wrapping label's own hint is not used: the width is that of the
        // text itself, plus 2 for the one-pixel margins left and right set in createWidget().
        if (!wordWrap_) {
            QFontMetrics fm(l->font());
            hint = QSize(fm.horizontalAdvance(l->text()) + 2, fm.height());
        }
        // Qt measures in pixels and the control keeps twips, hence the conversion before the base
        // setters.
        Control::setWidth(toTwips(hint.width()));
        Control::setHeight(toTwips(hint.height()));
    }
}

// The text comes last because auto-size asks the label for its size hint, which counts the frame
// set just before.
void Label::applyProperties() {
    Control::applyProperties();
    auto* l = qobject_cast<QLabel*>(widget_);
    if (!l) return;
    l->setAlignment(qtAlignment(alignment_, false));
    l->setFrameStyle(borderStyle_ ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    applyText();
}

void Label::applyDirection() {
    Control::applyDirection();
    // The paragraph direction decides where neutral characters (":" or ".") go.
    if (auto* l = qobject_cast<QLabel*>(widget_)) l->setAlignment(qtAlignment(alignment_, false));
}

void Label::applyColours() {
    Control::applyColours();
    if (!widget_) return;
    // Starts from the palette the widget has after the base class's work, so the roles not set
    // here keep their colours.
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, toQColor(backColor()));
    p.setColor(QPalette::WindowText, toQColor(foreColor()));
    widget_->setPalette(p);
    // With any style but 1 the widget does not fill its background, and what its parent painted
    // shows through.
    widget_->setAutoFillBackground(backStyle_ == 1);
}

// The fields are written directly, so no Change fires for the copied caption. A source that is not
// a Label passes on the base properties alone.
void Label::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const Label*>(&other)) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
        wordWrap_ = o->wordWrap_;
        autoSize_ = o->autoSize_;
        backStyle_ = o->backStyle_;
        borderStyle_ = o->borderStyle_;
        useMnemonic_ = o->useMnemonic_;
    }
    Control::copyPropertiesFrom(other);
}

void Label::resetProperties() {
    Control::resetProperties();
    caption_.clear();
    alignment_ = 0;
    wordWrap_ = autoSize_ = false;
    backStyle_ = 1;
    borderStyle_ = 0;
    useMnemonic_ = true;
}

}  // namespace forms
