// The date picker over QDateEdit with its calendar drop-down.
#include "forms/dtpicker.h"
#include "core/clock.h"
#include "core/error.h"
#include "forms/constants.h"
#include "forms/form.h"
#include "dispatch.h"
#include <QCalendarWidget>
#include <QDateEdit>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>

namespace forms {

namespace {
QString defaultFormat() { return QStringLiteral("dd/MM/yyyy"); }

// A narrower drop-down button than the style's, so that a day-first date in a bold
// font fits the widths the forms give their pickers.
class PickerStyle : public QProxyStyle {
public:
    PickerStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc, const QWidget* w) const override {
        if (cc != CC_ComboBox) return QProxyStyle::subControlRect(cc, opt, sc, w);
        // In a picker 100 pixels wide at 0, the button covers 85 to 99 and the edit field 2 to 84,
        // so they meet without overlapping.
        const int arrow = 14;
        QRect all = opt->rect;
        QRect r;
        if (sc == SC_ComboBoxArrow) r = QRect(all.right() - arrow, all.top(), arrow + 1, all.height());
        else if (sc == SC_ComboBoxEditField) r = QRect(all.left() + 2, all.top() + 2, all.width() - arrow - 3, all.height() - 4);
        else return QProxyStyle::subControlRect(cc, opt, sc, w);
        // The rectangles above are worked out left to right; this mirrors them for a right-to-left
        // picker.
        return visualRect(opt->direction, all, r);
    }
};

QStyle* pickerStyle() {
    // The application owns the style, as setStyle on a widget takes no ownership. When the
    // application goes, the pointer turns null and a later call builds a new style.
    static QPointer<QStyle> style;
    if (!style) {
        style = new PickerStyle;
        style->setParent(qApp);
    }
    return style;
}
}  // namespace

DTPicker::DTPicker(Parent parent, const QString& name, int index)
    : Control(parent, name, index, HasGeometry | HasFont | HasRightToLeft | HasColours | CanFocus | HasToolTip) {
    resetProperties();
}

core::DateTime DTPicker::minDate() { return core::DateTime::fromParts(1601, 1, 1); }
core::DateTime DTPicker::maxDate() { return core::DateTime::fromParts(9999, 12, 31); }

// The range is checked after the time is dropped and before anything is stored, so a refused date
// leaves the old value. Setting the same day again raises no Change.
void DTPicker::setValue(const core::DateTime& d) {
    core::DateTime day = d.dateOnly();
    if (day < minDate() || day > maxDate())
        throw core::Error(ferr::InvalidPropertyValue);
    if (day == value_) return;
    value_ = day;
    pushValue();
    if (eventsLive()) fireChange();
}

void DTPicker::pushValue() {
    auto* e = qobject_cast<QDateEdit*>(widget_);
    if (!e) return;
    // setDate emits dateChanged at once; the flag makes dateFromWidget ignore it, so a date set by
    // code is not taken for the user's.
    pushing_ = true;
    e->setDate(value_.date());
    pushing_ = false;
}

void DTPicker::dateFromWidget(const QDate& d, bool picked) {
    if (pushing_ || !d.isValid()) return;
    core::DateTime day = core::DateTime::fromQDate(d);
    bool changed = day != value_;
    // Stored before the handlers run, so they read the new date. A picked date that value_ already
    // holds raises CloseUp alone.
    value_ = day;
    userEvent(form(), [this, changed, picked] {
        if (changed) fireChange();
        if (picked) fire(CloseUp);
    });
}

QWidget* DTPicker::createWidget(QWidget* parentWidget) {
    auto* e = new QDateEdit(parentWidget);
    e->setStyle(pickerStyle());
    // Must precede calendarWidget(), which returns null while the popup is off.
    e->setCalendarPopup(true);
    QObject::connect(e, &QDateEdit::dateChanged, e, [this](const QDate& d) { dateFromWidget(d, false); });
    if (QCalendarWidget* cal = e->calendarWidget())
        QObject::connect(cal, &QCalendarWidget::clicked, e, [this, e] { dateFromWidget(e->date(), true); });
    return e;
}

void DTPicker::applyProperties() {
    Control::applyProperties();
    auto* e = qobject_cast<QDateEdit*>(widget_);
    if (!e) return;
    // Setting the range can move the widget's date and emit dateChanged; the flag keeps that out
    // of value_, which pushValue then shows.
    pushing_ = true;
    e->setDateRange(minDate().date(), maxDate().date());
    e->setDisplayFormat(defaultFormat());
    pushing_ = false;
    pushValue();
}

void DTPicker::applyDirection() { Control::applyDirection(); }

void DTPicker::copyPropertiesFrom(const Control& other) {
    if (auto* o = dynamic_cast<const DTPicker*>(&other)) {
        // Copied directly rather than through setValue, so copying the date raises no Change here.
        value_ = o->value_;
    }
    Control::copyPropertiesFrom(other);
}

void DTPicker::resetProperties() {
    Control::resetProperties();
    // Only the held value changes here; a widget shows it at the next pushValue.
    value_ = core::today();
}

}  // namespace forms
