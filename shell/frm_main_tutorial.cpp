// The Tour menu's tutorial: a sandbox database beside the program holding a copy of the
// valid family, where a new user practises and generates sample transactions without
// touching the real accounts. Starting and stopping move the shared connection, which
// happens only once every other window is closed, and only after the file it moves to
// has opened; the members are copied in one transaction, so a sandbox is made whole or
// not at all.
#include "shell/frm_main.h"
#include "shell/frm_generate_data.h"
#include "shell/shared_connection.h"
#include "shell/tutorial_texts.h"
#include "members/frm_members.h"
#include "core/files.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "common/members_complete.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QFile>

using namespace forms;

namespace {

// The tutorial's start reports an error and goes on where going on is harmless; at the
// fourth it gives up.
class ErrorRule {
public:
    explicit ErrorRule(Form& window) : window_(window) {}
    // False once the fourth error was met.
    bool report(const core::Error& e)
    {
        window_.setMousePointer(vbDefault);
        MsgBox(QString::number(e.number()) + " -> " + e.description());
        return ++count_ < 4;
    }

private:
    Form& window_;
    int count_ = 0;
};

void syncTutorialMenus(frmMain& f)
{
    f.mnuStartTutorial.setVisible(!engine::TutorialMode);
    f.mnuGenerateData.setVisible(engine::TutorialMode);
    f.mnuStopTutorial.setVisible(engine::TutorialMode);
}

void showTutorialState(frmMain& f)
{
    syncTutorialMenus(f);
    f.lblTutorial.setVisible(engine::TutorialMode);
}

void removeSandbox()
{
    for (const char* end : {"", "-journal", "-wal", "-shm"})
        QFile::remove(engine::TutorialDbPath + end);
}

// Every column of the new row that the source row also has, by name.
void copyMembers(db::Recordset& source)
{
    db::Connection sandbox;
    sandbox.open(engine::TutorialConnString);
    sandbox.beginTrans();
    try {
        db::Recordset target;
        target.open(QStringLiteral("members"), &sandbox, db::adOpenKeyset, db::adLockPessimistic, db::adCmdTable);
        for (; !source.eof(); source.moveNext()) {
            target.addNew();
            for (int i = 0; i < target.fieldCount(); ++i) {
                db::Field& column = target.field(i);
                if (source.hasField(column.name()))
                    column.setValue(source.value(column.name()));
            }
            target.update();
        }
        target.close();
        sandbox.commitTrans();
    } catch (...) {
        sandbox.rollbackAfterError();
        throw;
    }
    sandbox.close();
}

bool refuseWhileOthersOpen(frmMain& f)
{
    if (shell::UnloadOtherForms(f))
        return false;
    MsgBox(shell::text::OtherWindowsOpen, vbOKOnly + vbExclamation);
    return true;
}

}  // namespace

void frmMain::mnuTutorial_Click()
{
    MsgBox(engine::ArabicMode ? shell::text::IntroAr : shell::text::IntroEn);
}

void frmMain::mnuStartTutorial_Click()
{
    ErrorRule errors(*this);
    if (refuseWhileOthersOpen(*this))
        return;

    bool complete = false;
    try {
        complete = engine::MembersComplete();
    } catch (const core::Error& e) {
        errors.report(e);
        return;
    }
    if (!complete) {
        if (engine::ArabicMode) {
            MsgBox(shell::text::NoMembersAr);
            shared<members::frmMembers>().show(vbModeless);
        } else {
            MsgBox(shell::text::NoMembersEn);
        }
        return;
    }

    db::Recordset toCopy;
    try {
        toCopy.setCursorLocation(db::adUseClient);
        toCopy.open(shell::text::TutorialMembersSql, &engine::DbConnection, db::adOpenStatic, db::adLockOptimistic);
    } catch (const core::Error& e) {
        errors.report(e);
        return;
    }

    if (core::fileExists(engine::TutorialDbPath)) {
        const QString& question = engine::ArabicMode ? shell::text::DeleteTutorialAr : shell::text::DeleteTutorialEn;
        if (MsgBox(question, vbYesNo) == vbYes) {
            try {
                core::killFile(engine::TutorialDbPath);
                for (const char* end : {"-wal", "-shm"})
                    QFile::remove(engine::TutorialDbPath + end);
            } catch (const core::Error& e) {
                // The old sandbox stays and is used.
                if (!errors.report(e))
                    return;
            }
        }
    }

    setMousePointer(vbHourglass);
    if (!core::fileExists(engine::TutorialDbPath)) {
        if (!engine::CreateDb(QStringLiteral("testdb"), engine::DbPassword)) {
            MsgBox(engine::ArabicMode ? shell::text::CreationFailedAr : shell::text::CreationFailedEn);
            toCopy.close();
            setMousePointer(vbDefault);
            return;
        }
        try {
            copyMembers(toCopy);
        } catch (const core::Error& e) {
            // The copy is one transaction, so the new sandbox now holds no member at all.
            // Going on would start the tutorial on it, and a sandbox kept at a later Start
            // is never filled again; without it, the next Start makes one afresh.
            toCopy.close();
            removeSandbox();
            errors.report(e);
            return;
        }
    }
    toCopy.close();

    try {
        shell::SwitchSharedConnection(engine::TutorialConnString);
    } catch (const core::Error& e) {
        errors.report(e);
        return;
    }
    // Practice rows need not survive a power cut, only stay whole: the sandbox's commits
    // do not wait for the disk, so the generator makes its rows quickly. Where the file
    // system cannot keep such a journal the sandbox works as it is, only slower.
    try {
        engine::DbConnection.useWriteAheadJournal();
    } catch (const core::Error&) {
    }
    engine::TutorialMode = true;
    showTutorialState(*this);
    setMousePointer(vbDefault);

    engine::MessageText = engine::ArabicMode ? shell::text::OfferAr : shell::text::OfferEn;
    if (MsgBox(engine::MessageText, vbYesNo + (engine::ArabicMode ? vbMsgBoxRtlReading : 0)) != vbYes)
        return;
    try {
        complete = engine::MembersComplete();
    } catch (const core::Error& e) {
        errors.report(e);
        return;
    }
    if (complete)
        shared<frmGenerateData>().show(vbModal);
    else if (engine::ArabicMode)
        MsgBox(shell::text::MembersInvalidAr, vbOKOnly + vbCritical + vbMsgBoxRight);
    else
        MsgBox(shell::text::MembersInvalidEn, vbOKOnly + vbCritical);
}

void frmMain::mnuGenerateData_Click()
{
    syncTutorialMenus(*this);
    if (engine::TutorialMode)
        shared<frmGenerateData>().show(vbModeless);
    else
        MsgBox(engine::ArabicMode ? shell::text::StartFirstAr : shell::text::StartFirstEn);
}

void frmMain::mnuStopTutorial_Click()
{
    // The generator among the other windows: a run in progress keeps it open until the
    // transaction in hand is committed, and the tutorial goes on meanwhile.
    if (refuseWhileOthersOpen(*this))
        return;
    for (;;) {
        try {
            shell::SwitchSharedConnection(engine::ConnString);
            break;
        } catch (const core::Error& e) {
            if (MsgBox(shell::text::MainReopenFailed + e.description(), vbRetryCancel + vbCritical) != vbRetry)
                return;
        }
    }
    engine::TutorialMode = false;
    showTutorialState(*this);
}
