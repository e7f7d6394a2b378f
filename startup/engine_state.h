// The shared state of the program: module-level variables that every form and module
// reads and writes directly, with no accessors. They live for the whole run and are
// lost when it ends; their lasting counterparts are the settings row and the user's
// row in the database. Start-up gives the first values before any window exists.
#pragma once
#include "core/datetime.h"
#include "core/variant.h"
#include "data/connection.h"
#include "data/recordset.h"
#include <QString>
#include <cstdint>
#include <vector>

namespace forms { class Form; }

namespace engine {

// Database access. DbConnection is one object for the whole run: closed and opened
// again (around a compaction, on the tutorial database and back), never replaced.
// SharedRecordset and SqlText belong to one procedure at a time, from its first use
// to its release; nothing may rely on what another procedure left in them.
extern db::Connection DbConnection;
extern db::Recordset SharedRecordset;
extern QString SqlText;
extern QString ConnString;           // the main database, password included: never show it
extern QString TutorialConnString;   // the tutorial database, likewise
extern QString DbFilePath;           // <program folder>/<executable>.mdb
extern QString CompactTempPath;      // <program folder>/<executable>x.mdb
extern QString TutorialDbPath;       // <program folder>/testdb.mdb
extern QString DbPassword;           // from the installation's settings file; never shown or logged

// Start-up and maintenance.
extern bool FirstRun;
extern core::Variant LastCompacted;  // a date as read; the text written after start-up or a compaction set it
extern bool CompactResult;
extern forms::Form* MainForm;        // the main window, kept for the rest of the run
extern bool MasterUserPending;       // nothing sets it

// The logged-in user.
extern QString CurrentUserId;        // "TEST" until the login dialog loads
extern core::Variant CurrentUserRank;  // 16-bit 10 until a successful login
extern core::Variant MaxUserRank;    // Empty until the new-user form loads it (compares as 0)
extern bool ArabicMode;
extern QString LanguageCode;         // "" until the first form loads, then "ar" or "en"
extern QString UserFontName;
extern int16_t UserFontSize;
extern bool UserFontBold;
extern int32_t UserFontColor;        // Windows colour value: red in the low byte
extern core::DateTime LastUpdateTime;

// Texts and hand-overs between forms.
extern QString ConfirmPrompt;
extern QString SavePrompt;
extern QString MessageText;
extern core::Variant DeceasedName;   // text or Null; "" makes the members register ask for it
extern QString GridTable;
extern bool TutorialMode;
// Captions of the sexes and relations rows, element i for id i; element 0 is unused.
extern std::vector<QString> SexNames;
extern std::vector<QString> RelationNames;

// Closes SharedRecordset and DbConnection, whatever state they are in: every end of the
// program runs it, so that no file is left open to the exit's destruction of statics.
void CloseSharedConnections();

// Puts every variable back to its value at program start and closes DbConnection and
// SharedRecordset: for tests that run start-up more than once in one process.
void ResetSharedState();

}  // namespace engine
