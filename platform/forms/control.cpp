// The common part of every control: its properties, its widget's life, focus.
#include "forms/control.h"
#include "core/error.h"
#include "forms/form.h"
#include "key_router.h"
#include "widget_tag.h"
#include <QApplication>
#include <QVariant>

namespace forms {

// Holds each control's properties in plain fields and mirrors them onto a Qt widget that may or
// may not exist. Setters check the capability, store the value and touch the widget only if there
// is one; createWidgetTree() later replays the stored values through applyProperties(), and
// releaseWidget() detaches the widget while the fields live on. The form is the shared partner:
// controls register with it on construction, and it decides which control is active and where
// focus goes. A control must therefore not outlive its form.
Parent::Parent(Form* f) : form(f) {}
Parent::Parent(Form& f) : form(&f) {}
Parent::Parent(Control& c) : form(&c.form()), container(&c) {}

Control::Control(Parent parent, const QString& name, int index, unsigned capabilities)
    : form_(parent.form), container_(parent.container), name_(name), index_(index), caps_(capabilities) {
    form_->registerControl(this);
}

Control::~Control() {
    // Without the application the widgets are gone or must not be touched.
    if (!QCoreApplication::instance()) widget_ = nullptr;
    form_->unregisterControl(this);
    if (widget_) {
        QWidget* w = widget_;
        // Clears widget_, hence the local copy above. In a destructor the virtual widgetReleased()
        // resolves to the base's empty version, so a kind's own override does not run from here.
        releaseWidget();
        // Hiding the focused widget would hand Qt's focus to a sibling and raise its
        // GotFocus on a form that is being released.
        QWidget* focused = QApplication::focusWidget();
        if (focused && (focused == w || w->isAncestorOf(focused))) focused->clearFocus();
        w->hide();
        // Deletion waits for the event loop, so a widget whose event is still being handled is not
        // destroyed under it.
        w->deleteLater();
    }
}

void Control::require(Capability c, const char* property) const {
    if (!has(c))
        throw core::Error(ferr::PropertyNotSupported,
                          QStringLiteral("Object doesn't support this property or method (%1.%2)")
                              .arg(typeName(), QString::fromLatin1(property)));
}

bool Control::eventsLive() const { return form_->isLoaded(); }

int Control::left() const { require(HasGeometry, "Left"); return left_; }
int Control::top() const { require(HasGeometry, "Top"); return top_; }
int Control::width() const { require(HasGeometry, "Width"); return width_; }
int Control::height() const { require(HasGeometry, "Height"); return height_; }

void Control::setLeft(int twips) {
    require(HasGeometry, "Left");
    left_ = twips;
    if (widget_) applyGeometry();
}
void Control::setTop(int twips) {
    require(HasGeometry, "Top");
    top_ = twips;
    if (widget_) applyGeometry();
}
void Control::setWidth(int twips) {
    require(HasGeometry, "Width");
    width_ = std::max(0, twips);
    if (widget_) applyGeometry();
}
void Control::setHeight(int twips) {
    require(HasGeometry, "Height");
    height_ = std::max(0, twips);
    if (widget_) applyGeometry();
}
// Any negative width or height means "leave as is" and never reaches the clamp to 0 in the
// setters: move(150, 300) changes only the position. The setters are virtual, so a kind's
// overrides take part.
void Control::move(int left, int top, int width, int height) {
    setLeft(left);
    setTop(top);
    if (width >= 0) setWidth(width);
    if (height >= 0) setHeight(height);
}

void Control::setVisible(bool v) {
    // Read before the widget changes, because hiding a widget makes Qt move its own focus.
    bool hadFocus = hasFocus();
    visible_ = v;
    applyVisible();
    // visible_ is already false here, so isShowing() rejects this control while the form moves the
    // focus.
    if (!v && hadFocus) form_->moveFocusAway(this);
}

bool Control::isShowing() const {
    if (!visible_ || !form_->isVisible()) return false;
    for (Control* c = container_; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

bool Control::isEnabledInContainers() const {
    if (!enabled_) return false;
    for (Control* c = container_; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

void Control::setEnabled(bool e) {
    bool hadFocus = hasFocus();
    enabled_ = e;
    applyEnabled();
    if (!e && hadFocus) form_->moveFocusAway(this);
}

Font Control::font() const {
    require(HasFont, "Font");
    return font_;
}
void Control::setFont(const Font& f) {
    require(HasFont, "Font");
    font_ = f;
    fontSet_ = true;
    if (widget_) applyFont();
}
// Goes through setFont(), so changing the size alone marks the whole font as the control's own and
// inheritFormFont() no longer replaces it.
void Control::setFontSize(double points) { Font f = font(); f.size = points; setFont(f); }
void Control::setFontBold(bool b) { Font f = font(); f.bold = b; setFont(f); }

uint32_t Control::foreColor() const {
    require(HasColours, "ForeColor");
    // Until a colour is set this reports the kind's default, which applyColours() does not write
    // to the palette.
    return foreSet_ ? foreColor_ : defaultForeColor_;
}
uint32_t Control::backColor() const {
    require(HasColours, "BackColor");
    return backSet_ ? backColor_ : defaultBackColor_;
}
void Control::setForeColor(uint32_t bgr) {
    require(HasColours, "ForeColor");
    foreColor_ = bgr;
    foreSet_ = true;
    if (widget_) applyColours();
}
void Control::setBackColor(uint32_t bgr) {
    require(HasColours, "BackColor");
    backColor_ = bgr;
    backSet_ = true;
    if (widget_) applyColours();
}

bool Control::rightToLeft() const {
    require(HasRightToLeft, "RightToLeft");
    return rightToLeft_;
}
void Control::setRightToLeft(bool rtl) {
    require(HasRightToLeft, "RightToLeft");
    rightToLeft_ = rtl;
    rightToLeftSet_ = true;
    if (widget_) applyDirection();
}

// A kind that declares HasCaption has to override both caption methods: with the capability
// present, the base versions pass the check, return an empty string and ignore what is set. Text
// and alignment below work the same way.
QString Control::caption() const { require(HasCaption, "Caption"); return {}; }
void Control::setCaption(const QString&) { require(HasCaption, "Caption"); }
QString Control::text() const { require(HasText, "Text"); return {}; }
void Control::setText(const QString&) { require(HasText, "Text"); }
int Control::alignment() const { require(HasAlignment, "Alignment"); return 0; }
void Control::setAlignment(int) { require(HasAlignment, "Alignment"); }

int Control::tabIndex() const {
    require(CanFocus, "TabIndex");
    // Without an explicit index the position in the form's control list stands in, so the third
    // control there reports 2.
    if (tabIndex_ >= 0) return tabIndex_;
    const auto& all = form_->controls();
    return int(std::find(all.begin(), all.end(), this) - all.begin());
}
void Control::setTabIndex(int i) {
    require(CanFocus, "TabIndex");
    // Negative values become 0, since -1 is reserved for "not set".
    tabIndex_ = std::max(0, i);
    if (form_->isLoaded()) form_->applyTabOrder();
}
void Control::setTabStop(bool t) {
    require(CanFocus, "TabStop");
    tabStop_ = t;
    // ClickFocus takes the control out of the Tab chain but still lets a mouse click focus it.
    if (widget_) widget_->setFocusPolicy(t ? Qt::StrongFocus : Qt::ClickFocus);
}

void Control::setToolTipText(const QString& t) {
    require(HasToolTip, "ToolTipText");
    toolTip_ = t;
    if (widget_) widget_->setToolTip(t);
}

// There are three outcomes: an unloaded form raises error 5, a loaded but hidden form only
// remembers the control, and a shown form moves the focus at once. On a hidden form Visible and
// Enabled are not checked here, and a later call replaces the remembered control.
void Control::setFocus() {
    require(CanFocus, "SetFocus");
    if (!form_->isLoaded())
        throw core::Error(ferr::InvalidProcedureCall);
    if (!form_->isVisible()) {
        // The form is not on screen yet: this control takes the focus when it is.
        form_->pendingFocus_ = this;
        return;
    }
    if (!isShowing() || !isEnabledInContainers())
        throw core::Error(ferr::InvalidProcedureCall);
    form_->moveFocus(this, true);
}

bool Control::hasFocus() const { return form_->activeControl() == this; }

void Control::zOrder(int position) {
    if (!widget_) return;
    if (position == 0) widget_->raise();
    else widget_->lower();
}

void Control::refresh() {
    if (widget_) widget_->update();
}

void Control::fire(const std::function<void()>& handler) {
    // A copy, because the handler may replace itself while it runs.
    std::function<void()> h = handler;
    if (h) h();
}

// Name, index, container and tabIndex_ are not copied, so the target keeps its identity and its
// own place in the tab order.
void Control::copyPropertiesFrom(const Control& o) {
    left_ = o.left_; top_ = o.top_; width_ = o.width_; height_ = o.height_;
    visible_ = o.visible_; enabled_ = o.enabled_;
    font_ = o.font_; fontSet_ = o.fontSet_;
    foreColor_ = o.foreColor_; backColor_ = o.backColor_; foreSet_ = o.foreSet_; backSet_ = o.backSet_;
    rightToLeft_ = o.rightToLeft_;
    rightToLeftSet_ = o.rightToLeftSet_;
    tabStop_ = o.tabStop_;
    toolTip_ = o.toolTip_;
    // The call is virtual, so a kind should copy its own fields before calling this base method;
    // otherwise its override would apply the old ones.
    if (widget_) applyProperties();
}

void Control::resetProperties() {
    left_ = top_ = 0;
    // The same defaults as the field initialisers: 1215 by 495 twips is 81 by 33 pixels at 15
    // twips to a pixel.
    width_ = 1215;
    height_ = 495;
    visible_ = enabled_ = true;
    font_ = Font();
    fontSet_ = false;
    // The colour values themselves may stay, because both the getters and applyColours() ignore
    // them while these flags are off.
    foreSet_ = backSet_ = false;
    rightToLeft_ = false;
    rightToLeftSet_ = false;
    tabIndex_ = -1;
    tabStop_ = true;
    toolTip_.clear();
}

void Control::inheritFormFont(const Font& f) {
    // fontSet_ stays false, so an inherited font is replaced again the next time the form passes
    // its own.
    if (!fontSet_) font_ = f;
}

void Control::createWidgetTree(QWidget* parentWidget) {
    if (widget_) return;
    QWidget* w = createWidget(parentWidget);
    // Kinds without a widget, such as the common dialog, return null and stay in their widgetless
    // state.
    if (!w) return;
    // Must be set before applyProperties(), which returns at once while widget_ is null.
    widget_ = w;
    // Element 0 counts as an array element too: name "Cmd" with index 0 gives "Cmd(0)", while
    // index -1 gives plain "Cmd".
    w->setObjectName(index_ >= 0 ? QStringLiteral("%1(%2)").arg(name_).arg(index_) : name_);
    tagWidget(w, this);
    if (has(CanFocus)) w->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
    else w->setFocusPolicy(Qt::NoFocus);
    applyProperties();
    routeEvents(w);
    // Comes last, so the widget appears with its geometry, font and colours already in place.
    w->setVisible(visible_);
}

// Cuts the widget off from events and from this object but does not delete it; that is left to the
// caller, as the destructor does. widgetReleased() runs even when there was no widget.
void Control::releaseWidget() {
    if (!widget_) {
        widgetReleased();
        return;
    }
    QWidget* w = widget_;
    w->removeEventFilter(KeyRouter::instance());
    // The search is recursive, so inner parts of compound widgets and widgets nested in a
    // container fall silent as well.
    for (QWidget* child : w->findChildren<QWidget*>()) {
        child->removeEventFilter(KeyRouter::instance());
        child->blockSignals(true);
    }
    w->blockSignals(true);
    untagWidget(w);
    widget_ = nullptr;
    widgetReleased();
}

void Control::applyProperties() {
    if (!widget_) return;
    // The capability checks keep unused fields, such as the default size of a kind without
    // geometry, from reaching the widget.
    if (has(HasGeometry)) applyGeometry();
    if (has(HasFont)) applyFont();
    if (has(HasColours)) applyColours();
    if (has(HasRightToLeft)) applyDirection();
    widget_->setEnabled(enabled_);
    if (has(HasToolTip)) widget_->setToolTip(toolTip_);
}

void Control::applyVisible() {
    if (widget_) widget_->setVisible(visible_);
}

void Control::applyEnabled() {
    if (widget_) widget_->setEnabled(enabled_);
}

void Control::applyGeometry() {
    if (widget_) widget_->setGeometry(toPixelRect(left_, top_, width_, height_));
}

void Control::applyFont() {
    if (widget_) widget_->setFont(font_.toQFont());
}

void Control::applyColours() {
    if (!widget_) return;
    // Starts from the widget's current palette, so roles without an explicit colour keep what they
    // have. Each colour goes to three roles because Qt widgets differ in which one they draw with.
    QPalette p = widget_->palette();
    if (foreSet_) {
        QColor c = toQColor(foreColor_);
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        p.setColor(QPalette::ButtonText, c);
    }
    if (backSet_) {
        QColor c = toQColor(backColor_);
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Button, c);
    }
    widget_->setPalette(p);
}

void Control::applyDirection() {
    if (widget_) widget_->setLayoutDirection(rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight);
}

}  // namespace forms
