// frmUniversalGrid: the share rows of one transaction, in the details grid laid over
// the main grid under the current row: from `ledger`, else from the first archive of it
// that holds them. The details grid only shows: a typed change would reach the shares
// without an audit row and out of step with the transaction's row.
#include "browser/change_texts.h"
#include "browser/frm_universal_grid.h"
#include "browser/share_tables.h"
#include "core/error.h"
#include "common/skip_errors.h"
#include "common/table_sql.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include <QFontMetrics>
#include <algorithm>

namespace browser {

using namespace forms;
using engine::ArabicMode;
using engine::Translate;

namespace {

// The words of the two booleans of a share row, by the interface language.
struct BooleanWords { const char* field; const char* trueEn; const char* falseEn; const char* trueAr; const char* falseAr; };
constexpr BooleanWords detailWords[] = {
    {"valid", "Valid", "Invalid", text::ValidAr, text::InvalidAr},
    {"creditordebit", "Revenue", "Expense", text::RevenuesAr, text::ExpensesAr},
};

}  // namespace

void frmUniversalGrid::DGrid_LostFocus()
{
    engine::skipErrors([&] { DGrid.setVisible(false); });
    DGrid.setDataSource(nullptr);
    engine::skipErrors([&] {
        if (DetailsRecordset.isOpen())
            DetailsRecordset.close();
    });
    DetailsRecordset = db::Recordset();
}

void frmUniversalGrid::mnuDetails_Click()
{
    try {
        if (!GetRowTransactionId(FGrid.row())) {
            DGrid_LostFocus();
            return;
        }
        DGrid.setLeft(FGrid.left());
        engine::DbConnection.setCursorLocation(db::adUseClient);
        DGrid.setDataSource(nullptr);
        if (DetailsRecordset.isOpen())
            DetailsRecordset.close();
        DetailsRecordset = db::Recordset();
        bool found = false;
        for (const QString& table : shareTables()) {
            db::Recordset rows;
            rows.setCursorLocation(db::adUseClient);
            rows.open(engine::GetStrSql(core::Variant(QStringLiteral("ledger")), table) + " where transactionid = ?",
                      &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly, -1,
                      {db::Param::lng(TransactionId)});
            if (rows.recordCount() > 0) {
                DetailsRecordset = std::move(rows);
                found = true;
                break;
            }
            rows.close();
        }
        // A transaction without share rows shows nothing.
        if (!found) {
            DGrid_LostFocus();
            return;
        }
        DGrid.setTop(FGrid.cellTop() + FGrid.rowHeight(FGrid.row()));
        DGrid.setVisible(!DGrid.visible());
        if (DGrid.visible())
            DGrid.zOrder(0);
        DGrid.setAllowUpdate(false);
        DGrid.setDataSource(&DetailsRecordset);
        FormatDetailsGrid(DGrid);
        for (int c = 0; c < DGrid.columnCount(); ++c)
            DGrid.setColumnCaption(c, Translate(DGrid.columnCaption(c)));
    } catch (const core::Error& e) {
        MsgBox(e.description(), vbOKOnly);
    }
}

void frmUniversalGrid::FormatDetailsGrid(grid::DataGrid& grid)
{
    db::Recordset* rs = grid.dataSource();
    if (!rs || !rs->isOpen())
        return;
    const QFontMetrics metrics(font().toQFont());
    const auto measure = [&](const QString& t) { return toTwips(metrics.horizontalAdvance(t)); };
    long sum = 0;
    const int rows = int(rs->recordCount());
    for (int c = 0; c < grid.columnCount(); ++c) {
        int need = measure(grid.columnCaption(c));
        const QString field = grid.columnField(c);
        const int type = rs->field(field).type();
        if (type == db::adDate) {
            grid.setColumnFormat(c, field == QLatin1String("enteredon") ? "hh:mm:ss yyyy/mm/dd" : "yyyy/mm/dd");
        } else if (type == db::adBoolean) {
            for (const BooleanWords& w : detailWords)
                if (field == QLatin1String(w.field))
                    grid.setColumnBooleanWords(c, QString::fromUtf8(ArabicMode ? w.trueAr : w.trueEn),
                                               QString::fromUtf8(ArabicMode ? w.falseAr : w.falseEn));
        }
        for (int r = 0; r < rows; ++r)
            need = std::max(need, measure(grid.model().displayText(r, c)));
        grid.setColumnWidth(c, need + 120);
        sum += need + 120 + 8;
    }
    if (width() < sum + 120) {
        grid.setWidth(width() - 240);
    } else {
        grid.setWidth(int(sum));
        grid.setLeft((width() - grid.width()) / 2);
    }
    // As tall as its rows and a horizontal scroll bar, within the form.
    const int wanted = grid.rowTop(0) + rows * grid.rowHeight() + 360;
    grid.setHeight(std::max(600, std::min(wanted, scaleHeight() - grid.top())));
}

}  // namespace browser
