// The base of every control on a form. A control is a plain object owned by its form
// (usually a member of the form class): it holds its properties itself, and its Qt
// widget exists only while the form is loaded. Properties set through this interface
// reach the widget at once; the widget's own changes (typing, clicks) come back as
// events. Positions and sizes are in twips (15 to a pixel), relative to the container.
// Kinds differ in which properties they have; asking a kind for one it lacks raises
// error 438, which callers that skip failing steps rely on.
#pragma once
#include "forms/font.h"
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace forms {

class Form;
class Control;

// Where a control is placed: straight on a form, or inside a container control
// (frame, picture box) or, for menu items, under a parent menu.
struct Parent {
    Parent(Form* f);
    Parent(Form& f);
    Parent(Control& c);
    Form* form = nullptr;
    Control* container = nullptr;
};

// The properties a kind has; asking for another raises error 438.
enum Capability : unsigned {
    HasGeometry = 1u << 0,
    HasFont = 1u << 1,
    HasCaption = 1u << 2,
    HasText = 1u << 3,
    HasAlignment = 1u << 4,
    HasRightToLeft = 1u << 5,
    HasColours = 1u << 6,
    CanFocus = 1u << 7,     // SetFocus, TabIndex, GotFocus/LostFocus
    HasToolTip = 1u << 8,
    IsContainer = 1u << 9,
};

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // The kind's name as the program compares it ("CommandButton", "Label", ...).
    virtual QString typeName() const = 0;
    const QString& name() const { return name_; }
    // The element's index in its control array; -1 for a control that is no element.
    int index() const { return index_; }
    bool isArrayElement() const { return index_ >= 0; }
    bool has(Capability c) const { return (caps_ & c) != 0; }
    Form& form() const { return *form_; }
    Control* container() const { return container_; }

    // Geometry in twips relative to the container.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    virtual void setLeft(int twips);
    virtual void setTop(int twips);
    virtual void setWidth(int twips);
    virtual void setHeight(int twips);
    // Left and Top, and Width and Height unless left at -1.
    void move(int left, int top, int width = -1, int height = -1);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Visible here and in every container, on a form that is shown.
    bool isShowing() const;
    // Enabled here and in every container.
    bool isEnabledInContainers() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);

    // The font is copied in and out as a whole.
    Font font() const;
    void setFont(const Font& f);
    QString fontName() const { return font().name; }
    double fontSize() const { return font().size; }
    bool fontBold() const { return font().bold; }
    void setFontSize(double points);
    void setFontBold(bool b);

    uint32_t foreColor() const;
    uint32_t backColor() const;
    void setForeColor(uint32_t bgr);
    void setBackColor(uint32_t bgr);

    // Text direction only: the control never moves because of it.
    bool rightToLeft() const;
    void setRightToLeft(bool rtl);

    virtual QString caption() const;
    virtual void setCaption(const QString& c);
    virtual QString text() const;
    virtual void setText(const QString& t);
    virtual int alignment() const;
    virtual void setAlignment(int a);

    int tabIndex() const;
    void setTabIndex(int i);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool t);
    void setToolTipText(const QString& t);

    // Gives the control the focus: LostFocus of the previous owner and GotFocus of
    // this one run before this returns, whether or not the window is active. Error 5
    // when the control is hidden or disabled on a shown form.
    void setFocus();
    bool hasFocus() const;
    // ZOrder 0 brings the control in front of its siblings, 1 sends it behind them.
    void zOrder(int position = 0);
    void refresh();

    // The control's widget while its form is loaded, else null.
    QWidget* widget() const { return widget_; }

    // Events. Handlers may also be called as plain procedures by the form's code.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> Change;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int& KeyAscii)> KeyPress;              // 0 drops the key
    std::function<void(int& KeyCode, int Shift)> KeyDown;     // 0 drops the key
    std::function<void(int& KeyCode, int Shift)> KeyUp;
    std::function<void(int Button, int Shift, int X, int Y)> MouseDown;   // X, Y in twips
    std::function<void(int Button, int Shift, int X, int Y)> MouseUp;

    // Runs an event handler as the runtime did: an error escaping it is unhandled
    // and goes to the application's handler.
    void fire(const std::function<void()>& handler);
    void fireClick() { fire(Click); }
    void fireChange() { fire(Change); }

    // -- for the kinds themselves and for kinds added outside this folder --

    // Array elements take their properties from the first element: the kind copies
    // its own properties, the base copies the common ones.
    virtual void copyPropertiesFrom(const Control& other);
    // Back to the state before the design function ran.
    virtual void resetProperties();
    // Called by the form while it loads (after its design function) and unloads.
    void createWidgetTree(QWidget* parentWidget);
    void releaseWidget();
    // The widget in which children of this container are placed.
    virtual QWidget* childHost() const { return widget_; }
    // A container's inner size in twips (frames and picture boxes).
    virtual int innerWidth() const { return width(); }
    virtual int innerHeight() const { return height(); }

