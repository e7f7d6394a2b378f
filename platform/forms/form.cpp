// The form's life (load, show, hide, unload), its window, sizes, focus and drawing.
#include "forms/form.h"
#include "core/error.h"
#include "forms/application.h"
#include "forms/commandbutton.h"
#include "forms/control.h"
#include "forms/controlarray.h"
#include "forms/display.h"
#include "forms/menu.h"
#include "forms/uihost.h"
#include "formwindow.h"
#include "dispatch.h"
#include "focus_tracker.h"
#include "graveyard.h"
#include "key_router.h"
#include "window_direction.h"
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

namespace forms {

namespace {
// A platform whose windows nobody sees has no stacking order to change.
void bringForward(QWidget* w) {
    if (nobodySeesTheWindows()) return;
    w->raise();
    w->activateWindow();
}
}  // namespace

const std::vector<Form*>& loadedForms() { return loadedFormsList(); }

// The list is a static inside the function, so it exists from the first call on, even when that
// call comes while other static objects are still being set up.
std::vector<Form*>& loadedFormsList() {
    static std::vector<Form*> list;
    return list;
}

namespace {
std::vector<std::function<void()>>& sharedReleases() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void registerSharedRelease(std::function<void()> release) { sharedReleases().push_back(std::move(release)); }

// The releases are moved out before they run, so a form whose destructor asks for another shared
// form adds to the fresh list and not to the one being walked. A release whose slot is already
// empty does nothing.
void releaseAllShared() {
    auto all = std::move(sharedReleases());
    sharedReleases().clear();
    for (auto& r : all) r();
}

Canvas::Canvas(Form& form, QWidget* parent) : QWidget(parent), form_(form) {}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour goes down first. The background image is transparent wherever nothing was drawn,
    // so the form's colour shows through it and a change of colour leaves the drawing alone.
    p.fillRect(rect(), toQColor(form_.backColor()));
    const QImage& bg = form_.background_;
    if (!bg.isNull()) p.drawImage(0, 0, bg);
}

FormWindow::FormWindow(Form& form) : QWidget(nullptr), form_(form), canvas_(new Canvas(form, this)) {
    // The Form decides when this window is destroyed, so closing must not delete it. The window
    // itself takes no focus, which leaves that to the controls.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
}

// Makes the bar on the first call, so code that must not create one asks existingMenuBar()
// instead. The bar stays inside the window on every platform, because the geometry reserves its
// height above the canvas.
QMenuBar* FormWindow::menuBar() {
    if (!bar_) {
        bar_ = new QMenuBar(this);
        bar_->setNativeMenuBar(false);
    }
    return bar_;
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The close box unloads the form; the form destroys this window itself.
    e->ignore();
    // The handler captures the form and not this window, since a successful unload gives the
    // window up.
    Form& f = form_;
    userEvent(f, [&f] { f.unload(vbFormControlMenu); });
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    form_.windowResized(e->size().width(), e->size().height());
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    // Keys a control let through travel up to here; only a form without a focused
    // control sees them.
    Form& f = form_;
    if (f.activeControl()) return;
    int code = KeyRouter::keyCodeOf(e->key());
    int shift = KeyRouter::shiftOf(e->modifiers());
    userEvent(f, [&] {
        if (code == vbKeyReturn && f.defaultButton() && f.defaultButton()->isShowing()) {
            f.defaultButton()->fireClick();
            return;
        }
        if (code == vbKeyEscape && f.cancelButton() && f.cancelButton()->isShowing()) {
            f.cancelButton()->fireClick();
            return;
        }
        // Form_KeyDown may unload the form or even release it, so the pointer is checked with
        // formAlive() before the form is touched again.
        Form* form = &f;
        f.Form_KeyDown(code, shift);
        if (!formAlive(form) || !f.isLoaded()) return;
        // Form_KeyDown takes the code by reference, so a handler that sets it to 0 suppresses
        // Form_KeyPress. Keys that carry no text, such as the arrows, do not reach Form_KeyPress
        // either.
        if (code != 0 && !e->text().isEmpty()) {
            int ascii = e->text().at(0).unicode();
            f.Form_KeyPress(ascii);
        }
    });
}

Form::Form(const QString& name) : name_(name), caption_(name) { formCreated(this); }

Form::~Form() {
    formDestroyed(this);
    endModal();
    auto& list = loadedFormsList();
    // Looked up before the form is taken off the list. unload() has already removed and reported a
    // form it finished with, so such a form is not counted twice.
    bool wasListed = std::find(list.begin(), list.end(), this) != list.end();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // A loaded form released without an unload counts as gone for the end of the run.
    if (wasListed) Application::formUnloaded();
    // Shared forms live in static storage and can be destroyed after the application object is
    // gone. Widgets are not touched then.
    if (QCoreApplication::instance() && window_) {
        for (Control* c : controls_) c->releaseWidget();
        // Released from one of its own handlers: the window goes once that is over.
        window_->hide();
        if (dispatching_ > 0) window_->deleteLater();
        else delete window_.data();
    }
    window_ = nullptr;
    emptyGraveyardOf(*this);
}

void Form::registerControl(Control* c) { controls_.push_back(c); }

// Clears the focus and button pointers along with the list entry, so tab order and key handling do
// not reach a control that has gone. No LostFocus is fired here.
void Form::unregisterControl(Control* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (focus_ == c) focus_ = nullptr;
    if (pendingFocus_ == c) pendingFocus_ = nullptr;
    if (defaultButton_ == c) defaultButton_ = nullptr;
    if (cancelButton_ == c) cancelButton_ = nullptr;
}

void Form::registerArray(ControlArrayBase* a) { arrays_.push_back(a); }
void Form::unregisterArray(ControlArrayBase* a) { arrays_.erase(std::remove(arrays_.begin(), arrays_.end(), a), arrays_.end()); }

// Puts the form's properties back to the values the members start with, so nothing set while the
// form was last loaded leaks into the next design(). At 15 twips to the pixel the default inner
// size is 312 by 206 pixels. Clearing resizedSinceLoad_ makes the next show run Form_Resize again.
void Form::resetDesign() {
    caption_ = name_;
    rightToLeft_ = false;
    font_ = Font();
    backColor_ = 0x8000000F;
    left_ = top_ = 0;
    scaleWidth_ = 4680;
    scaleHeight_ = 3090;
    borderStyle_ = vbSizable;
    minButton_ = maxButton_ = true;
    centred_ = false;
    placed_ = false;
    icon_ = QIcon();
    mousePointer_ = vbDefault;
    keyPreview_ = false;
    background_ = QImage();
    focus_ = pendingFocus_ = nullptr;
    defaultButton_ = cancelButton_ = nullptr;
    resizedSinceLoad_ = false;
    for (Control* c : controls_) c->resetProperties();
}

void Form::load() {
    // Checking loading_ as well keeps a load() called from within design() from starting a second
    // one.
    if (loaded_ || loading_) return;
    if (!QCoreApplication::instance())
        throw core::Error(ferr::InvalidProcedureCall, QStringLiteral("No application object for the forms"));
    FocusTracker::ensure();
    WindowDirection::ensure();
    emptyGraveyard();
    loading_ = true;
    try {
        // The order matters: defaults first, then design(), then the form's font for the controls,
        // which is known only after design(), and last the window built from the result. If a step
        // throws, the half-built window is destroyed and loading_ cleared, so the form can be
        // loaded again.
        resetDesign();
        design();
        for (Control* c : controls_) c->inheritFormFont(font_);
        buildWindow();
    } catch (...) {
        loading_ = false;
        destroyWindow(false);
        throw;
    }
    loading_ = false;
    // The form counts as loaded and is listed before Form_Load runs, so a show() from that handler
    // does not load it a second time. The handler may also unload the form, which is why show()
    // tests loaded_ again after load().
    loaded_ = true;
    loadedFormsList().push_back(this);
    Form_Load();
}

void Form::buildWindow() {
    window_ = new FormWindow(*this);
    window_->setObjectName(name_);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderStyle_ == vbBSNone) flags = Qt::Window | Qt::FramelessWindowHint;
    else if (borderStyle_ == vbSizable || borderStyle_ == vbSizableToolWindow) {
        // The two boxes are honoured for sizable borders alone; with the other styles minButton_
        // and maxButton_ have no effect here.
        if (minButton_) flags |= Qt::WindowMinimizeButtonHint;
        if (maxButton_) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (borderStyle_ == vbFixedToolWindow || borderStyle_ == vbSizableToolWindow) flags |= Qt::Tool;
    window_->setWindowFlags(flags);
    window_->setWindowTitle(caption_);
    if (!icon_.isNull()) window_->setWindowIcon(icon_);
    // Set before applyWindowGeometry(), which adds it to the window's height and moves the canvas
    // down by it.
    menuBarPx_ = hasVisibleMenuBar() ? toPixels(MenuBarHeight) : 0;
    buildMenus();
    resizeBackground();
    applyWindowGeometry();
    // Walks a copy, so the list of controls may change while widgets are made. The formResized()
    // pass further down is needed although applyWindowGeometry() has made one already, because the
    // widgets did not exist at that time.
    for (Control* c : std::vector<Control*>(controls_)) ensureWidget(c);
    applyTabOrder();
    for (Control* c : controls_) c->formResized();
    applyDirection();
    if (mousePointer_ == vbHourglass) window_->setCursor(Qt::WaitCursor);
}

void Form::applyDirection() {
    if (!window_) return;
    const Qt::LayoutDirection d = rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight;
    // The controls stand where their twips put them (nothing here is laid out by Qt),
    // so the direction only decides how each one reads. The menus' drop-downs and the
    // date pickers' calendars are windows of their own that would not follow it; a box
    // standing over the form with a direction of its own keeps it.
    window_->setLayoutDirection(d);
    for (QWidget* w : window_->findChildren<QWidget*>())
        if (w->isWindow()) WindowDirection::follow(w);
    for (Control* c : controls_) c->formDirectionChanged();
}

// Makes the container's widget before the control's own, working outwards, so controls may be
// declared in any order: for a box in a frame within a frame, the outer frame comes first, then
// the inner one, then the box. A control that has its widget is left alone. A container that is a
// Menu, or that offers no child host, leaves the control on the canvas.
void Form::ensureWidget(Control* c) {
    if (c->widget() || !window_) return;
    QWidget* host = window_->canvas();
    if (Control* box = c->container(); box && box->typeName() != QLatin1String("Menu")) {
        ensureWidget(box);
        if (box->childHost()) host = box->childHost();
    }
    c->createWidgetTree(host);
}

// Until the load is complete there is nothing to do, as buildWindow() makes the widgets for the
// controls registered by then. A new menu item rebuilds the whole menu; another control gets its
// widget and its place in the tab order.
void Form::attachRuntimeControl(Control& c) {
    if (!loaded_ || !window_) return;
    if (c.typeName() == QLatin1String("Menu")) {
        rebuildMenus();
        return;
    }
    ensureWidget(&c);
    c.formResized();
    applyTabOrder();
}

bool Form::hasVisibleMenuBar() const {
    for (Control* c : controls_)
        if (c->typeName() == QLatin1String("Menu") && !c->container() && c->visible()) return true;
    return false;
}

int Form::menuBarTwips() const { return hasVisibleMenuBar() ? MenuBarHeight : 0; }

void Form::buildMenus() {
    bool any = false;
    for (Control* c : controls_)
        if (c->typeName() == QLatin1String("Menu")) { any = true; break; }
    // Leaves before menuBar() is called, since that call would create an empty bar for a form
    // without menus.
    if (!any || !window_) return;
    QMenuBar* bar = window_->menuBar();
    for (Menu* m : Menu::topLevel(*this)) m->build(bar);
    bar->setVisible(hasVisibleMenuBar());
}

// Builds the menus afresh: the Menu controls let go of their widgets first, then what is left in
// the bar is deleted. Only direct children are collected, because a nested one dies with its
// parent and would otherwise be deleted twice. The direction is applied again since new drop-downs
// are windows of their own.
void Form::rebuildMenus() {
    if (!window_) return;
    for (Control* c : controls_)
        if (c->typeName() == QLatin1String("Menu")) c->releaseWidget();
    if (QMenuBar* bar = window_->existingMenuBar()) {
        for (QAction* a : bar->actions()) bar->removeAction(a);
        qDeleteAll(bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
        qDeleteAll(bar->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly));
    }
    buildMenus();
    menuBarChanged();
    applyDirection();
}

void Form::menuBarChanged() {
    if (!window_) return;
    int px = hasVisibleMenuBar() ? toPixels(MenuBarHeight) : 0;
    if (QMenuBar* bar = window_->existingMenuBar()) bar->setVisible(px > 0);
    if (px == menuBarPx_) return;
    // The window keeps its outer size; the inner area gives or takes the bar's height.
    scaleHeight_ = std::max(0, scaleHeight_ - toTwips(px - menuBarPx_));
    menuBarPx_ = px;
    applyWindowGeometry();
}

void Form::applyWindowGeometry() {
    if (!window_) return;
    int w = toPixels(scaleWidth_);
    int h = toPixels(scaleHeight_);
    int total = h + menuBarPx_;
    // While this is set, windowResized() ignores the resize events raised by the calls below.
    // Otherwise a change made by code would be taken for one made by the user.
    applyingGeometry_ = true;
    if (borderStyle_ == vbSizable || borderStyle_ == vbSizableToolWindow) {
        // Lifts the limits that an earlier setFixedSize() may have left, or the window could not
        // take the new size.
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(w, total);
    } else {
        window_->setFixedSize(w, total);
    }
    window_->move(toPixels(left_), toPixels(top_));
    applyingGeometry_ = false;
    if (QMenuBar* bar = window_->existingMenuBar()) bar->setGeometry(0, 0, w, menuBarPx_);
    window_->canvas()->setGeometry(0, menuBarPx_, w, h);
    resizeBackground();
    for (Control* c : controls_) c->formResized();
}

// Takes over a size that came from the window itself. The comparison is made in pixels so that an
// unchanged size keeps its exact twips: a width of 4685 is 312 pixels, and an event reporting 312
// must not turn it into 4680.
void Form::windowResized(int widthPx, int heightPx) {
    if (!window_ || applyingGeometry_) return;
    int innerPx = std::max(0, heightPx - menuBarPx_);
    bool changed = false;
    if (widthPx != toPixels(scaleWidth_)) { scaleWidth_ = toTwips(widthPx); changed = true; }
    if (innerPx != toPixels(scaleHeight_)) { scaleHeight_ = toTwips(innerPx); changed = true; }
    if (!changed) return;
    if (QMenuBar* bar = window_->existingMenuBar()) bar->setGeometry(0, 0, widthPx, menuBarPx_);
    window_->canvas()->setGeometry(0, menuBarPx_, widthPx, innerPx);
    resizeBackground();
    for (Control* c : controls_) c->formResized();
    if (loaded_) userEvent(*this, [this] { Form_Resize(); });
}

// A form not on view gets no Form_Resize here; the one in showWindow() covers sizes set before the
// first show.
void Form::sizeChangedByCode() {
    applyWindowGeometry();
    if (loaded_ && visible_) Form_Resize();
}

// The outer size is reckoned from the inner one: 4680 gives 4800 with a border, and a height of
// 3090 gives 3600, or 3930 with a menu bar.
int Form::width() const { return scaleWidth_ + (borderStyle_ == vbBSNone ? 0 : FrameAllowanceWidth); }
int Form::height() const {
    return scaleHeight_ + (borderStyle_ == vbBSNone ? 0 : FrameAllowanceHeight) + menuBarTwips();
}
void Form::setLeft(int twips) { left_ = twips; centred_ = false; placed_ = true; applyWindowGeometry(); }
void Form::setWidth(int twips) {
    // The difference in brackets is the current frame allowance, so an outer width of 4800 gives
    // back 4680. A width smaller than the frame leaves an inner width of 0.
    scaleWidth_ = std::max(0, twips - (width() - scaleWidth_));
    sizeChangedByCode();
}
void Form::setHeight(int twips) {
    scaleHeight_ = std::max(0, twips - (height() - scaleHeight_));
    sizeChangedByCode();
}
// A negative width or height keeps the present one. Marking the form as placed stops showWindow()
// from choosing a position of its own. Form_Resize runs once for both sizes, and for a visible
// form even when only the position changed.
void Form::move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    centred_ = false;
    placed_ = true;
    if (width >= 0) scaleWidth_ = std::max(0, width - (this->width() - scaleWidth_));
    if (height >= 0) scaleHeight_ = std::max(0, height - (this->height() - scaleHeight_));
    sizeChangedByCode();
}
void Form::setClientSize(int w, int h) {
    scaleWidth_ = std::max(0, w);
    scaleHeight_ = std::max(0, h);
    sizeChangedByCode();
}
void Form::centreOnScreen() {
    // The flag makes showWindow() work out the position again, since the size may change before
    // the form is shown. A form larger than the screen starts at 0 and not at a negative place.
    centred_ = true;
    placed_ = true;
    left_ = std::max(0, (Screen::width() - width()) / 2);
    top_ = std::max(0, (Screen::height() - height()) / 2);
    applyWindowGeometry();
}
void Form::setBorderStyle(int style) {
    borderStyle_ = style;
    if (style == vbFixedDialog || style == vbFixedSingle || style == vbFixedToolWindow)
        minButton_ = maxButton_ = false;
}

