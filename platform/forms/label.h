// The label: a caption that cannot take the focus, with alignment, word wrap, an
// opaque or transparent background, and Click/DblClick from the mouse.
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
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool a);
    // 0 transparent, 1 opaque.
    int backStyle() const { return backStyle_; }
    void setBackStyle(int s);
    // 0 none, 1 fixed single.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int s);
    // Labels show "&x" as an access key unless this is off.
    bool useMnemonic() const { return useMnemonic_; }
    void setUseMnemonic(bool u);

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
    bool wordWrap_ = false;
    bool autoSize_ = false;
    int backStyle_ = 1;
    int borderStyle_ = 0;
    bool useMnemonic_ = true;
};

}  // namespace forms
