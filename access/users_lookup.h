// The scratch recordset as the users forms use it: every lookup of users runs on a
// connection of its own to the main database (never the tutorial sandbox), with the
// statement in SqlText and the typed values as parameters, and the recordset is
// released again before the form goes on. The highest rank held is read here too, for
// every form that checks a right by it.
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

// Loads MaxUserRank: the highest rank of every users row of the main database, valid or
// not, Null while the table has no row. Read at each check, never from the sandbox: the
// tutorial's copy of the users decides no right.
void LoadMaxUserRank();
// Loads the highest rank and tells whether the user logged in holds it: the right to
// totals and to archiving.
bool HoldsHighestRank();

}  // namespace useraccess
