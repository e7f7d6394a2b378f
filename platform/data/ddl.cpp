// Builds CREATE TABLE and CREATE INDEX texts from the schema description.
#include "ddl.h"
#include "sqltokens.h"
#include "storage.h"
#include "core/convert.h"
#include "core/error.h"

namespace db {

namespace {

// Writes the SQL that turns a schema description into SQLite tables, indexes and planner
// statistics. createTableSql joins one columnSql per column, with named CHECK rules, because an
// ordinary SQLite column does not itself enforce its declared type or size. createIndexSql gives
// statements to run after the table exists, in list order. copyTableSql starts from an existing
// CREATE TABLE text instead. Nothing is executed here and no state is kept between calls.
QString check(const QString& column, const char* rule, const QString& condition)
{
    // Null passes every rule: any column may be left without a value.
    return QStringLiteral(" CONSTRAINT %1 CHECK (%2 IS NULL OR (%3))")
        .arg(sql::quoteName(column + ':' + QLatin1String(rule)), sql::quoteName(column), condition);
}

// A Boolean gets a default in every case, so a row inserted without it holds 0 or 1, not Null;
// other types get one only when the schema names a value.
QString defaultClause(const Column& c)
{
    if (c.type == ColumnType::Boolean) {
        const bool on = !c.defaultValue.isEmpty() && !c.defaultValue.isNull() && core::CBool(c.defaultValue);
        return on ? QStringLiteral(" DEFAULT 1") : QStringLiteral(" DEFAULT 0");
    }
    if (c.defaultValue.isEmpty() || c.defaultValue.isNull()) return {};
    switch (c.type) {
    case ColumnType::Text: return QStringLiteral(" DEFAULT ") + sql::quoteText(core::CStr(c.defaultValue));
    case ColumnType::Date:
        return QStringLiteral(" DEFAULT '") + QString::fromLatin1(store::canonicalDate(core::CDate(c.defaultValue))) + '\'';
    case ColumnType::Currency:
        return QStringLiteral(" DEFAULT ") + core::CCur(c.defaultValue).toPlainText();
    default: return QStringLiteral(" DEFAULT %1").arg(core::CLng(c.defaultValue));
    }
}

QString columnSql(const Column& c)
{
    const QString q = sql::quoteName(c.name);
    QString s = q + ' ' + store::declType(c);
    // The key also receives the Long range rule below, so a generated number above 2147483647 is
    // refused.
    if (c.autoIncrement) {
        if (c.type != ColumnType::Long)
            throw core::Error(core::err::EngineRefused, QStringLiteral("Only a Long column can be auto-increment (%1).").arg(c.name));
        s += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    }
    switch (c.type) {
    case ColumnType::Boolean:
        s += check(c.name, "range", QStringLiteral("%1 IN (0, 1)").arg(q));
        break;
    case ColumnType::Byte:
        s += check(c.name, "range", QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN 0 AND 255").arg(q));
        break;
    case ColumnType::Long:
        s += check(c.name, "range", QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND 2147483647").arg(q));
        break;
    case ColumnType::Currency:
        s += check(c.name, "range", QStringLiteral("typeof(%1) IN ('real', 'integer') AND abs(%1) <= 100000000000").arg(q));
        break;
    case ColumnType::Date:
        // Fixed-width, year-first text sorts in time order. The pattern checks the shape and not
        // the calendar: 2024-02-31 00:00:00 passes.
        s += check(c.name, "date", QStringLiteral("typeof(%1) = 'text' AND %1 GLOB "
                                                  "'[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'").arg(q));
        break;
    case ColumnType::Text:
        // Comparisons, sorting and indexes on the column ignore ASCII case by default, so Ali and
        // ALI collide in a unique index.
        s += QStringLiteral(" COLLATE NOCASE");
        s += check(c.name, "type", QStringLiteral("typeof(%1) = 'text'").arg(q));
        if (!c.allowEmpty) s += check(c.name, "empty", QStringLiteral("length(%1) > 0").arg(q));
        s += check(c.name, "length", QStringLiteral("length(%1) <= %2").arg(q).arg(c.size));
        break;
    }
    return s + defaultClause(c);
}

}  // namespace

QString createTableSql(const Table& t)
{
    QStringList cols;
    for (const Column& c : t.columns) cols << QStringLiteral("  ") + columnSql(c);
    return QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(sql::quoteName(t.name), cols.join(QStringLiteral(",\n")));
}

namespace {

// "" for the index of an auto-increment number, which is the rowid and unique already.
QString indexSql(const Table& t, const Index& ix, bool ifMissing)
{
    QStringList columns;
    for (const QString& name : ix.columns()) {
        const Column* c = t.column(name);
        if (!c)
            throw core::Error(core::err::EngineRefused,
                              QStringLiteral("Index '%1' of table '%2' names no column '%3' of the table.").arg(ix.name, t.name, name));
        columns << sql::quoteName(c->name);
    }
    // Only a lone auto-increment column is skipped; an index that combines it with others is still
    // made.
    if (columns.size() == 1 && t.column(ix.column)->autoIncrement) return {};
    // SQLite names indexes per file, the schema per table.
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(),
             sql::quoteName(t.name + '.' + ix.name), sql::quoteName(t.name), columns.join(QStringLiteral(", ")));
}

}  // namespace

QStringList createIndexSql(const Table& t)
{
    QStringList out;
    for (const Index& ix : t.indexes) {
        const QString sql = indexSql(t, ix, false);
        if (!sql.isEmpty()) out << sql;
    }
    const QStringList spreads = plannerSpreadSql(t);
    // ANALYZE must come first: it creates sqlite_stat1, which the DELETE and INSERT statements
    // after it need.
    if (!spreads.isEmpty()) out << QStringLiteral("ANALYZE ") + sql::quoteName(t.name) << spreads;
    return out;
}

// IF NOT EXISTS looks at the name alone, so an index of that name over other columns stays as it
// is. An empty result means there is nothing to run.
QString createIndexIfMissingSql(const Table& t, const Index& ix) { return indexSql(t, ix, true); }

QStringList plannerSpreadSql(const Table& t)
{
    QStringList out;
    for (const Index& ix : t.indexes) {
        if (ix.typicalSpread.isEmpty()) continue;
        const QString idx = sql::quoteText(t.name + '.' + ix.name);
        // sqlite_stat1 has no unique key, so without the DELETE a second run would leave two rows
        // for the index. The idx text must equal the name indexSql gives, table.index.
        out << QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = %1 AND idx = %2").arg(sql::quoteText(t.name), idx);
        out << QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (%1, %2, %3)")
                   .arg(sql::quoteText(t.name), idx, sql::quoteText(ix.typicalSpread));
    }
    return out;
}

QString copyTableSql(const QString& createSql, const QString& target)
{
    QList<sql::Token> t = sql::tokenize(createSql);
    // CREATE TABLE <name> ( ... ): replace the name, drop the auto-increment key.
    int seen = 0;
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].significant()) continue;
        ++seen;
        // The third significant token is the name only when the text reads CREATE TABLE name, with
        // no TEMP, IF NOT EXISTS or schema prefix before it.
        if (seen == 3) {
            t[i] = sql::Token{sql::Tok::QuotedName, sql::quoteName(target)};
            continue;
        }
        // INTEGER PRIMARY KEY AUTOINCREMENT becomes LONG, an ordinary column that no longer
        // generates numbers; the rest of the definition, such as its CHECK, stays. The keywords
        // are sought among significant tokens because blanks may lie between them.
        if (t[i].isWord("INTEGER")) {
            QList<int> next;
            for (int j = i + 1; j < t.size() && next.size() < 3; ++j)
                if (t[j].significant()) next << j;
            if (next.size() == 3 && t[next[0]].isWord("PRIMARY") && t[next[1]].isWord("KEY")
                && t[next[2]].isWord("AUTOINCREMENT")) {
                t[i].text = QStringLiteral("LONG");
                for (int j = i + 1; j <= next[2]; ++j) t[j].text.clear();
                // The clearing also took the blanks between the keywords; this one keeps LONG
                // apart from whatever follows.
                t[i].text += ' ';
            }
        }
    }
    return sql::join(t);
}

}  // namespace db
