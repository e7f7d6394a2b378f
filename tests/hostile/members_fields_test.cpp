// The members register: the name, the title, the birth date and the group of an added
// member, a rename that the share rows follow, and the deceased's name. Each text is
// stored as typed or refused with a message before anything is written; the group and
// the birth date take no text that is not theirs.
#include "hostile_fixture.h"
#include "members/frm_members.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"
#include <memory>

using namespace hostile;
using namespace forms;

namespace {

// The longest text still expected to be accepted, limit included. It is compared with
// QString::size(), which counts UTF-16 units, so a character outside the basic plane counts as
// two.
constexpr int kNameWidth = 50;
constexpr int kTitleWidth = 10;
const QString kInputError = QStringLiteral("There is an error in your input, please correct it");

// The register under test with two members already in the file. Each test opens the form itself
// and puts the tables back after every text, so that the row counts of one pass don't depend on
// the pass before.
class MembersFields : public HostileTest {
protected:
    void SetUp() override
    {
        HostileTest::SetUp();
        addTwoCompleteMembers();
        engine::DeceasedName = core::Variant(QStringLiteral("unknown"));
    }
    // Not part of SetUp, so that a test can insert rows before the form exists, as the rename test
    // does with its share rows.
    void open()
    {
        form = std::make_unique<members::frmMembers>();
        form->show();
    }
    // The indexes used below: 0 name, 1 sex, 2 title, 3 relation, 4 birth date, 5 group.
    TextBox& box(int i) { return form->txtFields[i]; }
    // A complete new daughter, with the one box given changed to the text.
    void fillNew(int changed, const QString& text)
    {
        // An index that matches no typed box, such as -1, leaves all the defaults in place. Sex
        // and relation are not typed here: the click on box 1 or 3 has to come before the pick,
        // because both fields are chosen through the same Combo1. The picks 1 and 2 end up in the
        // row as sex 2 and relation 3.
        form->cmdAdd_Click();
        box(0).setText(changed == 0 ? text : QStringLiteral("Nour"));
        form->txtFields_Click(1);
        sim::pickItem(form->Combo1, 1);
        box(2).setText(changed == 2 ? text : QStringLiteral("Miss"));
        form->txtFields_Click(3);
        sim::pickItem(form->Combo1, 2);
        box(4).setText(changed == 4 ? text : QStringLiteral("15/06/1980"));
        box(5).setText(changed == 5 ? text : QStringLiteral("2"));
    }
    void TearDown() override
    {
        // The fixture object outlives TearDown, so without this reset the form would still exist
        // while the base class takes its ground away.
        form.reset();
        HostileTest::TearDown();
    }
    std::unique_ptr<members::frmMembers> form;
};

TEST_F(MembersFields, NamesAndTitlesOfANewMemberAreStoredAsTyped)
{
    open();
    for (const int field : {0, 2}) {
        for (const Hostile& h : texts()) {
            SCOPED_TRACE(std::string(field == 0 ? "name: " : "title: ") + h.what);
            // The same text can fall on either side: 30 characters fit as a name (30 <= 50) but
            // not as a title (30 > 10).
            const bool fits = h.text.size() <= (field == 0 ? kNameWidth : kTitleWidth);
            const Tables before = tables();
            ui.clear();
            fillNew(field, h.text);
            if (fits) {
                ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
            } else {
                // Just the button is given here, so the wording of the refusal is not checked.
                ui.expectMsgBox(vbOK);
            }
            form->cmdUpdate_Click();
            EXPECT_TRUE(ui.verifyAllUsed());
            if (fits) {
                expectOnly(before, {{"members", 1}, {"audit_members", 1}});
                // The row is looked up by its name, which is the hostile text itself in the name
                // pass and the default in the title pass. It is bound as a parameter, so a quote
                // in it cannot change the query.
                const QString name = field == 0 ? h.text : QStringLiteral("Nour");
                const QString stored = core::CStr(value(QString("select %1 from members where name = ?")
                                                            .arg(field == 0 ? "name" : "title"),
                                                        {db::Param::text(name)}));
                EXPECT_EQ(stored, h.text) << shown(stored);
                // The next pass adds its member afresh and looks it up by name, so a leftover
                // "Nour" would make that lookup ambiguous. The rows go by direct SQL, hence the
                // refresh of the form afterwards.
                engine::DbConnection.execute("delete from members where name not in ('Amina', 'Omar')");
                engine::DbConnection.execute("delete from audit_members");
                form->cmdRefresh_Click();
            } else {
                expectOnly(before);
                // A refusal leaves the form in adding mode, so the entry has to be cancelled
                // before the next pass clicks Add again.
                EXPECT_TRUE(form->IsAdding);
                form->cmdCancel_Click();
            }
        }
    }
}

TEST_F(MembersFields, ARenameToAHostileNameIsCarriedIntoTheShareRowsAndNoOthers)
{
    // One share row for each member, so that a rename has a row to change and another it must
    // leave alone.
    for (const char* name : {"Amina", "Omar"})
        engine::DbConnection.execute(
            "insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, paymentmethod) "
            "values (?, 1, true, 10, 20, true, ?, 'cash')",
            {db::Param::text(QString::fromLatin1(name)), db::Param::date(core::DateTime::fromParts(2024, 3, 1))});
    open();
    for (const Hostile& h : texts()) {
        if (h.text.size() > kNameWidth)
            continue;
        SCOPED_TRACE(h.what);
        // Whichever member the form stands on is the one renamed; the name is kept to undo the
        // rename below.
        const QString old = box(0).text();
        const Tables before = tables();
        form->cmdEdit_Click();
        box(0).setText(h.text);
        ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
        form->cmdUpdate_Click();
        EXPECT_TRUE(ui.verifyAllUsed());
        // Row counts show that nothing was added but the audit row; they cannot show a changed
        // value, so the queries below look at the names. One ledger row with the new name out of
        // two means the other member's row was left alone.
        expectOnly(before, {{"audit_members", 1}});
        const db::Params typed = {db::Param::text(h.text)};
        EXPECT_EQ(count("select count(*) from members where name = ?", typed), 1);
        EXPECT_EQ(count("select count(*) from ledger where name = ?", typed), 1);
        EXPECT_EQ(count("select count(*) from ledger"), 2);
        // The next rename starts from this one: back to the old name.
        engine::DbConnection.execute("update members set name = ? where name = ?",
                                     {db::Param::text(old), db::Param::text(h.text)});
        engine::DbConnection.execute("update ledger set name = ? where name = ?",
                                     {db::Param::text(old), db::Param::text(h.text)});
        engine::DbConnection.execute("delete from audit_members");
        form->cmdRefresh_Click();
    }
}

TEST_F(MembersFields, GroupsAndBirthDatesTakeNoForeignText)
{
    open();
    // Each refused birth date costs the second of its red flash, so a few stand for all.
    std::vector<std::pair<int, Hostile>> cases;
    for (const Hostile& h : numbers())
        cases.push_back({5, h});
    // The birth date gets the texts with a quote, with a NUL, or longer than 100 characters; the
    // group gets the whole list of numbers.
    for (const Hostile& h : texts())
        if (h.text.contains('\'') || h.text.contains(QChar(0)) || h.text.size() > 100)
            cases.push_back({4, h});
    for (const auto& [field, h] : cases) {
        SCOPED_TRACE(std::string(field == 5 ? "group: " : "birth date: ") + h.what);
        const Tables before = tables();
        ui.clear();
        fillNew(field, h.text);
        ui.expectMsgBox(vbOK);
        form->cmdUpdate_Click();
        EXPECT_TRUE(ui.verifyAllUsed());
        expectOnly(before);
        // The exact prompt is checked for birth dates alone; a refused group may word its message
        // differently.
        if (field == 4) {
            EXPECT_EQ(ui.last().prompt, kInputError);
        }
        form->cmdCancel_Click();
    }
}

TEST_F(MembersFields, TextTypedOverAPickedSexOrRelationKeepsThePickedOne)
{
    open();
    for (const int field : {1, 3}) {
        for (const Hostile& h : texts()) {
            SCOPED_TRACE(std::string(field == 1 ? "sex: " : "relation: ") + h.what);
            const Tables before = tables();
            // The picks are made first and the text is then set over one of them, so the row can
            // match the query below only if the pick wins over what the box shows.
            fillNew(-1, QString());
            box(field).setText(h.text);
            ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
            form->cmdUpdate_Click();
            EXPECT_TRUE(ui.verifyAllUsed());
            expectOnly(before, {{"members", 1}, {"audit_members", 1}});
            EXPECT_EQ(count("select count(*) from members where name = 'Nour' and sex = 2 and relation = 3"), 1);
            engine::DbConnection.execute("delete from members where name not in ('Amina', 'Omar')");
            engine::DbConnection.execute("delete from audit_members");
            form->cmdRefresh_Click();
        }
    }
}

TEST_F(MembersFields, TheDeceasedsNameIsStoredAsTypedOrRefused)
{
    open();
    for (const Hostile& h : texts()) {
        SCOPED_TRACE(h.what);
        const Tables before = tables();
        const core::Variant was = value("select desceased from settings");
        ui.expectInputBox(h.text);
        // The confirmation is expected for a text of any length; the refusal of one that is too
        // long comes after the Yes.
        ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
        const bool fits = h.text.size() <= kNameWidth;
        if (!fits)
            ui.expectMsgBox(vbOK);
        sim::choose(form->mnuDesceased);
        EXPECT_TRUE(ui.verifyAllUsed());
        // The name replaces a value in the settings row, so no count moves even when it is
        // accepted.
        expectOnly(before);
        const core::Variant now = value("select desceased from settings");
        if (fits) {
            EXPECT_EQ(core::CStr(now), h.text) << shown(core::CStr(now));
            // The copy held in memory has to follow the file.
            EXPECT_EQ(core::CStr(engine::DeceasedName), h.text);
        } else {
            // Nothing resets the setting between passes, so the value to be kept is the last text
            // that fitted, not the one the test began with.
            EXPECT_TRUE(core::equals(now, was));
        }
    }
}

}  // namespace
