// A program folder, a configuration folder and a clock of the test's own, the scripted
// modal host, and stand-ins for the login dialog and the main window; the shared state
// is put back after every test.
#pragma once
#include "forms/form.h"
#include "forms/scriptedui.h"
#include "tests/support/acting_host.h"
#include "tests/support/program_folder.h"
#include "core/datetime.h"
#include "core/variant.h"
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace startup_test {

// The scripted host, also noting the state of the program at each message box.
using RecordingHost = test_support::ActingHost;

class LoginStandIn : public forms::Form {
public:
    LoginStandIn() : Form("frmLogin") {}
    bool OK = false;
};

class MainStandIn : public forms::Form {
public:
    MainStandIn() : Form("frmMain") {}
};

class StartupTest : public ::testing::Test, public test_support::ProgramFolder {
public:
    void SetUp() override;
    void TearDown() override;

    QString programPath(const QString& name) const;
    QString password() const;
    // The next start's login, answered through the modal seam.
    void expectLogin(bool ok);
    // A database made the way start-up makes it, without the marker.
    void makeDatabase();
    void makeMarker();
    bool markerExists() const;
    // One value read on a connection of the test's own.
    core::Variant query(const QString& sql, const QString& file = QString()) const;
    void execute(const QString& sql, const QString& file = QString()) const;
    QByteArray bytesOf(const QString& path) const;
    QStringList shownPrompts() const;

    static core::DateTime clockNow() { return test_support::clockNow(); }
    static core::DateTime today() { return clockNow().dateOnly(); }

    RecordingHost ui;
    std::unique_ptr<forms::ScopedUiHost> useUi;
    std::unique_ptr<LoginStandIn> login;
    std::unique_ptr<MainStandIn> mainWindow;
    int loginsShown = 0;
};

}  // namespace startup_test
