// The application's run, its end, the unhandled-error handler, the screen and the
// message pump.
#include "forms/application.h"
#include "forms/control.h"
#include "forms/constants.h"
#include "forms/form.h"
#include "forms/uihost.h"
#include "graveyard.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {
bool mainReturned_ = false;
bool ended_ = false;
// True just while exec runs inside run. end and formUnloaded ask Qt to exit under this flag;
// before that, ended_ alone carries the request, since exec would forget an earlier exit.
bool looping_ = false;
int exitCode_ = 0;
int screenPointer_ = vbDefault;
std::function<void(int)>& pauseFunction() {
    static std::function<void(int)> f;
    return f;
}
Application::ErrorHandler& errorHandler() {
    static Application::ErrorHandler h;
    return h;
}
}  // namespace

int Application::run(const std::function<void()>& main) {
    // A form can stay loaded with its window hidden or closed, so the end is decided by
    // formUnloaded and not by Qt's window count.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) app->setQuitOnLastWindowClosed(false);
    mainReturned_ = false;
    // An error escaping main goes to the handler; if that returns, the run carries on with
    // whatever forms main had loaded.
    guard(main);
    mainReturned_ = true;
    if (ended_ || loadedForms().empty() || !QCoreApplication::instance()) {
        releaseAllShared();
        return exitCode_;
    }
    looping_ = true;
    int rc = QCoreApplication::exec();
    looping_ = false;
    // The shared instances go while the application still exists to take their windows.
    releaseAllShared();
    return ended_ ? exitCode_ : rc;
}

bool Application::mainReturned() { return mainReturned_; }
bool Application::ended() { return ended_; }

void Application::end(int exitCode) {
    ended_ = true;
    exitCode_ = exitCode;
    // Walks a copy, so the list of loaded forms may change while they are discarded.
    for (Form* f : std::vector<Form*>(loadedForms())) f->discardForTests();
    if (looping_) QCoreApplication::exit(exitCode);
}

void Application::formUnloaded() {
    // While main still runs, an empty list ends nothing: main may unload one form and then load
    // the next.
    if (mainReturned_ && loadedForms().empty()) {
        ended_ = true;
        if (looping_) QCoreApplication::exit(exitCode_);
    }
}

QString Application::unhandledErrorText(const core::Error& e) {
    // The number goes in first, so a "%1" inside the description is left as it stands.
    return QStringLiteral("Run-time error '%1':\r\n\r\n%2").arg(e.number()).arg(e.description());
}

void Application::setUnhandledErrorHandler(ErrorHandler handler) { errorHandler() = std::move(handler); }

void Application::unhandledError(const core::Error& e) {
    if (errorHandler()) {
        errorHandler()(e);
        return;
    }
    // The box, then the program ends where it stands.
    MsgBox(unhandledErrorText(e), vbOKOnly + vbCritical);
    // _Exit runs no destructors or exit handlers and need not flush the C streams, so they are
    // flushed here first.
    std::fflush(nullptr);
    std::_Exit(1);
}

void Application::guard(const std::function<void()>& code) {
    try {
        if (code) code();
    } catch (const core::Error& e) {
        unhandledError(e);
    } catch (const std::exception& e) {
        // Exceptions of other kinds are reported under number 51, with their own text after
        // "Internal error: ".
        unhandledError(core::Error(51, QStringLiteral("Internal error: %1").arg(QString::fromUtf8(e.what()))));
    }
}

void Application::resetForTests() {
    for (Form* f : std::vector<Form*>(loadedForms())) f->discardForTests();
    releaseAllShared();
    emptyGraveyardNow();
    mainReturned_ = false;
    ended_ = false;
    looping_ = false;
    exitCode_ = 0;
    errorHandler() = nullptr;
    pauseFunction() = nullptr;
    // Goes through the setter so that a wait cursor still showing is taken off Qt's stack as well.
    Screen::setMousePointer(vbDefault);
    setUiHost(nullptr);
}

int Screen::width() {
    QScreen* s = QGuiApplication::primaryScreen();
    return toTwips(s ? s->geometry().width() : 1024);
}

int Screen::height() {
    QScreen* s = QGuiApplication::primaryScreen();
    return toTwips(s ? s->geometry().height() : 768);
}

void Screen::setMousePointer(int pointer) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        screenPointer_ = pointer;
        return;
    }
    // Qt stacks override cursors, so one is pushed on entering the hourglass and popped on leaving
    // it. Setting the hourglass twice pushes once, and a single vbDefault clears it.
    bool wasBusy = screenPointer_ == vbHourglass;
    screenPointer_ = pointer;
    if (pointer == vbHourglass && !wasBusy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (pointer != vbHourglass && wasBusy) QGuiApplication::restoreOverrideCursor();
}

void DoEvents() {
    // Windows unloaded under a running handler are deleted by Qt once it is safe,
    // never here: the handler that called this may belong to one of them.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void setPauseFunction(std::function<void(int ms)> pause) { pauseFunction() = std::move(pause); }

void Pause(int ms) {
    if (pauseFunction()) {
        pauseFunction()(ms);
        return;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Sleeps at most 10 ms between rounds of events, and less near the end: with 21 of 25 ms
        // gone it sleeps 4. Events that overran the time give 0, not a negative sleep.
        QThread::msleep(std::min<qint64>(10, std::max<qint64>(0, ms - t.elapsed())));
    }
}

}  // namespace forms
