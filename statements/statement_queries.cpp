// The twelve statement shapes. Orders and groups are written on the stored columns
// (qualified by the table, as SQLite would otherwise read a bare name in ORDER BY as the
// formatted alias text and lose the time order within a day), with id as the last
// tiebreaker of detail rows. Range bounds go in as half-open date parameters on the
// stored date, which keeps whole days (or whole months) and lets the (name, ddate) and
// (ddate) indexes answer the query. Booleans are tested against zero so that rows from
// older files that hold -1 for true count as well.
#include "statements/statement_queries.h"
#include "core/error.h"
#include "core/two_languages.h"
#include "data/connection.h"
#include "data/constants.h"
#include "data/recordset.h"
#include <QStringList>

namespace statements {

namespace {

using db::adBoolean;
using db::adCurrency;
using db::adDate;
using db::adInteger;
using db::adVarWChar;

QString detailColumn(const QString& languageCode)
{
    return languageCode == QLatin1String("ar") ? QStringLiteral("detailar") : QStringLiteral("detailen");
}

// The kind caption comes through a join rather than a sub-select per row: `details.id`
// is unique, so each row keeps exactly one caption (none for an unknown kind), and a
// statement is a read-only result that the layer holds whole as it opens.
QString kindCaption(const QString& languageCode)
{
    return QStringLiteral("details.") + detailColumn(languageCode);
}

QString withKinds(const QString& table)
{
    return QStringLiteral("%1 left join details on details.id=%1.gtype").arg(table);
}

QString bracketed(const QString& table)
{
    // The name was checked by the caller; a bracket inside it could still end the
    // quoting, so it is refused here whatever the caller did.
    if (table.isEmpty() || table.contains(QLatin1Char('[')) || table.contains(QLatin1Char(']')))
        throw core::Error(3078, core::inBothLanguages(QStringLiteral("The table '%1' cannot be read.").arg(table),
                                                      QStringLiteral("لا يمكن قراءة الجدول '%1'.").arg(table)));
    return QLatin1Char('[') + table + QLatin1Char(']');
}

// The unary plus keeps the planner off the index on creditordebit, which holds half the
// table per value: the date (or member and date) index is the one that narrows a statement.
QString kindCondition(StatementKind kind, const QString& t)
{
    switch (kind) {
    case StatementKind::Expenses: return QStringLiteral(" and +%1.creditordebit=0").arg(t);
    case StatementKind::Revenues: return QStringLiteral(" and +%1.creditordebit<>0").arg(t);
    case StatementKind::Both: break;
    }
    return QString();
}

QString signedAmount(const QString& t)
{
    return QStringLiteral("(case when %1.creditordebit<>0 then %1.amount else -1*%1.amount end)").arg(t);
}

QString monthKey(const QString& t) { return QStringLiteral("strftime('%Y%m',%1.ddate)").arg(t); }

// The first day of the range's first month and the day after its last month.
std::pair<core::DateTime, core::DateTime> bounds(const DateRange& r, bool monthly)
{
    if (!monthly) return {r.from.dateOnly(), r.to.dateOnly().addDays(1)};
    const core::DateTime first = core::DateTime::fromParts(r.from.year(), r.from.month(), 1);
    const int y = r.to.year() + (r.to.month() == 12 ? 1 : 0);
    const int m = r.to.month() == 12 ? 1 : r.to.month() + 1;
    return {first, core::DateTime::fromParts(y, m, 1)};
}

void addRange(QString& where, db::Params& params, const std::optional<DateRange>& range, bool monthly,
              const QString& t)
{
    if (!range) return;
    const auto [from, until] = bounds(*range, monthly);
    where += QStringLiteral(" and %1.ddate>=? and %1.ddate<?").arg(t);
    params << db::Param::date(core::Variant(from)) << db::Param::date(core::Variant(until));
}

QString selectList(const std::vector<std::pair<QString, StatementColumn>>& items,
                   std::vector<StatementColumn>& columns)
{
    QStringList parts;
    for (const auto& [expr, column] : items) {
        parts << (expr == column.name ? expr : expr + QStringLiteral(" as ") + column.name);
        columns.push_back(column);
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

std::vector<int> StatementQuery::types() const
{
    std::vector<int> t;
    for (const StatementColumn& c : columns) t.push_back(c.type);
    return t;
}

StatementQuery memberStatementQuery(StatementKind kind, bool monthly, const QString& table, const QString& member,
                                    const std::optional<DateRange>& range, const QString& languageCode)
{
    const QString t = bracketed(table);
    StatementQuery q;
    q.params << db::Param::text(member);
    QString where = QStringLiteral(" where %1.valid<>0 and %1.name=?").arg(t) + kindCondition(kind, t);
    addRange(where, q.params, range, monthly, t);
    const bool both = kind == StatementKind::Both;
    if (monthly) {
        const QString list = selectList({{t + ".name", {"name", adVarWChar}},
                                         {t + ".creditordebit", {"creditordebit", adBoolean}},
                                         {monthKey(t), {"ddate", adVarWChar}},
                                         {QStringLiteral("sum(%1)").arg(both ? signedAmount(t) : t + ".amount"),
                                          {"amount", adCurrency}}},
                                        q.columns);
        // Within a month the revenue row comes before the expense row.
        q.sql = QStringLiteral("select %1 from %2%3 group by %2.name, %4, %2.creditordebit order by %4, %2.creditordebit desc")
                    .arg(list, t, where, monthKey(t));
        return q;
    }
    std::vector<std::pair<QString, StatementColumn>> items = {{t + ".id", {"id", adInteger}},
                                                              {t + ".transactionid", {"transactionid", adInteger}}};
    if (both) {
        items.push_back({t + ".ddate", {"ddate", adDate}});
        items.push_back({signedAmount(t), {"amount", adCurrency}});
    } else {
        items.push_back({t + ".amount", {"amount", adCurrency}});
        items.push_back({QStringLiteral("strftime('%Y/%m/%d',%1.ddate)").arg(t), {"ddate", adVarWChar}});
    }
    items.push_back({t + ".transactiondetail", {"transactiondetail", adVarWChar}});
    items.push_back({t + ".creditordebit", {"creditordebit", adBoolean}});
    items.push_back({kindCaption(languageCode), {"gtype", adVarWChar}});
    items.push_back({t + ".paymentmethod", {"paymentmethod", adVarWChar}});
    q.sql = QStringLiteral("select %1 from %2%3 order by %4.ddate, %4.id")
                .arg(selectList(items, q.columns), withKinds(t), where, t);
    return q;
}

StatementQuery familyStatementQuery(StatementKind kind, bool monthly, const std::optional<DateRange>& range,
                                    const QString& languageCode, bool arabic)
{
    const QString t = QStringLiteral("[general]");
    StatementQuery q;
    QString where = QStringLiteral(" where %1.valid<>0").arg(t) + kindCondition(kind, t);
    addRange(where, q.params, range, monthly, t);
    const bool both = kind == StatementKind::Both;
    if (monthly) {
        const QString revenue = arabic ? QStringLiteral("لكم") : QStringLiteral("Revenues");
        const QString expense = arabic ? QStringLiteral("عليكم") : QStringLiteral("Expenses");
        const QString list = selectList(
            {{monthKey(t), {"ddate", adVarWChar}},
             {QStringLiteral("(case when %1.creditordebit<>0 then '%2' else '%3' end)").arg(t, revenue, expense),
              {"creditordebit", adVarWChar}},
             {QStringLiteral("sum(%1)").arg(both ? signedAmount(t) : t + ".amount"), {"amount", adCurrency}}},
            q.columns);
        q.sql = QStringLiteral("select %1 from %2%3 group by %4, %2.creditordebit<>0 order by %4, %2.creditordebit<>0 desc")
                    .arg(list, t, where, monthKey(t));
        return q;
    }
    std::vector<std::pair<QString, StatementColumn>> items = {{t + ".transactionid", {"transactionid", adInteger}}};
    if (both) {
        items.push_back({t + ".ddate", {"ddate", adDate}});
        items.push_back({signedAmount(t), {"amount", adCurrency}});
    } else {
        items.push_back({QStringLiteral("strftime('%Y/%m/%d',%1.ddate)").arg(t), {"ddate", adVarWChar}});
        items.push_back({t + ".amount", {"amount", adCurrency}});
    }
    items.push_back({t + ".transactiondetail", {"transactiondetail", adVarWChar}});
    items.push_back({t + ".paymentmethod", {"paymentmethod", adVarWChar}});
    items.push_back({t + ".paymentdetail", {"paymentdetail", adVarWChar}});
    items.push_back({t + ".enteredon", {"enteredon", adDate}});
    items.push_back({t + ".enteredby", {"enteredby", adVarWChar}});
    items.push_back({kindCaption(languageCode), {"gtype", adVarWChar}});
    q.sql = QStringLiteral("select %1 from %2%3 order by %4.ddate, %4.id")
                .arg(selectList(items, q.columns), withKinds(t), where, t);
    return q;
}

void openStatement(db::Recordset& rs, const QString& sql, const db::Params& params, const std::vector<int>& types,
                   db::Connection& connection)
{
    rs.open(sql, &connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText, params);
    rs.declareFieldTypes(types);
}

}  // namespace statements
