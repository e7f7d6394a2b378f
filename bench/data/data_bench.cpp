// Times the data layer against raw sqlite3 prepared statements on the same file of
// 1,000,000 share rows: (a) one member's rows of one year, opened and walked;
// (b) the whole table walked, with the memory that walk takes; (c) 10,000 rows added in
// one transaction through AddNew/Update, the same rows on both sides. Prints each figure
// and the ratio to raw. (e) times the table browser's cursor on the whole ledger: open
// and the first page of cells, filter choices, a clone, a search, a jump to a position
// and the values a sort reads, with the memory they take, and the grid's sort of every
// row by date.
//
// Usage: data_bench [file [cursor | rows]]   (default /tmp/tolvane-bench.mdb, kept and
// reused; "cursor" times the browser's cursor alone; a number of rows, 4000000 say, fills
// and times a file of that many rows instead of a million)
#include "bench/resident_memory.h"
#include "bench/reused_file.h"
#include "data/data.h"
#include "data/session.h"
#include "data/sqlfunctions.h"
#include "data/storage.h"
#include "core/error.h"
#include "core/regional.h"
#include "grid/flex_grid_model.h"
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <functional>

namespace {

using bench::peakResidentKb;
using bench::resetPeak;
using bench::residentKb;

const char* Password = "bench";
int Rows = 1000000;
const int Members = 10;
const int Years = 10;

db::Schema ledgerSchema()
{
    using namespace db;
    Schema s;
    s.tables = {{"ledger",
                 {lng("id", true), text("name", 50), lng("transactionid"), boolean("creditordebit"), currency("amount"),
                  currency("totalamount"), boolean("valid"), date("ddate"), date("enteredon"), text("enteredby", 20),
                  text("transactiondetail", 100, true), text("paymentdetail", 100, true), text("paymentmethod", 15),
                  lng("gtype")},
                 {{"id", "id", true}, {"name", "name", false}, {"transactionid", "transactionid", false},
                  {"creditordebit", "creditordebit", false}, {"gtype", "gtype", false}}}};
    return s;
}

QString memberName(int i)
{
    static const char* names[Members] = {"هدى", "عمر", "سارة", "خالد", "مريم", "يوسف", "ليلى", "أحمد", "نور", "زيد"};
    return QString::fromUtf8(names[i % Members]);
}

double seconds(const std::function<void()>& f, int repeat = 3)
{
    double best = 1e100;
    for (int i = 0; i < repeat; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, s);
    }
    return best;
}

// The layer and raw sqlite3 in turn, the best of three of each: a change in the machine's
// load, or in how much of the file the system holds, falls on both alike.
std::pair<double, double> inTurn(const std::function<void()>& layer, const std::function<void()>& raw)
{
    double bestLayer = 1e100, bestRaw = 1e100;
    for (int i = 0; i < 3; ++i) {
        bestLayer = std::min(bestLayer, seconds(layer, 1));
        bestRaw = std::min(bestRaw, seconds(raw, 1));
    }
    return {bestLayer, bestRaw};
}

sqlite3* rawOpen(const QString& path)
{
    // Files made now have pages of the new size; a file kept from before, the old one.
    for (int pageSize : {db::Session::NewPageSize, 1024}) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, Password, int(std::strlen(Password)));
        const QByteArray pragma = "PRAGMA cipher_page_size = " + QByteArray::number(pageSize);
        sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
            db::registerFunctions(db);   // the same collation: the index on name needs it
            return db;
        }
        sqlite3_close(db);
    }
    std::fprintf(stderr, "sqlite: the file does not open with the bench password\n");
    std::exit(1);
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

const char* InsertSql =
    "INSERT INTO ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, enteredby, "
    "transactiondetail, paymentdetail, paymentmethod, gtype) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)";

// Entries arrive in date order: the rows spread evenly over the years, row i on the
// day i falls on, and the rows added later continue after the last day of the file.
core::DateTime dayOf(int i)
{
    const int days = int(int64_t(i) * 365 * Years / Rows);
    return core::DateTime::fromParts(2016, 1, 1, 10, 0, 0).addDays(days);
}