void Form::setCaption(const QString& c) {
    caption_ = c;
    if (window_) window_->setWindowTitle(c);
}
void Form::setRightToLeft(bool rtl) {
    rightToLeft_ = rtl;
    applyDirection();
}
// load() hands this font to the controls after design(), so a font set in design() reaches them.
// textWidth() measures with it as well.
void Form::setFont(const Font& f) { font_ = f; }
void Form::setFontName(const QString& n) { font_.name = n; }
void Form::setFontSize(double points) { font_.size = points; }
void Form::setFontBold(bool b) { font_.bold = b; }
void Form::setBackColor(uint32_t bgr) {
    backColor_ = bgr;
    if (window_) window_->canvas()->update();
}
void Form::setIcon(const QIcon& i) {
    icon_ = i;
    if (window_) window_->setWindowIcon(i);
}
void Form::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    if (!window_) return;
    if (pointer == vbHourglass) window_->setCursor(Qt::WaitCursor);
    else window_->unsetCursor();
}

QWidget* Form::window() const { return window_; }
QWidget* Form::canvas() const { return window_ ? window_->canvas() : nullptr; }

void Form::refresh() {
    if (window_) window_->update();
}

void Form::show(int mode) {
    if (mode == vbModal) {
        if (visible_)
            throw core::Error(ferr::AlreadyShownModeless, QStringLiteral("Form already displayed; can't show modally"));
        if (!loaded_) load();
        if (!loaded_ || !window_) return;
        // Qt applies a change of modality only when a window is next shown, so it has to be set
        // before showWindow().
        window_->setWindowModality(Qt::ApplicationModal);
        showWindow();
        // Form_Resize or Form_Activate may have hidden or unloaded the form. A modal loop started
        // now would have missed the endModal() that was to end it.
        if (!loaded_ || !visible_) return;
        ++modalDepth_;
        struct Depth {
            Form* f;
            // A handler of the form may have released it while it was shown.
            ~Depth() {
                if (formAlive(f)) --f->modalDepth_;
            }
        } depth{this};
        uiHost().runModal(*this);
        return;
    }
    if (!loaded_) load();
    if (!loaded_ || !window_) return;
    if (visible_) {
        bringForward(window_);
        return;
    }
    showWindow();
}

