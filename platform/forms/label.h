// The label: a caption that cannot take the focus, with alignment, word wrap, an
// opaque or transparent background, and Click/DblClick from the mouse. A caption's
// "&x" shows as "x" and its "&&" as "&".
#pragma once
#include "forms/control.h"
#include <QColor>
#include <QPointer>
#include <vector>

class QLabel;

namespace forms {

class Label : public Control {
public:
    Label(Parent parent, const QString& name, int index = -1);
    ~Label() override;
    QString typeName() const override { return QStringLiteral("Label"); }

    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override;       // fires Change when it differs
    int alignment() const override { return alignment_; }
    void setAlignment(int a) override;                // 0 left, 1 right, 2 centre
    // 0 transparent, 1 opaque.
    void setBackStyle(int s);

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    bool clicksOnMouseRelease() const override { return true; }
    void applyProperties() override;
    void applyDirection() override;
    void applyColours() override;
    void widgetReleased() override;

private:
    void applyText();
    // A see-through label whose colour the program left alone draws its text in the
    // colour that reads best over what stands behind it (the form's gradient), keeping
    // its own where that reads well.
    void fitTextColour();
    std::vector<QColor> coloursBehindText(const QLabel& shown) const;
    QPointer<QLabel> painted_;
    QString caption_;
    int alignment_ = 0;
    int backStyle_ = 1;
};

}  // namespace forms
