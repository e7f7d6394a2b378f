// A program folder whose database, made by the program's own creation, is given the two
// expenses tables (typed as general and audit_general) and a few expenses whose row
// numbers differ from their transaction numbers, with member shares under the latter.
// The scripted host answers every box; the shared state is put back after each test.
#pragma once
#include "browser/frm_expenses.h"
#include "core/convert.h"
#include "core/variant.h"
#include "forms/scriptedui.h"
#include "tests/support/program_folder.h"
#include <gtest/gtest.h>
#include <memory>

namespace expenses_test {

// Grid columns of the load, in the order of its query.
enum Col { Id, TransactionId, Amount, DDate, GType, Valid, EnteredOn, EnteredBy, Detail, PaymentDetail,
           PaymentMethod, LastUpdate };

class ExpensesTest : public ::testing::Test, public test_support::ProgramFolder {
protected:
    void SetUp() override;
    void TearDown() override;

    // Without the two tables, as the program's own file is.
    void dropExpenseTables();
    browser::frmExpenses& open();
    core::Variant value(const QString& sql, const db::Params& params = {});
    long count(const QString& sql) { return long(core::CLng(value(sql))); }
    QString screenshotPath(const QString& name) const;

    static const QString kConfirm;
    forms::ScriptedUiHost ui;
    std::unique_ptr<forms::ScopedUiHost> useUi;
};

}  // namespace expenses_test