void Form::showWindow() {
    if (centred_) {
        left_ = std::max(0, (Screen::width() - width()) / 2);
        top_ = std::max(0, (Screen::height() - height()) / 2);
    } else if (!placed_) {
        placeOverOpener();
    }
    applyWindowGeometry();
    // Set before the handlers below run, so that they find the form visible. Each of them may hide
    // or unload it, hence the checks after each one.
    visible_ = true;
    window_->show();
    bringForward(window_);
    if (!resizedSinceLoad_) {
        resizedSinceLoad_ = true;
        Form_Resize();
    }
    if (!loaded_ || !visible_) return;
    Form_Activate();
    if (!loaded_ || !visible_) return;
    if (!focus_) {
        // The pending choice is cleared before use, so it counts for one show. If that control
        // cannot take the focus, the first tab stop that can gets it. This has to wait until the
        // window is up, because canTakeFocus() asks whether the control is showing.
        Control* pending = pendingFocus_;
        pendingFocus_ = nullptr;
        if (pending && canTakeFocus(pending)) moveFocus(pending, true);
        else focusFirstControl();
    } else if (focus_->widget()) {
        // Shown again after a hide: the control that had the focus has it still.
        focus_->widget()->setFocus(Qt::OtherFocusReason);
    }
}

void Form::placeOverOpener() {
    // Once placed, a form shown again after a hide comes back where it was.
    placed_ = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int w = toPixels(width()), h = toPixels(height());
    QPoint centre = area.center();
    if (Form* opener = openingForm(this)) centre = opener->window()->frameGeometry().center();
    // Wholly on the screen; a form larger than the screen starts at its top left.
    const int x = std::max(area.left(), std::min(centre.x() - w / 2, area.right() + 1 - w));
    const int y = std::max(area.top(), std::min(centre.y() - h / 2, area.bottom() + 1 - h));
    left_ = toTwips(x);
    top_ = toTwips(y);
}

