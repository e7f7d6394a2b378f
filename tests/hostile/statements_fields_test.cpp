// The statements: the member box takes any name as typed and finds exactly that member's
// rows, and the workbook name it proposes from the name is a plain file name (no folder,
// no control character, no direction override) in the folder the user picks; the family
// statement prints the deceased's name as stored and proposes its title only.
#include "hostile_fixture.h"
#include "statements/frm_gstatement.h"
#include "statements/frm_statement.h"
#include "statements/report_layouts.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/simulate.h"
#include "startup/engine_state.h"
#include <QDir>
#include <QFileInfo>

using namespace hostile;
using namespace forms;

namespace {

constexpr int kNameWidth = 50;
const QString kNoneToShow = QStringLiteral("Sorry! There is none to show.  المعذره ولكن لا يوجد أي معلومات للإظهار");

bool plainFileName(const QString& name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control || (u >= 0x202A && u <= 0x202E) ||
            (u >= 0x2066 && u <= 0x2069))
            return false;
    }
    return true;
}

class StatementFields : public HostileTest {
protected:
    void addMemberWithOneExpense(const QString& name, int transaction)
    {
        engine::DbConnection.execute(
            "insert into members (name, sex, relation, dob, [group], valid) values (?, 1, 2, ?, 1, true)",
            {db::Param::text(name), db::Param::date(core::Variant(core::DateTime::fromParts(1980, 1, 1)))});
        engine::DbConnection.execute(
            "insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, paymentmethod) "
            "values (?, ?, false, 10, 10, true, ?, 'cash')",
            {db::Param::text(name), db::Param::lng(transaction),
             db::Param::date(core::Variant(core::DateTime::fromParts(2024, 3, 1)))});
    }
};

TEST_F(StatementFields, TheMemberBoxFindsExactlyTheTypedMemberAndProposesAPlainFileName)
{
    int transaction = 0;
    for (const Hostile& h : texts())
        if (h.text.size() <= kNameWidth)
            addMemberWithOneExpense(h.text, ++transaction);
    // Neighbours that a pattern or a cut at a NUL or a quote would take for the typed member.
    for (const char* near : {"O", "nul", "100", "x", "Tom & Jerry &&x &amp;extra"})
        addMemberWithOneExpense(QString::fromLatin1(near), ++transaction);
    const Tables before = tables();
    for (const Hostile& h : texts()) {
        SCOPED_TRACE(h.what);
        frmStatement& f = shared<frmStatement>();
        f.show(vbModeless);
        f.Combo1.setText(h.text);
        if (h.text.size() > kNameWidth) {
            EXPECT_EQ(f.MemberTitle, QStringLiteral("Unknown"));
            ui.expectMsgBox(kNoneToShow, vbOK);
            sim::click(f.cmdShow);
            EXPECT_EQ(f.Label3.caption(), QStringLiteral("0"));
            f.unload();
            continue;
        }
        ui.expectPreview(QString());
        sim::click(f.cmdShow);
        EXPECT_EQ(f.Label3.caption(), QStringLiteral("1"));
        EXPECT_TRUE(statements::ledger().title().contains(h.text));

        ui.expectSaveDialog(std::nullopt);
        sim::click(f.cmdExcell);
        const QString proposed = ui.last().save.fileName;
        EXPECT_TRUE(plainFileName(proposed)) << shown(proposed);
        EXPECT_EQ(QFileInfo(proposed).fileName(), proposed) << shown(proposed);
        EXPECT_TRUE(ui.verifyAllUsed());
        f.unload();
    }
    expectOnly(before);
    // Nothing was written beside the database.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter(".xlsx"), QStringList());
}

TEST_F(StatementFields, TheFamilyHeadingPrintsTheDeceasedsNameAsStoredAndTheFileNameIsTheTitle)
{
    addMemberWithOneExpense(QStringLiteral("Omar"), 1);
    engine::DbConnection.execute(
        "insert into [general] (transactionid, valid, creditordebit, amount, ddate, enteredon, enteredby, "
        "paymentmethod, gtype) values (1, true, false, 10, ?, ?, 'huda', 'cash', 1)",
        {db::Param::date(core::Variant(core::DateTime::fromParts(2024, 3, 1))),
         db::Param::date(core::Variant(core::DateTime::fromParts(2024, 3, 1)))});
    for (const Hostile& h : texts()) {
        SCOPED_TRACE(h.what);
        engine::DeceasedName = core::Variant(h.text);
        frmGStatement& f = shared<frmGStatement>();
        f.show(vbModeless);
        ui.expectPreview(f.StatementTitle);
        sim::click(f.cmdShow);
        // The heading's line break follows the name, which may hold line breaks of its own.
        EXPECT_TRUE(statements::general().title().startsWith("Tolvane Accounting the revered " + h.text +
                                                              " God bless his soul\r\n"))
            << hostile::shown(statements::general().title());
        ui.expectSaveDialog(std::nullopt);
        sim::click(f.cmdExcell);
        EXPECT_EQ(ui.last().save.fileName, f.StatementTitle);
        EXPECT_TRUE(ui.verifyAllUsed());
        f.unload();
    }
}

}  // namespace
