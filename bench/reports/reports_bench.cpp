// Makes the pages of a 5,000-row member statement in the `ledger` layout, writes them
// to a PDF file, and writes the same rows to a workbook; prints the time of each. The PDF
// is set beside a reference: the same items drawn plainly (a font per style, no clips),
// the floor of what any painter of these pages costs, in time and in file size.
// Run it with QT_QPA_PLATFORM=offscreen.
#include "core/clock.h"
#include "report/painter.h"
#include "statements/report_layouts.h"
#include "xlsx/workbook.h"
#include <QApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {
using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's times keep their order. The vector must not be empty; of
// three times it takes index 1, and of an even number the upper of the middle two.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The reference: every item of every page drawn with no more than Qt needs for it.
bool writePlainPdf(const report::Document& doc, const QString& path) {
    // Returns false when the painter cannot begin on the file or cannot finish it.
    QPdfWriter writer(path);
    writer.setResolution(1200);
    // No margins, so that the items' positions count from the corner of the sheet.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // Item positions are in 1/1440 inch. At 1200 dots per inch the factor is 0.833, so an item
    // 1440 wide is drawn 1200 wide.
    const double sx = writer.logicalDpiX() / 1440.0, sy = writer.logicalDpiY() / 1440.0;
    std::vector<std::pair<report::Font, QFont>> fonts;
    // Finds the font by name, size and bold, or makes it on first use. The reference points into
    // the vector and a later call may move its elements, so it has to be used before the next
    // call, as setFont does below.
    auto fontOf = [&](const report::Font& f) -> const QFont& {
        for (const auto& [key, font] : fonts)
            if (key.name == f.name && key.size == f.size && key.bold == f.bold) return font;
        // Made for the writer, so that its size follows the writer's resolution and not the
        // screen's.
        fonts.emplace_back(f, QFont(report::qtFont(f), &writer));
        return fonts.back().second;
    };
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        // The writer begins with a page of its own; asking for one before the first item would
        // leave a blank sheet in front.
        if (i > 0) writer.newPage();
        for (const report::PageItem& it : doc.pages[i].items) {
            const QRectF r(it.rect.left * sx, it.rect.top * sy, it.rect.width * sx, it.rect.height * sy);
            if (it.kind == report::PageItem::Kind::Rule) {
                // A rule is a line along the top edge of its rectangle, 15/1440 inch thick: 12.5
                // units here, and never under one.
                painter.setPen(QPen(Qt::black, std::max(1.0, 15 * sy)));
                painter.drawLine(r.topLeft(), r.topRight());
            } else if (it.kind == report::PageItem::Kind::Image) {
                painter.drawImage(r, report::programImage());
            } else if (!it.text.isEmpty()) {
                painter.setFont(fontOf(it.font));
                // The colour holds red in its lowest byte, then green, then blue: 0x0000FF is pure
                // red.
                painter.setPen(QColor(int(it.colour & 0xFF), int((it.colour >> 8) & 0xFF), int((it.colour >> 16) & 0xFF)));
                // AlignAbsolute keeps left and right as the layout gives them; without it Qt would
                // swap the two for right-to-left text.
                QTextOption option((it.align == report::Align::Right ? Qt::AlignRight | Qt::AlignAbsolute
                                    : it.align == report::Align::Center ? Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignAbsolute) | Qt::AlignTop);
                option.setWrapMode(QTextOption::NoWrap);
                option.setTextDirection(it.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
                const QStringList lines = it.text.split(u'\n');
                // Each line gets its own box, one line height below the last: with a line height
                // of 240, the third starts 400 units under the item's top.
                for (int k = 0; k < lines.size(); ++k)
                    painter.drawText(QRectF(r.left(), r.top() + k * it.lineHeight * sy, r.width(), it.lineHeight * sy), lines[k], option);
            }
        }
    }
    // Ending the painter completes the file, so its size can be read once this has returned.
    return painter.end();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    constexpr int n = 5000;
    report::RowSet rows;
    // The order matters: the rows below list their values in it, and the workbook part picks them
    // by index.
    for (const char* f : {"id", "transactionid", "ddate", "amount", "transactiondetail", "creditordebit", "gtype", "paymentmethod"})
        rows.columns.push_back({f, 202});
    // Day and month cycle within 1 to 28 and 1 to 12, so every date exists.
    for (int i = 0; i < n; ++i)
        rows.rows.push_back({core::Variant(i + 1), core::Variant(i + 1), core::Variant(core::DateTime::fromParts(2024, 1 + i % 12, 1 + i % 28)),
                             core::Variant(core::Currency::fromRaw(int64_t(i) * 12345)),
                             core::Variant(QStringLiteral("rent of the shop, month %1").arg(i)), core::Variant(i % 2 == 0),
                             core::Variant("rent"), core::Variant("cash")});
    report::Report layout = statements::StoredLayout("ledger");
    layout.setTitle("revenues  Salem\r\n From 01/01/2024 To 31/12/2024");
    report::PaginateOptions options;
    options.today = core::today();

    // Only the making of the pages is timed here; the rows and the layout are ready before.
    auto start = Clock::now();
    const report::Document doc = report::paginate(layout, rows, options);
    std::printf("bench: report_pages_5000_rows %.0f ms\n", millisecondsSince(start));
    std::printf("bench: report_pages_count_5000_rows %zu pages\n", doc.pages.size());

    // Both are written in turn, three times each after a first round that loads the
    // fonts, and the medians are compared, so neither gains from caches the other filled.
    QTemporaryDir dir;
    std::vector<double> pdfTimes, plainTimes;
    // Round 0 runs but is not counted, which leaves three times for each side. Each round writes
    // over the same two files, so the sizes read below are those of the last round.
    for (int round = 0; round < 4; ++round) {
        start = Clock::now();
        if (!report::writePdf(doc, dir.filePath("ledger.pdf"))) return 1;
        if (round > 0) pdfTimes.push_back(millisecondsSince(start));
        start = Clock::now();
        if (!writePlainPdf(doc, dir.filePath("plain.pdf"))) return 1;
        if (round > 0) plainTimes.push_back(millisecondsSince(start));
    }
    const double pdf = median(pdfTimes), plain = median(plainTimes);
    // Megabytes of 1,000,000 bytes.
    const double pdfSize = double(QFileInfo(dir.filePath("ledger.pdf")).size()) / 1e6;
    const double plainSize = double(QFileInfo(dir.filePath("plain.pdf")).size()) / 1e6;
    std::printf("bench: report_pdf_5000_rows %.0f ms\n", pdf);
    std::printf("bench: report_pdf_5000_rows_plain %.0f ms\n", plain);
    // Above 1 the program's own PDF takes longer than the plain one.
    std::printf("bench: report_pdf_5000_rows_ratio %.2f x\n", pdf / plain);
    std::printf("bench: report_pdf_size_5000_rows %.2f MB\n", pdfSize);
    std::printf("bench: report_pdf_size_5000_rows_plain %.2f MB\n", plainSize);
    std::printf("bench: report_pdf_size_5000_rows_ratio %.2f x\n", pdfSize / plainSize);

    // A single run, not a median, that covers filling the cells as well as saving the file.
    start = Clock::now();
    xlsx::Workbook book;
    for (int c = 0; c < int(rows.columns.size()); ++c) book.writeText(0, c, rows.columns[size_t(c)].name, true);
    // Row 0 holds the column names, so data row r goes to sheet row r + 1.
    for (int r = 0; r < n; ++r) {
        const auto& row = rows.rows[size_t(r)];
        // Each value is written by the call for its type, so that dates, amounts and booleans do
        // not all end up as text.
        book.writeNumber(r + 1, 0, double(row[0].asInt()));
        book.writeNumber(r + 1, 1, double(row[1].asInt()));
        book.writeDate(r + 1, 2, row[2].asDate());
        book.writeCurrency(r + 1, 3, row[3].asCurrency());
        book.writeText(r + 1, 4, row[4].asString());
        book.writeBoolean(r + 1, 5, row[5].asBool());
        book.writeText(r + 1, 6, row[6].asString());
        book.writeText(r + 1, 7, row[7].asString());
    }
    // The time is printed only after a save that succeeded; a failed one ends the run with 1.
    if (!book.save(dir.filePath("ledger.xlsx")).ok()) return 1;
    std::printf("bench: workbook_5000_rows %.0f ms\n", millisecondsSince(start));
    return 0;
}
