// The program writes its SQL in the dialect of the engine it was first built on. This
// rewriter translates one statement into SQLite's at execution time, on tokens, and
// reports what the recordset needs to know about a SELECT (the one table it reads, the
// names of its columns as written) to write rows back. Nothing inside a string literal
// or a bracketed name is ever changed.
//
// The dialect, construct by construct (the tests that show each are named after it in
// tests/data: Dialect.* rewrites the text, ProgramQueries.* runs it on a file):
//
// | Construct                      | Translation                                        | Shown by |
// |--------------------------------|----------------------------------------------------|----------|
// | a & b & c                      | jet_concat(a, b, c): Null joins as "", Null & Null | Dialect.JoinsWithAmpersand, ProgramQueries.OldEngineConstructs |
// |                                | is Null; a plain whole number comes back as that   |          |
// |                                | number, and a text bound or literal compared with  |          |
// |                                | the join is read through jet_key alike, so a month |          |
// |                                | key range holds with literal, Long and text bounds;|          |
// |                                | as a select-list item the join is CAST to TEXT,    |          |
// |                                | the type the old engine gave it                    |          |
// | x LIKE 'A*', 'A?', '[a-c]*'    | unchanged: the registered like() is the one        | LikePattern.*, ProgramQueries.OldEngineConstructs |
// |                                | matcher of SQL and filters (* % ? _ [..] [!..])    |          |
// | "text" (double quotes)         | 'text', a string as the old engine read it;        | Dialect.ReadsTheOldEngineLiterals |
// |                                | in CREATE / ALTER / DROP a quoted name stays a name|          |
// | #2024-01-31#, #1/31/2024 10:30#| '2024-01-31 00:00:00', the stored date text        | Dialect.ReadsTheOldEngineLiterals |
// | true, false                    | 1, 0 (what the file stores); -1, 0 where they meet | Dialect.RewritesOnlyOutsideLiteralsAndBrackets |
// |                                | a number (jetsql_dates.h)                          |          |
// | boolcol = -1, (a > b) = -1,    | boolcol = 1, (a > b) = 1, (-(boolcol)) + 1: the    | Dialect.SortsTextInArabicOrderAndReadsTrueAsMinusOne, |
// | boolcol + 1                    | old engine's True, for columns the file declares   | DatesAndNumbers.MeetNumbersTextsAndBooleansOfEveryKind |
// |                                | Boolean and for comparisons (jetsql_dates.h)       |          |
// | SELECT TOP n ...               | SELECT ... LIMIT n (n PERCENT is refused)          | Dialect.TopAndDistinctRow |
// | SELECT TOP n ... ORDER BY o    | ... ORDER BY o LIMIT n + the rows after the n-th   | Dialect.TopAndDistinctRow, |
// |                                | tied with it in o: the old engine's ties; refused  | DatesAndNumbers.TopKeepsTheRowsTiedWithTheLast |
// |                                | with DISTINCT or in a UNION                        |          |
// | SELECT DISTINCTROW ...         | SELECT ...: on one table every row is distinct     | Dialect.TopAndDistinctRow |
// | ORDER BY textcol               | ORDER BY textcol COLLATE ARABIC_NOCASE: the        | Dialect.SortsTextInArabicOrderAndReadsTrueAsMinusOne |
// |                                | Arabic-aware order, which the file itself does not |          |
// |                                | name, so that standard tools can read it           |          |
// | group (a bare column name)     | [group], unless followed by BY                     | Dialect.RewritesOnlyOutsideLiteralsAndBrackets |
// | SELECT ... INTO t FROM ...     | split into its target and a plain SELECT, which    | Dialect.SplitsSelectIntoIntoItsTargetAndAPlainSelect |
// |                                | the connection runs as create + insert             |          |
// | mid len left right ucase lcase | registered functions on characters, by the         | ProgramQueries.OldEngineFunctions |
// |                                | (left( and right( are quoted: SQLite's join words) |          |
// | cstr nz cint clng cdbl ccur    | program's conversion rules                         |          |
// | cdate int day hour minute      |                                                    |          |
// | second year month iif format   |                                                    |          |
// | now() date() time()            | the program's clock (which tests may set)          | ProgramQueries.OldEngineFunctions |
// | sum(x)                         | an exact sum over the whole currency range         | ProgramQueries.TotalsAreExact |
// | date op number, date + n,      | by the date's day number, as the old engine        | DatesAndNumbers.* |
// | date op 'text', int(date), ... | compared them; a text as a date (jetsql_dates.h)   |          |
#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace db::sql {

struct Statement {
    QString sql;              // SQLite text (for SELECT ... INTO: the SELECT alone)
    bool isSelect = false;
    QString intoTable;        // target of SELECT ... INTO, else empty
    QString baseTable;        // the single table a SELECT reads, else empty
    bool selectStar = false;  // the select list is `*`
    QStringList writtenNames; // per select-list item: the name as written, or "" for expressions
    QString sqlWithRowid;     // the SELECT with the hidden rowid added, when rows can be written back
};

// What the rewriter knows of the file's columns, by lower-case name: those declared
// Boolean, Text, Date and a number (Byte, Long, Currency) in every table that has a
// column of that name.
struct Catalog {
    QSet<QString> booleans;
    QSet<QString> texts;
    QSet<QString> dates;
    QSet<QString> numbers;
};

// The name of the hidden column that carries each row's rowid.
inline const char* rowidColumn() { return "__rowid"; }

// Without a catalogue, columns compared with -1 and the order of text are left as
// written, and only #dates# and the date functions are known as dates.
Statement rewrite(const QString& jetSql, const Catalog* catalog = nullptr);

// A bare table name as a recordset source ("ledger", "[general]"): the name, else "".
QString tableNameSource(const QString& source);

}  // namespace db::sql
