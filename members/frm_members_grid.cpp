// frmMembers: the display texts and widths of the members grid and its translated
// headings. The texts are made from the raw cell texts the grid shows after binding, so
// both run again after every rebinding; where the raw texts stay on view, the columns
// are still sized to them, so that no text the grid shows is cut.
#include "members/frm_members.h"
#include "core/convert.h"
#include "core/format.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include <cmath>

namespace members {

using namespace forms;
using engine::ArabicMode;
using engine::Translate;

// Each name is preceded by a bar, so the first section of the format string stays empty and the
// fields start at column 1: fields name and sex give "|name|sex", each name translated.
void frmMembers::FgridHeading(grid::MSHFlexGrid& grid, db::Recordset& rs)
{
    QString format;
    for (int f = 0; f < rs.fieldCount(); ++f)
        format += "|" + Translate(rs.field(f).name());
    grid.setFormatString(format);
}

// Expects the raw cell text, so a cell may pass through here once per binding: a second pass would
// turn "YES" into "NO" and "Male" into "Other".
QString frmMembers::cellDisplayText(const QString& text, int fieldType, const QString& fieldName) const
{
    const core::Variant v(text);
    switch (fieldType) {
    case db::adCurrency:
        // Zero, negative and non-numeric amounts all come out as a plain "0"; 1234.5 becomes
        // 1,234.50.
        if (core::IsNumeric(v) && core::Val(text) > 0)
            return core::Format(core::Variant(core::CCur(v)), "###,###,##0.00");
        return "0";
    case db::adDate:
        if (core::IsDate(v)) {
            const core::DateTime d = core::CDate(v);
            return core::Format(core::Variant(d), d.hour() > 0 ? "hh:mm:ss yyyy/mm/dd" : "yyyy/mm/dd");
        }
        return text;
    case db::adBoolean: {
        QString t = text;
        if (fieldName == "valid")
            t = core::UCase(text) == "TRUE" ? "YES" : "NO";
        return ArabicMode ? Translate(t) : t;
    }
    case db::adUnsignedTinyInt: {
        // Text without a leading number counts as 0 and so ends as "Other" or "Unknown".
        const double n = core::Val(text);
        QString word;
        if (fieldName == "sex")
            word = n == 1 ? "Male" : n == 2 ? "Female" : "Other";
        else if (fieldName == "relation")
            word = n == 1 ? "Wife" : n == 2 ? "Son" : n == 3 ? "Daughter" : "Unknown";
        else
            return text;
        return ArabicMode ? Translate(word) : word;
    }
    default:
        return text;
    }
}

void frmMembers::FormatGrid(grid::MSHFlexGrid& grid, db::Recordset& rs)
{
    try {
        grid.setRedraw(false);
        long total = 0;
        for (int c = grid.fixedCols(); c <= grid.cols() - 1; ++c) {
            DoEvents();
            const QString f = grid.colHeaderCaption(0, c);
            int width = textWidth(ArabicMode ? Translate(f) : f);
            for (int r = grid.fixedRows(); r <= grid.rows() - 1; ++r) {
                DoEvents();
                if (rs.recordCount() < 1)
                    break;
                const QString text = cellDisplayText(grid.textMatrix(r, c), rs.field(f).type(), f);
                grid.setTextMatrix(r, c, text);
                width = std::max(width, textWidth(text));
            }
            grid.setColWidth(c, int(std::lround(width + 120.0)));
            total += grid.colWidth(c);
        }
        placeGrid(grid, total);
        grid.setRedraw(true);
    } catch (...) {
        grid.setRedraw(true);
    }
}

void frmMembers::fitGridColumns(grid::MSHFlexGrid& grid)
{
    try {
        grid.setRedraw(false);
        long total = 0;
        for (int c = grid.fixedCols(); c <= grid.cols() - 1; ++c) {
            int width = 0;
            for (int r = 0; r <= grid.rows() - 1; ++r)
                width = std::max(width, textWidth(grid.textMatrix(r, c)));
            grid.setColWidth(c, width + 120);
            total += grid.colWidth(c);
        }
        placeGrid(grid, total);
        grid.setRedraw(true);
    } catch (...) {
        grid.setRedraw(true);
    }
}

// The 400 twips hold the selector column and the grid's edges; rows that overflow the
// grid's height bring a scroll bar, which takes its width from the columns unless the
// grid gives it room, and then the last column would be cut.
void frmMembers::placeGrid(grid::MSHFlexGrid& grid, long total)
{
    if (total > this->width()) {
        grid.setWidth(this->width());
    } else {
        grid.setWidth(int(total + 400 + grid.verticalBarWidth()));
        grid.setLeft((this->width() - grid.width()) / 2);
    }
}

}  // namespace members