protected:
    Control(Parent parent, const QString& name, int index, unsigned capabilities);

    // The kind builds its widget and applies its own properties to it.
    virtual QWidget* createWidget(QWidget* parentWidget) = 0;
    virtual void applyProperties();           // all properties onto a fresh widget
    virtual void applyGeometry();
    virtual void applyFont();
    virtual void applyColours();
    virtual void applyDirection();
    virtual void widgetReleased() {}
    // Visible and Enabled onto the widget (menu items put them on their action).
    virtual void applyVisible();
    virtual void applyEnabled();
    // The form's inner size changed (bars that span the form follow it).
    virtual void formResized() {}
    // The form's right-to-left flag changed (kinds that read in the form's direction
    // until their own is set follow it).
    virtual void formDirectionChanged() {}
    // Kinds whose Click comes from a mouse release on them (labels, frames, pictures,
    // text boxes) rather than from a signal of their widget.
    virtual bool clicksOnMouseRelease() const { return false; }
    friend class KeyRouter;
    // Events are raised only while the form is loaded, never by the design function.
    bool eventsLive() const;
    void require(Capability c, const char* property) const;
    // Font, colours and direction as they stand, for kinds that paint themselves.
    const Font& storedFont() const { return font_; }
    bool foreColorSet() const { return foreSet_; }
    bool rightToLeftSet() const { return rightToLeftSet_; }
    // At load, a control without a font of its own takes a copy of the form's.
    void inheritFormFont(const Font& f);
    friend class Form;
    template <class> friend class ControlArray;
    friend class ControlArrayBase;

    QPointer<QWidget> widget_;
    // Colours as their defaults stand for the kind; explicit values replace them.
    uint32_t defaultForeColor_ = 0x80000012;   // button text
    uint32_t defaultBackColor_ = 0x8000000F;   // button face

private:
    Form* form_;
    Control* container_;
    QString name_;
    int index_;
    unsigned caps_;
    bool runtimeElement_ = false;

    int left_ = 0, top_ = 0, width_ = 1215, height_ = 495;
    bool visible_ = true;
    bool enabled_ = true;
    Font font_;
    bool fontSet_ = false;
    uint32_t foreColor_ = 0, backColor_ = 0;
    bool foreSet_ = false, backSet_ = false;
    bool rightToLeft_ = false;
    bool rightToLeftSet_ = false;
    int tabIndex_ = -1;
    bool tabStop_ = true;
    QString toolTip_;
};

// The Qt colour of a BGR value, system colours included.
QColor toQColor(uint32_t bgr);

// Twips to pixels and back; edges are rounded separately so that adjacent controls
// stay adjacent.
constexpr int TwipsPerPixel = 15;
int toPixels(int twips);
int toTwips(int pixels);
QRect toPixelRect(int left, int top, int width, int height);

}  // namespace forms
