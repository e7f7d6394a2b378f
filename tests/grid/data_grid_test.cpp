// The editable grid over a recordset: what its columns show, the record events that an
// edit and a change of row raise, locks and the read-only mode, data errors, the
// combo-box editor, the drop-down button, and Tab and Enter reaching the form.
#include "grid/data_grid.h"
#include "core/convert.h"
#include "data/constants.h"
#include "forms/form.h"
#include "forms/scriptedui.h"
#include "forms/simulate.h"
#include "people_database.h"

namespace {

// A form filled by a single grid, public so the tests can reach it.
class GridForm : public forms::Form {
public:
    GridForm() : Form("frmDataGridTest") {}
    grid::DataGrid grid{*this, "grdDataGrid"};

protected:
    void design() override
    {
        setClientSize(9000, 3000);
        grid.move(0, 0, 9000, 3000);
    }
};

// Columns count from 0 in the order of the recordset's fields; this grid has no leading fixed
// column.
enum Col { Name, Sex, Born, Valid, Amount };

// A grid bound to three rows: Amina (0), Bilal (1) with nulls, and Dana (2). Reasons are logged
// from the recordset's own event, so the tests see when the grid starts an edit and when it saves
// one, apart from what the cells show.
class DataGridTest : public PeopleDatabase {
protected:
    void SetUp() override
    {
        PeopleDatabase::SetUp();
        add("Amina", 2, core::DateTime::fromParts(1990, 2, 1), true, 1234.5);
        add("Bilal", core::Variant::null(), core::Variant::null(), false);
        add("Dana", 1, core::DateTime::fromParts(2001, 12, 31, 14, 5, 0), true, 7);
        openPeople();
        ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        // Refusal works by withdrawing the edit from inside the event, not through the status
        // argument, which is left alone. The grid has to cope with an edit that disappears while
        // it is being saved.
        rs.events().willChangeRecord = [this](int reason, int, int& status) {
            reasons.push_back(reason);
            if (reason == db::adRsnUpdate && refuseSave)
                rs.cancelUpdate();
            (void)status;
        };
        form.show();
        form.grid.setDataSource(&rs);
    }
    void TearDown() override
    {
        // Scripted boxes that were never shown count as a failure. The grid then lets go of the
        // recordset before the base class tears down.
        EXPECT_TRUE(ui.verifyAllUsed());
        form.unload();
        form.grid.setDataSource(nullptr);
        PeopleDatabase::TearDown();
    }
    QString stored(const QString& column, const QString& name)
    {
        db::Recordset r;
        r.open("select " + column + " from people where name=?", &conn, db::adOpenStatic, db::adLockReadOnly,
               db::adCmdText, {db::Param::text(name)});
        return r.eof() ? QStringLiteral("<none>") : (r.field(0).value().isNull() ? QString() : core::CStr(r.field(0).value()));
    }

