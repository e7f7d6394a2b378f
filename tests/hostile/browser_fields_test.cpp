// The table browser: the search box, the names filter built from members' names, and the
// cell editor of the transaction table. A search text is a number or refused; a ticked
// name shows exactly its member's rows; an edited note, detail or payment word is saved
// as typed in the transaction row and in every share row, with one audit row, or the
// save is refused with the browser's two messages and nothing changes.
#include "hostile_fixture.h"
#include "tests/browser/change_fixture.h"
#include "browser/browser_texts.h"
#include "browser/change_texts.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "startup/engine_state.h"

using namespace forms;

namespace {

using hostile::Hostile;

class BrowserFields : public browser_test::ChangeTest {
protected:
    // Inserts a ledger row directly, without a matching row in [general], which is enough for the
    // names filter. The amounts and dates are fixed; only the name and the transaction number
    // vary.
    void addShareOf(const QString& name, int transaction)
    {
        exec("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, enteredon, "
             "enteredby, paymentmethod, gtype) values (?, ?, false, 10, 10, true, ?, ?, 'tester', 'cash', 1)",
             {db::Param::text(name), db::Param::lng(transaction),
              db::Param::date(core::Variant(core::DateTime::fromParts(2024, 5, 1))),
              db::Param::date(core::Variant(core::DateTime::fromParts(2024, 5, 1)))});
    }
};

// Every text must end in one of two answers: it is not a number, or no record has that number.
// Either is accepted, as the list mixes both sorts.
TEST_F(BrowserFields, SearchTextsAreANumberOrRefused)
{
    seed();
    auto& f = open("ledger");
    const QStringList answers = {QString::fromUtf8(browser::text::UseNumbers),
                                 QString::fromUtf8(browser::text::NotFound)};
    // Starts away from the first row, so a search that wrongly moved the cursor or went back to
    // the top would be noticed.
    f.datPrimaryRS.setAbsolutePosition(3);
    const hostile::Tables before = hostile::tables();
    for (const Hostile& h : hostile::numbers()) {
        SCOPED_TRACE(h.what);
        f.txtNumber.setText(h.text);
        // Accepts any prompt here; the text is checked against the two answers after the search.
        ui.expectMsgBox(vbOK);
        f.btnSearch_Click();
        EXPECT_TRUE(answers.contains(ui.last().prompt)) << hostile::shown(ui.last().prompt);
        EXPECT_EQ(f.datPrimaryRS.absolutePosition(), 3);
        EXPECT_EQ(f.txtNumber.text(), h.text);
    }
    hostile::expectOnly(before);
}

// Gives each name one share under its own transaction number, counting from 11, so a correct
// filter shows exactly one row. More rows would mean that the name also matched another member.
TEST_F(BrowserFields, ATickedHostileNameShowsExactlyItsMembersRows)
{
    seed();
    int transaction = 10;
    std::vector<QString> names;
    for (const Hostile& h : hostile::texts()) {
        if (h.text.size() > 50)
            continue;
        addMember(h.text);
        addShareOf(h.text, ++transaction);
        names.push_back(h.text);
    }
    // Opened only after the members and shares are in, because the names filter is built from
    // them.
    auto& f = open("ledger");
    const hostile::Tables before = hostile::tables();
    for (const QString& name : names) {
        SCOPED_TRACE(hostile::shown(name));
        // Clears the tick from the round before; otherwise the earlier name's row would be shown
        // too and the count would be 2.
        f.mnuNone_Click();
        int ticked = 0;
        for (int i = 0; i < int(f.NameItems.size()); ++i)
            if (f.NameItems[size_t(i)] == name) {
                f.mnuName_Click(i);
                ++ticked;
            }
        // Zero means the name was altered on its way to the menu, two that it is listed twice.
        // Either way the row checks below would mean nothing, so the test stops.
        ASSERT_EQ(ticked, 1);
        f.mnuSelect_Click();
        ASSERT_EQ(f.datPrimaryRS.recordCount(), 1);
        f.datPrimaryRS.moveFirst();
        EXPECT_EQ(core::CStr(f.datPrimaryRS.value("name")), name);
    }
    hostile::expectOnly(before);
}

TEST_F(BrowserFields, EditedTextsAreSavedAsTypedInEveryRowOfTheTransactionOrRefused)
{
    seed();
    // The width decides the expected outcome: a text of 60 characters is saved in either detail
    // column but refused in paymentmethod, which holds 15.
    const struct { const char* field; int width; } fields[] = {
        {"transactiondetail", 100}, {"paymentdetail", 100}, {"paymentmethod", 15}};
    for (const auto& field : fields) {
        for (const Hostile& h : hostile::texts()) {
            SCOPED_TRACE(std::string(field.field) + ": " + h.what);
            const hostile::Tables before = hostile::tables();
            auto& f = openForEditing();
            // The edited row must be transaction 2, the one that the queries and the clean-up
            // below name.
            editCell(2, field.field);
            form->Text1.setText(h.text);
            const bool fits = h.text.size() <= field.width;
            // Leaving the row triggers the save, and the question is answered with yes in both
            // cases. A text that is too long then brings the two further messages.
            if (fits)
                leaveRowTo(1, vbYes);
            else
                leaveRowTo(1, vbYes, {QString::fromUtf8(browser::text::UpdateCancelledEn),
                                      QString::fromUtf8(browser::text::UpdateError)});
            EXPECT_TRUE(ui.verifyAllUsed());
            EXPECT_FALSE(f.RowDirty);
            const db::Params typed = {db::Param::text(h.text)};
            // Only the column name, taken from the fixed list above, is put into the SQL. The
            // hostile text is bound as a parameter.
            const QString where = QString(" where transactionid = 2 and %1 = ?").arg(field.field);
            if (fits) {
                hostile::expectOnly(before, {{"audit_general", 1}});
                EXPECT_EQ(hostile::count("select count(*) from [general]" + where, typed), 1);
                // Transaction 2 has two share rows and both must carry the new text, while the
                // audit gains one row for the whole edit.
                EXPECT_EQ(hostile::count("select count(*) from ledger" + where, typed), 2);
            } else {
                hostile::expectOnly(before);
                EXPECT_EQ(hostile::count("select count(*) from ledger" + where, typed), 0);
            }
            // Clears the audit and sets the field to 'cash' in both tables, so no text from this
            // round can satisfy the next one's counts. The form is released last, and the next
            // round opens a new one.
            exec("delete from audit_general");
            exec(QString("update [general] set %1 = 'cash' where transactionid = 2").arg(field.field));
            exec(QString("update ledger set %1 = 'cash' where transactionid = 2").arg(field.field));
            form.reset();
        }
    }
}

}  // namespace
