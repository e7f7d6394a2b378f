// The first-run marker. A registry key is kept as a folder under the program's
// configuration folder ("Software\Brevanto\tolvane" becomes registry/Software/Brevanto/tolvane),
// and each of its string values as a file of that folder holding the text in UTF-8.
// Only the key's existence matters to the program: the values are written, never read.
#pragma once
#include <QString>
#include <cstdint>

namespace registry {

// Status of the last call made by CreateRegKey: 0 is success, otherwise
// the system's error number. Nothing reads it; it is kept for the one who debugs.
extern int32_t RegResult;

// The program's own key.
inline const QString ProgramKey = QStringLiteral("Software\\Brevanto\\tolvane");

// True when the key exists and can be written to. A key that exists but may not be
// written counts as missing, as an unwritable key would on a machine-wide store.
bool KeyExists(const QString& key);

// Creates the key with any missing parents (or opens it) and sets its value "dbpath"
// to the database path. Silent: a failure only leaves a non-zero RegResult.
void CreateRegKey(const QString& key, const QString& dbPath);

// The folder that stands for a key, or "" when the key's text cannot name one
// (an empty part, "." or "..", a slash).
QString keyFolder(const QString& key);

}  // namespace registry
