// The option button: within one container at most one is selected; selecting one
// (by the user or by setting Value) clears the others and fires its Click.
#pragma once
#include "forms/tickbox.h"

namespace forms {

class OptionButton : public TickBox {
public:
    OptionButton(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("OptionButton"); }

    bool value() const { return value_; }
    void setValue(bool v);

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyProperties() override;

private:
    void select();
    bool value_ = false;
};

}  // namespace forms
