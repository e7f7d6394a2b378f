// Times the data layer against raw sqlite3 prepared statements on the same file of
// 1,000,000 share rows: (a) one member's rows of one year, opened and walked;
// (b) the whole table walked, with the memory that walk takes; (c) 10,000 rows added in
// one transaction through AddNew/Update, the same rows and the same statements on both
// sides. The raw side runs on a handle with the layer connection's page cache and
// pragmas; the sides run in turn, each side's figure the median of its rounds. Prints
// each figure and the ratio to raw. (e) times the table browser's cursor on the whole
// ledger: open and the first page of cells, filter choices, a clone, a search, a jump to
// a position and the values a sort reads, with the memory they take, and the grid's sort
// of every row by date.
//
// Usage: data_bench [rows] [cursor] [file]. The file is made in a folder of this run under
// TMPDIR and removed at the end, unless a file is named: that one is kept and used again
// while it holds the rows asked for. "cursor" times the browser's cursor alone; a number
// of rows, 4000000 say, fills and times a file of that many rows instead of a million.
#include "bench/in_turn.h"
#include "bench/raw_reference.h"
#include "bench/resident_memory.h"
#include "bench/reused_file.h"
#include "data/data.h"
#include "data/session.h"
#include "data/storage.h"
#include "core/error.h"
#include "core/regional.h"
#include "grid/flex_grid_model.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>

namespace {

using bench::peakResidentKb;
using bench::resetPeak;
using bench::residentKb;

const char* Password = "bench";
int Rows = 1000000;
const int Members = 10;
// With 365 days a year this gives 3,650 days from 1 January 2016, over which dayOf spreads the
// rows.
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
                 {}}};
    for (const char* column : {"id", "name", "transactionid", "creditordebit", "gtype"}) {
        db::Index index;
        index.name = index.column = QString::fromLatin1(column);
        index.unique = index.name == QLatin1String("id");
        s.tables[0].indexes.append(index);
    }
    return s;
}

// Names repeat every ten rows, so each member owns 100,000 of the million. Number 3 is the member
// that measurement (a) asks for.
QString memberName(int i)
{
    static const char* names[Members] = {"هدى", "عمر", "سارة", "خالد", "مريم", "يوسف", "ليلى", "أحمد", "نور", "زيد"};
    return QString::fromUtf8(names[i % Members]);
}

// Takes the result of exec, prepare and step alike, so OK, DONE and ROW all pass. Anything else
// ends the program, since a time taken after a failed statement would mean nothing.
void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The 13 placeholders follow the numbers bound in bindRow; a column added or moved here must be
// changed there too. The id is left out of the list.
const char* InsertSql =
    "INSERT INTO ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, enteredby, "
    "transactiondetail, paymentdetail, paymentmethod, gtype) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)";

// Entries arrive in date order: the rows spread evenly over the years, row i on the
// day i falls on, and the rows added later continue after the last day of the file.
core::DateTime dayOf(int i)
{
    // Widened to 64 bits before multiplying, as 999,999 * 3650 exceeds an int. Row 500,000 gives
    // 1825 days, which is 30 December 2020; row 1,000,000, the first added one, gives 3650, the
    // day after the last filled one. About 274 rows share a day.
    const int days = int(int64_t(i) * 365 * Years / Rows);
    return core::DateTime::fromParts(2016, 1, 1, 10, 0, 0).addDays(days);
}

void bindRow(sqlite3_stmt* st, int i)
{
    const QByteArray name = memberName(i).toUtf8();
    const QByteArray day = db::store::canonicalDate(dayOf(i));
    static const QByteArray method = QString::fromUtf8("نقداً").toUtf8();
    // TRANSIENT makes sqlite copy the text, because name and day are gone when this function
    // returns and the step comes later. The static method text and the literals outlive the step
    // and are bound without a copy.
    sqlite3_bind_text(st, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
    // Three rows in a row share a transaction number: rows 900,000 to 900,002 all get 300000, the
    // number browserCursor searches for.
    sqlite3_bind_int(st, 2, i / 3);
    sqlite3_bind_int(st, 3, i % 2);
    sqlite3_bind_double(st, 4, (i % 100000) / 100.0);
    // The total is four times the amount: a remainder of 123 gives 1.23 and 4.92. The layer's side
    // of (c) must produce the same values.
    sqlite3_bind_double(st, 5, (i % 100000) / 25.0);
    sqlite3_bind_int(st, 6, 1);
    sqlite3_bind_text(st, 7, day.constData(), day.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 8, day.constData(), day.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 9, "admin", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 10, "rent of the shop", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 11, "", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 12, method.constData(), method.size(), SQLITE_STATIC);
    // Runs from 1 to 19, matching the ids browserCursor puts into details, so the caption
    // sub-select finds a row for each entry.
    sqlite3_bind_int(st, 13, 1 + i % 19);
}

QString connectionString(const QString& path)
{
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=" + Password;
}

void fill(const QString& path)
{
    QFile::remove(path);
    db::Database::create(path, Password, ledgerSchema());
    db::Connection keeper;   // keys the file; the rows go in through sqlite3 alone
    keeper.open(connectionString(path));
    sqlite3* db = keeper.session()->db;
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
            // Text is turned into a QString here as well, so that the raw side also pays for the
            // conversion and the ratio compares like with like.
            const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                sqlite3_column_bytes(st, c));
            sink += s.size();
            break;
        }
        default: break;
        }
    }
}

