// The option button: within one container at most one is selected; selecting one
// (by the user or by setting Value) clears the others and fires its Click.
#pragma once
#include "forms/control.h"

namespace forms {

class OptionButton : public Control {
public:
    OptionButton(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("OptionButton"); }

    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override;
    bool value() const { return value_; }
    void setValue(bool v);
    int alignment() const override { return alignment_; }
    void setAlignment(int a) override;

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyProperties() override;
    void applyDirection() override;
    void applyColours() override;

private:
    void select();
    QString caption_;
    bool value_ = false;
    int alignment_ = 0;
};

}  // namespace forms
