// The display grid over a recordset: what it shows, how code changes what it shows, and
// what the user's mouse reports.
#include "grid/flex_grid.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include "forms/form.h"
#include "people_database.h"
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace {

// Hosts one grid on a form and checks it through the calls a program's code makes and through Qt
// mouse events. A test over stored data opens the recordset and binds it with setDataSource, then
// reads the cells back with textMatrix or column. Sorting and colouring act on the current cell
// and selection, so tests set the row and column before those calls. The mouse tests also show the
// form first, because they take their positions from the view.
class GridForm : public forms::Form {
public:
    GridForm() : Form("frmGridTest") {}
    grid::MSHFlexGrid FGrid{*this, "FGrid"};

protected:
    void design() override
    {
        setClientSize(7000, 3000);
        FGrid.move(0, 0, 7000, 3000);
    }
};

class FlexGridTest : public PeopleDatabase {
protected:
    // Later expectations lean on the gaps in these rows: Bilal has no sex and no amount but a
    // birth date with a time, Dana has no birth date, and Omar has no amount. The names are added
    // in alphabetical order.
    void seed()
    {
        add("Amina", 2, core::DateTime::fromParts(1990, 2, 1), true, 12.5);
        add("Bilal", core::Variant::null(), core::DateTime::fromParts(1985, 7, 9, 14, 5, 9), false);
        add("Dana", 1, core::Variant::null(), true, 1000);
        add("Omar", 1, core::DateTime::fromParts(2001, 12, 31), false);
    }
    // Starts below the fixed rows, so a heading is not part of the list, and gives the rows in the
    // grid's present order, which after a sort differs from the recordset's.
    QStringList column(const grid::MSHFlexGrid& g, int c)
    {
        QStringList out;
        for (int r = g.fixedRows(); r < g.rows(); ++r)
            out << g.textMatrix(r, c);
        return out;
    }
    GridForm form;
};

TEST_F(FlexGridTest, ShowsTheFieldNamesAndTheRawTextsOfEveryRowInOrder)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    // Four records and the heading row make 5; five fields and the blank fixed column at 0 make 6.
    // Field n of the query, counted from 1, is therefore grid column n.
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.cols(), 6);
    const QStringList headings = {"", "name", "sex", "born", "valid", "amount"};
    for (int c = 0; c < g.cols(); ++c)
        EXPECT_EQ(g.textMatrix(0, c), headings[c]);
    EXPECT_EQ(column(g, 0), QStringList({"", "", "", ""}));
    EXPECT_EQ(column(g, 1), QStringList({"Amina", "Bilal", "Dana", "Omar"}));
    EXPECT_EQ(column(g, 2), QStringList({"2", "", "1", "1"}));
    // Raw dates are written day first, and the time appears just where the stored value has one. A
    // null gives an empty text.
    EXPECT_EQ(column(g, 3), QStringList({"01/02/1990", "09/07/1985 14:05:09", "", "31/12/2001"}));
    EXPECT_EQ(column(g, 4), QStringList({"True", "False", "True", "False"}));
    EXPECT_EQ(column(g, 5), QStringList({"12.5", "", "1000", ""}));
    EXPECT_EQ(g.fieldName(1), "name");
    EXPECT_EQ(g.colHeaderCaption(0, 5), "amount");
    EXPECT_EQ(g.fieldName(0), "");
}

TEST_F(FlexGridTest, FieldNamesStayWithTheirColumnsThroughHeadingsAndMoves)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    // The bars part the headings column by column: the empty text before the first bar belongs to
    // column 0 and "Name" to column 1. The field name stays apart from the heading, so it is still
    // "name" in lower case.
    g.setFormatString("|Name|Sex|Born|Valid|Amount");
    EXPECT_EQ(g.textMatrix(0, 0), "");
    EXPECT_EQ(g.textMatrix(0, 1), "Name");
    EXPECT_EQ(g.fieldName(1), "name");
    g.setTextMatrix(1, 1, "first");
    // Moving column 1 to position 4 shifts the old columns 2 to 4 one place left, so sex arrives
    // at 1 and its raw "2" with it. The heading and the text written by code travel with the moved
    // column.
    g.setColPosition(1, 4);
    EXPECT_EQ(g.fieldName(4), "name");
    EXPECT_EQ(g.textMatrix(0, 4), "Name");
    EXPECT_EQ(g.textMatrix(1, 4), "first");
    EXPECT_EQ(g.textMatrix(2, 4), "Bilal");
    EXPECT_EQ(g.fieldName(1), "sex");
    EXPECT_EQ(g.textMatrix(1, 1), "2");
}

