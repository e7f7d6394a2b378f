// Archiving one year out of a share table of a million rows and giving it back: the
// time of each move and the rows it moved, beside the same statements run on a raw
// SQLCipher handle of the same file with the shared connection's pragmas and the page
// cache a move sets, in three rounds (the medians printed, with their ratio). The
// year's rows are spread over the whole table, so the delete touches nearly every page
// of it. Each figure is printed as a line "bench: <name> <value> <unit>".
//
// Usage: archive_bench [rows] [sweep]   ("sweep" first times the raw statements under
// page caches from the engine's default of 2 MB up to 256 MB, with the cache each used)
#include "browser/archive_moves.h"
#include "bench/in_turn.h"
#include "bench/ledger_seed.h"
#include "bench/raw_reference.h"
#include "core/app.h"
#include "core/regional.h"
#include "data/ddl.h"
#include "data/jetsql.h"
#include "data/session.h"
#include "data/storage.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/database_schema.h"
#include "startup/engine_state.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

const core::DateTime From = core::DateTime::fromParts(2018, 1, 1);
const core::DateTime To = core::DateTime::fromParts(2018, 12, 31);

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The move's statements as the program writes them, turned into the engine's SQL once.
struct RawMoves {
    QByteArray create, copy, remove, record, count, giveBack, drop, forget;
};

RawMoves rawMoves()
{
    const db::Table& base = *engine::DatabaseSchema().table("ledger");
    db::Table archive;
    archive.name = "ledger1";
    archive.columns = base.columns;
    for (db::Column& c : archive.columns) c.autoIncrement = false;
    QStringList names;
    for (const db::Column& c : base.columns) names << '[' + c.name + ']';
    const QString cols = names.join(", ");
    const QString range = " where [ddate] >= ? and [ddate] <= ?";
    auto engineSql = [](const QString& jet) { return db::sql::rewrite(jet).sql.toUtf8(); };
    RawMoves m;
    m.create = db::createTableSql(archive).toUtf8();
    m.copy = engineSql("insert into [ledger1] (" + cols + ") select " + cols + " from [ledger]" + range);
    m.remove = engineSql("delete from [ledger]" + range);
    m.record = engineSql("insert into archives ([table], archive, [interval]) values ('ledger', 'ledger1', '2018')");
    m.count = engineSql("select count(*) as n from [ledger1]");
    m.giveBack = engineSql("insert into [ledger] (" + cols + ") select " + cols + " from [ledger1]");
    m.drop = engineSql("drop table [ledger1]");
    m.forget = engineSql("delete from archives where archive = 'ledger1'");
    return m;
}

int run(sqlite3* db, const QByteArray& sql, bool bounds = false)
{
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.constData(), sql.size(), &st, nullptr));
    if (bounds) {
        db::store::bindParam(st, 1, db::Param::date(core::Variant(From)));
        db::store::bindParam(st, 2, db::Param::date(core::Variant(To)));
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    check(db, rc);
    sqlite3_finalize(st);
    return sqlite3_changes(db);
}

int rawArchive(sqlite3* db, const RawMoves& m)
{
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    run(db, m.create);
    const int copied = run(db, m.copy, true);
    const int deleted = run(db, m.remove, true);
    run(db, m.record);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    return copied == deleted ? copied : -1;
}

int rawDeArchive(sqlite3* db, const RawMoves& m)
{
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    run(db, m.count);
    const int back = run(db, m.giveBack);
    run(db, m.drop);
    run(db, m.forget);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    return back;
}

void setCache(sqlite3* db, int kib)
{
    check(db, sqlite3_exec(db, QByteArray("PRAGMA cache_size=-" + QByteArray::number(kib)).constData(), nullptr, nullptr, nullptr));
}