// The counterpart of useRaw on the layer's side. Currency adds its raw scaled integer and dates
// their seconds, while useRaw adds truncated doubles and text lengths, so the two sides' sums
// differ; sink shows that values were read, not that they agree.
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

// The upper bound is excluded, so entries at 10:00 on 31 December still belong to the year without
// naming a last time of day.
const char* OneYearSql = "select * from ledger where name=? and ddate >= ? and ddate < ?";

void report(const char* what, double layer, double raw)
{
    std::printf("%-48s layer %8.3f s   raw %8.3f s   ratio %.2f\n", what, layer, raw, layer / raw);
}

// One run in milliseconds, unlike seconds(), because the cursor steps change the state they start
// from: a filter set a second time would no longer be the first choice.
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
    bool cursorOnly = false;
    QString named;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "cursor") cursorOnly = true;
        else if (arg.toInt() > 0) Rows = arg.toInt();
        else named = QString::fromLocal8Bit(arg);
    }
    const QTemporaryDir run;   // this run's own folder, removed at its end
    if (named.isEmpty() && !run.isValid()) {
        std::fprintf(stderr, "no folder for the file under %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    const QString path = named.isEmpty() ? run.filePath("ledger.mdb") : named;
    const QString connString = connectionString(path);

    if (!bench::ledgerFileReady(path, connString, Rows)) {
        std::printf("filling %d rows into %s ...\n", Rows, qPrintable(path));
        std::printf("filled in %.1f s\n", bench::secondsOf([&] { fill(path); }));
        // To the disk before the timing: the system writing out a file just made would
        // otherwise be timed with the first commits' syncs.
        ::sync();
    }
    std::printf("file: %s, %lld bytes, %d rows\n", qPrintable(path), (long long)QFileInfo(path).size(), Rows);

    db::Connection cn;
    cn.open(connString);
    if (cursorOnly) {
        browserCursor(cn);
        return 0;
    }
    const bench::RawReference reference(cn);
    sqlite3* raw = reference.handle();
    std::printf("both sides: %s\n", reference.settings().constData());
    const db::Params oneYear = {db::Param::text(memberName(3)), db::Param::date(core::Variant(core::DateTime::fromParts(2019, 1, 1))),
                                db::Param::date(core::Variant(core::DateTime::fromParts(2020, 1, 1)))};

    // (b) first, so that its memory figure is not hidden by the peaks of the others.
    long rowsB = 0;
    const long rssBefore = residentKb();
    resetPeak();
    const bench::Medians b = bench::inTurn(3, [&] {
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
    const double layerD = !whole ? 0.0 : bench::secondsOf([&] {
        const long before = residentKb();
        db::Recordset rs;
        rs.open("select * from ledger", &cn, db::adOpenStatic, db::adLockOptimistic);
        heldKb = residentKb() - before;
        for (; !rs.eof(); rs.moveNext()) useRecord(rs);
        rs.close();
    });

    long rowsA = 0;
    const bench::Medians a = bench::inTurn(5, [&] {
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

    // Both sides write the same rows with the same statement, prepared once a run and
    // used for every row, in one transaction that is rolled back: the file stays at its
    // rows for the next round.
    const int Added = 10000;
    const bench::Medians c = bench::inTurn(21, [&] {
        cn.beginTrans();
        db::Recordset rs;
        rs.open("ledger", &cn, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
        static const QString method = QString::fromUtf8("نقداً");
        for (int k = 0; k < Added; ++k) {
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
        cn.rollbackTrans();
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
    report(label, a.layer, a.raw);
    std::snprintf(label, sizeof label, "(b) whole table (%ld rows): walk", rowsB);
    report(label, b.layer, b.raw);
    std::snprintf(label, sizeof label, "(c) add %d rows in one transaction", Added);
    report(label, c.layer, c.raw);
    std::printf("(b) memory: peak %ld KB above the start, for %lld bytes of file\n", peakB,
                (long long)QFileInfo(path).size());
    if (whole) {
        report("(d) whole table held (static): open+walk", layerD, b.raw);
        std::printf("(d) memory held: %ld KB (%ld bytes a row)\n", heldKb, heldKb * 1024 / Rows);
    }
    versusRaw("member_year_open_walk", a.layer, a.raw);
    versusRaw(Rows % 1000000 == 0 ? "scan_" + QByteArray::number(Rows / 1000000) + "m_rows"
                                  : "scan_" + QByteArray::number(Rows) + "_rows", b.layer, b.raw);
    versusRaw("add_10000_rows", c.layer, c.raw);
    // The heap given back first, so that the cursor's memory shows above it.
    malloc_trim(0);
    if (whole) browserCursor(cn);
    std::printf("(checksum %lld)\n", (long long)sink);
    return 0;
}
