// The form: one window of the program as a plain object that outlives its window.
// A form class declares its controls as members and lays them out in design(); Load
// resets every control, runs design(), builds the widgets and runs Form_Load; Unload
// runs Form_QueryUnload and Form_Unload, destroys the widgets (and the array elements
// loaded at run time) and keeps the object with its variables, so the next Show runs
// Form_Load again from the design state. Sizes are in twips: the outer Width and
// Height of the window and the inner ScaleWidth and ScaleHeight differ by a fixed
// frame allowance (and the menu bar), never read back from a window manager.
#pragma once
#include "forms/constants.h"
#include "forms/font.h"
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;

namespace forms {

class Control;
class ControlArrayBase;
class CommandButton;
class Menu;
class FormWindow;
void bury(std::unique_ptr<Control> c);

// The fixed allowances between outer and inner size, in twips.
constexpr int FrameAllowanceWidth = 120;     // 4 px of border on either side
constexpr int FrameAllowanceHeight = 510;    // caption bar of 26 px and both borders
constexpr int MenuBarHeight = 330;           // 22 px, when the form shows a menu bar

class Form {
public:
    explicit Form(const QString& name);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    // Releasing a loaded form destroys its window without running Form_Unload.
    virtual ~Form();

    const QString& name() const { return name_; }

    void load();
    // vbModal runs until the form is hidden or unloaded, with the other windows
    // blocked; vbModeless returns at once. Showing a visible form brings it forward.
    void show(int mode = vbModeless);
    void hide();
    // Returns false when Form_QueryUnload or Form_Unload cancelled.
    bool unload(int unloadMode = vbFormCode);
    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return visible_; }
    bool isShownModally() const { return modalDepth_ > 0; }