// The form stays loaded and keeps its widgets and focus_. The modality is taken off so that a
// later modeless show does not block the other windows, and endModal() lets a waiting
// show(vbModal) return.
void Form::hide() {
    if (!loaded_) return;
    if (visible_) {
        visible_ = false;
        if (window_) {
            window_->hide();
            window_->setWindowModality(Qt::NonModal);
        }
    }
    endModal();
}

void Form::endModal() {
    // quit() only asks a loop to end; show() returns once the running handler has gone back to
    // that loop.
    for (QEventLoop* loop : modalLoops_) loop->quit();
}

bool Form::unload(int unloadMode) {
    if (!loaded_ || unloading_) return true;
    // An Unload of the form from its own unload events adds nothing to this one.
    unloading_ = true;
    // Clears the mark when an event cancels or throws, so the form can be unloaded later. Once
    // both events have passed, the code below clears it after the window is gone.
    struct Unmark {
        Form* f;
        bool done = false;
        ~Unmark() {
            if (!done) f->unloading_ = false;
        }
    } unmark{this};
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel) return false;
    Form_Unload(cancel);
    if (cancel) return false;
    unmark.done = true;
    // Nothing can cancel from here on. With focus_ cleared before the widgets go, moveFocusAway()
    // finds nothing to move and fires no LostFocus for a form that is being taken down.
    focus_ = pendingFocus_ = nullptr;
    visible_ = false;
    endModal();
    for (ControlArrayBase* a : std::vector<ControlArrayBase*>(arrays_)) a->dropRuntimeElements();
    destroyWindow(isDispatching(*this));
    loaded_ = false;
    unloading_ = false;
    auto& list = loadedFormsList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    Application::formUnloaded();
    return true;
}

