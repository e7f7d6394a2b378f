// The background check of the database file, what a finding does, and the mark that
// keeps the finding for later runs.
#include "startup/damage_check.h"
#include "startup/engine_state.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "core/error.h"
#include "core/files.h"
#include "data/database.h"
#include "data/file_problems.h"
#include "registry/config_folder.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace engine {

namespace {

QString markFolder()
{
    return registry::programConfigFolder() + QStringLiteral("/damaged");
}

QString markOf(const QString& path)
{
    const QByteArray canonical = core::canonicalFilePath(path).toUtf8();
    const QByteArray name = QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex().left(32);
    return markFolder() + '/' + QString::fromLatin1(name);
}

// The mark's being there is what counts: one left empty by a stop halfway still marks.
// A folder that refuses it only loses the finding for later runs.
void markDamaged(const QString& path)
{
    if (!registry::ensureProgramConfigFolder())
        return;
    ::mkdir(QFile::encodeName(markFolder()).constData(), 0700);
    QFile mark(markOf(path));
    if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        mark.write(core::canonicalFilePath(path).toUtf8() + '\n');
}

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
    markDamaged(path);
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

void RecheckFileFoundDamaged()
{
    if (!QFileInfo::exists(markOf(DbFilePath)))
        return;
    bool sound = false;
    try {
        const std::atomic<bool> never {false};
        sound = db::Database::quickCheck(DbFilePath, DbPassword, never).isEmpty();
    } catch (const core::Error&) {
        // A check that could not run found nothing sound.
    }
    if (sound) {
        QFile::remove(markOf(DbFilePath));
        return;
    }
    damageFound(DbFilePath);
}

void StartDamageCheck()
{
    StopDamageCheck();
    if (!QCoreApplication::instance() || db::Database::writesRefused(DbFilePath))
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
