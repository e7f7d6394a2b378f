// Times the heirs' most frequent question on a file the size of a long-kept estate:
// 1,000,000 share rows (12 members, 15 years) and their 83,334 transactions, written in
// date order as entries arrive. Side by side in one run: one member's statement of one
// year through the data layer (from the query to every value read, as Show does) and the
// same statement text through raw sqlite3, on a handle with the layer connection's page
// cache and pragmas; the monthly variant; the family statement of one year; each with
// its ratio to raw. Before timing it shows the query plans of the text the layer runs
// (its date parameters read as the layer reads them), which must use the (name, ddate)
// index of the shares and the date index of the transactions, not the one on
// creditordebit. The layer and raw runs of a statement take turns, and each side's
// figure is the median of its runs. Each figure is also printed as
// "bench: <name> <value> <unit>".
//
// Usage: statements_bench [file]. The file is made in a folder of this run under TMPDIR
// and removed at the end, unless a file is named: that one is kept and used again.
#include "bench/in_turn.h"
#include "bench/raw_reference.h"
#include "bench/reused_file.h"
#include "statements/statement_queries.h"
#include "core/error.h"
#include "core/regional.h"
#include "data/data.h"
#include "data/jetsql.h"
#include "data/jetsql_catalog.h"
#include "data/session.h"
#include "data/storage.h"
#include "startup/database_schema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

const char* Password = "bench";
constexpr int Members = 12;
constexpr int Years = 15;
constexpr int FirstYear = 2010;
constexpr int Transactions = 83334;        // 12 shares each: 1,000,008 share rows
constexpr int ShareRows = Transactions * Members;

QString memberName(int i)
{
    static const char* names[Members] = {"هدى", "عمر", "سارة", "خالد", "مريم", "يوسف",
                                         "ليلى", "أحمد", "نور", "زيد", "فاطمة", "علي"};
    return QString::fromUtf8(names[i % Members]);
}

