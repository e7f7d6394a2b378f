// A user for the real executable, loaded into it with LD_PRELOAD so that the program
// under test is the one that ships, unchanged. Once the application exists it looks at
// the screen a few times a second: a message box is answered with its default button,
// and a form window is left the way SCRIPTED_USER_LOGIN says ("close": its close box;
// "cancel": its Cancel button; "<user>:<password>": the login is filled in and OK
// pressed, and the main window is closed two seconds after it shows). Every step is written to standard error, so that
// the test can tell what the program showed; so is, at the start, whether the process
// may leave a core dump.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/resource.h>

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
        if (how.contains(':') && w->objectName() == QLatin1String("frmLogin")) {
            auto* user = w->findChild<QLineEdit*>(QStringLiteral("txtUsername"));
            auto* password = w->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
            auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOK"));
            if (user && password && ok) {
                report("login", w->objectName());
                user->setText(QString::fromUtf8(how.left(how.indexOf(':'))));
                password->setText(QString::fromUtf8(how.mid(how.indexOf(':') + 1)));
                ok->click();
                return;
            }
        }
        if (how.contains(':') && w->objectName() == QLatin1String("frmMain")) {
            static QElapsedTimer shown;
            if (!shown.isValid()) {
                report("main window", w->objectName());
                shown.start();
            }
            if (shown.elapsed() < 2000) return;
        }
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

void reportCoreDumps()
{
    rlimit core {};
    ::getrlimit(RLIMIT_CORE, &core);
    std::fprintf(stderr, "scripted-user: core dumps: limit %llu %llu, dumpable %d\n",
                 static_cast<unsigned long long>(core.rlim_cur), static_cast<unsigned long long>(core.rlim_max),
                 ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0));
    std::fflush(stderr);
}

void start()
{
    reportCoreDumps();
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, &look);
    timer->start(40);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
