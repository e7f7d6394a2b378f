// In the old engine a date is a day number (days from 1899-12-30) with the time of day
// as its fraction, so a date compares with a number, moves by a number of days, and two
// dates are a number of days apart. The file keeps dates as text, which SQLite would
// compare with a number by kind alone. This pass of the rewriter finds, by what each
// operand is (a #date#, a column the file declares Date, a date function; a number, a
// numeric function), where a statement mixes the two, and writes each such place so
// that it gives the old engine's answer:
//
// | Written                     | Run as                                                  |
// |-----------------------------|---------------------------------------------------------|
// | date op 45658 (op: = < ...) | date op '2025-01-01 00:00:00': a whole day number is    |
// | between, in                 | read as its date in place, so an index still serves     |
// | date op other numbers       | jet_serial(date) op number: the day number, exactly     |
// | date + n, n + date, date - n| jet_add / jet_subtract: a date, the time moved too      |
// | date - date                 | jet_subtract: the days between, with the fraction       |
// | date * n, -date             | the day number in the arithmetic                        |
// | int(date), fix(date)        | the date at midnight (the function itself)              |
// | update ... set date = n     | set date = cdate(n)                                     |
//
// A date added to a date, and a date taken from a number, have no meaning here and
// refuse the statement with a type mismatch. A statement that names a date and nests
// more than 100 levels deep (parentheses or signs) is refused: this pass does not follow.
#pragma once
#include "jetsql.h"
#include "sqltokens.h"

namespace db::sql {

// Rewrites t in place (the token kinds stay as they were, so later passes see the
// statement's own structure); a catalogue tells which columns are dates.
void translateDateArithmetic(QList<Token>& t, const Catalog* catalog);

}  // namespace db::sql
