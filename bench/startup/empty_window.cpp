// The floor of a start for the start benchmark: an empty Qt window, launched and shown,
// that tells its first paint the way the program tells its login window's.
#include "forms/first_paint.h"
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    forms::reportFirstPaintWhenAsked();
    QWidget window;
    window.setObjectName(QStringLiteral("emptyWindow"));
    window.show();
    return app.exec();
}