void bindRow(sqlite3_stmt* st, int i)
{
    const QByteArray name = memberName(i).toUtf8();
    const QByteArray day = db::store::canonicalDate(dayOf(i));
    static const QByteArray method = QString::fromUtf8("نقداً").toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, i / 3);
    sqlite3_bind_int(st, 3, i % 2);
    sqlite3_bind_double(st, 4, (i % 100000) / 100.0);
    sqlite3_bind_double(st, 5, (i % 100000) / 25.0);
    sqlite3_bind_int(st, 6, 1);
    sqlite3_bind_text(st, 7, day.constData(), day.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 8, day.constData(), day.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 9, "admin", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 10, "rent of the shop", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 11, "", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 12, method.constData(), method.size(), SQLITE_STATIC);
    sqlite3_bind_int(st, 13, 1 + i % 19);
}

void fill(const QString& path)
{
    QFile::remove(path);
    db::Database::create(path, Password, ledgerSchema());
    sqlite3* db = rawOpen(path);
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    check(db, sqlite3_prepare_v2(db, InsertSql, -1, &st, nullptr));
    for (int i = 0; i < Rows; ++i) {
        bindRow(st, i);
        check(db, sqlite3_step(st));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

// What a caller does with a row: look at every value.
int64_t sink = 0;   // printed at the end, so no read is optimised away

void useRaw(sqlite3_stmt* st, int n)
{
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
        case SQLITE_FLOAT: sink += int64_t(sqlite3_column_double(st, c)); break;
        case SQLITE_TEXT: {
            const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                sqlite3_column_bytes(st, c));
            sink += s.size();
            break;
        }
        default: break;
        }
    }
}

void useRecord(db::Recordset& rs)
{
    const int n = rs.fieldCount();
    for (int c = 0; c < n; ++c) {
        const core::Variant v = rs.field(c).value();
        switch (v.type()) {
        case core::VarType::Long: sink += v.asInt(); break;
        case core::VarType::Currency: sink += v.asCurrency().raw(); break;
        case core::VarType::Boolean: sink += v.asBool(); break;
        case core::VarType::Date: sink += v.asDate().seconds(); break;
        case core::VarType::String: sink += v.asString().size(); break;
        default: break;
        }
    }
}

const char* OneYearSql = "select * from ledger where name=? and ddate >= ? and ddate < ?";

void report(const char* what, double layer, double raw)
{
    std::printf("%-48s layer %8.3f s   raw %8.3f s   ratio %.2f\n", what, layer, raw, layer / raw);
}

