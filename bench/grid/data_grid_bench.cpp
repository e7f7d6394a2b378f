// What the data grid costs on a table of a million rows: binding and painting it, the
// memory it adds beyond the recordset's own rows, scrolling to the end, and one edit
// saved by a change of row there (the record events included).
#include "bench/resident_memory.h"
#include "core/regional.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/recordset.h"
#include "forms/forms.h"
#include "forms/scriptedui.h"
#include "grid/data_grid.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using bench::residentKb;

class frmBig : public forms::Form {
public:
    frmBig() : Form("frmBig") {}
    // The base Form is complete before this member is built, so the grid can take the form as its
    // parent.
    grid::DataGrid grid{*this, "grdDataGrid"};

protected:
    void design() override
    {
        setClientSize(12000, 8000);
        grid.move(0, 0, 12000, 8000);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    forms::ScriptedUiHost ui;
    forms::ScopedUiHost scoped(ui);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("big.mdb");
    db::Schema schema;
    // The order of these columns sets the grid's column numbers below: id is 0, amount 1, ddate 2,
    // valid 3 and detail 4.
    schema.tables.append(db::Table{"expenses",
                                   {db::lng("id"), db::currency("amount"), db::date("ddate"), db::boolean("valid", true),
                                    db::text("detail", 100, true)},
                                   {}});
    db::Database::create(path, "k", schema);
    db::Connection conn;
    conn.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=k");
    conn.beginTrans();
    for (int i = 0; i < 1000; ++i)
        conn.execute("insert into expenses (id, amount, ddate, valid, detail) values (?,?,?,?,?)",
                     {db::Param::lng(i), db::Param::currency(12.5 + i),
                      db::Param::date(core::Variant(core::DateTime::fromParts(2020, 1 + i % 12, 1 + i % 28))),
                      db::Param::boolean(i % 7 != 0), db::Param::text(QString("expense %1").arg(i))});
    // Each round copies the whole table, so 1,000 rows become 1,024,000 after ten rounds. The ids
    // are copied too, so each one ends up on 1,024 rows.
    for (long rows = 1000; rows < 1000000; rows *= 2)
        conn.execute("insert into expenses (id, amount, ddate, valid, detail) select id, amount, ddate, valid, detail "
                     "from expenses");
    conn.commitTrans();

    db::Recordset rs;
    rs.open("select * from expenses", &conn, db::adOpenStatic, db::adLockOptimistic);
    int events = 0;
    // The handler only counts and leaves its third argument as it came. The counter is declared
    // before the form and outlives its use.
    rs.events().willChangeRecord = [&](int, int, int&) { ++events; };
    frmBig big;
    // The form is shown and its events run before the first memory reading, so the cost of the
    // empty window is left out.
    big.show();
    forms::DoEvents();
    // The recordset is already open here, so only what binding adds shows in the difference.
    const long beforeBind = residentKb();
    QElapsedTimer t;
    t.start();
    big.grid.setDataSource(&rs);
    big.grid.setColumnFormat(1, "#,###,##0.00");
    big.grid.setColumnFormat(2, "yyyy/mm/dd");
    big.grid.setColumnBooleanWords(3, "Yes", "No");
    big.grid.setColumnLocked(0, true);
    big.grid.refresh();
    // Pending paint events run before the clock is read; without this the figure could miss the
    // painting.
    forms::DoEvents();
    const qint64 bindMs = t.elapsed();
    const long afterBind = residentKb();
    t.restart();
    // The recordset is moved, not the grid, so the time includes the grid following its source.
    rs.moveLast();
    forms::DoEvents();
    const qint64 lastMs = t.elapsed();
    // Read after the move, so the edit below lands on the row the grid has reached.
    const int last = big.grid.row();
    t.restart();
    grid::sim::editCell(big.grid, last, 4, "edited");
    // The click on the row above leaves the edited row, which is what triggers the save. Column 4
    // is used because column 0 was locked.
    grid::sim::clickCell(big.grid, last - 1, 4);
    forms::DoEvents();
    const qint64 editMs = t.elapsed();

    std::printf("data grid over %ld rows: bound and painted in %lld ms, %ld KB added; to the last row in %lld ms; "
                "an edit saved in %lld ms (%d record events)\n",
                rs.recordCount(), static_cast<long long>(bindMs), afterBind - beforeBind,
                static_cast<long long>(lastMs), static_cast<long long>(editMs), events);
    // The timer gives whole milliseconds, so a step shorter than one prints as 0.
    std::printf("bench: data_grid_bind_1m_rows %lld ms\n", static_cast<long long>(bindMs));
    std::printf("bench: data_grid_bind_1m_rows_memory %ld KB\n", afterBind - beforeBind);
    std::printf("bench: data_grid_move_last_1m_rows %lld ms\n", static_cast<long long>(lastMs));
    std::printf("bench: data_grid_edit_save %lld ms\n", static_cast<long long>(editMs));
    big.unload();
    // The grid lets go of the recordset before it is closed, and the connection goes last because
    // the recordset was opened on it.
    big.grid.setDataSource(nullptr);
    rs.close();
    conn.close();
    return 0;
}