TEST_F(FlexGridTest, FollowsTheFilterAndBindingAgainBringsBackRawTexts)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    g.setFormatString("|Name");
    g.setTextMatrix(1, 4, "YES");
    // Filtering builds the grid anew from the two records left, Bilal and Omar. The heading "Name"
    // and the "YES" written by code are lost with the old rows.
    rs.setFilter("valid=false");
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(column(g, 1), QStringList({"Bilal", "Omar"}));
    EXPECT_EQ(g.textMatrix(0, 1), "name");
    EXPECT_EQ(g.textMatrix(1, 4), "False");
    rs.setFilter("");
    EXPECT_EQ(g.rows(), 5);
    g.setTextMatrix(1, 1, "changed");
    // With the grid unbound, the update and the requery happen out of its sight. Binding again
    // must then read the records afresh: it shows "Aziz", neither the earlier "Amina" nor the
    // "changed" that code wrote.
    g.setDataSource(nullptr);
    conn.execute("update people set name = 'Aziz' where name = 'Amina'");
    rs.requery();
    g.setDataSource(&rs);
    EXPECT_EQ(g.textMatrix(1, 1), "Aziz");
}

TEST_F(FlexGridTest, ARowBeingAddedJoinsAtTheEndAndLeavesOnCancelKeepingTheOtherTexts)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    g.setFormatString("|Name");
    g.setTextMatrix(1, 4, "YES");
    // The record shows as row 5 before it is stored, blank at first and then following setValue.
    // Cancelling takes away that row alone, so the heading and the "YES" in row 1 outlive both
    // changes in the row count.
    rs.addNew();
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(g.textMatrix(5, 1), "");
    rs.setValue("name", core::Variant("Zed"));
    EXPECT_EQ(g.textMatrix(5, 1), "Zed");
    rs.cancelUpdate();
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(0, 1), "Name");
    EXPECT_EQ(g.textMatrix(1, 4), "YES");
}

TEST_F(FlexGridTest, AnEditOfAShownRowKeepsWhatCodeWroteUnlessItsValueChanged)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    g.setFormatString("|Name|Sex");
    g.setTextMatrix(1, 2, "Female");
    g.setTextMatrix(1, 4, "YES");
    g.setTextMatrix(2, 4, "NO");
    g.setRow(3);
    g.setCol(1);
    // Row 3 is not the row edited below, so finding this colour after the cancel shows that cell
    // formats are kept along with the texts.
    g.setCellBackColor(0xC0C0C0);

    // Undone: the grid is as code left it.
    rs.setValue("sex", core::Variant(1));
    EXPECT_EQ(g.textMatrix(1, 2), "1");            // the value in the row while it is edited
    rs.cancelUpdate();
    EXPECT_EQ(g.textMatrix(1, 2), "Female");
    EXPECT_EQ(g.textMatrix(0, 2), "Sex");
    g.setRow(3);
    g.setCol(1);
    EXPECT_EQ(g.cellBackColor(), 0xC0C0C0u);

    // Stored: the changed cell shows the new raw value, the others keep their texts.
    rs.setValue("sex", core::Variant(1));
    // Amina's valid is already True, so storing it again leaves "YES" standing, whereas sex goes
    // from 2 to 1 and its "Female" gives way to the raw "1".
    rs.setValue("valid", core::Variant(true));
    rs.update();
    EXPECT_EQ(g.textMatrix(1, 2), "1");
    EXPECT_EQ(g.textMatrix(1, 4), "YES");          // the same value stored again
    EXPECT_EQ(g.textMatrix(2, 4), "NO");
    EXPECT_EQ(g.rows(), 5);

    // Another filter with as many rows is other rows: built anew.
    rs.setFilter("name<>'Omar'");
    g.setFormatString("|Name|Sex");
    // Both filters leave three records, so the row count cannot tell them apart. Row 3 passes from
    // Dana to Omar, and a text kept by its position would put "Dana!" on Omar's row.
    g.setTextMatrix(3, 1, "Dana!");
    rs.setFilter("name<>'Dana'");
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(3, 1), "Omar");
    EXPECT_EQ(g.textMatrix(0, 2), "sex");
}

