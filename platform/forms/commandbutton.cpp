// The push button over QPushButton.
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "dispatch.h"
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms {

namespace {

// The layouts count on a caption wider than its button going on over further lines,
// broken at its blanks and centred, as the buttons they were drawn with did ("Family
// Members" on two lines in a button one word wide); QPushButton keeps one line and cuts
// both ends. A button that shows a picture is drawn as Qt draws it.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // An icon is set by applyProperties for a graphical button with a picture; the rest are
        // painted below.
        if (!icon().isNull()) {
            QPushButton::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        // The style draws the frame and focus without a caption, which would otherwise show on one
        // line beneath the wrapped one.
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        // A pressed button's caption moves by the style's own shift, as Qt's label does.
        if (opt.state & (QStyle::State_On | QStyle::State_Sunken))
            room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
        // The "&" is still taken out of the caption, but its letter is not underlined where the
        // style hides shortcuts.
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this))
            flags |= Qt::TextHideMnemonic;
        p.drawItemText(room, flags, opt.palette, isEnabled(), caption, QPalette::ButtonText);
    }
};

}  // namespace

CommandButton::CommandButton(Parent parent, const QString& name, int index)
    : Control(parent, name, index, HasGeometry | HasFont | HasCaption | HasRightToLeft | HasColours | CanFocus | HasToolTip) {}

void CommandButton::setCaption(const QString& c) {
    caption_ = c;
    if (auto* b = qobject_cast<QPushButton*>(widget_)) b->setText(c);
}

bool CommandButton::isDefault() const { return form().defaultButton() == this; }
// The form holds the role, so naming this button replaces the one before. Clearing it acts on the
// form just when this button has the role: false on another button leaves the default alone.
void CommandButton::setDefault(bool d) {
    if (d) form().setDefaultButton(this);
    else if (isDefault()) form().setDefaultButton(nullptr);
    if (auto* b = qobject_cast<QPushButton*>(widget_)) b->setDefault(d);
}
bool CommandButton::isCancel() const { return form().cancelButton() == this; }
void CommandButton::setCancel(bool c) {
    if (c) form().setCancelButton(this);
    else if (isCancel()) form().setCancelButton(nullptr);
}

void CommandButton::setStyle(int s) {
    style_ = s;
    if (widget_) applyProperties();
}
void CommandButton::setPicture(const QIcon& p) {
    picture_ = p;
    if (widget_) applyProperties();
}

// Nothing is stored: true acts as a click while events are live, and false does nothing.
void CommandButton::setValue(bool v) {
    if (v && eventsLive()) fireClick();
}

QWidget* CommandButton::createWidget(QWidget* parentWidget) {
    auto* b = new WrappingButton(parentWidget);
    // In a dialog Qt makes push buttons auto-default, and one with the focus would then take Enter
    // from the button the form names.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { userEvent(form(), [this] { fireClick(); }); });
    return b;
}

void CommandButton::applyProperties() {
    // Runs first, as the icon's size is taken from the widget's geometry further down.
    Control::applyProperties();
    auto* b = qobject_cast<QPushButton*>(widget_);
    if (!b) return;
    b->setText(caption_);
    b->setDefault(isDefault());
    if (style_ == 1 && !picture_.isNull()) {
        b->setIcon(picture_);
        QRect r = b->geometry();
        // The icon is a square 8 pixels short of the button's smaller side, but at least 8: a
        // button of 80 by 40 gets 32, one of 12 by 12 gets 8.
        int side = std::max(8, std::min(r.width(), r.height()) - 8);
        b->setIconSize(QSize(side, side));
    } else {
        // Dropping the icon also brings back the wrapped caption, since paintEvent goes by the
        // icon.
        b->setIcon(QIcon());
    }
}

void CommandButton::copyPropertiesFrom(const Control& other) {
    // The default and cancel roles belong to the form and are not copied here.
    if (auto* o = dynamic_cast<const CommandButton*>(&other)) {
        caption_ = o->caption_;
        style_ = o->style_;
        picture_ = o->picture_;
    }
    Control::copyPropertiesFrom(other);
}

void CommandButton::resetProperties() {
    Control::resetProperties();
    caption_.clear();
    style_ = 0;
    picture_ = QIcon();
}

}  // namespace forms
