// The fixture's set-up and helpers.
#include "startup_fixture.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include "startup/form_hooks.h"
#include "registry/db_password.h"
#include "registry/registry.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "forms/application.h"
#include "forms/qt_language.h"
#include <QFile>

namespace startup_test {

// If the program folder cannot be made, the assertion returns before the host and hooks are
// installed. GoogleTest still calls TearDown then, so TearDown has to cope with windows that were
// never created.
void StartupTest::SetUp()
{
    ASSERT_TRUE(ProgramFolder::setUp());
    engine::ResetSharedState();
    // Each start begins as a new program does, with Qt's English texts.
    forms::setQtLanguage(false);
    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    useUi = std::make_unique<forms::ScopedUiHost>(ui);

    engine::setLoginDialog([this] {
        ++loginsShown;
        login = std::make_unique<LoginStandIn>();
        // The step queued by expectLogin sets OK and hides the form during this modal show, so it
        // must be queued before the start runs. OK is read before the form is unloaded.
        login->show(forms::vbModal);
        const bool ok = login->OK;
        login->unload();
        return ok;
    });
    // The hook hands out a bare pointer. The fixture owns the window, which therefore outlives
    // RunMain and lasts until TearDown.
    engine::setMainWindow([this] {
        mainWindow = std::make_unique<MainStandIn>();
        mainWindow->load();
        mainWindow->show(forms::vbModeless);
        return mainWindow.get();
    });
}

void StartupTest::TearDown()
{
    ui.verifyAllUsed();
    engine::ResetSharedState();
    // Both hooks capture this fixture, so they are emptied before it is destroyed.
    engine::setLoginDialog({});
    engine::setMainWindow({});
    engine::createDbFault() = {};
    // Null when the start ended before it asked for a main window.
    if (mainWindow)
        mainWindow->unload();
    mainWindow.reset();
    login.reset();
    forms::Application::resetForTests();
    useUi.reset();
    ProgramFolder::tearDown();
}

QString StartupTest::programPath(const QString& name) const
{
    return program.path() + "/" + name;
}

QString StartupTest::password() const
{
    return registry::DatabasePassword();
}

void StartupTest::expectLogin(bool ok)
{
    // The flag is captured by value because the step runs after this function has returned. The
    // cast relies on the login hook creating a LoginStandIn.
    ui.expectModal("frmLogin", [ok](forms::Form& f) {
        static_cast<LoginStandIn&>(f).OK = ok;
        f.hide();
    });
}

void StartupTest::makeDatabase()
{
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(engine::CreateDb("tolvane", password()));
}

void StartupTest::makeMarker()
{
    registry::CreateRegKey(registry::ProgramKey, programPath("tolvane.mdb"));
    ASSERT_TRUE(markerExists());
}

bool StartupTest::markerExists() const
{
    return registry::KeyExists(registry::ProgramKey);
}

core::Variant StartupTest::query(const QString& sql, const QString& file) const
{
    db::Connection c;
    c.open(engine::ConnectionStringFor(file.isEmpty() ? programPath("tolvane.mdb") : file, password()));
    db::Recordset rs;
    rs.open(sql, &c, db::adOpenStatic);
    // Yields the first column of the first row, or a default Variant when no row matches.
    const core::Variant v = rs.eof() ? core::Variant() : rs.field(0).value();
    rs.close();
    c.close();
    return v;
}

void StartupTest::execute(const QString& sql, const QString& file) const
{
    db::Connection c;
    c.open(engine::ConnectionStringFor(file.isEmpty() ? programPath("tolvane.mdb") : file, password()));
    c.execute(sql);
    c.close();
}

QByteArray StartupTest::bytesOf(const QString& path) const
{
    QFile f(path);
    // An empty file gives empty bytes, so it stays distinct from one that cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList StartupTest::shownPrompts() const
{
    QStringList prompts;
    for (const auto& s : ui.shown())
        if (s.kind == forms::ScriptedUiHost::Kind::MsgBox)
            prompts << s.prompt;
    return prompts;
}

}  // namespace startup_test
