// frmUniversalGrid: "Print". The rows the browser shows, as its filters and date view
// leave them, go to the share rows' layout or the transaction layout under a title that
// names the deceased, the rows chosen and the range shown, and are previewed modally.
// The audit tables have no layout: the user is sent to "Export" instead.
#include "browser/frm_universal_grid.h"
#include "browser/print_texts.h"
#include "core/error.h"
#include "data/constants.h"
#include "report/layout.h"
#include "startup/engine_state.h"
#include "statements/format_report.h"
#include "statements/report_layouts.h"

namespace browser {

using namespace forms;

namespace {

QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

bool isTable(const QString& table, const char* name)
{
    return table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The type of the field of this name in the rows, 0 when they lack it.
int fieldTypeOf(db::Recordset& rs, const QString& name)
{
    try {
        return rs.isOpen() && rs.hasField(name) ? rs.field(name).type() : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace

QString frmUniversalGrid::PrintTitle()
{
    const core::Variant& deceased = engine::DeceasedName;
    QString title = utf8(print_text::HeadingStart) + (deceased.isText() ? deceased.asString() : QString()) +
                    utf8(print_text::HeadingEnd) + "\r\n";
    const bool ledger = isTable(BaseTable, "ledger");
    if (mnuBothCreditOrDebit.checked())
        title += utf8(ledger ? print_text::SubtitleLedgerAll : print_text::SubtitleGeneralAll);
    else if (mnuRevenues.checked())
        title += utf8(print_text::SubtitleRevenues);
    else if (mnuExpenses.checked())
        title += utf8(print_text::SubtitleExpenses);
    if (DatesChosen) {
        const bool ar = engine::ArabicMode;
        title += "\r\n" + utf8(ar ? print_text::RangeFromAr : print_text::RangeFromEn) + DateFromx.caption() +
                 utf8(ar ? print_text::RangeToAr : print_text::RangeToEn) + DateTox.caption();
    }
    return title;
}

void frmUniversalGrid::btnPrint_Click()
{
    long shown = 0;
    try {
        shown = datPrimaryRS.isOpen() ? datPrimaryRS.recordCount() : 0;
    } catch (...) {
        shown = 0;
    }
    if (shown < 1) {
        MsgBox(utf8(print_text::NoneToShow));
        return;
    }
    const bool ar = engine::ArabicMode;
    if (isTable(BaseTable, "audit_general")) {
        MsgBox(utf8(ar ? print_text::UseExportGeneralAr : print_text::UseExportGeneralEn));
        return;
    }
    if (!isTable(BaseTable, "ledger") && !isTable(BaseTable, "general")) {
        MsgBox(utf8(ar ? print_text::UseExportAr : print_text::UseExportEn));
        return;
    }

    // An archive shown keeps its base table's layout and subtitle.
    report::Report& layout = isTable(BaseTable, "ledger") ? statements::ledgerall() : statements::general();
    try {
        layout.setDataSource(&datPrimaryRS);
        layout.setTitle(PrintTitle());
        // Right to left whatever the interface language: the columns read from the right.
        layout.setRightToLeft(true);
        ReformatReport(layout);
        // No printer installed is no failure here: the preview shows the pages, and its
        // print dialog offers a PDF file.
        layout.showModal();
    } catch (const core::Error& e) {
        MsgBox(QString::number(e.number()) + " -> " + e.description(), vbCritical);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical);
    }
    // The shared layout outlives this browser's rows: it must not point at them.
    layout.setDataSource(nullptr);
}

void frmUniversalGrid::ReformatReport(report::Report& layout)
{
    // Fonts, colour, growth and the captions in the interface language, as the
    // statements' formatter gives them; the browser sets no page margins.
    statements::ApplyUserFontAndCaptions(layout);
    const bool ar = engine::ArabicMode;
    for (report::Section& section : layout.sections()) {
        for (report::Control& c : section.controls) {
            if (c.kind != report::ControlKind::TextBox)
                continue;
            const int type = fieldTypeOf(datPrimaryRS, c.dataField);
            const auto named = [&](const char* field) {
                return c.dataField.compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
            };
            if (type == db::adDate) {
                c.format = statements::DateFieldFormat(c.dataField);
            } else if (type == db::adBoolean) {
                // Another yes/no field prints no text for either value.
                c.format = {};
                c.format.kind = report::DataFormat::Kind::YesNo;
                if (named("valid")) {
                    c.format.trueText = utf8(ar ? print_text::ValidAr : print_text::ValidEn);
                    c.format.falseText = utf8(ar ? print_text::InvalidAr : print_text::InvalidEn);
                } else if (named("creditordebit")) {
                    c.format.trueText = utf8(ar ? print_text::RevenueAr : print_text::RevenueEn);
                    c.format.falseText = utf8(ar ? print_text::ExpenseAr : print_text::ExpenseEn);
                }
            }
        }
    }
}

}  // namespace browser
