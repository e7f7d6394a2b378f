// Reads the declared types of every column of every table; a name counts as Boolean
// (text, date, number) only when every table that has it declares it so, since a
// statement's columns are known by name alone. The engine's own tables
// (sqlite_sequence) do not count.
#include "jetsql_catalog.h"
#include "session.h"
#include "sqltokens.h"
#include "storage.h"

namespace db {

const sql::Catalog& catalogOf(Session& s)
{
    // schema_version moves with every change of a table's definition, by any connection.
    sqlite3_stmt* v = s.prepare(QStringLiteral("PRAGMA schema_version"));
    const int version = sqlite3_step(v) == SQLITE_ROW ? sqlite3_column_int(v, 0) : -1;
    sqlite3_reset(v);
    if (s.catalog && s.catalogVersion == version) return *s.catalog;

    auto c = std::make_shared<sql::Catalog>();
    QSet<QString> notBoolean, notText, notDate, notNumber;
    QStringList tables;
    sqlite3_stmt* q = s.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"));
    while (sqlite3_step(q) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    sqlite3_reset(q);
    for (const QString& table : tables) {
        sqlite3_stmt* info = nullptr;
        const QByteArray text = ("PRAGMA table_info(" + sql::quoteName(table) + ")").toUtf8();
        if (sqlite3_prepare_v2(s.db, text.constData(), int(text.size()), &info, nullptr) != SQLITE_OK) {
            sqlite3_finalize(info);
            continue;
        }
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))).toLower();
            const store::Kind kind = store::fromDeclType(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))).kind;
            (kind == store::Kind::Boolean ? c->booleans : notBoolean).insert(name);
            (kind == store::Kind::Text ? c->texts : notText).insert(name);
            (kind == store::Kind::Date ? c->dates : notDate).insert(name);
            const bool number = kind == store::Kind::Byte || kind == store::Kind::Long || kind == store::Kind::Currency;
            (number ? c->numbers : notNumber).insert(name);
        }
        sqlite3_finalize(info);
    }
    c->booleans.subtract(notBoolean);
    c->texts.subtract(notText);
    c->dates.subtract(notDate);
    c->numbers.subtract(notNumber);
    s.catalog = std::move(c);
    s.catalogVersion = version;
    s.rewritten.clear();
    s.keyedReads.clear();
    return *s.catalog;
}

const sql::Statement& rewrittenFor(Session& s, const QString& jetSql)
{
    const sql::Catalog& catalog = catalogOf(s);
    auto it = s.rewritten.constFind(jetSql);
    if (it != s.rewritten.constEnd()) return *it;
    // Texts with their values written in would otherwise grow the memo without end.
    if (s.rewritten.size() >= 512) s.rewritten.clear();
    return *s.rewritten.insert(jetSql, sql::rewrite(jetSql, &catalog));
}

}  // namespace db