QString connectionString(const QString& path)
{
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=" + Password;
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void exec(sqlite3* db, const char* sql) { check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

// Rows in date order: about fifteen transactions a day over fifteen years, each divided
// among all twelve members.
void fill(const QString& path)
{
    QFile::remove(path);
    db::Database::create(path, Password, engine::DatabaseSchema());
    db::Connection keeper;   // keys the file; the rows go in through sqlite3 alone
    keeper.open(connectionString(path));
    sqlite3* db = keeper.session()->db;
    exec(db, "BEGIN");
    sqlite3_stmt* g = nullptr;
    sqlite3_stmt* l = nullptr;
    check(db, sqlite3_prepare_v2(db,
        "INSERT INTO general (transactionid, valid, creditordebit, amount, ddate, enteredon, enteredby, "
        "transactiondetail, paymentdetail, paymentmethod, gtype, lastupdate) VALUES (?,1,?,?,?,?,'admin','rent','',?,?,?)",
        -1, &g, nullptr));
    check(db, sqlite3_prepare_v2(db,
        "INSERT INTO ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
        "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) VALUES (?,?,?,?,?,1,?,?,'admin','rent','',?,?)",
        -1, &l, nullptr));
    const QByteArray method = QString::fromUtf8("نقداً").toUtf8();
    const core::DateTime start = core::DateTime::fromParts(FirstYear, 1, 1, 8, 0);
    const int64_t span = core::DateTime::fromParts(FirstYear + Years, 1, 1).seconds() - start.seconds();
    for (int t = 0; t < Transactions; ++t) {
        const core::DateTime when = start.addSeconds(span * t / Transactions);
        const QByteArray day = db::store::canonicalDate(when);
        const bool revenue = t % 3 != 0;
        const double total = 120.0 + (t % 997) * 12.0;
        const int kind = revenue ? 11 + t % 9 : 1 + t % 10;
        sqlite3_bind_int(g, 1, t + 1);
        sqlite3_bind_int(g, 2, revenue);
        sqlite3_bind_double(g, 3, total);
        sqlite3_bind_text(g, 4, day.constData(), day.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(g, 5, day.constData(), day.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(g, 6, method.constData(), method.size(), SQLITE_STATIC);
        sqlite3_bind_int(g, 7, kind);
        sqlite3_bind_text(g, 8, day.constData(), day.size(), SQLITE_TRANSIENT);
        check(db, sqlite3_step(g));
        sqlite3_reset(g);
        for (int m = 0; m < Members; ++m) {
            const QByteArray name = memberName(m).toUtf8();
            sqlite3_bind_text(l, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
            sqlite3_bind_int(l, 2, t + 1);
            sqlite3_bind_int(l, 3, revenue);
            sqlite3_bind_double(l, 4, total / Members);
            sqlite3_bind_double(l, 5, total);
            sqlite3_bind_text(l, 6, day.constData(), day.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(l, 7, day.constData(), day.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(l, 8, method.constData(), method.size(), SQLITE_STATIC);
            sqlite3_bind_int(l, 9, kind);
            check(db, sqlite3_step(l));
            sqlite3_reset(l);
        }
    }
    sqlite3_finalize(g);
    sqlite3_finalize(l);
    exec(db, "COMMIT");
}

void bindParams(sqlite3_stmt* st, const db::Params& params)
{
    for (int i = 0; i < params.size(); ++i) db::store::bindParam(st, i + 1, params[i]);
}

// The plan of the text the layer runs, rewritten by what the file's columns are.
QStringList plan(db::Connection& keeper, const statements::StatementQuery& q)
{
    sqlite3* db = keeper.session()->db;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = "EXPLAIN QUERY PLAN " + db::sql::rewrite(q.sql, &db::catalogOf(*keeper.session())).sql.toUtf8();
    check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr));
    bindParams(st, q.params);
    QStringList lines;
    while (sqlite3_step(st) == SQLITE_ROW) lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return lines;
}

int64_t sink = 0;

long throughLayer(db::Connection& cn, const statements::StatementQuery& q)
{
    // Every value read, as the preview and the export read them: a recordset that
    // reads its values late must not look faster than it is.
    db::Recordset rs;
    statements::openStatement(rs, q.sql, q.params, q.types(), cn);
    const long n = rs.recordCount();
    const int fields = rs.fieldCount();
    for (int r = 0; r < rs.viewCount(); ++r)
        for (int f = 0; f < fields; ++f) {
            const core::Variant v = rs.viewValue(r, f);
            sink += v.type() == core::VarType::String ? v.asString().size() : int(v.type());
        }
    rs.close();
    return n;
}

long throughRaw(sqlite3* db, const statements::StatementQuery& q)
{
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, db::sql::rewrite(q.sql).sql.toUtf8().constData(), -1, &st, nullptr));
    bindParams(st, q.params);
    long n = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        for (int c = 0; c < columns; ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) sink += sqlite3_column_bytes(st, c);
            else sink += sqlite3_column_int64(st, c);
    }
    sqlite3_finalize(st);
    return n;
}

void figure(const char* name, double seconds, long rows)
{
    std::printf("%-40s %8.1f ms  (%ld rows)\n", name, seconds * 1000.0, rows);
    std::printf("bench: %s %.1f ms\n", name, seconds * 1000.0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    const QTemporaryDir run;   // this run's own folder, removed at its end
    if (argc < 2 && !run.isValid()) {
        std::fprintf(stderr, "no folder for the file under %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : run.filePath("statements.mdb");
    const QString connString = connectionString(path);

    if (!bench::ledgerFileReady(path, connString, ShareRows)) {
        std::printf("filling %d share rows and %d transactions into %s ...\n", ShareRows, Transactions, qPrintable(path));
        std::printf("filled in %.1f s\n", bench::secondsOf([&] { fill(path); }));
        ::sync();   // to the disk before the timing, as the data benchmark does
    }
    {
        // A file kept from an earlier build gets the present indexes, as every start does.
        db::Connection indexes;
        indexes.open(connString);
        engine::EnsureIndexes(indexes);
    }
    std::printf("file: %s, %lld bytes, %d share rows, %d transactions\n", qPrintable(path),
                (long long)QFileInfo(path).size(), ShareRows, Transactions);

    db::Connection cn;
    cn.open(connString);
    const bench::RawReference reference(cn);
    sqlite3* raw = reference.handle();
    std::printf("both sides: %s\n", reference.settings().constData());
    using statements::StatementKind;
    const statements::DateRange year{core::DateTime::fromParts(2017, 1, 1), core::DateTime::fromParts(2017, 12, 31)};
    const auto member = [&](StatementKind kind, bool monthly) {
        return statements::memberStatementQuery(kind, monthly, "ledger", memberName(3), year, "ar");
    };
    const auto family = [&](StatementKind kind, bool monthly) {
        return statements::familyStatementQuery(kind, monthly, year, "ar", true);
    };

    struct Case {
        const char* name;
        statements::StatementQuery query;
        const char* index;     // the index its plan must use
    };
    const Case cases[] = {
        {"member_statement_year_both", member(StatementKind::Both, false), "ledger"},
        {"member_statement_year_expenses", member(StatementKind::Expenses, false), "ledger"},
        {"member_statement_year_monthly", member(StatementKind::Both, true), "ledger"},
        {"family_statement_year_both", family(StatementKind::Both, false), "general"},
        {"family_statement_year_expenses", family(StatementKind::Expenses, false), "general"},
        {"family_statement_year_monthly", family(StatementKind::Both, true), "general"},
    };
    bool plansOk = true;
    for (const Case& c : cases) {
        const QStringList lines = plan(cn, c.query);
        const QString wanted = QString::fromLatin1(c.index) == "ledger" ? "(name=? AND ddate>? AND ddate<?)"
                                                                        : "(ddate>? AND ddate<?)";
        bool uses = false;
        for (const QString& l : lines) uses = uses || (l.contains("USING INDEX") && l.contains(wanted));
        plansOk = plansOk && uses;
        std::printf("plan %-34s %s\n", c.name, qPrintable(lines.join(" ; ")));
    }
    std::printf("plans take the statements' indexes: %s\n", plansOk ? "yes" : "NO");

    for (const Case& c : cases) {
        long rows = 0;
        const bench::Medians m =
            bench::inTurn(31, [&] { rows = throughLayer(cn, c.query); }, [&] { rows = throughRaw(raw, c.query); });
        figure((QByteArray(c.name) + "_layer").constData(), m.layer, rows);
        figure((QByteArray(c.name) + "_raw").constData(), m.raw, rows);
        std::printf("bench: %s_ratio %.2f x\n", c.name, m.ratio());
    }
    std::printf("(sink %lld)\n", (long long)sink);
    return plansOk ? 0 : 1;
}
