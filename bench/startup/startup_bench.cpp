// Times a start of the program up to the moment its login window is shown, on a file
// holding a million ledger rows (or the count given as the first argument), with the
// real login dialog and its lookups. The file is made once; every start then runs in a
// fresh process of this program, as a real start would, and the median is printed,
// with the number of key derivations that start needed and the time of a further
// connection to the file once its key is known (the worst of the starts' medians).
// Beside it, in turn with it, the same start on a file without ledger rows, and the ratio.
// Then the check of the whole file that the program runs once its main window is up
// (median of three), how long a write that comes while it runs has to wait, and how
// long stopping it takes.
#include "access/frm_login.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include "startup/form_hooks.h"
#include "startup/main_sequence.h"
#include "registry/db_password.h"
#include "registry/registry.h"
#include "core/app.h"
#include "core/clock.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/file_keys.h"
#include "forms/form.h"
#include "forms/scriptedui.h"
#include "forms/uihost.h"
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void makeDatabase(long rows)
{
    if (!engine::CreateDb("tolvane", registry::DatabasePassword())) std::exit(2);
    registry::CreateRegKey(registry::ProgramKey, core::App::join(core::App::path(), "tolvane.mdb"));
    db::Connection cn;
    cn.open(engine::ConnectionStringFor(core::App::join(core::App::path(), "tolvane.mdb"), registry::DatabasePassword()));
    cn.execute("insert into users (userid, password, rank, valid) values ('admin', 'x', 1, true)");
    cn.beginTrans();
    // Entries arrive in date order, a few a day, as in a real ledger.
    for (long i = 0; i < rows; ++i) {
        const core::DateTime day = core::DateTime::fromParts(2000, 1, 1).addDays(i / 40);
        cn.execute("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, "
                   "enteredon, enteredby, paymentmethod, gtype) values (?, ?, ?, ?, ?, true, ?, ?, 'admin', 'cash', ?)",
                   {db::Param::text(QString("member %1").arg(i % 12)), db::Param::lng(int(i / 12)),
                    db::Param::boolean(i % 3 != 0), db::Param::currency(core::Currency::fromInt(100000 + i % 997)),
                    db::Param::currency(core::Currency::fromInt(1200000)), db::Param::date(day), db::Param::date(day),
                    db::Param::lng(int(1 + i % 19))});
    }
    cn.commitTrans();
    cn.close();
}

