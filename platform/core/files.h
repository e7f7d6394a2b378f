// Files as the program deletes and renames them, guarded against removing a file
// that this process holds open as a database.
#pragma once
#include <QString>

namespace core {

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

}  // namespace core
