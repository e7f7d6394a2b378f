// Compaction of the database file: a fresh, compact copy is written beside it, checked,
// and only then put in place of the file by one atomic rename, so that at every moment
// the data are whole under the database's own name.
#pragma once
#include <QString>
#include <functional>

namespace engine {

// Compacts the closed file at dbPath through targetPath, keeping the password. True when
// the checked copy has replaced the file; False, with the file as it was and no copy left
// at targetPath, when any step failed (including another connection to the file still
// being open). Shows nothing and lets no error out.
bool CompactDb(const QString& dbPath, const QString& targetPath, const QString& password);

// What start-up and the main window's compaction command do around CompactDb: the wait
// box, DbConnection closed, the compaction, DbConnection reopened whatever the result,
// then the result box and, after a success, today's date in the settings row.
void CompactWithMessages();

// Points where tests make a step fail; empty in the program.
struct CompactDbFaults {
    std::function<void(const QString& target)> afterCopy;                 // may damage the copy
    std::function<bool(const QString& from, const QString& to)> rename;   // replaces rename(2)
};
CompactDbFaults& compactDbFaults();

}  // namespace engine
