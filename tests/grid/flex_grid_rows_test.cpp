// The grid's rows against the recordset's through a sort, and display rules that read
// the stored value itself.
#include "grid/flex_grid.h"
#include "people_database.h"

namespace {

// Drives the grid's model directly, with no form or view, over three people. The fixture adds the
// rows, opens the recordset and then binds it, so grid row 1 starts out as recordset row 0. The
// tests sort, add a row or set display rules on that model and read back row numbers and cell
// texts.
class FlexGridRowsTest : public PeopleDatabase {
protected:
    void SetUp() override
    {
        PeopleDatabase::SetUp();
        add("Amina", 2, core::DateTime::fromParts(1990, 2, 1), true, 12.5);
        add("Bilal", core::Variant::null(), core::DateTime::fromParts(1985, 7, 9, 14, 5, 9), false);
        add("Dana", 1, core::Variant::null(), true, 1000);
        openPeople();
        model.bind(&rs);
    }
    grid::FlexGridModel model;
};

TEST_F(FlexGridRowsTest, GridRowsAndRecordsetRowsMapBothWaysThroughASort)
{
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(model.viewRowOf(r), r - 1);
        EXPECT_EQ(model.gridRowOf(r - 1), r);
    }
    model.setRow(1);
    model.setRowSel(3);
    model.setCol(1);
    model.sortRows(2);   // names descending: Dana, Bilal, Amina
    EXPECT_EQ(model.textMatrix(1, 1), "Dana");
    // The sort moves the grid's rows and leaves the recordset alone: Dana, recordset row 2, now
    // stands in grid row 1, and Amina, recordset row 0, in grid row 3.
    EXPECT_EQ(model.viewRowOf(1), 2);
    EXPECT_EQ(model.gridRowOf(0), 3);
    EXPECT_EQ(model.viewRowOf(0), -1);   // the heading row
    EXPECT_EQ(model.gridRowOf(3), -1);   // no such row
    model.setRows(5);
    EXPECT_EQ(model.viewRowOf(4), -1);   // a row code added
}

TEST_F(FlexGridRowsTest, AValueRuleReadsTheStoredValueAndATextRuleReplacesIt)
{
    std::vector<core::VarType> seen;
    model.setColumnValueDisplay(3, [&](const core::Variant& v) {
        seen.push_back(v.type());
        return v.isNull() ? QString("none") : QString("dated");
    });
    EXPECT_EQ(model.textMatrix(1, 3), "dated");
    EXPECT_EQ(model.textMatrix(3, 3), "none");
    EXPECT_EQ(seen.front(), core::VarType::Date);
    model.setTextMatrix(2, 3, "by code");
    EXPECT_EQ(model.textMatrix(2, 3), "by code");
    // Setting the text rule displaces the value rule on column 3, so Amina's cell gives its raw
    // text in brackets and no longer "dated".
    model.setColumnDisplay(3, [](const QString& raw) { return "[" + raw + "]"; });
    EXPECT_EQ(model.textMatrix(1, 3), "[01/02/1990]");
}

}  // namespace
