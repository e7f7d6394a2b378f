// The browser's changes on the seeded database: what every table of a transaction holds
// (to see that a refused or failed change left all of it as it was), an archive of the
// transaction table, and the editors driven as a user drives them.
#pragma once
#include "browser_fixture.h"
#include <QStringList>
#include <functional>
#include <map>

namespace browser_test {

class ChangeTest : public BrowserTest {
protected:
    void TearDown() override;

    // Every row of general, of each share table and of audit_general, as text.
    QStringList snapshot();
    // One value of a query (its first column), as text; "" for Null.
    QString value(const QString& sql, const db::Params& params = {});
    // Every field of a query's first row, by name, as value() gives it; empty without a row.
    std::map<QString, QString> fields(const QString& sql);
    // Transaction 1 moved into the archive general1, with its `archives` row.
    void archiveGeneralOne();
    // The browser on `general` in edit mode, "Modify" answered.
    browser::frmUniversalGrid& openForEditing(bool arabic = false);
    // The grid row that shows a transaction.
    int rowOf(int transaction) const;
    // Runs the change once for each stage of a save or delete, failing there with "The
    // disk is full.", and again with the rollback failing too, and checks that every table
    // is left as it was (the change's boxes are the same either way).
    void failingAtEachStage(const std::function<void(const char* stage)>& change);
    // Scrolls the grid to the cell.
    void showCell(int row, int col);
    // Double-clicks the cell of the transaction's row under the field: its editor opens.
    void editCell(int transaction, const QString& field);
    // Leaves the marked row by a click on the row of another transaction; the save
    // prompt is expected with its answer, and after a Yes the boxes of the save
    // (none given: the success box).
    void leaveRowTo(int transaction, int answer, const QStringList& afterYes = {});
};

}  // namespace browser_test
