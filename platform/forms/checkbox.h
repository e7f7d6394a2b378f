// The check box: Value 0 unchecked, 1 checked, 2 greyed; Click fires whenever the
// value changes, by the user or by code.
#pragma once
#include "forms/tickbox.h"

namespace forms {

class CheckBox : public TickBox {
public:
    CheckBox(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("CheckBox"); }

    int value() const { return value_; }
    void setValue(int v);

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyProperties() override;

private:
    int value_ = 0;
};

}  // namespace forms
