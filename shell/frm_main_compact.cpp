// Compaction on demand from the main window. Closing the shared connection would close
// every recordset other windows hold open on it and drop their unsaved changes, so the
// command waits until the main window is alone: windows on the screen are for the user
// to close; loaded windows nobody can see are unloaded here through their own unload
// handling, and one that stays keeps the command refused. The command compacts the
// database the program is working on: the main file, or the sandbox while the tutorial
// runs, so that nothing done during the tutorial, a compaction included, touches the real
// accounts. The compacted file's settings row is stamped through a connection of its own.
#include "shell/frm_main.h"
#include "shell/main_texts.h"
#include "core/clock.h"
#include "core/error.h"
#include "core/format.h"
#include "data/connection.h"
#include "data/param.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "startup/compact_db.h"
#include "startup/engine_state.h"
#include <algorithm>

using namespace forms;

namespace {

// True when the main window is the only loaded form, after the hidden ones were let go.
bool mainWindowAlone(const Form& mainWindow)
{
    const std::vector<Form*> others(loadedForms().begin(), loadedForms().end());
    for (Form* f : others)
        if (f != &mainWindow && f->isVisible())
            return false;
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        const auto& still = loadedForms();
        if (*it != &mainWindow && std::find(still.begin(), still.end(), *it) != still.end())
            (*it)->unload();
    }
    return loadedForms().size() == 1;
}

// The sandbox's own date stays out of LastCompacted, which start-up read from the main file.
void stampCompaction(const QString& connection)
{
    const core::Variant today = core::generalDate(core::today());
    if (!engine::TutorialMode)
        engine::LastCompacted = today;
    engine::SqlText = QStringLiteral("update settings set lastcompacted=?");
    db::Connection compacted;
    compacted.open(connection);
    compacted.execute(engine::SqlText, {db::Param::date(today)});
    compacted.close();
}

// "<folder>/testdb.mdb" compacts through "<folder>/testdbx.mdb", as the main file does.
QString sandboxTempPath()
{
    QString path = engine::TutorialDbPath;
    const int dot = path.lastIndexOf('.');
    return dot > path.lastIndexOf('/') ? path.insert(dot, 'x') : path + 'x';
}

}  // namespace

void frmMain::mnuCompact_Click()
{
    if (!mainWindowAlone(*this)) {
        MsgBox(shell::text::CloseOtherWindows, vbOKOnly + vbExclamation);
        return;
    }
    MsgBox(shell::text::CompactWait);

    const QString& connection = engine::TutorialMode ? engine::TutorialConnString : engine::ConnString;
    const QString& file = engine::TutorialMode ? engine::TutorialDbPath : engine::DbFilePath;
    const QString temp = engine::TutorialMode ? sandboxTempPath() : engine::CompactTempPath;
    if (engine::DbConnection.isOpen())
        engine::DbConnection.close();
    engine::CompactResult = engine::CompactDb(file, temp, engine::DbPassword);

    for (;;) {
        try {
            engine::DbConnection.open(connection);
            // The compacted copy of the sandbox is a new file: it takes the sandbox's journal again.
            if (engine::TutorialMode) {
                try {
                    engine::DbConnection.useWriteAheadJournal();
                } catch (const core::Error&) {
                }
            }
            break;
        } catch (const core::Error&) {
            // Nothing can go on without the database: the user may try again (a disk
            // remounted, a file put back) or close the program.
            if (MsgBox(shell::text::ReopenFailed + file, vbRetryCancel + vbCritical) != vbRetry) {
                unload();
                return;
            }
        }
    }

    if (!engine::CompactResult) {
        MsgBox(shell::text::CompactFailed);
        return;
    }
    MsgBox(shell::text::CompactSucceeded);
    try {
        stampCompaction(connection);
    } catch (const core::Error& e) {
        MsgBox(QString::number(e.number()) + " -> " + e.description(), vbCritical);
    }
}
