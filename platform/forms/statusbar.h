// The status bar: a strip along the bottom of the form's inner area with panels,
// numbered from 1. A panel shows its text, or, in the date and time styles, the
// current date and time, which the bar itself keeps current.
#pragma once
#include "forms/control.h"
#include <QTimer>
#include <memory>
#include <vector>

namespace forms {

class StatusBar;

class Panel {
public:
    QString text() const { return text_; }
    void setText(const QString& t);
    int alignment() const { return alignment_; }    // sbrLeft, sbrCenter, sbrRight
    void setAlignment(int a);
    int style() const { return style_; }            // sbrText, sbrTime, sbrDate
    int width() const { return width_; }            // twips
    // 0 none, 1 spring (takes the width left over), 2 contents.
    void setAutoSize(int a);
    // What the panel shows now: its text, or the date or time of the clock.
    QString displayText() const;

private:
    friend class StatusBar;
    explicit Panel(StatusBar* bar) : bar_(bar) {}
    StatusBar* bar_;
    QString text_;
    int alignment_ = 0;
    int style_ = 0;
    int width_ = 1440;
    int autoSize_ = 0;
};

class StatusBar : public Control {
public:
    StatusBar(Parent parent, const QString& name, int index = -1);
    ~StatusBar() override;
    QString typeName() const override { return QStringLiteral("StatusBar"); }

    int panelCount() const { return int(panels_.size()); }
    // Panels are numbered from 1; error 340 for a number without a panel.
    Panel& panel(int number);
    Panel& addPanel(int style = 0, const QString& text = QString(), int widthTwips = 1440);

    // Follows the form's inner size: the full inner width, at the bottom.
    void followForm();
    // Redraws the date and time panels from the clock (the bar's timer calls it).
    void refreshClock();

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void applyProperties() override;
    void widgetReleased() override;
    void formResized() override;

private:
    friend class Panel;
    void panelChanged();
    std::vector<std::unique_ptr<Panel>> panels_;
    QPointer<QTimer> timer_;
};

}  // namespace forms
