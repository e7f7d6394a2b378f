// The per-test program folder and its database; see access_fixture.h.
#include "core/clock.h"
#include "access_fixture.h"
#include "access/password_hash.h"
#include "core/error.h"
#include "data/recordset.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/qtuihost.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QApplication>
#include <QDir>

// Tests compare stamps with this value for equality, so a login made under the fixed clock has to
// store exactly 2024-03-05 10:20:30.
const core::DateTime AccessTest::kNow = core::DateTime::fromParts(2024, 3, 5, 10, 20, 30);
const QString AccessTest::kSystemUser = QStringLiteral("winuser");

namespace {

void ensureQtApplication()
{
    static int argc = 1;
    static char name[] = "access_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    forms::QtUiHost::setStopWhenOffscreen(true);
}

}  // namespace

void AccessTest::SetUp()
{
    ensureQtApplication();
    // A fatal failure here makes gtest skip the test body, while TearDown still runs.
    ASSERT_TRUE(folder.isValid());
    forms::Application::resetForTests();
    forms::Application::setUnhandledErrorHandler([](const core::Error& e) {
        ADD_FAILURE() << "unhandled error " << e.number() << ": " << e.description().toStdString();
    });
    // Runs before the engine values are assigned below, so the reset cannot undo them.
    engine::ResetSharedState();
    useraccess::setHashCost(useraccess::HashCost::Minimum);
    qputenv("USER", kSystemUser.toUtf8());
    core::setClock([] { return kNow; });

    core::App::setPath(folder.path());
    core::App::setExeName(QStringLiteral("tolvane"));
    core::App::setTitle(QStringLiteral("tolvane"));
    engine::DbPassword = QStringLiteral("a key for the tests");
    engine::DbFilePath = core::App::join(folder.path(), QStringLiteral("tolvane.mdb"));
    engine::TutorialDbPath = core::App::join(folder.path(), QStringLiteral("testdb.mdb"));
    // Both connection strings are built from the paths and password just assigned; they do not
    // follow a later change of either.
    engine::ConnString = engine::ConnectionStringFor(engine::DbFilePath, engine::DbPassword);
    engine::TutorialConnString = engine::ConnectionStringFor(engine::TutorialDbPath, engine::DbPassword);
    ASSERT_TRUE(engine::CreateDb(QStringLiteral("tolvane"), engine::DbPassword));
    engine::DbConnection.open(engine::ConnString);

    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    hostScope_ = std::make_unique<forms::ScopedUiHost>(ui);
}

void AccessTest::TearDown()
{
    // An EXPECT rather than an ASSERT, so a script entry left unused is reported and the cleanup
    // below still runs.
    EXPECT_TRUE(ui.verifyAllUsed());
    forms::Application::resetForTests();
    // The shared forms go while the scripted host is still installed; the host scope ends after
    // them.
    forms::releaseAllShared();
    hostScope_.reset();
    engine::ResetSharedState();
    core::setClock({});
}

// Opens its own connection from ConnString, so the row lands in the main database even after
// useSandbox. The ten parameters must keep the order of the column list; the name is derived from
// the id, "huda" giving "huda name".
void AccessTest::addUser(const UserSeed& seed)
{
    db::Connection c;
    c.open(engine::ConnString);
    c.execute(QStringLiteral("insert into users (userid, [password], name, rank, valid, language, "
                             "fontname, fontsize, fontbold, fontcolor) values (?,?,?,?,?,?,?,?,?,?)"),
              {db::Param::text(seed.userid), db::Param::text(seed.password), db::Param::text(seed.userid + " name"),
               db::Param::integer(seed.rank), db::Param::boolean(seed.valid), db::Param::text(seed.language),
               db::Param::text(seed.fontname), db::Param::text(seed.fontsize), db::Param::text(seed.fontbold),
               db::Param::text(seed.fontcolor)});
}

// Gives the first column of the first row, or a default Variant when there is no row. The value is
// taken before the recordset closes.
core::Variant AccessTest::mainValue(const QString& sql, const db::Params& params)
{
    db::Recordset rs;
    rs.open(sql, engine::ConnString, db::adOpenStatic, db::adLockReadOnly, db::adCmdText, params);
    const core::Variant v = rs.eof() ? core::Variant() : rs.field(0).value();
    rs.close();
    return v;
}

long AccessTest::userRows()
{
    return long(mainValue(QStringLiteral("select count(*) from users")).asInt());
}

// Only the shared connection moves; ConnString keeps naming the main database, which addUser and
// mainValue rely on.
void AccessTest::useSandbox()
{
    ASSERT_TRUE(engine::CreateDb(QStringLiteral("testdb"), engine::DbPassword));
    engine::DbConnection.close();
    engine::DbConnection.open(engine::TutorialConnString);
    engine::TutorialMode = true;
}

QString AccessTest::screenshotPath(const QString& name)
{
    return QDir(QStringLiteral(ACCESS_SCREENSHOT_DIR)).filePath(name + QStringLiteral(".png"));
}