// The controls drop their widgets first, so none keeps a pointer into the window. window_ is
// cleared before the window is hidden, so an event raised on the way finds no window and
// windowResized() returns at once.
void Form::destroyWindow(bool deferred) {
    for (Control* c : controls_) c->releaseWidget();
    if (!window_) return;
    FormWindow* w = window_;
    window_ = nullptr;
    w->hide();
    // A handler of one of its widgets may still be running: delete it afterwards.
    if (deferred) w->deleteLater();
    else delete w;
}

// Takes the form down like the second half of unload(), but without reporting it to
// Application::formUnloaded().
void Form::discardForTests() {
    endModal();
    focus_ = pendingFocus_ = nullptr;
    visible_ = false;
    for (ControlArrayBase* a : std::vector<ControlArrayBase*>(arrays_)) a->dropRuntimeElements();
    destroyWindow(isDispatching(*this));
    loaded_ = false;
    auto& list = loadedFormsList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Control* Form::controlNamed(const QString& name, int index) const {
    for (Control* c : controls_)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0 && (index < 0 || c->index() == index)) return c;
    return nullptr;
}

bool Form::canTakeFocus(const Control* c) const {
    return c->has(CanFocus) && c->widget() && c->isShowing() && c->isEnabledInContainers();
}

std::vector<Control*> Form::tabOrder() const {
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (c->has(CanFocus)) order.push_back(c);
    // A stable sort keeps controls with the same tab index in the order they were registered.
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    return order;
}