double timed(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void figure(const char* name, double value, const char* unit)
{
    std::printf("bench: %s %.1f %s\n", name, value, unit);
}

// A figure beside its raw reference of the same run, and their ratio.
void versusRaw(const QByteArray& name, double layerSeconds, double rawSeconds)
{
    figure(name.constData(), layerSeconds * 1000.0, "ms");
    figure((name + "_raw").constData(), rawSeconds * 1000.0, "ms");
    std::printf("bench: %s_ratio %.2f x\n", name.constData(), layerSeconds / rawSeconds);
}

// The ledger browser's load query, with its caption sub-select.
const char* BrowserSql =
    "select id,name,transactionid,creditordebit,amount,(select detailen from details where gtype=details.id) as gtype,"
    "totalamount,ddate,enteredon,enteredby,valid,transactiondetail,paymentdetail,paymentmethod from [ledger]";

void browserCursor(db::Connection& cn)
{
    bool details = false;
    for (const db::TableInfo& t : cn.tables()) details = details || t.name == QLatin1String("details");
    if (!details) {
        cn.execute("create table details (id integer primary key, detailen text(50))");
        for (int i = 1; i <= 19; ++i) cn.execute("insert into details (id, detailen) values (?, ?)", {db::Param::lng(i), db::Param::text(QString("kind %1").arg(i))});
    }
    std::printf("\n(e) the browser's cursor over %d ledger rows\n", Rows);
    const long start = residentKb();
    resetPeak();
    db::Recordset rs;
    const double open = timed([&] {
        rs.open(BrowserSql, &cn, db::adOpenStatic, db::adLockOptimistic);
        for (int r = 0; r < 40; ++r)
            for (int f = 0; f < rs.fieldCount(); ++f) sink += rs.viewValue(r, f).isNull() ? 0 : 1;
    });
    const long openKb = peakResidentKb() - start;
    figure("cursor_open_first_page", open, "ms");
    figure("cursor_open_memory", openKb / 1024.0, "MB");
    const double valid = timed([&] { rs.setFilter("(valid = true)"); });
    figure("cursor_filter_first_choice", valid, "ms");
    const double both = timed([&] { rs.setFilter("(valid = true) and (creditordebit = true)"); });
    figure("cursor_filter_next_choice", both, "ms");
    const QString names = QString::fromUtf8("( name='هدى'  or  name='عمر' ) and (valid = true)");
    const double byName = timed([&] { rs.setFilter(names); });
    figure("cursor_filter_names", byName, "ms");
    const QString likeText = QString::fromUtf8("name like 'ه*'");
    const double like = timed([&] { rs.setFilter(likeText); });
    figure("cursor_filter_like", like, "ms");
    std::printf("(e) the LIKE filter passes %ld rows\n", rs.recordCount());
    rs.setFilter("");
    db::Recordset saved;
    const double clone = timed([&] { saved = rs.clone(); });
    figure("cursor_clone", clone, "ms");
    const double find = timed([&] {
        rs.moveFirst();
        rs.find("transactionid = 300000");
        sink += rs.absolutePosition();
    });
    figure("cursor_find", find, "ms");
    const double jump = timed([&] {
        rs.setAbsolutePosition(Rows / 2);
        sink += rs.field("transactionid").value().asInt();
    });
    figure("cursor_absolute_position", jump, "ms");
    const double sortKeys = timed([&] { rs.forEachColumnValue(rs.field("ddate").index(), [&](int, const core::Variant&) { ++sink; }); });
    figure("cursor_sort_values_read", sortKeys, "ms");
    // The browser's sort: every row of the grid by the date column, both ways.
    {
        grid::FlexGridModel model;
        model.bind(&rs);
        const int dateCol = model.fixedCols() + rs.field("ddate").index();
        auto sortOnce = [&](int order) {
            model.setRow(model.fixedRows());
            model.setRowSel(model.rows() - 1);
            model.setCol(dateCol);
            model.sortRows(order);
        };
        figure("grid_sort_date_ascending", timed([&] { sortOnce(1); }), "ms");
        figure("grid_sort_date_descending", timed([&] { sortOnce(2); }), "ms");
        sink += model.textMatrix(1, dateCol).size();
        model.bind(nullptr);
    }
    figure("cursor_memory_after_all", (peakResidentKb() - start) / 1024.0, "MB");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);   // the grid's model needs fonts
    setvbuf(stdout, nullptr, _IOLBF, 0);
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/tolvane-bench.mdb");
    if (argc > 2 && QByteArray(argv[2]).toInt() > 0) Rows = QByteArray(argv[2]).toInt();
    const QString connString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=" + Password;

    if (!bench::ledgerFileReady(path, connString, Rows)) {
        std::printf("filling %d rows into %s ...\n", Rows, qPrintable(path));
        const double t = seconds([&] { fill(path); }, 1);
        std::printf("filled in %.1f s\n", t);
    }
    std::printf("file: %s, %lld bytes, %d rows\n", qPrintable(path), (long long)QFileInfo(path).size(), Rows);

    db::Connection cn;
    cn.open(connString);
    if (argc > 2 && QByteArray(argv[2]) == "cursor") {
        browserCursor(cn);
        return 0;
    }
    sqlite3* raw = rawOpen(path);
    const db::Params oneYear = {db::Param::text(memberName(3)), db::Param::date(core::Variant(core::DateTime::fromParts(2019, 1, 1))),
                                db::Param::date(core::Variant(core::DateTime::fromParts(2020, 1, 1)))};

    // (b) first, so that its memory figure is not hidden by the peaks of the others.
    long rowsB = 0;
    const long rssBefore = residentKb();
    resetPeak();
    const auto [layerB, rawB] = inTurn([&] {
        db::Recordset rs;
        rs.open("select * from ledger", &cn, db::adOpenForwardOnly, db::adLockReadOnly);
        rowsB = 0;
        for (; !rs.eof(); rs.moveNext()) {
            useRecord(rs);
            ++rowsB;
        }
        rs.close();
    }, [&] {
        sqlite3_stmt* st = nullptr;
        check(raw, sqlite3_prepare_v2(raw, "select * from ledger", -1, &st, nullptr));
        while (sqlite3_step(st) == SQLITE_ROW) useRaw(st, sqlite3_column_count(st));
        sqlite3_finalize(st);
    });
    const long peakB = peakResidentKb() - rssBefore;   // the raw walk holds one row at a time

    // (d) for information: the whole table held, as a browser opens it (static).
    // A larger file is for the walk alone: holding all of it would only measure the swap.
    const bool whole = Rows == 1000000;
    long heldKb = 0;
    const double layerD = !whole ? 0.0 : seconds([&] {
        const long before = residentKb();
        db::Recordset rs;
        rs.open("select * from ledger", &cn, db::adOpenStatic, db::adLockOptimistic);
        heldKb = residentKb() - before;
        for (; !rs.eof(); rs.moveNext()) useRecord(rs);
        rs.close();
    }, 1);

    long rowsA = 0;
    const auto [layerA, rawA] = inTurn([&] {
        db::Recordset rs;
        rs.open(OneYearSql, &cn, db::adOpenStatic, db::adLockReadOnly, db::adCmdText, oneYear);
        rowsA = rs.recordCount();
        for (; !rs.eof(); rs.moveNext()) useRecord(rs);
        rs.close();
    }, [&] {
        sqlite3_stmt* st = nullptr;
        check(raw, sqlite3_prepare_v2(raw, OneYearSql, -1, &st, nullptr));
        const QByteArray name = memberName(3).toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, "2019-01-01 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, "2020-01-01 00:00:00", -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) useRaw(st, sqlite3_column_count(st));
        sqlite3_finalize(st);
    });

    const int Added = 10000;
    const auto [layerC, rawC] = inTurn([&] {
        cn.beginTrans();
        db::Recordset rs;
        rs.open("ledger", &cn, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
        static const QString method = QString::fromUtf8("نقداً");
        for (int k = 0; k < Added; ++k) {
            // The same rows as the raw side writes below, value for value.
            const int i = Rows + k;
            const core::Variant day(dayOf(i));
            rs.addNew();
            rs.field("name") = memberName(i);
            rs.field("transactionid") = i / 3;
            rs.field("creditordebit") = i % 2 == 1;
            rs.field("amount") = core::Variant(core::Currency::fromRaw(int64_t(i % 100000) * 100));
            rs.field("totalamount") = core::Variant(core::Currency::fromRaw(int64_t(i % 100000) * 400));
            rs.field("valid") = true;
            rs.field("ddate") = day;
            rs.field("enteredon") = day;
            rs.field("enteredby") = QString("admin");
            rs.field("transactiondetail") = QString("rent of the shop");
            rs.field("paymentdetail") = QString("");
            rs.field("paymentmethod") = method;
            rs.field("gtype") = 1 + i % 19;
            rs.update();
        }
        rs.close();
        cn.rollbackTrans();   // the file stays at its million rows for the next run
    }, [&] {
        sqlite3_stmt* st = nullptr;
        check(raw, sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr));
        check(raw, sqlite3_prepare_v2(raw, InsertSql, -1, &st, nullptr));
        for (int k = 0; k < Added; ++k) {
            bindRow(st, Rows + k);
            check(raw, sqlite3_step(st));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        check(raw, sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr));
    });

    std::printf("\n");
    char label[96];
    std::snprintf(label, sizeof label, "(a) one member, one year (%ld rows): open+walk", rowsA);
    report(label, layerA, rawA);
    std::snprintf(label, sizeof label, "(b) whole table (%ld rows): walk", rowsB);
    report(label, layerB, rawB);
    std::snprintf(label, sizeof label, "(c) add %d rows in one transaction", Added);
    report(label, layerC, rawC);
    std::printf("(b) memory: peak %ld KB above the start, for %lld bytes of file\n", peakB,
                (long long)QFileInfo(path).size());
    if (whole) {
        report("(d) whole table held (static): open+walk", layerD, rawB);
        std::printf("(d) memory held: %ld KB (%ld bytes a row)\n", heldKb, heldKb * 1024 / Rows);
    }
    versusRaw("member_year_open_walk", layerA, rawA);
    versusRaw(Rows % 1000000 == 0 ? "scan_" + QByteArray::number(Rows / 1000000) + "m_rows"
                                  : "scan_" + QByteArray::number(Rows) + "_rows", layerB, rawB);
    versusRaw("add_10000_rows", layerC, rawC);
    // The heap given back first, so that the cursor's memory shows above it.
    malloc_trim(0);
    if (whole) browserCursor(cn);
    std::printf("(checksum %lld)\n", (long long)sink);
    sqlite3_close(raw);
    return 0;
}
