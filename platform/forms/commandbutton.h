// The push button: caption with an access key, default (Enter) and cancel (Esc)
// roles on its form, and the graphical style that shows a picture.
#pragma once
#include "forms/control.h"
#include <QIcon>

namespace forms {

class CommandButton : public Control {
public:
    CommandButton(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("CommandButton"); }

    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override;
    // The form's default button takes Enter, its cancel button Esc; one button may
    // be both. Setting either on one button clears it on the others.
    bool isDefault() const;
    void setDefault(bool d);
    bool isCancel() const;
    void setCancel(bool c);
    // 0 standard, 1 graphical (the picture is shown).
    void setStyle(int s);
    void setPicture(const QIcon& p);
    // Setting Value to true clicks the button from code.
    void setValue(bool v);

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyProperties() override;

private:
    QString caption_;
    int style_ = 0;
    QIcon picture_;
};

}  // namespace forms
