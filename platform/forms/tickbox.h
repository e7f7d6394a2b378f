// What a check box and an option button have alike: a caption beside a box, the side
// the box stands on, and a face painted in the control's own colours.
#pragma once
#include "forms/control.h"

namespace forms {

class TickBox : public Control {
public:
    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override;
    // 0 box on the left of the caption, 1 on the right.
    int alignment() const override { return alignment_; }
    void setAlignment(int a) override;

    // Caption and side come only from a control of the same kind.
    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    TickBox(Parent parent, const QString& name, int index);
    void applyProperties() override;
    void applyDirection() override;
    void applyColours() override;

private:
    QString caption_;
    int alignment_ = 0;
};

}  // namespace forms
