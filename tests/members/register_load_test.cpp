// Opening the register: which members it lists and how the grid shows them, in both
// interface languages, the validity filter, refresh and the deceased's-name question.
#include "register_fixture.h"
#include "localisation/translate.h"

namespace {

using namespace forms;

// The expected names run in order of birth, 1960 to 1995, and leave out the member Old, whom only
// the filter test brings up. Zaid is added for his codes: his sex and relation have no word of
// their own and must come out as Other and Unknown.
TEST_F(RegisterTest, LoadingListsTheValidMembersByBirthWithWordsDatesAndShading)
{
    addZaid();
    open();
    EXPECT_EQ(form->caption(), "Members");
    EXPECT_EQ(headings(), QStringList({"", "name", "sex", "title", "relation", "dob", "group", "valid", "lastupdate"}));
    EXPECT_EQ(gridColumn(1), QStringList({"Fatima", "Ahmad", "Sara", "Zaid"}));
    EXPECT_EQ(gridColumn(2), QStringList({"Female", "Male", "Female", "Other"}));
    EXPECT_EQ(gridColumn(3), QStringList({"", "Dr", "", ""}));
    EXPECT_EQ(gridColumn(4), QStringList({"Wife", "Son", "Daughter", "Unknown"}));
    EXPECT_EQ(gridColumn(5), QStringList({"1960/05/01", "1985/03/10", "1990/07/20", "1995/01/01"}));
    EXPECT_EQ(gridColumn(6), QStringList({"1", "2", "2", "3"}));
    EXPECT_EQ(gridColumn(7), QStringList({"YES", "YES", "YES", "YES"}));
    // Three shapes are expected for the last update: empty, time before date, and the date alone.
    EXPECT_EQ(gridColumn(8), QStringList({"", "14:05:09 2024/01/02", "2024/01/02", ""}));

    grid::MSHFlexGrid& g = form->FGrid;
    // cellBackColor() reads the current cell, so row and column are set first. The last call
    // leaves the grid on row 3, yet the status below must still read record 1: moving the cell
    // from code must not move the record.
    auto colour = [&](int r, int c) {
        g.setRow(r);
        g.setCol(c);
        return g.cellBackColor();
    };
    // Row 0 holds the headings. Even rows are grey and odd rows are not, across the columns
    // sampled.
    EXPECT_EQ(colour(2, 1), 0xC0C0C0u);
    EXPECT_EQ(colour(2, 8), 0xC0C0C0u);
    EXPECT_EQ(colour(4, 3), 0xC0C0C0u);
    EXPECT_NE(colour(1, 1), 0xC0C0C0u);
    EXPECT_NE(colour(3, 1), 0xC0C0C0u);
    for (int c = 1; c < g.cols(); ++c)
        EXPECT_GE(g.colWidth(c), form->textWidth(g.textMatrix(0, c)) + 120) << c;

    long total = 0;
    for (int c = 1; c < g.cols(); ++c)
        total += g.colWidth(c);
    // The grid is 400 wider than its columns together and is centred on the form.
    EXPECT_EQ(g.width(), total + 400);
    EXPECT_EQ(g.left(), (form->width() - g.width()) / 2);

    EXPECT_EQ(status(), "Record: 1");
    EXPECT_EQ(box(0).text(), "Fatima");
    EXPECT_EQ(box(1).text(), "Female");
    EXPECT_EQ(box(3).text(), "Wife");
    EXPECT_FALSE(box(6).enabled());
    // These are box numbers, not grid columns. Relation is grid column 4 but box 3, as the grid
    // has a blank column 0; lastupdate is column 8 but box 6, because valid has no box either.
    EXPECT_EQ(form->FieldIndex("sex"), 1);
    EXPECT_EQ(form->FieldIndex("relation"), 3);
    EXPECT_EQ(form->FieldIndex("dob"), 4);
    EXPECT_EQ(form->FieldIndex("lastupdate"), 6);
    // The position in this list is the number stored in the table: 1 for Male, 2 for Female, with
    // an empty entry at 0.
    EXPECT_EQ(engine::SexNames, std::vector<QString>({"", "Male", "Female"}));
    EXPECT_TRUE(g.rightToLeft());
    EXPECT_EQ(ui.shown().size(), 0u);
}

TEST_F(RegisterTest, TheArabicRegisterHasArabicHeadingsAndWords)
{
    addZaid();
    open(true);
    EXPECT_EQ(headings(), QStringList({"", "الإسم", "الجنس", "اللقب", "القرابه", "تاريخ الميلاد", "المجموعه", "ساري",
                                       "آخر تحديث"}));
    // The fallback words Other and Unknown stay English in the Arabic register.
    EXPECT_EQ(gridColumn(2), QStringList({"أنثى", "ذكر", "أنثى", "Other"}));
    EXPECT_EQ(gridColumn(4), QStringList({"زوجه", "ولد", "بنت", "Unknown"}));
    EXPECT_EQ(gridColumn(7), QStringList({"نعم", "نعم", "نعم", "نعم"}));
    // Only the heading is translated; the field name behind the column stays the one in the table.
    EXPECT_EQ(form->FGrid.fieldName(1), "name");
    EXPECT_EQ(box(1).text(), "أنثى");
    EXPECT_TRUE(form->rightToLeft());
}

TEST_F(RegisterTest, TheFilterMenusShowTheValidTheInvalidOrAllMembers)
{
    open();
    form->mnuInValid_Click();
    EXPECT_EQ(gridColumn(1), QStringList({"Old"}));
    EXPECT_EQ(box(0).text(), "Old");
    EXPECT_EQ(box(1).text(), "Male");
    form->mnuBoth_Click();
    // With no validity filter Old takes his place by birth, between Fatima and Ahmad, rather than
    // at the end.
    EXPECT_EQ(gridColumn(1), QStringList({"Fatima", "Old", "Ahmad", "Sara"}));
    form->mnuValid_Click();
    EXPECT_EQ(gridColumn(1), QStringList({"Fatima", "Ahmad", "Sara"}));
    EXPECT_FALSE(form->mnuValid.checked());
}

TEST_F(RegisterTest, RefreshFormatsAgainOnlyInArabic)
{
    open();
    form->mnuBoth_Click();
    form->cmdRefresh_Click();
    EXPECT_EQ(headings()[1], "name");
    // An English refresh leaves the stored values in the grid: 2 instead of Female, and below it
    // False instead of a word for Old, the second row.
    EXPECT_EQ(gridColumn(2)[0], "2");
    EXPECT_EQ(gridColumn(7)[1], "False");
    form.reset();

    open(true);
    form->mnuBoth_Click();
    form->cmdRefresh_Click();
    EXPECT_EQ(headings()[1], "الإسم");
    EXPECT_EQ(gridColumn(7), QStringList({"نعم", "لا", "نعم", "نعم"}));
    EXPECT_EQ(status(), "Record: 1");
}

TEST_F(RegisterTest, WithNoRowsEveryColumnIsAsWideAsItsHeadingAndAWideGridTakesTheFormsWidth)
{
    open(true);
    // A filter that matches no one leaves only the headings to set the column widths.
    form->adoPrimaryRS.setFilter("name='nobody'");
    form->FormatGrid(form->FGrid, form->adoPrimaryRS);
    for (int c = 1; c < form->FGrid.cols(); ++c)
        EXPECT_EQ(form->FGrid.colWidth(c), form->textWidth(engine::Translate(form->FGrid.fieldName(c))) + 120) << c;

    form->adoPrimaryRS.setFilter("");
    // 300 is a marker. Centring a grid of width 3000 on a form of 3000 would give a left of 0, so
    // finding 300 again shows that a grid cut to the form's width is not moved.
    form->FGrid.setLeft(300);
    form->setWidth(3000);
    form->FormatGrid(form->FGrid, form->adoPrimaryRS);
    EXPECT_EQ(form->FGrid.width(), 3000);
    EXPECT_EQ(form->FGrid.left(), 300);
}

TEST_F(RegisterTest, AnEmptyDeceasedNameIsAskedForBeforeTheMembersAreShown)
{
    engine::DeceasedName = core::Variant("");
    // Answers are queued before open(), because the boxes come up while it runs.
    ui.expectInputBox("");                          // cancelled
    ui.expectMsgBox("Are you sure? ", vbYes);
    open();
    // The question is in Arabic although the register is opened in English.
    EXPECT_EQ(ui.shown()[0].prompt, "فضلاً أدخل إسم المورٍث");
    EXPECT_EQ(ui.shown()[0].title, "تسجيل إسم الأب الذي إنتقل إلى رحمة الله");
    EXPECT_EQ(engine::DeceasedName.asString(), "");
    EXPECT_EQ(gridColumn(1).size(), 3);
    EXPECT_TRUE(ui.verifyAllUsed());
}

// Start-up leaves the name unread when it had to insert the settings row.
TEST_F(RegisterTest, ANameNeverReadIsAskedForAndANullOneIsNot)
{
    // A default Variant counts as a name not yet read and is asked for, while the null one further
    // down is accepted as it is.
    engine::DeceasedName = core::Variant();
    ui.expectInputBox("Abdullah");
    ui.expectMsgBox("Are you sure? ", vbYes);
    open();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(engine::DeceasedName.asString(), "Abdullah");
    form.reset();

    engine::DeceasedName = core::Variant::null();
    open();
    // Both boxes belong to the first opening; the second adds none.
    EXPECT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(gridColumn(1).size(), 3);
}

}  // namespace