TEST_F(FlexGridTest, AColumnDisplayRuleFormatsCellsAsTheyAreRead)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    // The rule works on raw texts as cells are read. A text written by code bypasses it: "kept"
    // would otherwise come back as "NO", since it is not "True". The heading is left alone too.
    g.setColumnDisplay(4, [](const QString& raw) { return raw == "True" ? QString("YES") : QString("NO"); });
    g.setTextMatrix(2, 4, "kept");
    EXPECT_EQ(column(g, 4), QStringList({"YES", "kept", "YES", "NO"}));
    EXPECT_EQ(g.textMatrix(0, 4), "valid");
    // The rule goes with its column to position 1.
    g.setColPosition(4, 1);
    EXPECT_EQ(g.textMatrix(1, 1), "YES");
    // A requery rebuilds the columns in field order and drops the rule, so valid is back at 4 with
    // its raw "True".
    rs.requery();
    EXPECT_EQ(g.textMatrix(1, 4), "True");
}

TEST_F(FlexGridTest, AnEmptyRecordsetLeavesTheHeadingRowOnly)
{
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.textMatrix(0, 2), "sex");
    // With no records the heading is row 0 and there is no row 1, so reading it raises an error
    // and does not give an empty text.
    EXPECT_THROW(g.textMatrix(1, 1), core::Error);
}

