// The ledger browser on a share table of a million rows: the time until its grid is
// first painted, the memory it holds above what the process held before, beside a plain
// table view over the raw ids of the same rows; the time and the peak memory of a sort
// by a column as a double click on a heading does it; the time of a filter choice and
// of a date view over one year. Each figure is printed as a line
// "bench: <name> <value> <unit>".
//
// Usage: browser_bench [rows [folder]]. The file is filled in a folder of this run under
// TMPDIR and removed at the end, unless a folder is named: there it is kept for the next
// run. The browser and the raw view are each measured in a process of their own that did
// not fill the file: memory the filling let go would otherwise be taken again unseen, and
// the figures would look smaller than a real start's.
#include "browser/frm_universal_grid.h"
#include "bench/ledger_seed.h"
#include "bench/resident_memory.h"
#include "bench/reused_file.h"
#include "core/app.h"
#include "core/regional.h"
#include "data/session.h"
#include "forms/forms.h"
#include "forms/scriptedui.h"
#include "forms/simulate.h"
#include "common/frm_select_dates.h"
#include "common/table_sql.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

using bench::residentKb;
using bench::seedLedger;

constexpr const char* Key = "bench-key";

void print(const char* name, double value, const char* unit)
{
    std::printf(unit[0] == 'x' ? "bench: %s %.2f %s\n" : "bench: %s %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

QString filePath(const QString& dir) { return core::App::join(dir, "bench.mdb"); }

void openFile(const QString& dir)
{
    core::App::setPath(dir);
    engine::DbConnection.open(engine::ConnectionStringFor(filePath(dir), Key));
}

// Fills the file unless the one kept from an earlier run holds the rows asked for. The
// details of payments differ from row to row, as receipts' numbers do: one column of
// texts with as many values as rows.
long prepareFile(const QString& dir, long atLeast)
{
    long rows = 1000;
    while (rows < atLeast)
        rows *= 2;
    QDir().mkpath(dir);
    core::App::setPath(dir);
    if (bench::ledgerFileReady(filePath(dir), engine::ConnectionStringFor(filePath(dir), Key), rows))
        return rows;
    QFile::remove(filePath(dir));
    if (!engine::CreateDb("bench", Key))
        return -1;
    openFile(dir);
    rows = seedLedger(atLeast);
    engine::DbConnection.execute("update ledger set paymentdetail = 'receipt ' || id");
    engine::DbConnection.close();
    return rows;
}

// The floor the browser is measured against: the raw ids of the same rows, read by the
// engine's handle into one vector and shown by a plain table view.
class IdModel : public QAbstractTableModel {
public:
    explicit IdModel(std::vector<int64_t> ids) : ids_(std::move(ids)) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(ids_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QVariant::fromValue<qlonglong>(ids_[size_t(index.row())]);
    }

private:
    std::vector<int64_t> ids_;
};

int measureReference()
{
    const long before = residentKb();
    QElapsedTimer t;
    t.start();
    sqlite3* db = engine::DbConnection.session()->db;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select id from [ledger]", -1, &st, nullptr) != SQLITE_OK)
        return 1;
    std::vector<int64_t> ids;
    while (sqlite3_step(st) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    IdModel model(std::move(ids));
    QTableView view;
    view.setModel(&model);
    view.resize(800, 430);
    view.show();
    view.repaint();
    QApplication::processEvents();
    print("raw_grid_first_paint", double(t.elapsed()), "ms");
    print("raw_grid_memory_above_start", double(residentKb() - before) / 1024.0, "MB");
    return 0;
}

// A sort by one column as a double click on its heading does it, with the time it takes
// and the most memory the process held while it ran.
void sortBy(browser::frmUniversalGrid& browser, const QString& field, const char* name)
{
    int col = -1;
    for (int c = browser.FGrid.fixedCols(); c < browser.FGrid.cols(); ++c)
        if (browser.FGrid.fieldName(c) == field)
            col = c;
    if (col < 0) {
        std::printf("no column %s\n", qPrintable(field));
        return;
    }
    bench::resetPeak();
    QElapsedTimer t;
    t.start();
    browser.SortColumn = int16_t(col);
    browser.SortOrder = 1;
    browser.DoColumnSort();
    browser.window()->repaint();
    const double ms = double(t.elapsed());
    const long peak = bench::peakResidentKb();
    char label[128];
    std::snprintf(label, sizeof label, "ledger_browser_sort_%s", name);
    print(label, ms, "ms");
    std::snprintf(label, sizeof label, "ledger_browser_sort_%s_peak_memory", name);
    print(label, double(peak) / 1024.0, "MB");
    const int last = browser.FGrid.rows() - 1;
    std::printf("sorted by %s: %s .. %s\n", qPrintable(field), qPrintable(browser.FGrid.textMatrix(1, col)),
                qPrintable(browser.FGrid.textMatrix(last, col)));
}

int measureBrowser(forms::ScriptedUiHost& ui)
{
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
    print("ledger_browser_memory_at_first_paint", double(residentKb()) / 1024.0, "MB");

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

    // Amounts of few values, ids all different, names of few values, details all different.
    sortBy(browser, "amount", "amount");
    sortBy(browser, "id", "id");
    sortBy(browser, "name", "name");
    sortBy(browser, "paymentdetail", "detail");
    bench::resetPeak();
    print("ledger_browser_memory_after_sorts", double(residentKb()) / 1024.0, "MB");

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
    return 0;
}

// Runs this program again on the kept file for one of the two measures, passes its lines
// on and returns its figures by name.
std::map<QString, double> runChild(const QString& self, const QString& mode, const QString& dir)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(self, {mode, dir});
    p.waitForFinished(-1);
    std::map<QString, double> figures;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        std::printf("%s\n", line.constData());
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 3 && parts[0] == "bench:")
            figures[QString::fromUtf8(parts[1])] = parts[2].toDouble();
    }
    std::fflush(stdout);
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    forms::ScriptedUiHost ui;
    ui.onFailure = [](const QString& m) { std::fprintf(stderr, "unexpected: %s\n", qPrintable(m)); };
    forms::ScopedUiHost scoped(ui);

    const bool child = argc > 2 && (std::strcmp(argv[1], "--reference") == 0 || std::strcmp(argv[1], "--browser") == 0);
    if (child) {
        openFile(QString::fromLocal8Bit(argv[2]));
        const int rc = std::strcmp(argv[1], "--reference") == 0 ? measureReference() : measureBrowser(ui);
        engine::DbConnection.close();
        return rc;
    }

    const long wanted = argc > 1 ? std::atol(argv[1]) : 1000000;
    const QTemporaryDir run;   // this run's own folder, removed at its end
    if (argc < 3 && !run.isValid()) {
        std::fprintf(stderr, "no folder for the file under %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    const QString dir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : run.path();
    const long rows = prepareFile(dir, wanted);
    if (rows < 0)
        return 1;
    std::printf("ledger rows: %ld\n", rows);
    std::fflush(stdout);
    const QString self = QCoreApplication::applicationFilePath();
    auto reference = runChild(self, "--reference", dir);
    auto browser = runChild(self, "--browser", dir);
    const double raw = reference["raw_grid_memory_above_start"];
    const double ours = browser["ledger_browser_memory_above_start"];
    if (raw > 0 && ours > 0)
        print("ledger_browser_memory_above_start_ratio", ours / raw, "x");
    return 0;
}
