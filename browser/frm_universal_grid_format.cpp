// frmUniversalGrid: the translated headings, the display texts of the cells and the
// column widths. A cell's display text is made from its stored value each time it is
// read, never from the text shown, so the formatting can run any number of times and a
// table of any size is formatted at once.
#include "browser/frm_universal_grid.h"
#include "browser/hourglass.h"
#include "core/convert.h"
#include "core/format.h"
#include "grid/cell_text.h"
#include "common/sql_date_text.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace browser {

using engine::Translate;

namespace {

QString boolText(const QString& raw, const QString& fieldName, bool arabic)
{
    const bool yes = core::UCase(raw) == "TRUE";
    QString t = raw;
    if (fieldName == "valid" || fieldName == Translate("valid"))
        t = yes ? "YES" : "NO";
    else if (fieldName == "creditordebit" || fieldName == Translate("creditordebit"))
        t = yes ? "Credit" : "Debit";
    return arabic ? Translate(t) : t;
}

}  // namespace

QString frmUniversalGrid::displayText(const core::Variant& value, int fieldType, const QString& fieldName, bool arabic)
{
    const QString raw = grid::cellText(value);
    switch (fieldType) {
    case db::adCurrency:
        return value.isNumeric() ? core::Format(value, "#,###,##0.00") : raw;
    case db::adDate:
        return value.type() == core::VarType::Date ? engine::SqlDateText(value.asDate()) : raw;
    case db::adBoolean:
        return boolText(raw, fieldName, arabic);
    default:
        return raw;
    }
}

void frmUniversalGrid::FgridHeading(grid::MSHFlexGrid& grid, db::Recordset& rs)
{
    QString format;
    for (int f = 0; f < rs.fieldCount(); ++f)
        format += "|" + Translate(rs.field(f).name());
    grid.setFormatString(format);
}

bool frmUniversalGrid::DeCodedColumn(const QString& fieldName)
{
    return fieldName == "gtype";
}

bool frmUniversalGrid::IsEditableColumn(const QString& fieldName)
{
    for (const char* editable : {"transactiondetail", "paymentdetail", "ddate", "gtype", "paymentmethod"})
        if (fieldName == editable || fieldName == Translate(editable))
            return true;
    return false;
}

void frmUniversalGrid::FormatGrid(grid::MSHFlexGrid& grid)
{
    Hourglass busy;
    grid.setRedraw(false);
    try {
        db::Recordset* rs = grid.dataSource();
        const bool hasRows = rs && rs->isOpen() && rs->recordCount() > 0;
        // Widths are measured over the first rows only: a column's widest text among a
        // million rows is not worth a million measurements.
        const int lastMeasured = std::min(grid.rows() - 1, grid.fixedRows() + MeasuredRows - 1);
        // One measure of the form's font for every cell, and its bold form for the
        // headings, which the heading style makes bold: measured plain they would be cut.
        const QFontMetrics plain(font().toQFont());
        forms::Font boldFont = font();
        boldFont.bold = true;
        const QFontMetrics bold(boldFont.toQFont());
        long sum = 0;
        for (int c = grid.fixedCols(); c < grid.cols(); ++c) {
            const QString f = grid.fieldName(c);
            int need = forms::toTwips(bold.horizontalAdvance(engine::ArabicMode ? Translate(f) : f));
            if (rs && rs->isOpen() && !f.isEmpty() && rs->hasField(f)) {
                const int type = rs->field(f).type();
                const bool arabic = engine::ArabicMode;
                grid.setColumnValueDisplay(
                    c, [type, f, arabic](const core::Variant& v) { return displayText(v, type, f, arabic); });
            }
            if (hasRows)
                for (int r = grid.fixedRows(); r <= lastMeasured; ++r)
                    need = std::max(need, forms::toTwips(plain.horizontalAdvance(grid.textMatrix(r, c))));
            grid.setColWidth(c, int(std::lround(need + 120.0)));
            sum += grid.colWidth(c);
        }
        if (width() < sum + 120) {
            grid.setWidth(width() - 240);
        } else {
            grid.setWidth(int(sum + 400));
            grid.setLeft((width() - grid.width()) / 2);
        }
    } catch (...) {
    }
    grid.setRedraw(true);
}

}  // namespace browser
