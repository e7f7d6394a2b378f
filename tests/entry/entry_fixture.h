// A program folder with a database made as start-up makes it, a register of members of
// the test's choosing, the scripted modal host and a fixed clock; the shared state is
// put back after every test.
#pragma once
#include "core/datetime.h"
#include "core/variant.h"
#include "forms/scriptedui.h"
#include "tests/support/program_folder.h"
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

namespace entry_test {

struct Member {
    QString name;
    int relation;        // 1 wife, 2 son, 3 daughter, anything else to test
    int group = 1;
    int sex = 0;         // 0: after the relation
};

class EntryTest : public ::testing::Test, public test_support::ProgramFolder {
public:
    void SetUp() override;
    void TearDown() override;

    void addMembers(const std::vector<Member>& members);
    void execute(const QString& sql, const QList<core::Variant>& params = {});
    // Reads go through a connection of their own, as the next start of the program
    // would: they see what was committed, not what the writing connection still holds.
    core::Variant value(const QString& sql, const QList<core::Variant>& params = {});
    // Every row of a query, each as its values in select order.
    std::vector<std::vector<core::Variant>> rows(const QString& sql);
    int64_t count(const QString& table);
    // What an aborted entry must leave exactly as it was: the rows of the two entry
    // tables and of settings, and the last transaction number (-1 without a row).
    std::tuple<int64_t, int64_t, int64_t, int64_t> footprint();
    QString dbPath() const;
    QString password() const { return QStringLiteral("entry-test-key"); }
    QString connectionString() const;
    // The screenshots go beside the test binary, where they can be looked at.
    QString screenshotPath(const QString& name) const;

    static core::DateTime clockNow() { return test_support::clockNow(); }

    forms::ScriptedUiHost ui;
    std::unique_ptr<forms::ScopedUiHost> useUi;
};

// Ten-thousandths of a currency value held by a variant, for comparisons.
int64_t raw(const core::Variant& v);
int64_t raw(double amount);

}  // namespace entry_test
