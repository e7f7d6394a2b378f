// The ledger browser on a share table of a million rows: the time until its grid is
// first painted, the memory it holds above what the process held before, the time of a
// filter choice and of a date view over one year. Each figure is printed as a line
// "bench: <name> <value> <unit>".
#include "browser/frm_universal_grid.h"
#include "bench/ledger_seed.h"
#include "bench/resident_memory.h"
#include "core/app.h"
#include "core/regional.h"
#include "forms/forms.h"
#include "forms/scriptedui.h"
#include "forms/simulate.h"
#include "localisation/frm_select_dates.h"
#include "localisation/table_sql.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using bench::residentKb;
using bench::seedLedger;

void print(const char* name, double value, const char* unit)
{
    std::printf("bench: %s %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    QTemporaryDir dir;
    core::App::setPath(dir.path());
    forms::ScriptedUiHost ui;
    ui.onFailure = [](const QString& m) { std::fprintf(stderr, "unexpected: %s\n", qPrintable(m)); };
    forms::ScopedUiHost scoped(ui);
    if (!engine::CreateDb("bench", "bench-key"))
        return 1;
    engine::DbConnection.open(engine::ConnectionStringFor(core::App::join(dir.path(), "bench.mdb"), "bench-key"));
    const long rows = seedLedger(argc > 1 ? std::atol(argv[1]) : 1000000);
    std::printf("ledger rows: %ld\n", rows);

    // The seeding's own memory is not the browser's.
    engine::DbConnection.close();
    engine::DbConnection.open(engine::ConnectionStringFor(core::App::join(dir.path(), "bench.mdb"), "bench-key"));
    const long before = residentKb();

    QElapsedTimer t;
    engine::GridTable = "ledger";
    browser::frmUniversalGrid browser;
    t.start();
    browser.show();
    browser.window()->repaint();
    QApplication::processEvents();
    print("ledger_browser_first_paint", double(t.elapsed()), "ms");
    print("ledger_browser_memory_above_start", double(residentKb() - before) / 1024.0, "MB");

    // The data layer's share of a load: the browser's query opened alone (after the
    // browser's own opening, so on a warm file).
    {
        t.restart();
        db::Recordset alone;
        alone.setCursorLocation(db::adUseClient);
        alone.open(engine::GetStrSql(core::Variant("ledger"), "ledger"), &engine::DbConnection, db::adOpenStatic,
                   db::adLockOptimistic);
        print("ledger_recordset_open", double(t.elapsed()), "ms");
    }

    // The browser's own share of a load: formats and widths over the rows held.
    t.restart();
    browser.FormatGrid(browser.FGrid);
    print("ledger_browser_format_grid", double(t.elapsed()), "ms");

    t.restart();
    browser.mnuRevenues_Click();
    browser.window()->repaint();
    print("ledger_browser_filter_choice", double(t.elapsed()), "ms");

    ui.expectModal("frmSelectDates", [](forms::Form& form) {
        auto& d = static_cast<frmSelectDates&>(form);
        forms::sim::pickDate(d.DateFromx, core::DateTime::fromParts(2020, 1, 1));
        forms::sim::pickDate(d.DateTox, core::DateTime::fromParts(2020, 12, 31));
        forms::sim::click(d.cmdOK);
    });
    ui.expectMsgBox(forms::vbOK);
    t.restart();
    browser.btnDateSelect_Click();
    browser.window()->repaint();
    print("ledger_browser_date_view_one_year", double(t.elapsed()), "ms");
    std::printf("date view rows: %ld\n", browser.datPrimaryRS.recordCount());
    print("ledger_browser_memory_after_views", double(residentKb() - before) / 1024.0, "MB");

    browser.unload();
    engine::DbConnection.close();
    return 0;
}
