// Private to the forms layer: the tracker that turns Qt's focus changes into
// LostFocus and GotFocus.
#pragma once
#include <QObject>

class QWidget;

namespace forms {

class FocusTracker : public QObject {
public:
    static void ensure();
    void changed(QWidget* old, QWidget* now);
};

}  // namespace forms
