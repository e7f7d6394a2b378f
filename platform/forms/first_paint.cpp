// The watch for the first window painted, for the start benchmark.
#include "forms/first_paint.h"
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <unistd.h>

namespace forms {

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QObject* parent, int fd) : QObject(parent), fd_(fd) {}

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !target->isWindowType()) return false;
        auto* window = static_cast<QWindow*>(target);
        if (!window->isExposed()) return false;
        // The window handles its expose here, so that the line is written once it has
        // painted; the event then goes no further.
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::sendEvent(target, event);
        const QByteArray line = nameOf(window) + '\n';
        if (::write(fd_, line.constData(), size_t(line.size())) < 0) {}   // nobody to tell
        ::close(fd_);
        deleteLater();
        return true;
    }

private:
    static QByteArray nameOf(QWindow* window)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window) return w->objectName().toUtf8();
        return window->objectName().toUtf8();
    }

    int fd_;
};

}  // namespace

bool reportFirstPaintWhenAsked()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("TOLVANE_FIRST_PAINT_FD", &ok);
    if (!ok || fd < 0) return false;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaint(app, fd));
    return true;
}

}  // namespace forms