TEST_F(FlexGridTest, CellsOutsideTheGridRaiseTheGridsErrors)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    struct Case { int row, col; long number; };
    // The grid is 5 rows by 6 columns, so rows run 0 to 4 and columns 0 to 5. Each case steps just
    // past one end: a bad row must give 30009 and a bad column 30010.
    for (const Case& c : {Case{5, 1, 30009}, Case{-1, 1, 30009}, Case{1, 6, 30010}, Case{0, -1, 30010}}) {
        try {
            g.textMatrix(c.row, c.col);
            // Reached when the read raised nothing, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << c.row << "," << c.col;
        } catch (const core::Error& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

TEST_F(FlexGridTest, FillStyleRepeatColoursTheSelectionAndSingleOnlyTheCurrentCell)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    const uint32_t plain = g.cellBackColor();
    // With fill style 1 a cell format goes to the whole selection, here row 2, columns 1 to 3;
    // with 0 it goes to the current cell.
    g.setFillStyle(1);
    g.setRow(2);
    g.setCol(1);
    // The far end is set after Row and Col, because setting either of those would shrink the
    // selection back to one cell.
    g.setColSel(3);
    g.setCellBackColor(0xC0C0C0);
    g.setFillStyle(0);
    g.setRow(4);
    g.setCol(5);
    g.setCellBackColor(0xFF);
    // The colour is read from the current cell, so each lookup moves there and loses the
    // selection. The last one below leaves the current row at 4.
    auto colourAt = [&](int r, int c) {
        g.setRow(r);
        g.setCol(c);
        return g.cellBackColor();
    };
    EXPECT_EQ(colourAt(2, 1), 0xC0C0C0u);
    EXPECT_EQ(colourAt(2, 3), 0xC0C0C0u);
    EXPECT_EQ(colourAt(2, 4), plain);
    EXPECT_EQ(colourAt(1, 1), plain);
    EXPECT_EQ(colourAt(4, 5), 0xFFu);
    EXPECT_EQ(colourAt(4, 4), plain);
    // Setting Row and Col collapses the selection onto the new cell.
    g.setRowSel(3);
    // The selection ran from row 4 to row 3; moving to row 1 must bring its far end along.
    g.setRow(1);
    EXPECT_EQ(g.rowSel(), 1);
}

TEST_F(FlexGridTest, GenericSortComparesNumbersAsNumbersAndTextWithoutCase)
{
    // Nothing is bound here, so the sort has just the texts in the cells to go by.
    grid::MSHFlexGrid& g = form.FGrid;
    g.setCols(3);
    g.setRows(7);
    const QStringList texts = {"10", "b", "9", "A", "2001/02/03", "1999/12/31"};
    for (int i = 0; i < texts.size(); ++i) {
        g.setTextMatrix(i + 1, 1, texts[i]);
        // Column 2 keeps each text's starting index, so after a sort it tells where every row came
        // from.
        g.setTextMatrix(i + 1, 2, QString::number(i));
    }
    g.setTextMatrix(0, 1, "heading");
    // Row 3 holds "9", the smallest key, so its colour must turn up in row 1 after the ascending
    // sort.
    g.setRow(3);
    g.setCol(2);
    g.setCellBackColor(0xFF);   // travels with its row
    g.setRow(1);
    g.setRowSel(6);
    g.setCol(1);
    g.sort(1);
    // Numbers come first by value, 9 before 10. The other texts follow by their characters without
    // regard to case: the dates, which start with digits, then "A" before "b".
    EXPECT_EQ(column(g, 1), QStringList({"9", "10", "1999/12/31", "2001/02/03", "A", "b"}));
    EXPECT_EQ(column(g, 2), QStringList({"2", "0", "5", "4", "3", "1"}));
    EXPECT_EQ(g.textMatrix(0, 1), "heading");
    g.setRow(1);
    g.setCol(2);
    EXPECT_EQ(g.cellBackColor(), 0xFFu);
    // Reading the colour shrank the selection to one cell, so the rows are selected again before
    // the next sort.
    g.setRow(1);
    g.setRowSel(6);
    g.setCol(1);
    g.sort(2);
    EXPECT_EQ(column(g, 1), QStringList({"b", "A", "2001/02/03", "1999/12/31", "10", "9"}));
    g.setRow(1);
    g.setRowSel(6);
    g.setCol(2);
    g.sort(1);                                      // "10" after "9": numbers, not texts
    EXPECT_EQ(column(g, 2), QStringList({"0", "1", "2", "3", "4", "5"}));
}

// Bound cells sort on what is stored: dates shown day first and amounts shown with
// separators order by date and by amount, not by their texts; an empty cell comes
// first, and a text code wrote into a cell sorts as the text it is.
TEST_F(FlexGridTest, BoundCellsSortOnTheirStoredValues)
{
    seed();
    // Zaid was born the day after Bilal. Sorted by the shown text, Amina's 01/02/1990 would come
    // ahead of Bilal's 09/07/1985, and 1,000.00 ahead of 12.50, so the expected orders hold only
    // for stored values.
    add("Zaid", 1, core::DateTime::fromParts(1985, 7, 10), true, 250);
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    // An empty cell is handed back as it is, so CCur is given just the cells that have a text.
    g.setColumnDisplay(5, [](const QString& raw) {
        return raw.isEmpty() ? raw : core::Format(core::Variant(core::CCur(core::Variant(raw))), "#,##0.00");
    });
    // Selects the rows from 1 to the last, makes col the key and returns the names. Each call
    // starts from the order the one before left, which decides between equal keys.
    auto sortBy = [&](int col, int order) {
        g.setRow(1);
        g.setRowSel(g.rows() - 1);
        g.setCol(col);
        g.sort(order);
        return column(g, 1);
    };
    EXPECT_EQ(sortBy(3, 1), QStringList({"Dana", "Bilal", "Zaid", "Amina", "Omar"}));
    EXPECT_EQ(sortBy(3, 2), QStringList({"Omar", "Amina", "Zaid", "Bilal", "Dana"}));
    EXPECT_EQ(column(g, 3).first(), "31/12/2001");
    // Amounts: numbers first (12.50 < 250.00 < 1,000.00), then the empty cells in the
    // order they stood.
    EXPECT_EQ(sortBy(5, 1), QStringList({"Amina", "Zaid", "Dana", "Omar", "Bilal"}));
    g.setTextMatrix(1, 3, "zzz");   // Amina's date cell, written by code
    // The text "zzz" ranks above the stored dates, so in descending order it leads even Omar's
    // 2001.
    EXPECT_EQ(sortBy(3, 2).first(), "Amina");
}

// Whole numbers sort as numbers too, an empty cell after them; over many rows the
// values come in one pass, and a cell code wrote still sorts on its text.
TEST_F(FlexGridTest, WholeNumbersSortAsNumbersOverFewRowsAndMany)
{
    grid::MSHFlexGrid& g = form.FGrid;
    auto sortBy = [&](int col, int order) {
        g.setRow(1);
        g.setRowSel(g.rows() - 1);
        g.setCol(col);
        g.sort(order);
    };
    seed();
    openPeople();
    g.setDataSource(&rs);
    sortBy(2, 1);
    // Dana and Omar both hold 1 and keep their order, Amina's 2 follows and Bilal's null is last.
    // The descending sort below turns the keys round but still leaves Dana ahead of Omar.
    EXPECT_EQ(column(g, 1), QStringList({"Dana", "Omar", "Amina", "Bilal"}));
    sortBy(2, 2);
    EXPECT_EQ(column(g, 1), QStringList({"Bilal", "Amina", "Dana", "Omar"}));

    rs.close();
    // Rows 0, 4, 8 and so on have no sex; the others hold i % 3, so P01 holds 1, P02 holds 2 and
    // P03 holds 0. Two-digit names make the order by name the order of i.
    for (int i = 0; i < 70; ++i)
        add(QString("P%1").arg(i, 2, 10, QChar('0')), i % 4 == 0 ? core::Variant::null() : core::Variant(i % 3),
            core::Variant::null(), true);
    // The pattern leaves out the four seeded people, and with two fields selected sex is grid
    // column 2.
    openPeople("select name,sex from people where name like 'P*' order by name");
    g.setDataSource(&rs);
    g.setTextMatrix(2, 2, "1.5");   // P01's cell, written by code
    sortBy(2, 1);
    // Builds the expected list key by key and, within a key, by rising i, since equal keys keep
    // their order. P01 counts as 1.5, the text written over its stored 1, and so falls between the
    // ones and the twos.
    QStringList expected;
    for (const char* want : {"0", "1", "1.5", "2", ""})
        for (int i = 0; i < 70; ++i) {
            const QString shown = i == 1 ? "1.5" : (i % 4 == 0 ? "" : QString::number(i % 3));
            if (shown == want)
                expected << QString("P%1").arg(i, 2, 10, QChar('0'));
        }
    EXPECT_EQ(column(g, 1), expected);
}

// The date view's Cancel assigns a clone to the bound recordset: the grid shows the
// rows assigned. A recordset that goes unbinds its grid, which then reads nothing of it.
TEST_F(FlexGridTest, TheGridFollowsItsRecordsetThroughAssignmentAndLetsGoWhenItGoes)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    // The clone holds on to the four rows while rs is closed and opened again on Omar alone.
    db::Recordset saved = rs.clone();
    rs.close();
    rs.open("select name,sex,born,valid,amount from people where name = 'Omar'", &conn, db::adOpenStatic,
            db::adLockOptimistic);
    EXPECT_EQ(column(g, 1), QStringList({"Omar"}));
    // The grid is bound to the object rs, so assigning to it needs no new setDataSource for the
    // four rows to show.
    rs = saved.clone();
    EXPECT_EQ(column(g, 1), QStringList({"Amina", "Bilal", "Dana", "Omar"}));

    auto gone = std::make_unique<db::Recordset>(saved.clone());
    g.setDataSource(gone.get());
    // The recordset is destroyed while still bound. The grid must fall back to its fixed rows with
    // blank headings.
    gone.reset();
    EXPECT_EQ(g.rows(), g.fixedRows());
    EXPECT_EQ(g.textMatrix(0, 1), "");
}

