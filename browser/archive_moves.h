// Moving rows between a base table and its numbered archive tables. Each move is one
// transaction on DbConnection: either every statement of it holds, or the base table,
// the archive and the `archives` table stay as they were. An archive table is built from
// its base table's own column definitions (types, defaults and rules kept, no indexes,
// no auto-numbering), so that an archive reads, edits and prints like its base table,
// and rows are copied by an explicit column list, so that a column is never mismatched
// or silently dropped.
#pragma once
#include "core/datetime.h"
#include <QString>
#include <functional>

namespace browser {

// The column by which a table's rows are ranged: the time of the change for audit
// tables, the transaction date for the others.
QString ArchiveDateColumn(const QString& table);

// The page cache of DbConnection while a move runs, in KiB. A move reads and rewrites
// pages spread over the whole table and its indexes: under the connection's everyday
// cache it would write out and decrypt again the same pages many times over.
constexpr int MoveCacheKib = 256 * 1024;

// The rows of the table itself, whatever a view of it shows.
long TableRowCount(const QString& table);

// Moves the rows of base whose date column lies from `from` to `to` (both bounds
// included, as given) into the new table archive, and records the archive with its
// range text in `archives`. Returns the rows moved. On any error the transaction is
// rolled back and the error raised again.
int ArchiveRows(const QString& base, const QString& archive, const core::DateTime& from,
                const core::DateTime& to, const QString& interval);

// Appends every row of archive to base with its own numbers, drops the archive and its
// `archives` row. A row whose number base holds meanwhile fails the whole move.
// archive must be one of base's numbered archives. Returns the rows given back.
int DeArchiveRows(const QString& base, const QString& archive);

// Drops archive with its `archives` row when the table holds no rows; false, and
// nothing changed, when it holds any.
bool DropEmptyArchive(const QString& base, const QString& archive);

// Test seam: called after each statement of a move with the statement's number
// (1, 2, 3 in the order of the move); an error raised by it fails the move there.
using StatementHook = std::function<void(int statement)>;
void SetAfterStatementHook(StatementHook hook);

}  // namespace browser
