// A fresh database with the program's schema and seed rows in a temporary program folder,
// opened on the shared connection for the length of one test.
#pragma once
#include "core/app.h"
#include "startup/create_db.h"
#include "tests/support/shared_state.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SeededDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        core::App::setPath(dir_.path());
        ASSERT_TRUE(engine::CreateDb("fixture", "fixture-key"));
        engine::DbConnection.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                                  core::App::join(dir_.path(), "fixture.mdb") +
                                  ";Jet OLEDB:Database Password=fixture-key");
    }
    void TearDown() override { resetSharedState(); }

    void exec(const QString& sql, const db::Params& params = {}) { engine::DbConnection.execute(sql, params); }

private:
    QTemporaryDir dir_;
};
