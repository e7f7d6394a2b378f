// A user for the real executable, loaded into it with LD_PRELOAD so that the program
// under test is the one that ships, unchanged. Once the application exists it looks at
// the screen a few times a second: a message box is answered with its default button,
// and a form window is left the way SCRIPTED_USER_LOGIN says ("close": its close box;
// "cancel": its Cancel button). Every step is written to standard error, so that
// the test can tell what the program showed.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

void report(const char* what, const QString& text)
{
    std::fprintf(stderr, "scripted-user: %s: %s\n", what, text.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
}

void look()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        report("box", box->text());
        QAbstractButton* button = box->defaultButton();
        if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
        if (button) button->click();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->objectName().startsWith(QLatin1String("frm")) || !w->isVisible()) continue;
        const QByteArray how = qgetenv("SCRIPTED_USER_LOGIN");
        if (how == "cancel") {
            if (auto* cancel = w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))) {
                report("cancel", w->objectName());
                cancel->click();
                return;
            }
        }
        report("close", w->objectName());
        w->close();
        return;
    }
}

void start()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, &look);
    timer->start(40);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
