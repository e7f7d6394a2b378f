// The revenue and expense forms: the amount, the note, the cheque details and the kind.
// A note or a detail is stored on the transaction row exactly as typed (and trimmed on
// the share rows), or, beyond the column's 100 characters, the whole entry is aborted
// with its message; an amount that is no plain number is refused before anything is
// written; a kind that names none is the other kind.
#include "hostile_fixture.h"
#include "entry/frm_expense.h"
#include "entry/frm_revenue.h"
#include "entry/messages.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "startup/engine_state.h"
#include <functional>
#include <memory>

using namespace hostile;
using namespace forms;
namespace text = entry::text;

namespace {

// Applies to the note and the cheque detail alike: 100 characters are stored and 101 abort the
// entry.
constexpr int kDetailWidth = 100;

// One entry form seen through what the table needs of it.
struct EntryForm {
    // Goes into the trace, so a failure tells which form it came from.
    const char* name;
    std::function<std::unique_ptr<Form>()> open;
    // The accessors return references into the form they are given, so that form must stay alive
    // while the control is used.
    TextBox& (*amount)(Form&);
    TextBox& (*note)(Form&);
    TextBox& (*detail)(Form&);
    void (*byCheque)(Form&);
    void (*tickAll)(Form&);
    void (*enter)(Form&);
    ComboBox& (*kind)(Form&);
    // The message for an amount that is not a number, which differs between the two forms.
    QString amountRefusal;

