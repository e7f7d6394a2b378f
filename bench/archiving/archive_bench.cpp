// Archiving one year out of a share table of a million rows and giving it back: the
// time of each move and the rows it moved. Each figure is printed as a line
// "bench: <name> <value> <unit>".
#include "browser/archive_moves.h"
#include "bench/ledger_seed.h"
#include "core/app.h"
#include "core/regional.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    QTemporaryDir dir;
    core::App::setPath(dir.path());
    if (!engine::CreateDb("bench", "bench-key"))
        return 1;
    engine::DbConnection.open(engine::ConnectionStringFor(core::App::join(dir.path(), "bench.mdb"), "bench-key"));
    const long rows = bench::seedLedger(argc > 1 ? std::atol(argv[1]) : 1000000, false);
    std::printf("ledger rows: %ld\n", rows);

    QElapsedTimer t;
    t.start();
    const int out = browser::ArchiveRows("ledger", "ledger1", core::DateTime::fromParts(2018, 1, 1),
                                         core::DateTime::fromParts(2018, 12, 31), "2018");
    const double archiveMs = double(t.elapsed());
    t.restart();
    const int back = browser::DeArchiveRows("ledger", "ledger1");
    const double deArchiveMs = double(t.elapsed());
    if (back != out || browser::TableRowCount("ledger") != rows) {
        std::fprintf(stderr, "rows lost: %d out, %d back\n", out, back);
        return 1;
    }
    std::printf("bench: archive_one_year_rows %d rows\n", out);
    std::printf("bench: archive_one_year_of_1m %.1f ms\n", archiveMs);
    std::printf("bench: dearchive_one_year_of_1m %.1f ms\n", deArchiveMs);
    return 0;
}
