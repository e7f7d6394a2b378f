// The database password, a setting of the installation. It lives in the settings file
// tolvane.conf of the program's configuration folder, readable by its owner only, as
// the line "dbpassword=...". The first time it is needed and the file is missing, the
// file is made with the program's default password; an installation may put its own
// there before the database is created. The value is never shown, logged or put into
// an error text.
#pragma once
#include <QString>

namespace registry {

// The path of the settings file.
QString settingsFilePath();

// The setting's value, creating the file with its default on first need. Raises a
// core::Error (without the value in its text) when the file cannot be made or read,
// or holds no password: a made-up key would lock the user out of the database.
// *made, when given, tells whether this call made the file: the password is then the
// default, which opens only a database made with it.
QString DatabasePassword(bool* made = nullptr);

}  // namespace registry
