// The date picker: a date without time, shown day-first with a calendar drop-down.
// CloseUp fires when a date was picked in the drop-down, Change whenever the date
// changes.
#pragma once
#include "core/datetime.h"
#include "forms/control.h"

namespace forms {

class DTPicker : public Control {
public:
    DTPicker(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("DTPicker"); }

    // The date at midnight.
    core::DateTime value() const { return value_; }
    // The time of day is dropped.
    void setValue(const core::DateTime& d);
    // Without a check box the picker always holds a date.
    bool holdsDate() const { return true; }
    // The range of the dates it takes: 1 January 1601 to 31 December 9999.
    static core::DateTime minDate();
    static core::DateTime maxDate();

    std::function<void()> CloseUp;
    std::function<void()> DropDown;

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyProperties() override;
    void applyDirection() override;

private:
    void dateFromWidget(const QDate& d, bool picked);
    void pushValue();
    core::DateTime value_;
    bool pushing_ = false;
};

}  // namespace forms
