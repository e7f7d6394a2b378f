// The text box: one line or many, alignment, password character, locked (read-only
// yet focusable), selection, and a Change event that also fires for text set by code
// (nested, as handlers that set other boxes expect) but never for an unchanged value.
#pragma once
#include "forms/control.h"

namespace forms {

class TextBox : public Control {
public:
    TextBox(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("TextBox"); }

    QString text() const override { return text_; }
    void setText(const QString& t) override;
    int alignment() const override { return alignment_; }
    void setAlignment(int a) override;
    // Design time only: decides the kind of widget built at load.
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool m);
    void setPasswordChar(const QString& c);
    bool locked() const { return locked_; }
    void setLocked(bool l);
    void setMaxLength(int n);          // 0: no limit
    // 0 none, 1 horizontal, 2 vertical, 3 both (multi-line boxes).
    void setScrollBars(int s);

    // Selection, in characters from 0.
    int selStart() const;
    void setSelStart(int s);           // collapses the selection
    void setSelLength(int n);
    void selectAll();

    // The field a binding shows in this box; the binding itself lives with the data.
    QString dataField() const { return dataField_; }
    void setDataField(const QString& f) { dataField_ = f; }

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    bool clicksOnMouseRelease() const override { return true; }
    void applyProperties() override;
    void applyDirection() override;
    void widgetReleased() override;

private:
    void textFromWidget(const QString& t);
    void pushText();
    void pushSelection();
    QString text_;
    int alignment_ = 0;
    bool multiLine_ = false;
    QString passwordChar_;
    bool locked_ = false;
    int maxLength_ = 0;
    int scrollBars_ = 0;
    int selStart_ = 0, selLength_ = 0;
    QString dataField_;
    bool pushing_ = false;
};

}  // namespace forms