void Form::applyTabOrder() {
    QWidget* previous = nullptr;
    for (Control* c : tabOrder()) {
        if (!c->widget()) continue;
        if (previous) QWidget::setTabOrder(previous, c->widget());
        previous = c->widget();
    }
}

// When no control qualifies, focus_ stays null and FormWindow::keyPressEvent() gives the keys to
// the form.
void Form::focusFirstControl() {
    for (Control* c : tabOrder())
        if (c->tabStop() && canTakeFocus(c)) {
            moveFocus(c, true);
            return;
        }
}

// Searches onwards from the control and then wraps round: with A, B, C, D and the focus on C, it
// tries D, A, B. If none can take the focus, LostFocus is fired here, because moveFocus() is not
// called to do it.
void Form::moveFocusAway(Control* from) {
    if (focus_ != from) return;
    auto order = tabOrder();
    auto it = std::find(order.begin(), order.end(), from);
    if (it != order.end()) {
        for (auto next = it + 1; next != order.end(); ++next)
            if ((*next)->tabStop() && canTakeFocus(*next)) { moveFocus(*next, true); return; }
        for (auto next = order.begin(); next != it; ++next)
            if ((*next)->tabStop() && canTakeFocus(*next)) { moveFocus(*next, true); return; }
    }
    focus_ = nullptr;
    from->fire(from->LostFocus);
}

