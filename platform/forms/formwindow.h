// The window of a loaded form: a top-level widget holding the menu bar and the inner
// area (the canvas) in which the controls stand and the background drawing is shown.
// Only the forms layer sees it.
#pragma once
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace forms {

class Form;

class Canvas : public QWidget {
public:
    Canvas(Form& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Form& form_;
};

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form);
    Canvas* canvas() const { return canvas_; }
    QMenuBar* menuBar();
    QMenuBar* existingMenuBar() const { return bar_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Form& form_;
    Canvas* canvas_;
    QPointer<QMenuBar> bar_;
};

}  // namespace forms