    forms::ScriptedUiHost ui;
    // Holds a reference to the host above, so it is declared after it and destroyed before it.
    forms::ScopedUiHost scope{ui};
    GridForm form;
    std::vector<int> reasons;
    bool refuseSave = false;
};

TEST_F(DataGridTest, ColumnsShowTheirFormatsAndNullAsEmpty)
{
    grid::DataGrid& g = form.grid;
    ASSERT_EQ(g.columnCount(), 5);
    EXPECT_EQ(g.columnCaption(Born), QStringLiteral("born"));
    // Without a format the date shows day first; the same cell becomes 1990/02/01 once the column
    // has one.
    EXPECT_EQ(g.model().displayText(0, Born), QStringLiteral("01/02/1990"));
    g.setColumnFormat(Born, "yyyy/mm/dd");
    g.setColumnFormat(Amount, "#,###,##0.00");
    g.setColumnBooleanWords(Valid, "Yes", "No");
    g.setColumnCaption(Born, "Born on");
    const grid::DataGridModel& m = g.model();
    EXPECT_EQ(m.displayText(0, Born), QStringLiteral("1990/02/01"));
    EXPECT_EQ(m.displayText(2, Born), QStringLiteral("2001/12/31"));
    EXPECT_EQ(m.displayText(0, Amount), QStringLiteral("1,234.50"));
    EXPECT_EQ(m.displayText(0, Valid), QStringLiteral("Yes"));
    EXPECT_EQ(m.displayText(1, Valid), QStringLiteral("No"));
    // Null shows as empty whether the column has a format, as Born and Amount do, or none, as Sex.
    for (Col c : {Sex, Born, Amount})
        EXPECT_EQ(m.displayText(1, c), QString()) << c;
    EXPECT_EQ(m.headerData(Born, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Born on"));
    // The editor starts from the raw value, not from its display.
    EXPECT_EQ(m.editText(0, Amount), QStringLiteral("1234.5"));

    // Binding again starts from fresh columns.
    g.setColumnLocked(Name, true);
    // Even the same recordset bound again drops captions, formats and locks, so a form must set
    // its columns up after binding, not before.
    g.setDataSource(&rs);
    EXPECT_EQ(g.columnCaption(Born), QStringLiteral("born"));
    EXPECT_FALSE(g.columnLocked(Name));
    EXPECT_EQ(m.displayText(0, Amount), QStringLiteral("1234.5"));
    // Only columns 0 to 4 exist.
    EXPECT_THROW(g.columnCaption(9), core::Error);
}

TEST_F(DataGridTest, AnEditRaisesFirstChangeAndLeavingTheRowSavesIt)
{
    grid::DataGrid& g = form.grid;
    grid::sim::editCell(g, 0, Name, "Aminah");
    EXPECT_EQ(reasons, std::vector<int>({db::adRsnFirstChange}));
    // The edit is pending: the recordset has raised its first-change event, but the database still
    // holds the old name.
    EXPECT_EQ(stored("name", "Amina"), QStringLiteral("Amina"));
    grid::sim::editCell(g, 0, Amount, "99");
    EXPECT_EQ(reasons.size(), 1u);   // one first change per row
    // Going to another row is what saves. Both edits go out in one update, and the amount is then
    // found under the new name, which proves the rename was stored too.
    grid::sim::clickCell(g, 2, Name);
    EXPECT_EQ(reasons, std::vector<int>({db::adRsnFirstChange, db::adRsnUpdate}));
    EXPECT_EQ(stored("amount", "Aminah"), QStringLiteral("99"));
    EXPECT_EQ(g.row(), 2);
    // The click moves the recordset along with the grid.
    EXPECT_EQ(rs.value("name").asString(), QStringLiteral("Dana"));

    // A save its handler refuses writes nothing and shows the stored value again.
    refuseSave = true;
    grid::sim::editCell(g, 2, Name, "Dania");
    // A refused save doesn't hold the user in the row: the grid still goes to row 1, and row 2
    // shows "Dana" again.
    grid::sim::clickCell(g, 1, Name);
    EXPECT_EQ(stored("name", "Dana"), QStringLiteral("Dana"));
    EXPECT_EQ(g.model().displayText(2, Name), QStringLiteral("Dana"));
    EXPECT_EQ(g.row(), 1);

    // An editor left unchanged starts no edit.
    reasons.clear();
    // Types the value the cell already holds, so there is nothing to store and neither an event
    // nor an edit may follow.
    grid::sim::editCell(g, 1, Name, "Bilal");
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(rs.editMode(), db::adEditNone);
}

TEST_F(DataGridTest, LockedColumnsAndTheReadOnlyModeTakeNoEdit)
{
    grid::DataGrid& g = form.grid;
    g.setColumnLocked(Name, true);
    grid::sim::editCell(g, 0, Name, "Other");
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(g.model().displayText(0, Name), QStringLiteral("Amina"));
    // Typing into a locked column is ignored quietly, while code that sets the text gets an error.
    EXPECT_THROW(g.setText("Other"), core::Error);

    g.setAllowUpdate(false);
    // Sex isn't locked, so it is the grid-wide switch alone that stops this edit.
    grid::sim::editCell(g, 0, Sex, "1");
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(stored("sex", "Amina"), QStringLiteral("2"));
    // It still navigates, and follows the recordset.
    grid::sim::clickCell(g, 2, Sex);
    EXPECT_EQ(rs.value("name").asString(), QStringLiteral("Dana"));
    // A move made by code on the recordset shows up as the grid's current row.
    rs.moveFirst();
    EXPECT_EQ(g.row(), 0);
}

TEST_F(DataGridTest, AValueTheFieldCannotTakeGoesToTheErrorEvent)
{
    grid::DataGrid& g = form.grid;
    int errors = 0;
    // Setting the response to 0 tells the grid that the form has dealt with the error. No box may
    // follow, and the cell goes back to the stored 2.
    g.Error = [&](int, int& response) {
        ++errors;
        response = 0;
    };
    grid::sim::editCell(g, 0, Sex, "many");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(g.model().displayText(0, Sex), QStringLiteral("2"));
    EXPECT_TRUE(ui.shown().empty());

    // Unless told otherwise the grid tells the user itself.
    g.Error = nullptr;
    // With no handler the grid raises a critical box, so an answer must be queued or the scripted
    // host would report the box as unexpected.
    ui.expectMsgBox(forms::vbOK);
    grid::sim::editCell(g, 0, Born, "not a date");
    EXPECT_EQ(ui.last().flags, forms::vbCritical);
    EXPECT_EQ(stored("born", "Amina"), QStringLiteral("01/02/1990"));
}

TEST_F(DataGridTest, ChoicesButtonsAndKeysReachTheForm)
{
    grid::DataGrid& g = form.grid;
    // Gives the column a fixed list to pick from; the choice made goes into the field as a number.
    g.setColumnChoices(Sex, {"1", "2"});
    grid::sim::editCell(g, 1, Sex, "1");
    EXPECT_EQ(rs.value("sex").asInt(), 1);

    std::vector<int> buttons;
    g.ButtonClick = [&](int col) { buttons.push_back(col); };
    g.setColumnButton(Amount, true);
    // The button belongs to the current cell. Name has none, so the press below does nothing until
    // Amount is made the current column.
    grid::sim::clickCell(g, 1, Name);
    grid::sim::clickButton(g);
    EXPECT_TRUE(buttons.empty());
    g.setCol(Amount);
    grid::sim::clickButton(g);
    EXPECT_EQ(buttons, std::vector<int>({Amount}));

    std::vector<int> keys;
    g.KeyPress = [&](int& k) { keys.push_back(k); };
    forms::sim::key(g, forms::vbKeyTab);
    forms::sim::key(g, forms::vbKeyReturn);
    // Both keys arrive as their character codes, 9 and 13, and Tab doesn't take the focus out of
    // the grid.
    EXPECT_EQ(keys, std::vector<int>({9, 13}));
    EXPECT_TRUE(g.hasFocus());
    // From inside an editor the text is stored first.
    keys.clear();
    // Finishing the editor sends the Enter key on to the form as 13, so a handler that reacts to
    // it already finds the new name in the recordset.
    grid::sim::editCell(g, 0, Name, "Amna");
    EXPECT_EQ(keys, std::vector<int>({13}));
    EXPECT_EQ(rs.value("name").asString(), QStringLiteral("Amna"));
}

}  // namespace
