// Main and RunMain. Today's date goes into the settings row as a date value, never as
// text, so no regional setting can make it another day; LastCompacted keeps the text.
#include "startup/main_sequence.h"
#include "startup/database_schema.h"
#include "startup/compact_db.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/damage_check.h"
#include "startup/database_path.h"
#include "startup/engine_state.h"
#include "startup/form_hooks.h"
#include "startup/transaction_numbers.h"
#include "forms/application.h"
#include "forms/constants.h"
#include "forms/qt_language.h"
#include "forms/uihost.h"
#include "registry/db_password.h"
#include "registry/registry.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/two_languages.h"
#include "core/format.h"
#include "data/database.h"
#include "data/file_problems.h"
#include "data/param.h"
#include <QFile>
#include <algorithm>

namespace engine {

namespace {

// This start made the settings file, which then holds the default password.
bool settingsMadeThisStart = false;

// The start ended without its database: the program's exit status says so.
bool endedWithoutDatabase = false;

void fixPaths()
{
    const QString folder = core::App::path();
    const QString exe = core::App::exeName();
    TutorialDbPath = core::App::join(folder, "testdb.mdb");
    DbFilePath = core::App::join(folder, exe + ".mdb");
    DbPassword = registry::DatabasePassword(&settingsMadeThisStart);
    CurrentUserId = "TEST";
    CurrentUserRank = core::Variant::integer(10);
    CompactTempPath = core::App::join(folder, exe + "x.mdb");
    ConnString = ConnectionStringFor(DbFilePath, DbPassword);
    TutorialConnString = ConnectionStringFor(TutorialDbPath, DbPassword);
}

// False when the program is to end: something that is not a database file stands in
// its place, the user would not have a new database, or it could not be made.
bool ensureDatabaseFile()
{
    if (const auto what = NotADatabaseFile(DbFilePath)) {
        forms::MsgBox(*what);
        return false;
    }
    if (core::fileExists(DbFilePath))
        return true;
    if (!FirstRun) {
        forms::MsgBox(QStringLiteral("Database CANNOT BE FOUND! CANNOT continue ") + "\r\n" +
                      QStringLiteral("قاعدة البيانات ليست في مكانها المعهود   حصل خطأ جسيم ولن يستطيع البرنامج الإكمال"));
        const QString question =
            QStringLiteral("Do you want to create a new Database from scratch?  هل ترغب في إنشاء قاعدة بيانات جديده ؟");
        if (forms::MsgBox(question, forms::vbYesNo) != forms::vbYes)
            return false;
    }
    if (CreateDb(core::App::exeName(), DbPassword))
        return true;
    forms::MsgBox("db creation failed.. try again later");
    return false;
}

// The settings file was missing and has just been made with the default password, which
// does not open this database: the user is told so, and where, rather than "not a valid
// password"; the made file goes, so the next start says the same until the right file is back.
[[noreturn]] void settingsFileDoesNotFit()
{
    const QString settings = registry::settingsFilePath();
    QFile::remove(settings);
    settingsMadeThisStart = false;
    throw core::Error(core::err::EngineRefused,
                      QStringLiteral("The settings file '%1' was missing. A new one was made with the program's "
                                     "default database password, but the database '%2' does not open with it: it "
                                     "was made with another password (or is damaged). Put back the settings file of this "
                                     "installation; the new one has been removed.")
                              .arg(settings, DbFilePath) +
                          "\r\n" +
                          QStringLiteral("كان ملف الإعدادات مفقودا فأُنشئ ملف جديد بكلمة السر الافتراضية، لكن قاعدة "
                                         "البيانات لا تفتح بها لأنها أُنشئت بكلمة سر أخرى أو أنها تالفة. أعد ملف الإعدادات الخاص "
                                         "بهذا الجهاز، وقد حُذف الملف الجديد:") +
                          "\r\n" + settings);
}

// The shared connection, opened where start-up opens it. A database that opens but
// cannot be written (a read-only file or folder) is refused here, before the login,
// which would otherwise fail on its first write with the engine's bare text.
void openSharedConnection()
{
    try {
        DbConnection.open(ConnString, QString(), QString(), -1);
    } catch (const db::FileRefused& e) {
        if (e.problem() == db::FileProblem::NotOpenable && settingsMadeThisStart)
            settingsFileDoesNotFit();
        throw;
    }
    db::Database::requireWritable(DbFilePath);
}

void todayIntoSettings(bool rowExists)
{
    const core::DateTime today = core::today();
    LastCompacted = core::generalDate(today);
    if (rowExists) {
        SqlText = "update settings set lastcompacted=?";
        DbConnection.execute(SqlText, {db::Param::date(core::Variant(today))}, -1);
    } else {
        // A row made again goes on from the numbers the file already holds, so that the
        // next entry takes a number of its own.
        SqlText = "insert into settings (lastcompacted, desceased, sn) values (?, ?, ?)";
        DbConnection.execute(SqlText,
                             {db::Param::date(core::Variant(today)), db::Param::text(QStringLiteral("غير معروف")),
                              db::Param::lng(std::max(1, HighestTransactionNumber(DbConnection)))},
                             -1);
    }
}

// written: false on a file found damaged, which keeps its settings row as it is (the run
// takes today as the last compaction, which it does not run on such a file anyway).
void readSettingsRow(bool written)
{
    // A connection of the recordset's own, read-only, released before anything else runs.
    SharedRecordset.open("select * from settings", ConnString, -1, -1, db::adCmdText);
    const long count = SharedRecordset.recordCount();
    core::Variant lastCompacted = core::Variant::null();
    if (count > 0) {
        DeceasedName = SharedRecordset.value("desceased");
        lastCompacted = SharedRecordset.value("lastcompacted");
    }
    SharedRecordset.close();
    if (count > 0 && core::IsDate(lastCompacted))
        LastCompacted = core::Variant(core::CDate(lastCompacted));
    else if (written)
        todayIntoSettings(count >= 1);
    else
        LastCompacted = core::generalDate(core::today());
}

}  // namespace

void CompactWithMessages()
{
    forms::MsgBox(QStringLiteral("Please wait..  database is being maintained") + "\r\n\r\n" +
                  QStringLiteral("فضلا إنتظر قليلا حتى تتم صيانة قاعدة البيانات"));
    if (DbConnection.isOpen())
        DbConnection.close();
    CompactResult = CompactDb(DbFilePath, CompactTempPath, DbPassword);
    openSharedConnection();
    if (CompactResult) {
        forms::MsgBox(QStringLiteral("Successful") + "\r\n" + QStringLiteral("تمت العمليه بنجاح"));
        const core::DateTime today = core::today();
        LastCompacted = core::generalDate(today);
        SqlText = "update settings set lastcompacted=?";
        DbConnection.execute(SqlText, {db::Param::date(core::Variant(today))}, -1);
    } else {
        forms::MsgBox(QStringLiteral("Failed") + "\r\n" + QStringLiteral("لم تتم العمليه بنجاح"));
    }
}

void Main()
{
    endedWithoutDatabase = false;
    fixPaths();
    if (DbConnection.isOpen())
        DbConnection.close();
    FirstRun = !registry::KeyExists(registry::ProgramKey);
    // The interface of a first start is Arabic (its login sets it so before any user
    // exists): Qt's boxes speak Arabic and read right to left from the first one on.
    if (FirstRun)
        forms::setQtLanguage(true);
    RemoveUnfinishedDb(DbFilePath);
    RemoveUnfinishedDb(TutorialDbPath);

    if (!ensureDatabaseFile()) {
        endedWithoutDatabase = true;
        return;
    }

    openSharedConnection();
    RecheckFileFoundDamaged();
    // A file found damaged is written no more: it keeps the indexes it has, and is not
    // compacted below.
    const bool damaged = db::Database::writesRefused(DbFilePath);
    if (!damaged)
        EnsureIndexes(DbConnection);
    if (SharedRecordset.isOpen())
        SharedRecordset.close();
    SharedRecordset.setCursorType(db::adOpenStatic);

    if (FirstRun) {
        registry::CreateRegKey(registry::ProgramKey, DbFilePath);
        forms::MsgBox(QString() + "\r\n" + QString(), forms::vbOKOnly + forms::vbMsgBoxRight);
    }

    readSettingsRow(!damaged);

    if (!damaged && core::dateDiffDays(core::CDate(LastCompacted), core::today()) >= 30)
        CompactWithMessages();

    // A build without these forms must not let anyone past the login.
    const LoginDialog& login = loginDialog();
    const MainWindow& window = mainWindow();
    if (!login || !window)
        throw core::Error(core::err::InvalidProcedureCall, "The login dialog or the main window is not available.");
    if (!login())
        return;
    MainForm = window();
}

int RunMain()
{
    long number = 0;
    QString description;
    try {
        Main();
        // Ended before the main window (No, a failed creation, the login not OK): the
        // program ends here, so nothing may stay open for the exit to tear down.
        if (!MainForm)
            CloseSharedConnections();
        return endedWithoutDatabase ? 1 : 0;
    } catch (const core::Error& e) {
        number = e.number();
        description = e.description();
    } catch (const std::exception& e) {
        number = core::err::EngineRefused;
        description = QString::fromUtf8(e.what());
    } catch (...) {
        number = core::err::EngineRefused;
        description = core::inBothLanguages(QStringLiteral("Unexpected error."), QStringLiteral("خطأ غير متوقع."));
    }
    CloseSharedConnections();
    forms::MsgBox(forms::Application::unhandledErrorText(core::Error(number, description)),
                  forms::vbOKOnly + forms::vbCritical);
    return 1;
}

}  // namespace engine
