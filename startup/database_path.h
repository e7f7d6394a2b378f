// What stands at the database's path when it is not a database file: a folder, a
// device, a pipe, a link that leads to one of these or nowhere. Start-up tells the user
// what is there and ends, rather than taking the path for a missing file and building
// a new database over whatever it is. The texts are in English and Arabic in one
// message, since they come before anyone has chosen a language.
#pragma once
#include <QString>
#include <optional>

namespace engine {

// The message for such a path; nothing when a plain file (or a link to one) is there,
// or nothing at all.
std::optional<QString> NotADatabaseFile(const QString& path);

}  // namespace engine
