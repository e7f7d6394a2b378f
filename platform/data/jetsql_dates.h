// In the old engine a date is a day number (days from 1899-12-30) with the time of day
// as its fraction, and True is -1: a date compares with a number, moves by a number of
// days, two dates are a number of days apart, a text compared with a date is read as a
// date, and a comparison's result counts as -1 or 0. The file keeps dates as text and
// booleans as 1 and 0, which SQLite would compare with numbers by kind alone. This pass
// of the rewriter reads every expression of a statement, knows what each operand is (a
// #date#, a column the file declares Date, Boolean or numeric, a date function, a
// literal, a parameter, a text, a subquery's one column), and writes each place where
// such kinds meet so that it gives the old engine's answer, or refuses the statement:
//
// | Written                          | Run as                                                  |
// |----------------------------------|---------------------------------------------------------|
// | date op 45658, between, in       | date op '2025-01-01 00:00:00': a day number of 0 or more|
// | date op 45658.4375               | is read as the text it sorts with among the stored dates|
// |                                  | ('2025-01-01 10:30:00'; between two seconds '...:00.5'),|
// |                                  | so an index still serves                                |
// | date op ?, date op 'text'        | date op jet_datebound(?): the bound value read so when  |
// |                                  | the statement runs (a date as it is, a text as a date by|
// |                                  | the regional settings, a number as above, below 0       |
// |                                  | refused); an index still serves                         |
// | date op any other number         | jet_serial(date) op number: the day numbers, exactly    |
// | date + n, n + date, date - n     | jet_serial(date) + n, the day number; where the result  |
// |                                  | is a value (shown, stored, given to a function) cdate() |
// | date - date                      | jet_serial(date) - jet_serial(date): the days between   |
// | date * n, -date, abs(date), ...  | the day number in the arithmetic and numeric functions  |
// | int(date), fix(date)             | the date at midnight (the function itself)              |
// | year(n), month(n), ...           | the date of day number n (the function itself)          |
// | date like pattern                | cstr(date) like pattern: the date as the text shown     |
// | update ... set date = n, = ?     | set date = cdate(n): what the column holds is a date    |
// | boolean op -1                    | boolean op 1, < and > swapped: the stored form, the     |
// |                                  | column bare for its index                               |
// | boolean op n, in arithmetic,     | (-(boolean)): True as -1                                |
// | booleans ordered                 |                                                         |
// | boolean op ?                     | (-(boolean)) op jet_boolnumber(?): a bound 1 (how the   |
// |                                  | layer binds True) as -1, a number bound as it is        |
// | update ... set boolean = n       | set boolean = ((n) <> 0)                                |
//
// Refused with a type mismatch when the statement is read: a date added to a date, a date
// taken from a number, a date moved by a text, a text compared with a date that is no
// date, and a result that only the run tells to be a date or a number (a date less a
// parameter: a date when a number is bound, days when a date is) where it is a value
// rather than compared or computed with. A bound value is compared with the stored
// dates by its day number, as a written one is, except a number below 0, which is
// refused when the statement runs: there no text sorts with it (the times of a day
// before the epoch run backwards in its number). Dates compared with dates compare in
// time, as the stored texts sort. A statement that nests more than 100 levels deep
// (parentheses, signs, NOT), or whose expression grows deeper than 1000 operators, is
// refused: this pass does not follow.
#pragma once
#include "jetsql.h"
#include "sqltokens.h"
#include <QByteArray>
#include <optional>

namespace db::sql {

// Rewrites t in place (the token kinds stay as they were, so later passes see the
// statement's own structure); a catalogue tells which columns are dates, booleans and
// numbers.
void translateMixedKinds(QList<Token>& t, const Catalog* catalog);

// The text that takes the place of day number n among the stored date texts: the date
// itself when n names a whole second, else the second before followed by ".5", which
// sorts between that second and the next; past the last date, after every date.
// Nothing for n below 0 (see above).
std::optional<QByteArray> dateBoundText(double n);

// Writes every plain "?" of t as the number SQLite gives it ("?3"), so that a part of
// the statement can be copied and still bind the same values.
void numberParameters(QList<Token>& t);

}  // namespace db::sql
