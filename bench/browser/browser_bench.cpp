// The ledger browser on a share table of a million rows: the time until its grid is
// first painted, the memory it holds above what the process held before, the time of a
// filter choice and of a date view over one year. Each figure is printed as a line
// "bench: <name> <value> <unit>".
#include "browser/frm_universal_grid.h"
#include "core/app.h"
#include "core/regional.h"
#include "forms/forms.h"
#include "forms/scriptedui.h"
#include "forms/simulate.h"
#include "localisation/frmSelectDates.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

long residentKb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// 1000 shares over ten years, doubled until there are at least atLeast rows.
long seedLedger(long atLeast)
{
    engine::DbConnection.beginTrans();
    for (int i = 0; i < 1000; ++i)
        engine::DbConnection.execute(
            "insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
            "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {db::Param::text(QString("Member %1").arg(i % 50)), db::Param::lng(i), db::Param::boolean(i % 2 == 0),
             db::Param::currency(12.5 + i), db::Param::currency(100.25 + i), db::Param::boolean(i % 7 != 0),
             db::Param::date(core::Variant(core::DateTime::fromParts(2015 + i % 10, 1 + i % 12, 1 + i % 28))),
             db::Param::date(core::Variant(core::DateTime::fromParts(2020, 1, 1, 10, 0, 0))), db::Param::text("bench"),
             db::Param::text("rent"), db::Param::text("cash"), db::Param::text("cash"), db::Param::lng(11 + i % 9)});
    long rows = 1000;
    for (; rows < atLeast; rows *= 2)
        engine::DbConnection.execute(
            "insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
            "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) select name, transactionid, "
            "creditordebit, amount, totalamount, valid, ddate, enteredon, enteredby, transactiondetail, paymentdetail, "
            "paymentmethod, gtype from ledger");
    for (int m = 0; m < 50; ++m)
        engine::DbConnection.execute("insert into members (name, sex, relation, dob, [group], valid) values (?, 1, 2, ?, 1, true)",
                                     {db::Param::text(QString("Member %1").arg(m)),
                                      db::Param::date(core::Variant(core::DateTime::fromParts(1980, 1, 1)))});
    engine::DbConnection.commitTrans();
    return rows;
}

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

    engine::GridTable = "ledger";
    browser::frmUniversalGrid browser;
    QElapsedTimer t;
    t.start();
    browser.show();
    browser.window()->repaint();
    QApplication::processEvents();
    print("ledger_browser_first_paint", double(t.elapsed()), "ms");
    print("ledger_browser_memory_above_start", double(residentKb() - before) / 1024.0, "MB");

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
