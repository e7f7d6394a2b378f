// The fixture's set-up and helpers.
#include "shell_fixture.h"
#include "shell/main_window.h"
#include "core/app.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "forms/application.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include "tests/support/unhandled_errors.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace shell_test {

// Builds a complete program state for a test and takes it down again in the reverse sense: folder,
// shared state, paths, database, user, then the scripted host. Tests change data by two routes.
// addMember writes through the shared connection and so follows it into the sandbox after
// useSandbox, while mainValue and mainExecute open a connection of their own and by default reach
// the main file whatever the shared one points to. The order in SetUp is binding, since connection
// strings need path and password, and the user row needs a created database.
void ShellTest::SetUp()
{
    ASSERT_TRUE(ProgramFolder::setUp());
    forms::Application::resetForTests();
    test_support::failOnUnhandledErrors();
    // Has to come before the assignments below, which fill the state it resets.
    engine::ResetSharedState();

    engine::DbPassword = QStringLiteral("a key for the shell tests");
    engine::DbFilePath = core::App::join(program.path(), QStringLiteral("tolvane.mdb"));
    engine::CompactTempPath = core::App::join(program.path(), QStringLiteral("tolvanex.mdb"));
    engine::TutorialDbPath = core::App::join(program.path(), QStringLiteral("testdb.mdb"));
    // Derived from the path and the password just set. A test that changes either later must
    // rebuild the string as well.
    engine::ConnString = engine::ConnectionStringFor(engine::DbFilePath, engine::DbPassword);
    engine::TutorialConnString = engine::ConnectionStringFor(engine::TutorialDbPath, engine::DbPassword);
    ASSERT_TRUE(engine::CreateDb(QStringLiteral("tolvane"), engine::DbPassword));
    engine::DbConnection.open(engine::ConnString);

    mainExecute(QStringLiteral("insert into users (userid, [password], name, rank, valid, language, fontname, "
                               "fontsize, fontbold, fontcolor) values (?, '', 'Huda', 1, true, 'english', "
                               "'Arial', '8', 'True', '0')"),
                {db::Param::text(QString::fromLatin1(kUser))});
    engine::CurrentUserId = QString::fromLatin1(kUser);
    engine::CurrentUserRank = core::Variant::byte(1);
    // Set in memory only, and different from the Arial 8 stored in the user's row, so a value read
    // from the row can be told from one already in use.
    engine::UserFontName = QStringLiteral("DejaVu Sans");
    engine::UserFontSize = 10;
    engine::UserFontBold = true;

    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    // The host takes over boxes and modal forms for as long as this object lives, so it is
    // installed last and released in TearDown after the forms are gone.
    useUi_ = std::make_unique<forms::ScopedUiHost>(ui);
}

void ShellTest::TearDown()
{
    // Comes first, while the script is still as the test left it: an expected box that never
    // showed fails the test here.
    EXPECT_TRUE(ui.verifyAllUsed());
    // The handler may refer to locals of the finished test, so it is dropped before closing forms
    // can show anything.
    ui.atMsgBox = {};
    forms::Application::resetForTests();
    forms::releaseAllShared();
    useUi_.reset();
    engine::ResetSharedState();
    ProgramFolder::tearDown();
}

frmMain& ShellTest::openMain(bool arabic)
{
    // The language is chosen before the window is made, because the window takes it over as it is
    // shown.
    engine::ArabicMode = arabic;
    mainWindow = static_cast<frmMain*>(shell::ShowMainWindow());
    return *mainWindow;
}

void ShellTest::addMember(const QString& name, int relation, int sex, const core::Variant& group)
{
    engine::DbConnection.execute(
        QStringLiteral("insert into members (name, sex, relation, dob, [group], valid) values (?, ?, ?, ?, ?, true)"),
        {db::Param::text(name), db::Param::integer(sex), db::Param::integer(relation),
         db::Param::date(core::Variant(core::DateTime::fromParts(1980, 1, 1))), db::Param(group)});
}

void ShellTest::addTwoCompleteMembers()
{
    addMember(QStringLiteral("Amina"), 1, 2);
    addMember(QStringLiteral("Omar"), 2, 1);
}

void ShellTest::addFamilyOfSix()
{
    addMember("Dana", 3, 2);
    addMember("Samir", 2, 1);
    addMember("Layla", 1, 2);
    addMember("Huda", 3, 2);
    addMember("Tariq", 2, 1);
    addMember("Mona", 3, 2);
}

core::Variant ShellTest::mainValue(const QString& sql, const db::Params& params, const QString& file) const
{
    db::Connection c;
    // An empty file name means the main database, even during the tutorial. A path given here is
    // opened with the same password.
    c.open(file.isEmpty() ? engine::ConnString : engine::ConnectionStringFor(file, engine::DbPassword));
    db::Recordset rs;
    rs.open(sql, &c, db::adOpenStatic, db::adLockReadOnly, -1, params);
    const core::Variant v = rs.eof() ? core::Variant() : rs.field(0).value();
    rs.close();
    c.close();
    return v;
}

void ShellTest::mainExecute(const QString& sql, const db::Params& params) const
{
    db::Connection c;
    c.open(engine::ConnString);
    c.execute(sql, params);
    // Closed at once, so that no connection of the helper's own lingers on a file a test may
    // compare or rename.
    c.close();
}

core::Variant ShellTest::userColumn(const QString& column) const
{
    return mainValue("select " + column + " from users where userid=?",
                     {db::Param::text(QString::fromLatin1(kUser))});
}

void ShellTest::useSandbox()
{
    ASSERT_TRUE(engine::CreateDb(QStringLiteral("testdb"), engine::DbPassword));
    // The shared connection is moved, not doubled: it leaves the main file before it opens the
    // sandbox. ConnString stays as it was, which is why mainValue still finds the main file. The
    // new sandbox gets none of the main file's members.
    engine::DbConnection.close();
    engine::DbConnection.open(engine::TutorialConnString);
    engine::TutorialMode = true;
}

QByteArray ShellTest::fileDigest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString ShellTest::screenshotPath(const QString& name)
{
    return QDir(QStringLiteral(SHELL_SCREENSHOT_DIR)).filePath(name + QStringLiteral(".png"));
}

}  // namespace shell_test
