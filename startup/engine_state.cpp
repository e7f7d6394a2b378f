// The definitions of the shared state, with the values they hold at program start.
#include "startup/engine_state.h"
#include "startup/damage_check.h"

namespace engine {

// Defined before SharedRecordset, so at exit, where statics of one file go in reverse order, the
// recordset is destroyed first.
db::Connection DbConnection;
db::Recordset SharedRecordset;
QString SqlText;
QString ConnString;
QString TutorialConnString;
QString DbFilePath;
QString CompactTempPath;
QString TutorialDbPath;
QString DbPassword;

bool FirstRun = false;
core::Variant LastCompacted;
bool CompactResult = false;
forms::Form* MainForm = nullptr;
bool MasterUserPending = false;

QString CurrentUserId = "TEST";
core::Variant CurrentUserRank = core::Variant::integer(10);
core::Variant MaxUserRank;
bool ArabicMode = false;
QString LanguageCode;
QString UserFontName;
int16_t UserFontSize = 0;
bool UserFontBold = false;
int32_t UserFontColor = 0;
core::DateTime LastUpdateTime;

QString ConfirmPrompt;
QString SavePrompt;
QString MessageText;
core::Variant DeceasedName;
QString GridTable;
bool TutorialMode = false;
std::vector<QString> SexNames;
std::vector<QString> RelationNames;

void CloseSharedConnections()
{
    // The recordset goes before the connection it may be reading through. Errors are swallowed
    // because RunMain calls this before it reports an error of its own, which a throw from here
    // would replace.
    try {
        if (SharedRecordset.isOpen())
            SharedRecordset.close();
    } catch (...) {
    }
    // A try of its own, so that a recordset that fails to close does not leave the connection
    // open.
    try {
        if (DbConnection.isOpen())
            DbConnection.close();
    } catch (...) {
    }
}

void ResetSharedState()
{
    // Waits for the check's thread, so none is still reading the database file once the reset is
    // done.
    StopDamageCheck();
    CloseSharedConnections();
    SqlText.clear();
    ConnString.clear();
    TutorialConnString.clear();
    DbFilePath.clear();
    CompactTempPath.clear();
    TutorialDbPath.clear();
    DbPassword.clear();
    FirstRun = false;
    LastCompacted = core::Variant();
    CompactResult = false;
    // Drops the pointer without deleting the window. RunMain closes the connections only when this
    // is null, so a stale value would keep them open after a cancelled login.
    MainForm = nullptr;
    MasterUserPending = false;
    // This and the rank repeat the initialisers above and the values fixPaths sets; change them
    // together.
    CurrentUserId = "TEST";
    CurrentUserRank = core::Variant::integer(10);
    MaxUserRank = core::Variant();
    ArabicMode = false;
    LanguageCode.clear();
    UserFontName.clear();
    UserFontSize = 0;
    UserFontBold = false;
    UserFontColor = 0;
    LastUpdateTime = core::DateTime();
    ConfirmPrompt.clear();
    SavePrompt.clear();
    MessageText.clear();
    DeceasedName = core::Variant();
    GridTable.clear();
    TutorialMode = false;
    // Leaves no element at all, not even the unused 0, so the captions must be loaded again before
    // any is indexed.
    SexNames.clear();
    RelationNames.clear();
}

}  // namespace engine