TEST_F(FlexGridTest, SortOnlyReordersTheSelectedRows)
{
    grid::MSHFlexGrid& g = form.FGrid;
    g.setRows(5);
    // Rows 1 to 4 get 9, 8, 7 and 6. With rows 2 and 3 selected, just the 8 and the 7 change
    // places.
    for (int r = 1; r < 5; ++r)
        g.setTextMatrix(r, 1, QString::number(10 - r));
    g.setRow(2);
    g.setRowSel(3);
    g.setCol(1);
    g.sort(1);
    EXPECT_EQ(column(g, 1), QStringList({"9", "7", "8", "6"}));
}

TEST_F(FlexGridTest, ColumnWidthsAreTwipsWithADefault)
{
    seed();
    openPeople();
    grid::MSHFlexGrid& g = form.FGrid;
    g.setDataSource(&rs);
    const int standard = g.colWidth(2);
    EXPECT_GT(standard, 0);
    g.setColWidth(2, 1500);
    EXPECT_EQ(g.colWidth(2), 1500);
    // A width of -1 puts back the default, whatever it is; the test reads it beforehand and does
    // not fix a number.
    g.setColWidth(2, -1);
    EXPECT_EQ(g.colWidth(2), standard);
    g.setColWidth(3, 2000);
    rs.setFilter("valid=true");      // the rows change, the widths stay
    EXPECT_EQ(g.colWidth(3), 2000);
}

