// Private to the forms layer: the windows that Qt lays out by itself for a form (its
// boxes and dialogs, pop-up menus, the calendars of date pickers, the lists of combo
// boxes) are windows of their own, which Qt gives the application's direction rather
// than their parent's. They read instead in the direction of the form they belong to
// or are opened from; a box that asks for a direction of its own keeps it.
#pragma once
#include <QObject>

class QWidget;

namespace forms {

class WindowDirection : public QObject {
public:
    static void ensure();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The direction such a window takes: that of the form window or other window it
    // stands over, else that of the form it is opened from, else the application's.
    static Qt::LayoutDirection directionFor(const QWidget* window);
    // Gives such a window that direction, unless a direction of its own was set on it.
    static void follow(QWidget* window);
};

}  // namespace forms
