// A program folder of its own for each test: a database made by the program's own
// creation, the shared connection open on it, a fixed clock and system user name, the
// scripted host for every box and modal form, and helpers to add and read users rows.
#pragma once
#include "core/app.h"
#include "core/variant.h"
#include "data/connection.h"
#include "forms/scriptedui.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

struct UserSeed {
    QString userid;
    core::Variant password;          // stored as given: a hash, a clear text or Null
    int rank = 3;
    bool valid = true;
    core::Variant language = "ARABIC";
    core::Variant fontname = core::Variant::null();
    core::Variant fontsize = core::Variant::null();
    core::Variant fontbold = core::Variant::null();
    core::Variant fontcolor = core::Variant::null();
};

class AccessTest : public ::testing::Test {
protected:
    static const core::DateTime kNow;
    static const QString kSystemUser;

    void SetUp() override;
    void TearDown() override;

    void addUser(const UserSeed& seed);
    // One value read from the main database.
    core::Variant mainValue(const QString& sql, const db::Params& params = {});
    long userRows();
    // Switches the shared connection to a sandbox database, as the tutorial does.
    void useSandbox();
    // Where the tests leave their pictures of the forms.
    static QString screenshotPath(const QString& name);

    QTemporaryDir folder;
    forms::ScriptedUiHost ui;

private:
    std::unique_ptr<forms::ScopedUiHost> hostScope_;
};