// The heading row reports itself under the pointer, and a press on a heading makes
// its column current, which is how a double click on a heading picks the sort column.
TEST_F(FlexGridTest, MouseOnAHeadingReportsRowZeroAndTakesItsColumn)
{
    seed();
    openPeople();
    form.show();
    form.FGrid.setDataSource(&rs);
    auto* view = static_cast<QTableView*>(form.FGrid.widget());
    ASSERT_NE(view, nullptr);
    // Lets the pending show and layout events run, so that the section positions read below are
    // settled.
    QApplication::processEvents();
    int clicks = 0, doubles = 0, mouseRowAtDouble = -1;
    form.FGrid.Click = [&] { ++clicks; };
    // The row under the pointer is taken inside the handler, because that is the moment at which
    // code asks for it.
    form.FGrid.DblClick = [&] {
        ++doubles;
        mouseRowAtDouble = form.FGrid.mouseRow();
    };
    QHeaderView* header = view->horizontalHeader();
    // The header's sections leave out the fixed column, so section 2 is grid column 3. Five pixels
    // in keeps the point off the section's edge.
    const QPoint onThird(header->sectionViewportPosition(2) + 5, header->height() / 2);
    // Qt reports a double click as press, release, double click, release; a release carries no
    // button as still held.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(onThird), header->viewport()->mapToGlobal(QPointF(onThird)), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &e);
    }
    EXPECT_EQ(doubles, 1);
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(mouseRowAtDouble, 0);
    EXPECT_EQ(form.FGrid.mouseCol(), 3);
    EXPECT_EQ(form.FGrid.col(), 3);
    EXPECT_EQ(form.FGrid.row(), 1);
    // The press on the heading keeps row 1 current and stretches the selection to the last row, 4,
    // so a sort called next would cover the four records.
    EXPECT_EQ(form.FGrid.rowSel(), 4);

    // The view's index leaves out the heading row and the fixed column: its (1, 0) is grid row 2,
    // column 1.
    const QRect cell = view->visualRect(view->model()->index(1, 0));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(cell.center()), view->viewport()->mapToGlobal(QPointF(cell.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    EXPECT_EQ(form.FGrid.mouseRow(), 2);
    EXPECT_EQ(form.FGrid.mouseCol(), 1);
    EXPECT_EQ(form.FGrid.row(), 2);
    EXPECT_EQ(form.FGrid.col(), 1);
    form.unload();
}

TEST_F(FlexGridTest, ADragEndsInADropOnTheGrid)
{
    seed();
    openPeople();
    form.show();
    form.FGrid.setDataSource(&rs);
    auto* view = static_cast<QTableView*>(form.FGrid.widget());
    QApplication::processEvents();
    int drops = 0;
    forms::Control* source = nullptr;
    form.FGrid.DragDrop = [&](forms::Control& s, int, int) {
        ++drops;
        source = &s;
    };
    // Starts the drag from code, so a release over the view is enough to end it. The grid is then
    // both the source and the target.
    form.FGrid.drag();
    const QPoint p = view->visualRect(view->model()->index(0, 1)).center();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), view->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(source, &form.FGrid);
    // The first release ended the drag, so the same event sent again must not count as a second
    // drop.
    QApplication::sendEvent(view->viewport(), &release);
    EXPECT_EQ(drops, 1);
    form.unload();
}

}  // namespace
