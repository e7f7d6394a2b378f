// The picture box: a container (button bars) that can show a picture, with a border
// and an inner size, and an Image control, which only shows a picture.
#pragma once
#include "forms/control.h"
#include <QPixmap>

namespace forms {

class PictureBox : public Control {
public:
    PictureBox(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("PictureBox"); }

    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& p);
    void setBorderStyle(int s);          // 0 none, 1 fixed single (2 px of the inner size)
    void setAlign(int a);                // 0 none, 1 top, 2 bottom: spans the form's width
    int innerWidth() const override;
    int innerHeight() const override;
    QWidget* childHost() const override;

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    void formResized() override;
    QWidget* createWidget(QWidget* parentWidget) override;
    bool clicksOnMouseRelease() const override { return true; }
    void applyProperties() override;
    void applyColours() override;

private:
    QPixmap picture_;
    int borderStyle_ = 1;
    int align_ = 0;
};

class Image : public Control {
public:
    Image(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("Image"); }

    void setPicture(const QPixmap& p);

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    bool clicksOnMouseRelease() const override { return true; }
    void applyProperties() override;

private:
    QPixmap picture_;
};

}  // namespace forms
