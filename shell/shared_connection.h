// Moving the shared connection from one database file to another while the program
// runs (the tutorial's start and stop). Every window that works through the shared
// connection holds recordsets and transaction numbers of the file it was loaded on, so
// the move happens only when the main window is the one form loaded; and the new file
// is opened before the old one is let go, so a file that will not open leaves the
// program working where it was.
#pragma once
#include <QString>

namespace forms { class Form; }

namespace shell {

// Unloads every other loaded form, the last loaded first, each through its own unload
// handling (a window with unsaved changes asks about them). False when one stayed.
bool UnloadOtherForms(const forms::Form& mainWindow);

// Points DbConnection at the database of the connection text. A file that does not
// open raises its error with DbConnection still open on its old database.
void SwitchSharedConnection(const QString& connectionString);

}  // namespace shell
