// The label over QLabel: plain text with the access-key ampersands taken out.
#include "forms/label.h"
#include "forms/form.h"
#include "control_look.h"
#include "forms/contrast.h"
#include <QFontMetrics>
#include <QLabel>
#include <functional>

namespace forms {

namespace {
// "&Name" shows as "Name", "&&" as "&".
QString withoutAccessKeys(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') { out += '&'; ++i; }
            continue;
        }
        out += s[i];
    }
    return out;
}

// The label's widget asks its label for the text colour just before it paints, when
// the background drawing behind it is final.
class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> beforePaint;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (beforePaint) beforePaint();
        QLabel::paintEvent(e);
    }
};
}  // namespace

Label::Label(Parent parent, const QString& name, int index)
    : Control(parent, name, index, HasGeometry | HasFont | HasCaption | HasAlignment | HasRightToLeft | HasColours | HasToolTip) {}

Label::~Label() { widgetReleased(); }

void Label::widgetReleased() {
    if (auto* l = static_cast<LabelWidget*>(painted_.data())) l->beforePaint = nullptr;
    painted_ = nullptr;
}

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
void Label::setBackStyle(int s) {
    backStyle_ = s;
    if (widget_) applyColours();
}

QWidget* Label::createWidget(QWidget* parentWidget) {
    auto* l = new LabelWidget(parentWidget);
    l->beforePaint = [this] { fitTextColour(); };
    painted_ = l;
    l->setTextFormat(Qt::PlainText);
    // A pixel either side keeps the outer glyphs of right-aligned Arabic whole.
    l->setContentsMargins(1, 0, 1, 0);
    // A caption wider than the label goes on over further lines.
    l->setWordWrap(true);
    return l;
}

void Label::applyText() {
    auto* l = qobject_cast<QLabel*>(widget_);
    if (!l) return;
    // The program breaks lines with carriage return and line feed; Qt wants one "\n".
    QString shown = withoutAccessKeys(caption_);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace('\r', '\n');
    l->setText(shown);
}

void Label::applyProperties() {
    Control::applyProperties();
    auto* l = qobject_cast<QLabel*>(widget_);
    if (!l) return;
    l->setAlignment(qtAlignment(alignment_, false));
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

std::vector<QColor> Label::coloursBehindText(const QLabel& shown) const {
    std::vector<QColor> behind;
    Control* box = container();
    const QColor base = toQColor(box && box->has(HasColours) ? box->backColor() : form().backColor());
    // Only a label standing straight on the form has the form's drawing behind it.
    const QImage drawing = box ? QImage() : form().background();
    const QRect area = shown.contentsRect();
    const int flags = int(shown.alignment()) | (shown.wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect text = QFontMetrics(shown.font()).boundingRect(area, flags, shown.text()) & area;
    for (int y = text.top(); y <= text.bottom(); y += 2)
        for (int x = text.left(); x <= text.right(); x += 3) {
            const QPoint at = shown.mapToParent(QPoint(x, y));
            QColor c = base;
            if (!drawing.isNull() && drawing.rect().contains(at)) {
                const QColor d = drawing.pixelColor(at);
                const double a = d.alphaF();
                c = QColor::fromRgbF(float(a * d.redF() + (1 - a) * base.redF()), float(a * d.greenF() + (1 - a) * base.greenF()),
                                     float(a * d.blueF() + (1 - a) * base.blueF()));
            }
            behind.push_back(c);
        }
    return behind;
}

void Label::fitTextColour() {
    auto* l = qobject_cast<QLabel*>(widget_);
    if (!l || backStyle_ != 0 || foreColorSet()) return;
    const std::vector<QColor> behind = coloursBehindText(*l);
    QColor shown = toQColor(foreColor());
    double best = lowestContrast(shown, behind);
    if (best < ReadableContrast)
        for (const QColor& c : {QColor(Qt::black), QColor(Qt::white)})
            if (double v = lowestContrast(c, behind); v > best) {
                best = v;
                shown = c;
            }
    if (l->palette().color(QPalette::WindowText) == shown) return;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, shown);
    l->setPalette(p);
}

void Label::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const Label*>(&other)) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
        backStyle_ = o->backStyle_;
    }
    Control::copyPropertiesFrom(other);
}

void Label::resetProperties() {
    Control::resetProperties();
    caption_.clear();
    alignment_ = 0;
    backStyle_ = 1;
}

}  // namespace forms