    // The form open with every member ticked and the amount typed.
    std::unique_ptr<Form> ready(const QString& typedAmount) const
    {
        // Every call opens a new form, owned by the caller, so no text or tick carries over from
        // one round to the next.
        auto f = open();
        tickAll(*f);
        amount(*f).setText(typedAmount);
        return f;
    }
};

// The cast is unchecked, so the accessors of one table entry may only be given forms made by that
// entry's own open.
frmRevenue& rev(Form& f) { return static_cast<frmRevenue&>(f); }
frmExpense& exp(Form& f) { return static_cast<frmExpense&>(f); }

// Maps both forms onto the same set of operations, so each test is written once and runs on both.
// On the expense form Text1 is the amount, Text2 the note and Text3 the cheque detail; on both
// forms the second option button selects payment by cheque.
std::vector<EntryForm> entryForms()
{
    return {
        {"revenue",
         [] {
             auto f = std::make_unique<frmRevenue>();
             f->load();
             return std::unique_ptr<Form>(std::move(f));
         },
         [](Form& f) -> TextBox& { return rev(f).txtAmount; }, [](Form& f) -> TextBox& { return rev(f).txtNote; },
         [](Form& f) -> TextBox& { return rev(f).txtRevenueDetail; },
         [](Form& f) { rev(f).Option1[1].setValue(true); }, [](Form& f) { rev(f).cmdAll_Click(); },
         [](Form& f) { rev(f).cmdEntry_Click(); },
         [](Form& f) -> ComboBox& { return rev(f).ComboGType; }, text::AmountNotNumeric},
        {"expense",
         [] {
             auto f = std::make_unique<frmExpense>();
             f->load();
             return std::unique_ptr<Form>(std::move(f));
         },
         [](Form& f) -> TextBox& { return exp(f).Text1; }, [](Form& f) -> TextBox& { return exp(f).Text2; },
         [](Form& f) -> TextBox& { return exp(f).Text3; }, [](Form& f) { exp(f).Option1[1].setValue(true); },
         [](Form& f) { exp(f).cmdAll_Click(); }, [](Form& f) { exp(f).cmdEntry_Click(); },
         [](Form& f) -> ComboBox& { return exp(f).ComboGType; }, text::EnterAmountFirst},
    };
}

class EntryFields : public HostileTest {
protected:
    // With two complete members and all of them ticked, every accepted entry writes two share
    // rows, the number that the tests expect in ledger.
    void SetUp() override
    {
        HostileTest::SetUp();
        addTwoCompleteMembers();
    }
    // The last transaction's row and its share rows, read back from the file.
    QString generalColumn(const QString& column)
    {
        // The highest transactionid is the entry just made. The column name is pasted into the
        // SQL, so pass only fixed names.
        return core::CStr(value("select " + column + " from [general] where transactionid = (select max(transactionid) "
                                "from [general])"));
    }
    QStringList shareColumn(const QString& column)
    {
        QStringList out;
        db::Recordset rs;
        // Because of "distinct", a list of one value proves that all the shares agree. Two shares
        // that both hold "abc" give one item, while a share that differs gives a second.
        rs.open("select distinct " + column + " from ledger where transactionid = (select max(transactionid) "
                "from [general])", &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
        for (; !rs.eof(); rs.moveNext())
            out << core::CStr(rs.field(0).value());
        return out;
    }
};

// Runs every text through both fields on both forms. The amount of 100 is valid throughout, so
// only the length of the text decides between success and an aborted entry.
TEST_F(EntryFields, NotesAndChequeDetailsAreStoredAsTypedOrTheEntryIsAborted)
{
    for (const EntryForm& form : entryForms()) {
        for (const bool inDetail : {false, true}) {
            for (const Hostile& h : texts()) {
                SCOPED_TRACE(std::string(form.name) + (inDetail ? " detail: " : " note: ") + h.what);
                auto f = form.ready("100");
                if (inDetail) {
                    // The detail belongs to a cheque payment, so that option is chosen before the
                    // detail is typed.
                    form.byCheque(*f);
                    form.detail(*f).setText(h.text);
                } else {
                    form.note(*f).setText(h.text);
                }
                const Tables before = tables();
                ui.clear();
                // The question comes first even when the text is too long, because the length
                // stops the entry only while it is being written.
                ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
                const bool fits = h.text.size() <= kDetailWidth;
                if (fits) {
                    ui.expectMsgBox(text::EntrySucceeded, vbOK);
                } else {
                    ui.expectMsgBox(text::EntryAborted, vbOK);
                    // The second box carries the error's own text, so any prompt is accepted here
                    // and its content is checked further down.
                    ui.expectMsgBox(vbOK);
                }
                form.enter(*f);
                EXPECT_TRUE(ui.verifyAllUsed());
                if (fits) {
                    expectOnly(before, {{"general", 1}, {"ledger", 2}});
                    const QString column = inDetail ? "paymentdetail" : "transactiondetail";
                    EXPECT_EQ(generalColumn(column), h.text) << shown(generalColumn(column));
                    // The shares hold the trimmed text, while the transaction row keeps it whole:
                    // " x " stays as typed in general and becomes "x" in ledger.
                    EXPECT_EQ(shareColumn(column), QStringList{core::Trim(h.text)});
                } else {
                    expectOnly(before);
                    // An aborted entry must also end its database transaction; if it stayed open,
                    // the next round's entry would run inside it.
                    EXPECT_FALSE(engine::DbConnection.inTransaction());
                    // The detail box names the error, not an echo of the text.
                    EXPECT_FALSE(ui.last().prompt.contains(h.text.left(50))) << shown(ui.last().prompt);
                }
                f->unload();
            }
        }
    }
}

TEST_F(EntryFields, AmountsThatAreNoPlainNumberAreRefusedBeforeAnythingIsWritten)
{
    for (const EntryForm& form : entryForms()) {
        for (const Hostile& h : numbers()) {
            SCOPED_TRACE(std::string(form.name) + ": " + h.what);
            auto f = form.ready(h.text);
            const Tables before = tables();
            ui.clear();
            // A number beyond the limit, written out or with an exponent, is too large,
            // never "not numeric".
            const bool tooLarge =
                h.text == QStringLiteral("9999999999999999999999999") || h.text == QStringLiteral("1e309");
            ui.expectMsgBox(tooLarge ? text::AmountTooLargeEn : form.amountRefusal, vbOK);
            form.enter(*f);
            EXPECT_TRUE(ui.verifyAllUsed());
            expectOnly(before);
            EXPECT_EQ(form.amount(*f).text(), h.text);
            f->unload();
        }
    }
}

// No text is refused here, however long, because the row keeps the number of the kind and not the
// words typed. The entry must otherwise be complete: one transaction row and two shares.
TEST_F(EntryFields, AKindTypedThatNamesNoKindIsRecordedAsTheOtherKind)
{
    for (const EntryForm& form : entryForms()) {
        for (const Hostile& h : texts()) {
            SCOPED_TRACE(std::string(form.name) + ": " + h.what);
            auto f = form.ready("100");
            form.kind(*f).setText(h.text);
            const Tables before = tables();
            ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
            ui.expectMsgBox(text::EntrySucceeded, vbOK);
            form.enter(*f);
            EXPECT_TRUE(ui.verifyAllUsed());
            expectOnly(before, {{"general", 1}, {"ledger", 2}});
            // 10 is the gtype stored for the other kind; it is read back as text, hence the
            // string.
            EXPECT_EQ(generalColumn("gtype"), QStringLiteral("10"));
            f->unload();
        }
    }
}

}  // namespace
