// How values are held in the file and read back. Booleans are 0/1, bytes and longs
// integers, dates the text "YYYY-MM-DD HH:MM:SS", and currency a REAL that is always a
// whole number of ten-thousandths within +-100,000,000,000: inside that range a double
// names each such amount exactly, so every stored amount reads back unchanged, and SQL
// arithmetic and comparisons with literals in the statements work on plain numbers.
// Sums of currency go through the layer's exact sum (integer ten-thousandths), whose
// totals reach the whole currency range.
#pragma once
#include "core/variant.h"
#include "data/param.h"
#include "data/schema.h"
#include <QByteArray>
#include <optional>
#include <sqlite3.h>

namespace db::store {

// The stored kind of a column, known from its declared type; None for expressions.
enum class Kind { None, Boolean, Byte, Long, Currency, Date, Text };

struct ColumnKind {
    Kind kind = Kind::None;
    int size = 0;               // Text: characters
    bool autoIncrement = false;
};

ColumnKind fromDeclType(const char* declType);
QString declType(const Column& c);            // the declared type written into the file
Kind kindOf(ColumnType t);

constexpr int64_t MaxCurrencyRaw = 1000000000000000LL;   // 100,000,000,000.0000

QByteArray canonicalDate(const core::DateTime& d);
bool parseCanonicalDate(const char* s, int len, core::DateTime* out);
double currencyToReal(const core::Currency& c);          // Error when out of the exact range
core::Currency realToCurrency(double d);

// A total too large for a double to carry exactly travels as this text: the plain
// decimal with exactly four decimals ("-300000000000.1234"). readValue turns such a text
// of an expression column back into currency; no other value takes this form, since a
// double carries every total up to MaxRawCarriedByReal and a stored amount is at most half.
constexpr int64_t MaxRawCarriedByReal = int64_t(1) << 51;   // about 225,179,981,368.5248
QByteArray totalText(const core::Currency& c);
std::optional<core::Currency> parseTotalText(const char* s, int len);

// Converts a value written to a column of the kind, as field assignment does: text to
// date by the regional settings, text to number, double to currency half to even.
// Raises the conversion's Error when it cannot be done.
core::Variant coerce(const core::Variant& v, Kind kind, int size);

// Binds a value already converted to the kind (None: by the value's own kind). The engine
// copies a text or a date, unless keep is given: the bytes are then held there and bound
// where they lie, and keep must stay as it is until the statement has run and its
// bindings are cleared (a row written costs no copy of its texts).
void bindValue(sqlite3_stmt* st, int index, const core::Variant& v, Kind kind, QByteArray* keep = nullptr);
void bindParam(sqlite3_stmt* st, int index, const Param& p);

// Reads a result column by the column's stored kind; expressions are read by their
// value: integers as Long, REAL as currency, text in the stored date form as dates.
core::Variant readValue(sqlite3_stmt* st, int column, Kind kind);
// The same from the column's value as the statement holds it (sqlite3_column_value),
// valid until the statement steps on. Reading through it takes the connection's lock
// once for the value rather than once for its type, its text and its length: every
// connection here is used by one thread at a time.
core::Variant readValue(sqlite3_value* value, Kind kind);

}  // namespace db::store
