// What the dialect costs on the program's largest tables: a LIKE filter choice over a
// million rows held in memory (one compiled pattern), the rewriting of a statement text
// (without and with the file's date columns known, and of one where dates meet numbers,
// texts and booleans), the exact Totals sum over a million shares, and a text sort in
// the Arabic order.
// Each figure is also printed as one line "bench: <name> <value> <unit>".
#include "data/data.h"
#include "data/jetsql.h"
#include "data/likepattern.h"
#include "core/datetime.h"
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

void figure(const char* name, double value, const char* unit) { std::printf("bench: %s %.3f %s\n", name, value, unit); }

}  // namespace

int main()
{
    const int Rows = 1000000;
    const QStringList names = {"Huda", "Omar", "Sara", "أحمد", "فاطمه", "O'Brien", "Zaid", "Mona", "Ali", "خالد"};

    // (a) A filter's LIKE over the rows a browser holds.
    std::vector<QString> values;
    values.reserve(Rows);
    for (int i = 0; i < Rows; ++i) values.push_back(names[i % names.size()]);
    QElapsedTimer t;
    t.start();
    const db::LikePattern pattern(QStringLiteral("*a*"));
    long passing = 0;
    for (const QString& v : values) passing += pattern.matches(v);
    figure("like_filter_1m_rows", double(t.nsecsElapsed()) / 1e6, "ms");

    // (b) One statement text through the rewriter, as every open and execute does.
    db::sql::Catalog catalog;
    catalog.booleans = {"valid", "creditordebit"};
    catalog.texts = {"name"};
    const QString statement = "select name,creditordebit,(year(ddate) & format(month(ddate),'0#')) as ddate,"
                              "sum(iif(creditordebit=true,amount,-1*amount)) as amount from [ledger] where valid=true and name=? "
                              "and (year(ddate) & format(month(ddate),'0#')) between ? and ? group by name,"
                              "(year(ddate) & format(month(ddate),'0#')),creditordebit order by ddate, creditordebit";
    t.restart();
    const int Rewrites = 10000;
    for (int i = 0; i < Rewrites; ++i) passing += db::sql::rewrite(statement, &catalog).sql.size() > 0;
    figure("rewrite_statement_text", double(t.nsecsElapsed()) / 1e3 / Rewrites, "us");
    // The same text where the catalogue knows the file's date columns, as a file's does:
    // the operands are then read for dates meeting numbers.
    catalog.dates = {"ddate"};
    t.restart();
    for (int i = 0; i < Rewrites; ++i) passing += db::sql::rewrite(statement, &catalog).sql.size() > 0;
    figure("rewrite_statement_text_with_dates", double(t.nsecsElapsed()) / 1e3 / Rewrites, "us");
    // A text where dates meet numbers, texts and booleans, with TOP's ties to count.
    catalog.numbers = {"amount", "id"};
    const QString mixed = "select top 5 id, ddate + 1 as d, abs(ddate) from [ledger] where ddate > '1/3/2025' and ddate - ? < 30 "
                          "and (valid = -1 or (amount > 5) = true) and ddate between 45658 and ? order by ddate desc";
    t.restart();
    for (int i = 0; i < Rewrites; ++i) passing += db::sql::rewrite(mixed, &catalog).sql.size() > 0;
    figure("rewrite_mixed_kinds_text", double(t.nsecsElapsed()) / 1e3 / Rewrites, "us");

    // (c) The Totals query's exact sum and (d) a sort by name over a file of shares.
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.mdb");
    db::Schema schema;
    schema.tables = {{"ledger", {db::lng("id", true), db::text("name", 50), db::boolean("creditordebit"), db::currency("amount"),
                                 db::boolean("valid"), db::date("ddate")}, {}}};
    db::Database::create(path, "bench", schema);
    db::Connection cn;
    cn.open("Data Source=" + path + ";Jet OLEDB:Database Password=bench");
    cn.beginTrans();
    for (int i = 0; i < Rows; ++i)
        cn.execute("insert into ledger (name, creditordebit, amount, valid, ddate) values (?, ?, ?, true, ?)",
                   {db::Param::text(names[i % names.size()]), db::Param::boolean(i % 3 == 0),
                    db::Param::currency(QString::number(100000 + i % 977) + ".25"),
                    db::Param::date(core::Variant(core::DateTime::fromParts(2000 + i / 50000, 1 + i % 12, 1 + i % 28)))});
    cn.commitTrans();
    t.restart();
    db::Recordset rs;
    rs.open("select creditordebit,sum(amount) as tot from [ledger] where valid = true group by creditordebit", &cn,
            db::adOpenStatic, db::adLockReadOnly);
    figure("totals_exact_sum_1m_rows", double(t.nsecsElapsed()) / 1e6, "ms");
    rs.close();
    t.restart();
    rs.open("select name from [ledger] where id <= 100000 order by name", &cn, db::adOpenForwardOnly, db::adLockReadOnly);
    for (; !rs.eof(); rs.moveNext()) ++passing;
    figure("arabic_order_sort_100k_rows", double(t.nsecsElapsed()) / 1e6, "ms");
    rs.close();
    cn.close();
    std::printf("(checksum %ld)\n", passing);
    return 0;
}
