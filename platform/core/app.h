// The application object and the program's few contacts with the operating system:
// folder and name of the executable, title and version, files, the user name, random
// numbers and a clock. Tests set the folder, the clock and the random source.
#pragma once
#include "datetime.h"
#include <QString>
#include <functional>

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
    static void setVersion(int major, int minor, int revision);   // default: the project's version
    // The folder path joined with a name by the platform's separator.
    static QString join(const QString& folder, const QString& name);
};

// Files as the program sees them: "exists" sees plain, non-hidden files only.
bool fileExists(const QString& path);
void killFile(const QString& path);                      // Error 53 when absent, 75/70 when refused
void renameFile(const QString& from, const QString& to); // Error 58 when the target exists

// Files this process holds open as databases. The data layer counts its openings here,
// so that deleting or renaming such a file (which would leave the open handle writing
// into a file nobody can reach) is refused with Error 70 before it happens. Either
// path of a rename counts. The count lives as long as the process: it is consulted
// by connections closing during the program's exit.
// holdOpenFile returns the key it counted under; releaseOpenFile takes that key back,
// so a file deleted by someone else meanwhile is still released.
QString holdOpenFile(const QString& path);
void releaseOpenFile(const QString& key);
int openFileCount(const QString& path);
// The form of a path under which the count is kept (symbolic links resolved).
QString canonicalFilePath(const QString& path);

QString osUserName();

// The clock: real time unless a test has set it. now() is to the whole second.
DateTime now();
DateTime today();
void setClock(std::function<DateTime()> clock);          // empty function: back to real time

// Randomize and Rnd: a value in [0, 1). Tests may seed or replace the source.
void randomize();
void randomize(uint64_t seed);
double rnd();
void setRandomSource(std::function<double()> source);

}  // namespace core
