// Creation of a database file from nothing: the twelve tables, their indexes and the
// rows a new file holds. An existing file of the same name is kept as its backup. The
// new file, like the backup, is readable by its owner only.
#pragma once
#include <QString>
#include <functional>

namespace engine {

// Makes <program folder>/<name>.mdb with the password. An existing <name>_backup.mdb is
// deleted only when the user says Yes (any other answer: False, nothing touched); an
// existing <name>.mdb becomes the backup. On a failure the file this call began is
// deleted, the previous database stays as the backup, the user sees the error's
// description in one box, and the result is False.
bool CreateDb(const QString& name, const QString& password);

// Where a creation builds the file before it takes its name (beside it), and the removal
// of what a creation stopped halfway (by a kill or a power cut) left there.
QString PartialDbPath(const QString& dbPath);
void RemoveUnfinishedDb(const QString& dbPath);

// A point where tests make creation fail halfway; empty in the program. Called with
// "created" once the empty tables exist, then with the name of each table filled.
std::function<void(const QString& stage)>& createDbFault();

}  // namespace engine
