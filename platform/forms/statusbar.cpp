// The status bar: sunken panels along the bottom of the form. The date and time
// panels read the program's clock and are refreshed by the bar's own timer.
#include "forms/statusbar.h"
#include "core/clock.h"
#include "core/error.h"
#include "core/format.h"
#include "forms/constants.h"
#include "forms/form.h"
#include "control_look.h"
#include <QHBoxLayout>
#include <QLabel>

namespace forms {

namespace {
// Keeps the panels as the lasting state and shows them through throwaway labels: any change to a
// panel, and any resizing of a docked bar, goes through panelChanged, which deletes the labels and
// lays out new ones. A timer owned by the widget takes the lighter path each second and only
// rewrites the date and time texts. Until createWidget has run, the setters just store their
// values, and applyProperties draws them later.
constexpr int BarHeight = 375;   // 25 px
}

void Panel::setText(const QString& t) { text_ = t; bar_->panelChanged(); }
void Panel::setAlignment(int a) { alignment_ = a; bar_->panelChanged(); }
void Panel::setAutoSize(int a) { autoSize_ = a; bar_->panelChanged(); }

// The date and time styles are worked out at each call, so text stored in such a panel is kept but
// not shown.
QString Panel::displayText() const {
    if (style_ == sbrDate) return core::shortDate(core::today());
    if (style_ == sbrTime) return core::now().toQDateTime().toString(QStringLiteral("HH:mm"));
    return text_;
}

StatusBar::StatusBar(Parent parent, const QString& name, int index)
    : Control(parent, name, index, HasGeometry | HasFont | HasRightToLeft | HasToolTip) {}

StatusBar::~StatusBar() = default;

Panel& StatusBar::panel(int number) {
    if (number < 1 || number > panelCount())
        throw core::Error(ferr::ElementMissing, QStringLiteral("Index out of bounds"));
    return *panels_[number - 1];
}

Panel& StatusBar::addPanel(int style, const QString& text, int widthTwips) {
    // Each panel sits in its own allocation, so a reference handed out earlier stays good when the
    // vector grows; it ends when the panels are cleared by a copy or a reset.
    panels_.push_back(std::unique_ptr<Panel>(new Panel(this)));
    Panel& p = *panels_.back();
    p.style_ = style;
    p.text_ = text;
    p.width_ = widthTwips;
    panelChanged();
    return p;
}

void StatusBar::formResized() {
    // A bar placed inside a container keeps its own position; only one directly on the form is
    // docked.
    if (container()) return;
    Form& f = form();
    move(0, f.scaleHeight() - BarHeight, f.scaleWidth(), BarHeight);
    panelChanged();
}

void StatusBar::followForm() { formResized(); }

void StatusBar::panelChanged() {
    QWidget* w = widget_;
    if (!w) return;
    // One sunken label per panel; spring panels share what the fixed ones leave.
    auto labels = w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // Deleted at once rather than later, so refreshClock can't find old labels among the new ones.
    for (QLabel* l : labels) delete l;
    int totalPx = w->width() - 2;
    int fixedPx = 0, springs = 0;
    for (auto& p : panels_) {
        if (p->autoSize_ == 1) ++springs;
        else fixedPx += toPixels(p->width_);
    }
    // The 2 pixels per panel match the gap added to x below. A bar 402 px wide with two fixed
    // panels of 96 and one spring leaves 400 - 192 - 6 = 202 for the spring.
    int spare = std::max(0, totalPx - fixedPx - 2 * int(panels_.size()));
    int x = 1;
    for (auto& p : panels_) {
        int width = p->autoSize_ == 1 ? (springs ? spare / springs : 0) : toPixels(p->width_);
        auto* l = new QLabel(p->displayText(), w);
        // The style travels on the label, so refreshClock needs no link from label to panel.
        l->setProperty("formsPanelStyle", p->style_);
        l->setTextFormat(Qt::PlainText);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(qtAlignment(p->alignment_ == sbrRight ? 1 : p->alignment_ == sbrCenter ? 2 : 0, true));
        l->setIndent(3);
        l->setGeometry(x, 2, width, std::max(0, w->height() - 3));
        l->setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        l->show();
        x += width + 2;
    }
}

void StatusBar::refreshClock() {
    QWidget* w = widget_;
    if (!w) return;
    auto labels = w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel* l : labels) {
        int style = l->property("formsPanelStyle").toInt();
        if (style == sbrDate) l->setText(core::shortDate(core::today()));
        else if (style == sbrTime) l->setText(core::now().toQDateTime().toString(QStringLiteral("HH:mm")));
    }
}

QWidget* StatusBar::createWidget(QWidget* parentWidget) {
    auto* w = new QWidget(parentWidget);
    w->setAutoFillBackground(true);
    // As a child of the widget the timer dies with it, and the QPointer then reads null.
    timer_ = new QTimer(w);
    timer_->setInterval(1000);
    QObject::connect(timer_, &QTimer::timeout, w, [this] { refreshClock(); });
    timer_->start();
    return w;
}

void StatusBar::applyProperties() {
    Control::applyProperties();
    panelChanged();
}

void StatusBar::widgetReleased() {
    if (timer_) timer_->stop();
    timer_ = nullptr;
}

void StatusBar::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const StatusBar*>(&other)) {
        panels_.clear();
        // Panels are built anew because each one points back to its own bar.
        for (auto& p : o->panels_) {
            Panel& n = addPanel(p->style_, p->text_, p->width_);
            n.alignment_ = p->alignment_;
            n.autoSize_ = p->autoSize_;
        }
    }
    Control::copyPropertiesFrom(other);
}

void StatusBar::resetProperties() {
    Control::resetProperties();
    panels_.clear();
    Control::setHeight(BarHeight);
}

}  // namespace forms