double cacheUsedMb(sqlite3* db)
{
    int used = 0, highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used / 1048576.0;
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    QTemporaryDir dir;
    core::App::setPath(dir.path());
    if (!engine::CreateDb("bench", "bench-key"))
        return 1;
    const QString connString = engine::ConnectionStringFor(core::App::join(dir.path(), "bench.mdb"), "bench-key");
    engine::DbConnection.open(connString);
    const long rows = bench::seedLedger(argc > 1 ? std::atol(argv[1]) : 1000000, false);
    // To the disk before the timing: the system writing out a file just made would
    // otherwise be timed with the moves' syncs.
    ::sync();
    std::printf("ledger rows: %ld\n", rows);

    // The raw side: a handle of its own on the file, with the shared connection's pragmas
    // and, below, the cache the moves use.
    bench::RawReference reference(engine::DbConnection);
    sqlite3* raw = reference.handle();
    std::printf("both sides: %s\n", reference.settings().constData());
    const RawMoves moves = rawMoves();

    if (argc > 2 && std::strcmp(argv[2], "sweep") == 0) {
        for (int mb : {2, 8, 16, 32, 64, 128, 256}) {
            setCache(raw, mb * 1024);
            QElapsedTimer t;
            t.start();
            rawArchive(raw, moves);
            const double archiveMs = msSince(t);
            const double used = cacheUsedMb(raw);
            t.restart();
            rawDeArchive(raw, moves);
            std::printf("cache %3d MB: archive %7.1f ms, de-archive %7.1f ms, cache used %.1f MB\n", mb, archiveMs,
                        msSince(t), std::max(used, cacheUsedMb(raw)));
            reference.match();
        }
    }
    setCache(raw, browser::MoveCacheKib);

    std::vector<double> layerOut, layerBack, rawOut, rawBack;
    int out = 0;
    double used = 0;
    // The cache the shared connection holds inside a move, looked at after each statement.
    browser::SetAfterStatementHook([&](int) { used = std::max(used, cacheUsedMb(engine::DbConnection.session()->db)); });
    for (int round = 0; round < 3; ++round) {
        // Each side goes first in turn, so that neither always finds the other's pages warm.
        for (int side = 0; side < 2; ++side) {
            QElapsedTimer t;
            if ((side + round) % 2 == 0) {
                t.start();
                out = browser::ArchiveRows("ledger", "ledger1", From, To, "2018");
                layerOut.push_back(msSince(t));
                t.restart();
                const int back = browser::DeArchiveRows("ledger", "ledger1");
                layerBack.push_back(msSince(t));
                if (back != out || browser::TableRowCount("ledger") != rows) {
                    std::fprintf(stderr, "rows lost: %d out, %d back\n", out, back);
                    return 1;
                }
            } else {
                t.start();
                const int rawCopied = rawArchive(raw, moves);
                rawOut.push_back(msSince(t));
                t.restart();
                const int rawBackRows = rawDeArchive(raw, moves);
                rawBack.push_back(msSince(t));
                if (rawCopied <= 0 || rawBackRows != rawCopied) {
                    std::fprintf(stderr, "raw moves lost rows: %d out, %d back\n", rawCopied, rawBackRows);
                    return 1;
                }
            }
        }
    }
    // What the shared connection keeps once the moves are over.
    const double after = cacheUsedMb(engine::DbConnection.session()->db);
    std::printf("bench: archive_one_year_rows %d rows\n", out);
    std::printf("bench: archive_one_year_of_1m %.1f ms\n", bench::median(layerOut));
    std::printf("bench: archive_one_year_raw %.1f ms\n", bench::median(rawOut));
    std::printf("bench: archive_one_year_ratio %.2f x\n", bench::median(layerOut) / bench::median(rawOut));
    std::printf("bench: dearchive_one_year_of_1m %.1f ms\n", bench::median(layerBack));
    std::printf("bench: dearchive_one_year_raw %.1f ms\n", bench::median(rawBack));
    std::printf("bench: dearchive_one_year_ratio %.2f x\n", bench::median(layerBack) / bench::median(rawBack));
    std::printf("bench: archive_page_cache_used %.1f MB\n", used);
    std::printf("bench: archive_page_cache_after %.1f MB\n", after);
    return 0;
}