    QString caption() const { return caption_; }
    void setCaption(const QString& c);
    bool rightToLeft() const { return rightToLeft_; }
    void setRightToLeft(bool rtl);
    Font font() const { return font_; }
    void setFont(const Font& f);
    void setFontName(const QString& n);
    void setFontSize(double points);
    void setFontBold(bool b);
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t bgr);

    // Outer size and place of the window.
    int left() const { return left_; }
    int width() const;
    int height() const;
    void setLeft(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void move(int left, int top, int width = -1, int height = -1);
    // Inner size: the area the controls stand in.
    int scaleWidth() const { return scaleWidth_; }
    int scaleHeight() const { return scaleHeight_; }
    void setClientSize(int scaleWidthTwips, int scaleHeightTwips);
    void centreOnScreen();
    // vbFixedDialog and vbFixedSingle have no minimise or maximise box and no resize.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void setMinButton(bool b) { minButton_ = b; }
    void setMaxButton(bool b) { maxButton_ = b; }
    void setIcon(const QIcon& i);

    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    // The form sees key presses before the focused control.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool k) { keyPreview_ = k; }

    // Width of a text in twips in the form's current font.
    int textWidth(const QString& text) const;
    // A filled rectangle, outline and inside one colour, on the form's background;
    // it stays through repaints until Cls. Corners in twips of the inner area.
    void fillRect(int x1, int y1, int x2, int y2, uint32_t bgr);
    // A line of one pixel in one colour on the background, kept like the rectangles.
    void drawLine(int x1, int y1, int x2, int y2, uint32_t bgr);
    void cls();
    // The background drawing as it stands (inner size in pixels).
    QImage background() const { return background_; }

    // A menu shown at the pointer; returns once an item was chosen or the menu closed.
    void popupMenu(Menu& menu);

    // The controls collection: every control, menu item and array element, in order.
    const std::vector<Control*>& controls() const { return controls_; }
    // First control of that name (case ignored), any index or the given one.
    Control* controlNamed(const QString& name, int index = -1) const;
    // The control that holds the focus on this form, or null.
    Control* activeControl() const { return focus_; }
    CommandButton* defaultButton() const { return defaultButton_; }
    CommandButton* cancelButton() const { return cancelButton_; }

    // The window while loaded, else null.
    QWidget* window() const;
    // The widget that hosts the controls (the inner area).
    QWidget* canvas() const;
    void refresh();

    // The form's events, overridden by each form class. At a show: Form_Load (when
    // not loaded), Form_Resize (first show after a load), Form_Activate, then the
    // first control's GotFocus.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {}
    virtual void Form_Unload(int& Cancel) {}
    virtual void Form_Resize() {}
    virtual void Form_KeyDown(int& KeyCode, int Shift) {}
    virtual void Form_KeyPress(int& KeyAscii) {}

protected:
    // The design-time layout: the form's caption, sizes and font and its controls'
    // properties. Runs at every load, after all controls went back to their defaults.
    virtual void design() {}

private:
    friend class Control;
    friend class ControlArrayBase;
    friend class CommandButton;
    friend class FormWindow;
    friend class Canvas;
    friend class Application;
    friend class QtUiHost;
    friend class ScriptedUiHost;
    friend class FocusTracker;
    friend class KeyRouter;
    void registerControl(Control* c);
    void unregisterControl(Control* c);
    void registerArray(ControlArrayBase* a);
    void unregisterArray(ControlArrayBase* a);
    void attachRuntimeControl(Control& c);
    void resetDesign();
    void buildWindow();
    void buildMenus();
    void rebuildMenus();
    void destroyWindow(bool deferred);
    void applyWindowGeometry();
    void applyDirection();
    // A form that neither its design nor its code placed stands centred over the form
    // it is opened from (else on the screen), wholly on the screen.
    void placeOverOpener();
    void windowResized(int clientWidthPx, int clientHeightPx);
    void moveFocus(Control* to, bool askQt);
    void focusFirstControl();
    void moveFocusAway(Control* from);
    void applyTabOrder();
    std::vector<Control*> tabOrder() const;
    void ensureWidget(Control* c);
    bool hasVisibleMenuBar() const;
    int menuBarTwips() const;
    void endModal();
    void showWindow();
    void menuBarChanged();
    void sizeChangedByCode();
    bool canTakeFocus(const Control* c) const;
    // Drops the window and run-time elements without any event (test reset).
    void discardForTests();
    friend class Menu;
    friend std::vector<Form*>& loadedFormsList();
    void setDefaultButton(CommandButton* b) { defaultButton_ = b; }
    void setCancelButton(CommandButton* b) { cancelButton_ = b; }
    void resizeBackground();

    friend void userEvent(Form& form, const std::function<void()>& handler);
    friend bool isDispatching(const Form& form);
    friend void bury(std::unique_ptr<Control> c);
    int dispatching_ = 0;
    QString name_;
    std::vector<Control*> controls_;
    std::vector<ControlArrayBase*> arrays_;
    bool loaded_ = false;
    bool visible_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    int modalDepth_ = 0;
    std::vector<QEventLoop*> modalLoops_;

    QString caption_;
    bool rightToLeft_ = false;
    Font font_;
    uint32_t backColor_ = 0x8000000F;
    int left_ = 0, top_ = 0;
    int scaleWidth_ = 4680, scaleHeight_ = 3090;
    int borderStyle_ = vbSizable;
    bool minButton_ = true, maxButton_ = true;
    bool centred_ = false;
    bool placed_ = false;
    QIcon icon_;
    int mousePointer_ = vbDefault;
    bool keyPreview_ = false;

    QImage background_;
    int menuBarPx_ = 0;
    bool applyingGeometry_ = false;
    bool resizedSinceLoad_ = false;
    Control* focus_ = nullptr;
    Control* pendingFocus_ = nullptr;
    CommandButton* defaultButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
    QPointer<FormWindow> window_;
};

// The loaded forms, in the order they were loaded.
const std::vector<Form*>& loadedForms();
std::vector<Form*>& loadedFormsList();

// The one shared instance of a form class, created on first use and kept for the
// run (its variables survive its unloads); releaseShared drops it.
void registerSharedRelease(std::function<void()> release);
void releaseAllShared();
template <class F>
std::unique_ptr<F>& sharedSlot() {
    static std::unique_ptr<F> slot;
    return slot;
}
template <class F>
F& shared() {
    auto& slot = sharedSlot<F>();
    if (!slot) {
        slot = std::make_unique<F>();
        registerSharedRelease([] { sharedSlot<F>().reset(); });
    }
    return *slot;
}
template <class F>
bool sharedExists() {
    return sharedSlot<F>() != nullptr;
}
template <class F>
void releaseShared() {
    sharedSlot<F>().reset();
}

}  // namespace forms
