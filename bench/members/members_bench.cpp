// How long the members register takes to open on 10,000 members (the query, the binding,
// the shading and the formatting of every cell), in both languages, and what the
// display grid costs on a share table of a million rows: the time to bind and paint it
// and the memory it adds beyond the recordset's own rows. Each figure is printed as one
// line "bench: <name> <value> <unit>".
#include "bench/ledger_seed.h"
#include "bench/resident_memory.h"
#include "core/app.h"
#include "core/regional.h"
#include "forms/forms.h"
#include "forms/scriptedui.h"
#include "grid/flex_grid.h"
#include "members/frm_members.h"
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

// Prints whole numbers only. A memory figure is a difference of two readings and can come out
// negative when the process gave pages back.
void figure(const char* name, double value, const char* unit) { std::printf("bench: %s %.0f %s\n", name, value, unit); }

// Derives every column from i, so each run fills the same members. Days stop at 28 so that each
// date exists in every month, births run from 1940 to 2009, and one member in ten (0, 10, 20 and
// so on) is invalid.
void seedMembers(int n)
{
    // One transaction for all rows; otherwise each insert would commit by itself and the filling
    // would take far longer.
    engine::DbConnection.beginTrans();
    for (int i = 0; i < n; ++i)
        engine::DbConnection.execute(
            "insert into members (name, sex, title, relation, dob, [group], valid, lastupdate) values (?,?,?,?,?,?,?,?)",
            {db::Param::text(QString("Member %1").arg(i)), db::Param::integer(1 + i % 2), db::Param::text("Mr"),
             db::Param::integer(1 + i % 3),
             db::Param::date(core::Variant(core::DateTime::fromParts(1940 + i % 70, 1 + i % 12, 1 + i % 28))),
             db::Param::integer(i % 5), db::Param::boolean(i % 10 != 0),
             db::Param::date(core::Variant(core::DateTime::fromParts(2024, 1, 2, 14, 5, 9)))});
    engine::DbConnection.commitTrans();
}


// A form with nothing but a grid over its whole client area, so that what is measured after it is
// shown comes from the grid and not from other controls.
class frmBig : public forms::Form {
public:
    frmBig() : Form("frmBig") {}
    grid::MSHFlexGrid FGrid{*this, "FGrid"};

protected:
    void design() override
    {
        setClientSize(12000, 8000);
        FGrid.move(0, 0, 12000, 8000);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    QTemporaryDir dir;
    // Set before CreateDb, because the new file is then opened from this folder as bench.mdb.
    core::App::setPath(dir.path());
    forms::ScriptedUiHost ui;
    forms::ScopedUiHost scoped(ui);
    if (!engine::CreateDb("bench", "bench-key"))
        return 1;
    engine::DbConnection.open(engine::ConnectionStringFor(core::App::join(dir.path(), "bench.mdb"), "bench-key"));
    engine::DeceasedName = core::Variant("unknown");

    const int members = 10000;
    seedMembers(members);
    // English runs first, so the Arabic pass finds the caches already warmed by it. The mode is
    // set before the form is constructed, and each language gets a new form.
    for (bool arabic : {false, true}) {
        engine::ArabicMode = arabic;
        members::frmMembers form;
        QElapsedTimer t;
        t.start();
        form.show();
        // Lets the pending events, painting among them, run before the clock is read; without it
        // the figure could leave the painting out.
        forms::DoEvents();
        const qint64 opened = t.elapsed();
        t.restart();
        form.cmdRefresh_Click();
        forms::DoEvents();
        const qint64 refreshed = t.elapsed();
        std::printf("register of %d members, %s: grid rows %d\n", members, arabic ? "Arabic" : "English", form.FGrid.rows() - 1);
        figure(arabic ? "members_register_open_10k_ar" : "members_register_open_10k_en", double(opened), "ms");
        figure(arabic ? "members_register_refresh_10k_ar" : "members_register_refresh_10k_en", double(refreshed), "ms");
        form.unload();
    }

    QElapsedTimer t;
    t.start();
    // Asks for no members, as 10,000 are there already. Doubling from 1,000 rows passes the
    // million at 1,024,000, so the table holds slightly more than the figures' names say.
    seedLedger(1000000, false);
    figure("share_table_seed_1m_rows", double(t.elapsed()), "ms");
    db::Recordset rs;
    // Where the kernel does not tell, both readings are -1 and the memory figures print as 0.
    const long beforeOpen = residentKb();
    t.restart();
    rs.open("select * from ledger", &engine::DbConnection, db::adOpenStatic, db::adLockOptimistic);
    const qint64 openMs = t.elapsed();
    const long afterOpen = residentKb();
    frmBig big;
    big.show();
    forms::DoEvents();
    // Read again after the empty form is shown, so that the window's own memory is not counted as
    // the grid's.
    const long beforeBind = residentKb();
    t.restart();
    // The grid gets the recordset's address. As rs is declared before big, it is destroyed after
    // it.
    big.FGrid.setDataSource(&rs);
    big.FGrid.refresh();
    forms::DoEvents();
    const qint64 bindMs = t.elapsed();
    const long afterBind = residentKb();
    t.restart();
    // Puts the fortieth row from the end at the top, which makes the grid show rows it has not
    // painted yet.
    big.FGrid.setTopRow(big.FGrid.rows() - 40);
    forms::DoEvents();
    const qint64 scrollMs = t.elapsed();
    const long afterScroll = residentKb();
    std::printf("recordset of %ld share rows\n", rs.recordCount());
    figure("share_recordset_open_1m_rows", double(openMs), "ms");
    figure("share_recordset_memory_1m_rows", double(afterOpen - beforeOpen), "KB");
    figure("share_grid_bind_paint_1m_rows", double(bindMs), "ms");
    figure("share_grid_bind_memory_1m_rows", double(afterBind - beforeBind), "KB");
    figure("share_grid_scroll_to_end_1m_rows", double(scrollMs), "ms");
    figure("share_grid_scroll_memory_1m_rows", double(afterScroll - afterBind), "KB");
    std::printf("grid rows %d, cols %d, last cell \"%s\"\n", big.FGrid.rows(), big.FGrid.cols(),
                qPrintable(big.FGrid.textMatrix(big.FGrid.rows() - 1, 2)));
    // Taken down in the reverse order of use: the form with its grid, then the recordset, then the
    // connection it reads from.
    big.unload();
    rs.close();
    engine::DbConnection.close();
    return 0;
}
