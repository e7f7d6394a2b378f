// The program's own temporary files: a file written whole beside its final name (the
// settings file, a workbook) and then given that name, so that nobody ever sees it half
// written. A writer that is killed leaves its temporary file behind; a later run removes
// such leftovers. Its writer holds a lock on the file for as long as it lives, which is
// how a leftover is told from a file being written right now by another run.
#pragma once
#include <QString>
#include <functional>

class QRegularExpression;

namespace core {

// Takes the writer's hold on a temporary file just made at fd. False when the file was
// removed as a leftover between its making and the hold: the writer makes another.
bool holdNewTemporary(int fd);

// Removes the files of folder whose whole names match pattern, that are plain files of
// this user (never a link, a folder or another's file), that no living writer holds, and
// whose contents `ours` (reading from the descriptor it is given) takes for the program's
// own. Silent: a leftover that cannot be removed stays.
void removeLeftoverTemporaries(const QString& folder, const QRegularExpression& pattern,
                               const std::function<bool(int fd)>& ours);

}  // namespace core
