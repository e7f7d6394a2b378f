// frmUniversalGrid: the totals box. The sums are taken by the database over the whole
// shown table (never over the rows a filter or a date view leaves in the grid), valid
// rows only, revenues and expenses apart, with their difference; the member's name is
// a parameter of the query. Offered only to a user of the highest rank held.
#include "access/users_lookup.h"
#include "browser/change_texts.h"
#include "browser/frm_universal_grid.h"
#include "browser/hourglass.h"
#include "core/convert.h"
#include "core/currency.h"
#include "core/error.h"
#include "core/format.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"

namespace browser {

using namespace forms;
using engine::ArabicMode;

namespace {

const QString CrLf = QStringLiteral("\r\n");

}  // namespace

// Null and empty count as false, so a creditordebit without a value reads "expenses". The two
// field names are matched exactly, and any other name falls through to the plain true or false
// words.
QString frmUniversalGrid::ReformatBoolean(const QString& fieldName, const core::Variant& value)
{
    const bool yes = !value.isNull() && !value.isEmpty() && core::CBool(value);
    if (fieldName == QLatin1String("creditordebit"))
        return ArabicMode ? QString::fromUtf8(yes ? text::RevenuesAr : text::ExpensesAr)
                          : QString(yes ? "revenues" : "expenses");
    if (fieldName == QLatin1String("valid"))
        return ArabicMode ? QString::fromUtf8(yes ? text::ValidAr : text::InvalidAr) : QString(yes ? "Valid" : "Invalid");
    return ArabicMode ? QString::fromUtf8(yes ? text::TrueAr : text::FalseAr) : QString(yes ? "True" : "False");
}

// The row count is taken under the filter in force: a filter that passes no rows stops the totals,
// although the sums themselves ignore it. Both callers then return without a message.
bool frmUniversalGrid::rankAndRowsAllow()
{
    const bool highest = useraccess::HoldsHighestRank();
    return highest && datPrimaryRS.isOpen() && datPrimaryRS.recordCount() > 0;
}

// The query must yield creditordebit and tot, with one row for each kind: a second row of the same
// kind would replace the sum, not add to it. The callers' "group by creditordebit" sees to that. A
// database error passes through to the caller's handler.
QString frmUniversalGrid::totalsLines(const QString& sql, const db::Params& params)
{
    db::Recordset totals;
    totals.open(sql, &engine::DbConnection, db::adOpenKeyset, db::adLockReadOnly, -1, params);
    core::Currency revenues, expenses;
    for (; !totals.eof(); totals.moveNext()) {
        const core::Variant tot = totals.field("tot").value();
        // The sum of a group whose amounts are all Null is Null itself, and counts as zero here.
        const core::Currency sum = tot.isNull() ? core::Currency() : core::CCur(tot);
        if (core::CBool(totals.field("creditordebit").value()))
            revenues = sum;
        else
            expenses = sum;
    }
    totals.close();
    // Both lines always, revenues first: a member without valid rows shows two zeros.
    QString lines;
    for (const bool credit : {true, false})
        lines += ReformatBoolean("creditordebit", core::Variant(credit)) + " : " +
                 core::Format(core::Variant(credit ? revenues : expenses), "##,###,###,##0.00") + CrLf;
    // Revenues of 1,200.50 and expenses of 1,500.00 give a net of -299.50, and the star is put
    // before the number to mark the loss. A net of zero gets no star.
    const core::Currency net = revenues - expenses;
    lines += "===========" + CrLf;
    lines += ArabicMode ? engine::Translate("net") + " : " : QStringLiteral("NET : ");
    if (net < core::Currency())
        lines += " * ";
    lines += core::Format(core::Variant(net), "###,###,##0.00");
    return lines;
}

void frmUniversalGrid::mnuTotals_Click()
{
    try {
        if (!rankAndRowsAllow())
            return;
        // The query keeps valid rows only, so unless the grid is limited to those too, the user is
        // told first that the figures can differ from the rows in view.
        if (!mnuValid.checked())
            MsgBox(QString::fromUtf8(ArabicMode ? text::InvalidsLeftOutAr : text::InvalidsLeftOutEn), vbOKOnly);
        {
            Hourglass busy;
            // The base table decides whether totals exist, but the shown table is summed: an
            // archive of the ledger passes this test and gives its own totals.
            if (BaseTable != QLatin1String("ledger") && BaseTable != QLatin1String("general"))
                TotalsText = QString::fromUtf8(ArabicMode ? text::NoAuditTotalsAr : text::NoAuditTotalsEn);
            else
                TotalsText = totalsLines("select creditordebit,sum(amount) as tot from [" + ShownTable +
                                             "] where valid = true group by creditordebit",
                                         {});
        }
        MsgBox(TotalsText, vbOKOnly);
    } catch (const core::Error& e) {
        MsgBox(QString::number(e.number()) + " -> " + e.description(), vbOKOnly);
    }
}

void frmUniversalGrid::mnuTotal_Click()
{
    try {
        if (!rankAndRowsAllow())
            return;
        // These rows are not totalled by member, so the whole table's totals are shown instead;
        // that handler repeats the rank and row check.
        if (BaseTable == QLatin1String("general")) {
            mnuTotals_Click();
            return;
        }
        if (!CellSelected) {
            MsgBox(QString::fromUtf8(ArabicMode ? text::SelectFirstAr : text::SelectFirstEn), vbOKOnly);
            return;
        }
        // The name comes from the grid's current row, as displayed. Without a "name" column it is
        // empty, and the query then looks for an empty name.
        const QString name = GetCellByHeader(FGrid.row(), QStringLiteral("name"));
        {
            Hourglass busy;
            // The assignment happens only once the query has succeeded, so an error leaves the
            // previous TotalsText in place.
            TotalsText = QString::fromUtf8(ArabicMode ? text::MemberTotalsAr : text::MemberTotalsEn) + name + CrLf +
                         totalsLines("select creditordebit,sum(amount) as tot from [" + ShownTable +
                                         "] where valid = true and name = ? group by creditordebit",
                                     {db::Param::text(name)});
        }
        MsgBox(TotalsText, vbOKOnly);
    } catch (const core::Error& e) {
        MsgBox(QString::number(e.number()) + " -> " + e.description(), vbOKOnly);
    }
}

}  // namespace browser