// One start in this process: milliseconds from Main to the login window.
int measureOneStart()
{
    forms::ScriptedUiHost ui;
    forms::ScopedUiHost scoped(ui);
    Clock::time_point shown;
    bool seen = false;
    ui.expectModal("frmLogin", [&](forms::Form& login) {
        shown = Clock::now();
        seen = true;
        login.hide();
    });
    engine::setLoginDialog(&useraccess::RunLoginDialog);
    engine::setMainWindow([]() -> forms::Form* { return nullptr; });
    const int derivationsBefore = db::keys::derivationCount();
    const Clock::time_point start = Clock::now();
    const int status = engine::RunMain();
    if (status != 0 || !seen) {
        std::fprintf(stderr, "the start did not reach the login window\n");
        return 3;
    }
    const int derivations = db::keys::derivationCount() - derivationsBefore;
    // Each further connection to the file, as the program opens them all day long.
    std::vector<double> opens;
    for (int i = 0; i < 21; ++i) {
        const Clock::time_point t = Clock::now();
        db::Connection c;
        c.open(engine::ConnString);
        c.close();
        opens.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    }
    std::sort(opens.begin(), opens.end());
    std::printf("%.2f %d %.3f\n", std::chrono::duration<double, std::milli>(shown - start).count(), derivations,
                opens[opens.size() / 2]);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    core::App::setExeName("tolvane");
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == "--start") {
        core::App::setPath(args[2]);
        qputenv("XDG_CONFIG_HOME", args[3].toUtf8());
        return measureOneStart();
    }

    const long rows = args.size() >= 2 ? args[1].toLong() : 1000000;
    // The reference: the same start on a file with no ledger rows, made beside it.
    QTemporaryDir program, empty, config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    core::App::setPath(empty.path());
    makeDatabase(0);
    core::App::setPath(program.path());
    const Clock::time_point filling = Clock::now();
    makeDatabase(rows);
    std::fprintf(stderr, "made a file of %ld ledger rows in %.1f s\n", rows,
                 std::chrono::duration<double>(Clock::now() - filling).count());
    // The file goes to the disk before the starts: the system writing out a file just
    // made would otherwise be timed as the program's.
    ::sync();

    struct Starts {
        std::vector<double> times;
        int derivations = 0;
        double open = 0;
    } large, small;
    auto startIn = [&](const QTemporaryDir& folder, Starts& into) {
        QProcess start;
        start.start(app.applicationFilePath(), {"--start", folder.path(), config.path()});
        if (!start.waitForFinished(60000) || start.exitCode() != 0) {
            std::fprintf(stderr, "%s", start.readAllStandardError().constData());
            std::exit(1);
        }
        const QList<QByteArray> parts = start.readAllStandardOutput().trimmed().split(' ');
        into.times.push_back(parts.value(0).toDouble());
        into.derivations = std::max(into.derivations, parts.value(1).toInt());
        into.open = std::max(into.open, parts.value(2).toDouble());
    };
    // Turn about, so that a change in the machine's load falls on both alike.
    for (int i = 0; i < 7; ++i) {
        startIn(program, large);
        startIn(empty, small);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("bench: start_to_login_window_%ldk_rows %.1f ms\n", rows / 1000, median(large.times));
    std::printf("bench: start_to_login_window_empty_file %.1f ms\n", median(small.times));
    std::printf("bench: start_to_login_window_%ldk_rows_ratio %.2f x\n", rows / 1000,
                median(large.times) / median(small.times));
    std::printf("bench: start_key_derivations %d count\n", large.derivations);
    std::printf("bench: open_connection_known_key %.3f ms\n", large.open);

    const QString file = core::App::join(program.path(), "tolvane.mdb");
    const QString password = registry::DatabasePassword();
    const std::atomic<bool> never {false};
    std::vector<double> checks;
    for (int i = 0; i < 3; ++i) {
        const Clock::time_point t = Clock::now();
        const QString found = db::Database::quickCheck(file, password, never);
        checks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        if (!found.isEmpty()) {
            std::fprintf(stderr, "the check found: %s\n", qPrintable(found));
            return 1;
        }
    }
    std::sort(checks.begin(), checks.end());
    const QString rowsName = rows == 1000000 ? QStringLiteral("1m") : QStringLiteral("%1k").arg(rows / 1000);
    std::printf("bench: quick_check_%s_rows %.1f ms\n", qPrintable(rowsName), checks[1]);

    // A user's save a moment after the check began: the engine lets it wait for the
    // check's read to end.
    db::Connection writer;
    writer.open(engine::ConnectionStringFor(file, password));
    std::thread check([&] { db::Database::quickCheck(file, password, never); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Clock::time_point w = Clock::now();
    writer.execute("update settings set sn = sn + 1");
    const double waited = std::chrono::duration<double, std::milli>(Clock::now() - w).count();
    check.join();
    writer.close();
    std::printf("bench: write_during_quick_check_%s_rows %.1f ms\n", qPrintable(rowsName), waited);

    // The program's end (or a compaction) a moment after the check began: how long the
    // stop of the check keeps it.
    std::atomic<bool> stop {false};
    std::thread stopped([&] { db::Database::quickCheck(file, password, stop); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Clock::time_point s = Clock::now();
    stop = true;
    stopped.join();
    std::printf("bench: quick_check_stop_%s_rows %.1f ms\n", qPrintable(rowsName),
                std::chrono::duration<double, std::milli>(Clock::now() - s).count());
    return 0;
}
