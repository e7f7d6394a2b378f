// The line: a drawn line, one pixel wide, between two points of its container, in
// twips. It has no Left, Width, font or caption: those raise error 438.
#pragma once
#include "forms/control.h"

namespace forms {

class Line : public Control {
public:
    Line(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("Line"); }

    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2);
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t bgr);

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyGeometry() override;
    void applyProperties() override {
        Control::applyProperties();
        applyGeometry();
    }

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    uint32_t borderColor_ = 0x80000008;   // window text
};

}  // namespace forms
