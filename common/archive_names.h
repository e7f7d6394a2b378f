// The naming scheme of archive tables: a base table's name with a number appended
// ("ledger1", "ledger2", ...). NewArchiveName picks the next one; FillArchivesList shows a
// base table with its archives and their date ranges in a combo box.
#pragma once
#include "core/variant.h"
#include <QString>
#include <QStringList>

namespace forms { class ComboBox; }

namespace engine {

// The next archive name of base over the database's tables; "" for an empty base.
QString NewArchiveName(const core::Variant& base);

// The combo holds base, then its archives in the database's order, each archive with
// " : " and its range from `archives`; it shows its first item. Empty for an empty base.
void FillArchivesList(const QString& base, forms::ComboBox& cbo);

// The name arithmetic over a list of table names, of any kind: base followed by one more
// than the highest number that follows base in a name beginning with it (letter case
// exact). A rest that does not start with a number counts as 0.
QString nextArchiveName(const QString& base, const QStringList& tableNames);

// Whether a table of the list belongs in the archives combo of base: base itself in any
// letter case, or base (case exact) followed by a number.
bool isListedArchive(const QString& name, const QString& base);

}  // namespace engine