// Moves the form's own record of the focus and fires LostFocus, then GotFocus. With askQt the Qt
// focus follows; without it only the record and the events change.
void Form::moveFocus(Control* to, bool askQt) {
    Control* from = focus_;
    if (from == to) {
        if (askQt && to->widget()) to->widget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nobody holds the focus while the old owner's LostFocus runs; if it sets the
    // focus elsewhere, that choice stands.
    focus_ = nullptr;
    if (from) from->fire(from->LostFocus);
    if (focus_ || !loaded_) return;
    // Recorded before Qt is asked, so a call that comes back here for the same control finds it in
    // place and fires nothing twice.
    focus_ = to;
    if (askQt && to->widget()) to->widget()->setFocus(Qt::OtherFocusReason);
    to->fire(to->GotFocus);
}

// Gives the width of the widest line, with both kinds of line end counted as a break; an empty
// text gives 0.
int Form::textWidth(const QString& text) const {
    QFontMetrics fm(font_.toQFont());
    int widest = 0;
    for (const QString& line : QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return toTwips(widest);
}

// The image grows but does not shrink, so a drawing survives the window being made smaller and
// larger again. Each dimension grows by itself: an image of 300 by 200 that needs 250 by 240
// becomes 300 by 240. At least one pixel is kept, as an image of size 0 would be null and could
// not be painted on.
void Form::resizeBackground() {
    QSize need(std::max(1, toPixels(width())), std::max(1, toPixels(height())));
    if (!background_.isNull() && background_.width() >= need.width() && background_.height() >= need.height()) return;
    QImage grown(need.expandedTo(background_.size()), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!background_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, background_);
    }
    background_ = grown;
}

void Form::fillRect(int x1, int y1, int x2, int y2, uint32_t bgr) {
    resizeBackground();
    // The corners may come in any order. A QRect made from two points includes both of them, so 0
    // to 150 twips covers pixels 0 to 10, which is 11 pixels.
    QRect r(QPoint(toPixels(std::min(x1, x2)), toPixels(std::min(y1, y2))),
            QPoint(toPixels(std::max(x1, x2)), toPixels(std::max(y1, y2))));
    QPainter p(&background_);
    p.fillRect(r, toQColor(bgr));
    p.end();
    if (window_) window_->canvas()->update();
}

void Form::drawLine(int x1, int y1, int x2, int y2, uint32_t bgr) {
    resizeBackground();
    QPainter p(&background_);
    p.setPen(QPen(toQColor(bgr), 1));
    p.drawLine(QPoint(toPixels(x1), toPixels(y1)), QPoint(toPixels(x2), toPixels(y2)));
    p.end();
    if (window_) window_->canvas()->update();
}

void Form::cls() {
    // Wipes the drawing but keeps the image at its size, and the form's colour shows again at the
    // next paint.
    if (!background_.isNull()) background_.fill(Qt::transparent);
    if (window_) window_->canvas()->update();
}

void Form::popupMenu(Menu& menu) { uiHost().popupMenu(*this, menu); }

}  // namespace forms
