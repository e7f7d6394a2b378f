// The frame: a captioned container. Controls placed in it measure Left and Top inside
// it; option buttons in one frame form one group.
#pragma once
#include "forms/control.h"

namespace forms {

class Frame : public Control {
public:
    Frame(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("Frame"); }

    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override;

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    bool clicksOnMouseRelease() const override { return true; }
    void applyProperties() override;
    void applyColours() override;

private:
    QString caption_;
};

}  // namespace forms
