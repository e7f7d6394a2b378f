// The background check of the database file and what a finding does.
#include "startup/damage_check.h"
#include "startup/engine_state.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "core/error.h"
#include "data/database.h"
#include "data/file_problems.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace engine {

namespace {

struct Check {
    std::thread thread;
    std::atomic<bool> stop {false};
    std::atomic<bool> done {false};
    // Also when the program ends by another road than its main.
    ~Check()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
};

std::unique_ptr<Check> current;

// On the user-interface thread: the writes go first, then the user is told.
void damageFound(const QString& path)
{
    db::Database::refuseWrites(path);
    forms::MsgBox(db::describeFileProblem(db::FileProblem::Damaged, path), forms::vbOKOnly + forms::vbCritical);
}

void run(Check* check, const QString& path, const QString& password)
{
    bool damaged = false;
    // A save under way as the check opens the file can keep it out for a moment.
    for (int attempt = 0; attempt < 3 && !check->stop.load(); ++attempt) {
        try {
            damaged = !db::Database::quickCheck(path, password, check->stop).isEmpty();
            break;
        } catch (const db::FileRefused& e) {
            damaged = e.problem() == db::FileProblem::Damaged;
            break;
        } catch (const core::Error&) {
            // Or the file no longer opens (moved, its folder unmounted): the program's
            // next statement will say so itself.
            for (int i = 0; i < 10 && !check->stop.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    auto* app = QCoreApplication::instance();
    if (damaged && app && !check->stop.load())
        QMetaObject::invokeMethod(app, [path] { damageFound(path); }, Qt::QueuedConnection);
    check->done = true;
}

}  // namespace

void StartDamageCheck()
{
    StopDamageCheck();
    if (!QCoreApplication::instance())
        return;
    current = std::make_unique<Check>();
    current->thread = std::thread(run, current.get(), DbFilePath, DbPassword);
}

bool StopDamageCheck()
{
    if (!current)
        return false;
    const bool unfinished = !current->done.load();
    current.reset();
    return unfinished;
}

bool DamageCheckRunning()
{
    return current && !current->done.load();
}

}  // namespace engine
