// Text boxes bound to recordset fields: showing the current row, following moves with
// Change events, and writing what was typed back into the row in the field's kind.
#include "grid/bound_text.h"
#include "core/convert.h"
#include "forms/controlarray.h"
#include "forms/form.h"
#include "forms/simulate.h"
#include "people_database.h"

namespace {

// Four text boxes in one control array, stacked 400 units apart. The array index doubles as the
// index of the bound field in the tests.
class BoxForm : public forms::Form {
public:
    BoxForm() : Form("frmBoxTest") {}
    forms::ControlArray<forms::TextBox> txt{*this, "txt", 4};

protected:
    void design() override
    {
        setClientSize(4000, 2000);
        for (int i = 0; i < 4; ++i)
            txt[i].move(100, 100 + i * 400, 3000, 300);
    }
};

// Binds boxes 0 to 3 to name, sex, born and valid. The first row has a value in all four; the
// second has a null sex and a birth date with a time. The members are destroyed in reverse order,
// so the bindings go before the form whose boxes they were given.
class BoundTextTest : public PeopleDatabase {
protected:
    void SetUp() override
    {
        PeopleDatabase::SetUp();
        add("Amina", 2, core::DateTime::fromParts(1990, 2, 1), true);
        add("Bilal", core::Variant::null(), core::DateTime::fromParts(1985, 7, 9, 14, 5, 9), false);
        openPeople();
        form.show();
        // Logs the index of the box that changed. It is set before the boxes are attached, so a
        // test that counts events clears the log first.
        form.txt.Change = [this](int i) { changes.push_back(i); };
        bindings.setRecordset(&rs);
        const char* fields[] = {"name", "sex", "born", "valid"};
        for (int i = 0; i < 4; ++i)
            bindings.attach(form.txt[i], fields[i]);
    }
    QStringList texts() const
    {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << form.txt[i].text();
        return out;
    }
    BoxForm form;
    grid::BoundText bindings;
    std::vector<int> changes;
};

TEST_F(BoundTextTest, BoxesShowTheCurrentRowAndFollowEveryMove)
{
    // A date at midnight shows without its time, day first: 1 February 1990 is 01/02/1990. The
    // next row carries a time and shows it, and its null sex is an empty text.
    EXPECT_EQ(texts(), QStringList({"Amina", "2", "01/02/1990", "True"}));
    EXPECT_EQ(form.txt[1].dataField(), "sex");
    changes.clear();
    rs.moveNext();
    EXPECT_EQ(texts(), QStringList({"Bilal", "", "09/07/1985 14:05:09", "False"}));
    // The two rows differ in all four fields, so the move raises one Change per box.
    EXPECT_EQ(changes.size(), 4u);
    rs.moveNext();   // past the last row: nothing to show
    EXPECT_EQ(texts(), QStringList({"", "", "", ""}));
}

TEST_F(BoundTextTest, ChangedBoxesGoBackInTheFieldsKindAndNamesNeverReachANumberField)
{
    // Read day first, this is 3 April 2000, not 4 March.
    form.txt[2].setText("03/04/2000");
    // A name that is no number can't go into the number field, so writing back leaves the stored 2
    // alone.
    form.txt[1].setText("Female");
    form.txt[0].setText("Amina");          // unchanged: nothing is written
    bindings.writeBack();
    EXPECT_EQ(rs.field("born").value().type(), core::VarType::Date);
    EXPECT_TRUE(rs.field("born").value().asDate() == core::DateTime::fromParts(2000, 4, 3));
    EXPECT_EQ(core::CLng(rs.field("sex").value()), 2);
    // Writing back only opens the edit on the row; update stores it. The requery then shows the
    // stored 2 in place of "Female".
    EXPECT_EQ(rs.editMode(), db::adEditInProgress);
    rs.update();
    rs.requery();
    EXPECT_EQ(form.txt[2].text(), "03/04/2000");
    EXPECT_EQ(form.txt[1].text(), "2");
}

TEST_F(BoundTextTest, AnUntouchedRowStaysUnchanged)
{
    form.txt[1].setText("Female");           // a name shown for an id is no change
    bindings.writeBack();
    EXPECT_EQ(rs.editMode(), db::adEditNone);
}

TEST_F(BoundTextTest, LeavingABoxWritesItBackAndAStoredValueShowsAtOnce)
{
    // There is no call to writeBack here: moving the focus out of the box does the writing.
    forms::sim::focus(form.txt[0]);
    form.txt[0].setText("Aziza");
    forms::sim::focus(form.txt[3]);
    EXPECT_EQ(rs.value("name").asString(), "Aziza");
    // The other direction: a value set by code appears in its box at once, without a move.
    rs.setValue("sex", core::Variant::byte(1));
    EXPECT_EQ(form.txt[1].text(), "1");
    rs.cancelUpdate();
}

TEST_F(BoundTextTest, ADetachedBoxKeepsItsTextAndAttachingShowsTheValueAgain)
{
    // Once detached, the box neither follows the move nor loses what was typed. Attaching it again
    // replaces "Female" with the current row's value, which is null for Bilal and so empty.
    bindings.detach(form.txt[1]);
    form.txt[1].setText("Female");
    rs.moveNext();
    EXPECT_EQ(form.txt[1].text(), "Female");
    bindings.attach(form.txt[1], "sex");
    EXPECT_EQ(form.txt[1].text(), "");
}

}  // namespace
