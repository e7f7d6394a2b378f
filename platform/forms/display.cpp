// The start on a display, and the platforms nobody sees.
#include "forms/display.h"
#include "core/two_languages.h"
#include <QApplication>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {

QtMessageHandler qtsOwnHandler = nullptr;

QString setting(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QString::fromLatin1(name) + '=' + (value.isEmpty() ? QStringLiteral("(not set)") : value);
}

// Standard error is the one place left: no box can be shown without a display.
[[noreturn]] void endWithoutADisplay()
{
    QString text = core::inBothLanguages(
        QStringLiteral("There is no display to show the program on, so it ends without having opened its "
                       "database. Start it in a desktop session, or name a display that is running in DISPLAY "
                       "or WAYLAND_DISPLAY."),
        QStringLiteral("لا توجد شاشة يُعرض عليها البرنامج، فانتهى دون أن يفتح قاعدة البيانات. "
                       "شغّله من جلسة سطح المكتب أو اختر شاشة تعمل."),
        QStringList{setting("QT_QPA_PLATFORM"), setting("DISPLAY"), setting("WAYLAND_DISPLAY")}.join(' '));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt's reasons still reach standard error; its fatal message, which would abort, is
// followed by the program's own (and left out where it is Qt's advice to reinstall).
void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool fatal = type == QtFatalMsg;
    if (qtsOwnHandler && !(fatal && message.contains(QLatin1String("Reinstalling"))))
        qtsOwnHandler(fatal ? QtWarningMsg : type, context, message);
    if (fatal)
        endWithoutADisplay();
}

}  // namespace

std::unique_ptr<QApplication> startOnADisplay(int& argc, char** argv)
{
    qtsOwnHandler = qInstallMessageHandler(whileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtsOwnHandler);
    // The frame buffer without its device starts with no screen, and would abort at the
    // first window.
    if (QGuiApplication::screens().isEmpty())
        endWithoutADisplay();
    return app;
}

bool nobodySeesTheWindows()
{
    static const QStringList unseen{QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                    QStringLiteral("minimalegl"), QStringLiteral("vkkhrdisplay")};
    return unseen.contains(QGuiApplication::platformName());
}

}  // namespace forms
