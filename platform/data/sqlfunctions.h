// What every connection registers before it runs a statement: the Arabic-aware text
// order that sorting applies, LIKE with the program's wildcards, and the functions the
// program's SQL calls that SQLite lacks or computes differently (iif, format, the date
// parts, the text functions and conversions, the clock, an exact sum).
#pragma once
#include <QString>
#include <sqlite3.h>

namespace db {

// The collation's name. Files of earlier builds declare it on their text columns; new
// files declare the standard NOCASE, so that any SQLite tool can read them, and the
// dialect rewriter applies this order where a query sorts by a text column.
inline const char* textCollation() { return "ARABIC_NOCASE"; }

// The functions behind the old engine's "&" and the reading of a bound compared with it.
inline const char* concatFunction() { return "jet_concat"; }
inline const char* keyFunction() { return "jet_key"; }

// The functions behind a date meeting a number or a text (see jetsql_dates.h): a value's
// day number with the time as its fraction (a text read as a date), and a bound value as
// the text it sorts with among the stored dates.
inline const char* serialFunction() { return "jet_serial"; }
inline const char* dateBoundFunction() { return "jet_datebound"; }
// A bound value compared with a boolean: the layer binds True as 1, the old engine's -1.
inline const char* boundBooleanFunction() { return "jet_boolnumber"; }

// Arabic alphabetical order without letter case; texts are equal exactly when they are
// equal ignoring case, so a unique index refuses "Ali" beside "ali" and nothing else.
// Filters and finds in memory compare with the same function.
int compareText(const QString& a, const QString& b);

// Registers the collation and functions; an Error when SQLite refuses.
void registerFunctions(sqlite3* db);

}  // namespace db
