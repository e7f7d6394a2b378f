// What every connection registers before it runs a statement: the text collation that
// every text column declares, and the functions the program's SQL calls that SQLite
// lacks or computes differently (iif, format, year, month, an exact sum).
#pragma once
#include <QString>
#include <sqlite3.h>

namespace db {

// The collation's name, as declared on text columns.
inline const char* textCollation() { return "ARABIC_NOCASE"; }

// Arabic alphabetical order without letter case; texts are equal exactly when they are
// equal ignoring case, so a unique index refuses "Ali" beside "ali" and nothing else.
// Filters and finds in memory compare with the same function.
int compareText(const QString& a, const QString& b);

// Registers the collation and functions; an Error when SQLite refuses.
void registerFunctions(sqlite3* db);

}  // namespace db
