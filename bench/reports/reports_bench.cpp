// Makes the pages of a 5,000-row member statement in the `ledger` layout, writes them
// to a PDF file, and writes the same rows to a workbook; prints the time of each.
// Run it with QT_QPA_PLATFORM=offscreen.
#include "core/clock.h"
#include "report/painter.h"
#include "statements/report_layouts.h"
#include "xlsx/workbook.h"
#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {
using Clock = std::chrono::steady_clock;
// Fractions of a millisecond are kept, and the steady clock does not jump when the system time is
// set.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    constexpr int n = 5000;
    report::RowSet rows;
    // The order of these names is the order of the values in every row below, and the workbook
    // part reads them back by position, row[0] to row[7]; a change here has to be made in all
    // three places.
    for (const char* f : {"id", "transactionid", "ddate", "amount", "transactiondetail", "creditordebit", "gtype", "paymentmethod"})
        rows.columns.push_back({f, 202});
    // Month and day cycle separately, so the rows are not in date order: i = 13 gives 14 February,
    // i = 24 gives 25 January. Credit and debit alternate, beginning with true.
    for (int i = 0; i < n; ++i)
        rows.rows.push_back({core::Variant(i + 1), core::Variant(i + 1), core::Variant(core::DateTime::fromParts(2024, 1 + i % 12, 1 + i % 28)),
                             core::Variant(core::Currency::fromRaw(int64_t(i) * 12345)),
                             core::Variant(QStringLiteral("rent of the shop, month %1").arg(i)), core::Variant(i % 2 == 0),
                             core::Variant("rent"), core::Variant("cash")});
    report::Report layout = statements::StoredLayout("ledger");
    layout.setTitle("revenues  Salem\r\n From 01/01/2024 To 31/12/2024");
    report::PaginateOptions options;
    options.today = core::today();

    // The clock starts once the rows and the layout are ready, so only the pagination is timed.
    auto start = Clock::now();
    const report::Document doc = report::paginate(layout, rows, options);
    std::printf("bench: report_pages_5000_rows %.0f ms\n", millisecondsSince(start));
    std::printf("bench: report_pages_count_5000_rows %zu pages\n", doc.pages.size());

    QTemporaryDir dir;
    start = Clock::now();
    // A failed write ends the run with status 1 before its time is printed, so no figure stands
    // for a file that was not made.
    if (!report::writePdf(doc, dir.filePath("ledger.pdf"))) return 1;
    std::printf("bench: report_pdf_5000_rows %.0f ms\n", millisecondsSince(start));

    // This time covers both filling the cells and saving the file.
    start = Clock::now();
    xlsx::Workbook book;
    // Row 0 takes the column names, so data row r lands in sheet row r + 1, the last (r = 4999) in
    // row 5000.
    for (int c = 0; c < int(rows.columns.size()); ++c) book.writeText(0, c, rows.columns[size_t(c)].name, true);
    for (int r = 0; r < n; ++r) {
        const auto& row = rows.rows[size_t(r)];
        book.writeNumber(r + 1, 0, double(row[0].asInt()));
        book.writeNumber(r + 1, 1, double(row[1].asInt()));
        book.writeDate(r + 1, 2, row[2].asDate());
        book.writeCurrency(r + 1, 3, row[3].asCurrency());
        book.writeText(r + 1, 4, row[4].asString());
        book.writeBoolean(r + 1, 5, row[5].asBool());
        book.writeText(r + 1, 6, row[6].asString());
        book.writeText(r + 1, 7, row[7].asString());
    }
    if (!book.save(dir.filePath("ledger.xlsx")).ok()) return 1;
    std::printf("bench: workbook_5000_rows %.0f ms\n", millisecondsSince(start));
    return 0;
}
