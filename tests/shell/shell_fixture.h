// A program folder of its own for each test with a database made by the program's own
// creation, the shared connection open on it, one logged-in user, a fixed clock, the
// scripted host for every box and modal form (able to act at the moment a box shows),
// and helpers to read the main database on a connection of the test's own.
#pragma once
#include "shell/frm_main.h"
#include "core/datetime.h"
#include "core/variant.h"
#include "data/param.h"
#include "forms/form.h"
#include "tests/support/acting_host.h"
#include "tests/support/program_folder.h"
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace shell_test {

using test_support::ActingHost;

// A form of no consequence that stands for any other window of the program.
class OtherForm : public forms::Form {
public:
    explicit OtherForm(const QString& name = QStringLiteral("frmOther")) : Form(name) {}
    bool refuseToClose = false;
    int unloadMode = -1;
    void Form_QueryUnload(int& Cancel, int mode) override
    {
        unloadMode = mode;
        Cancel = refuseToClose ? 1 : 0;
    }
};

class ShellTest : public ::testing::Test, public test_support::ProgramFolder {
public:
    static constexpr const char* kUser = "huda";
    static core::DateTime clockNow() { return test_support::clockNow(); }

    void SetUp() override;
    void TearDown() override;

    // The main window as start-up shows it, in the language given.
    frmMain& openMain(bool arabic = false);
    void addMember(const QString& name, int relation, int sex, const core::Variant& group = 1);
    void addTwoCompleteMembers();
    // One wife, two sons and three daughters, stored out of relation order:
    // Dana, Samir, Layla, Huda, Tariq, Mona.
    void addFamilyOfSix();
    // One value read from the main database (or another file) on a connection of its own.
    core::Variant mainValue(const QString& sql, const db::Params& params = {},
                            const QString& file = QString()) const;
    void mainExecute(const QString& sql, const db::Params& params = {}) const;
    core::Variant userColumn(const QString& column) const;
    // Switches the shared connection to a sandbox database, as the tutorial does.
    void useSandbox();
    static QString screenshotPath(const QString& name);
    // The SHA-256 of a file's bytes; empty when it cannot be read.
    static QByteArray fileDigest(const QString& path);

    ActingHost ui;
    frmMain* mainWindow = nullptr;

private:
    std::unique_ptr<forms::ScopedUiHost> useUi_;
};

}  // namespace shell_test
