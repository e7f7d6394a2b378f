// The application object: the folder and name of the executable, its title and
// version, and the name of the user it runs as. Tests set the folder.
#pragma once
#include <QString>

namespace core {

struct App {
    static QString path();          // the program's folder, no trailing separator
    static QString exeName();       // the executable's name without extension ("tolvane")
    static QString title();
    static int major();
    static int minor();
    static int revision();
    static void setPath(const QString& folder);          // tests point the program elsewhere
    static void setExeName(const QString& name);
    static void setTitle(const QString& title);
    // The folder path joined with a name by the platform's separator.
    static QString join(const QString& folder, const QString& name);
};

QString osUserName();

}  // namespace core
