// The scratch recordset as the users forms use it: every lookup of users runs on a
// connection of its own to the main database (never the tutorial sandbox), with the
// statement in SqlText and the typed values as parameters, and the recordset is
// released again before the form goes on.
#pragma once
#include "core/variant.h"
#include "data/param.h"
#include <QString>

namespace useraccess {

// Opens the query in a new SharedRecordset on the main database (static cursor).
void OpenOnMainDb(const QString& sql, const db::Params& params = {});
// Closes SharedRecordset when open and puts a new, closed one in its place.
void ReleaseSharedRecordset();
// The named field of the query's first row, Null when it has no row.
core::Variant ReadOneValue(const QString& sql, const QString& field, const db::Params& params = {});

}  // namespace useraccess
