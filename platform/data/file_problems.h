// What can be wrong with a database file itself, as opposed to a statement: empty or
// cut short, not ours or another password, damaged, on a full disk, read-only or not
// readable for this user, in a folder that refuses new files. Each gets a text that says
// what is wrong and where, in English and Arabic in one message, since such an error can
// come before anyone has chosen a language and is shown unchanged in either interface.
#pragma once
#include "core/error.h"
#include <QString>
#include <optional>

namespace db {

enum class FileProblem {
    Empty,            // 0 bytes: a start stopped before the file was made
    Incomplete,       // a size no database file can have
    NotOpenable,      // another password, or not a database of this program
    Damaged,          // the engine found its pages inconsistent
    DiskFull,
    ReadOnlyFile,
    Unreadable,       // this user may not read it
    ReadOnlyFolder,   // the engine cannot create its journal beside the file
    DiskError,        // the system refused a read or a write
};

QString describeFileProblem(FileProblem problem, const QString& path);

// An error about the file, carrying its cause for callers that can say more (start-up
// knows whether it just made the settings file with the default password).
class FileRefused : public core::Error {
public:
    FileRefused(FileProblem problem, const QString& path);
    FileProblem problem() const { return problem_; }

private:
    FileProblem problem_;
};

// The file's own problem behind an engine result code, when it is one.
std::optional<FileProblem> fileProblemOf(int sqliteCode, const QString& path);

// True when new files can be made in the folder (tried, not guessed from the mode bits,
// which say nothing for root or a read-only mount).
bool folderAcceptsFiles(const QString& folder);

}  // namespace db
