// The check box: Value 0 unchecked, 1 checked, 2 greyed; Click fires whenever the
// value changes, by the user or by code.
#pragma once
#include "forms/control.h"

namespace forms {

class CheckBox : public Control {
public:
    CheckBox(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("CheckBox"); }

    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override;
    int value() const { return value_; }
    void setValue(int v);
    // 0 box on the left of the caption, 1 on the right.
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
    QString caption_;
    int value_ = 0;
    int alignment_ = 0;
};

}  // namespace forms
