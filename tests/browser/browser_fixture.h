// The browser on a database of its own: a few members (one with a quote in the name,
// one with "&"), transactions in `general` with their shares in `ledger` (a revenue at
// midnight, an expense with a time of day, an invalid revenue late on the last day of
// a month), audit rows, every box scripted, and helpers that read the grid and act on
// its heading with the mouse.
#pragma once
#include "browser/frm_changes.h"
#include "browser/frm_universal_grid.h"
#include "core/datetime.h"
#include "data/param.h"
#include "forms/scriptedui.h"
#include "tests/support/program_folder.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace browser_test {

struct Share {
    int transaction;
    const char* name;
    bool revenue;
    const char* amount;
    bool valid;
    core::DateTime date;
};

class BrowserTest : public ::testing::Test, public test_support::ProgramFolder {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString& sql, const db::Params& params = {});
    void addMember(const QString& name, bool valid = true);
    void addTransaction(int id, bool revenue, const char* amount, bool valid, const core::DateTime& date);
    void addShare(const Share& s);
    void seed();
    // Transaction 1's shares moved into the archive ledger1, with its `archives` row.
    void archiveLedgerOne();
    // An audit row of the member Amina, changed at the moment given.
    void addAuditMember(const core::DateTime& updatedOn);

    // A browser on the table, loaded and shown, as the maintenance menu opens it.
    browser::frmUniversalGrid& open(const QString& table, bool arabic = false);

    QStringList column(const QString& field) const;      // display texts of a field's column, grid order
    QStringList headings() const;
    int colOf(const QString& field) const;
    QStringList transactions() const { return column("transactionid"); }

    // Mouse on the grid: a heading double click, a press on a heading, a data cell click.
    void doubleClickHeading(int col);
    void doubleClickCell(int row, int col);
    void pressHeading(int col);
    void clickCell(int row, int col);

    forms::ScriptedUiHost ui;
    std::unique_ptr<forms::ScopedUiHost> scoped;
    std::unique_ptr<browser::frmUniversalGrid> form;
};

}  // namespace browser_test
