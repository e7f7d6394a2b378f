// Reports made into PDF files off-screen and read back with poppler's tools: the page
// count and size, embedded fonts, and the text in reading order; the Arabic pages are
// also made into pictures for a person to look at.
#include "core/format.h"
#include "report/painter.h"
#include "report_fixture.h"
#include "statements/report_layouts.h"
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace statements_test {
namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ReportPdf : public ReportTest {};

TEST_F(ReportPdf, EnglishLedgerReadsBackInOrder) {
    insert(sampleRows(60));
    db::Recordset rs;
    open(rs, queryFor("ledger"));
    report::Report& layout = prepare("ledger", rs, "Revenues & Expenses  Salem\r\n");
    const report::Document doc = pages(layout, rs);
    const QString pdf = outputPath("ledger_en.pdf");
    QFile::remove(pdf);
    ASSERT_TRUE(report::writePdf(doc, pdf));
    EXPECT_FALSE(report::writePdf(doc, outputPath("no such folder/ledger.pdf")));

    const QString info = run("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.pages.size())))) << info.toStdString();
    EXPECT_GE(doc.pages.size(), 2u);
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))) << info.toStdString();

    // Every font of the file is embedded (the lines after the table's two heading lines).
    const QStringList fonts = run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& line : fonts) {
        const QStringList cols = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        // name type [encoding words] emb sub uni object ID: "emb" is the fifth from the end.
        ASSERT_GE(cols.size(), 6) << line.toStdString();
        EXPECT_EQ(cols[cols.size() - 5], "yes") << line.toStdString();
    }

    const QStringList pageTexts = run("pdftotext", {"-layout", pdf, "-"}).split('\f');
    ASSERT_GE(pageTexts.size(), int(doc.pages.size()));
    for (int k = 0; k < int(doc.pages.size()); ++k) {
        SCOPED_TRACE(k + 1);
        const QStringList lines = pageTexts[k].split('\n', Qt::SkipEmptyParts);
        // The page header: the title on page one twice, then the number at the far
        // left and the date at the right, then the captions from left to right.
        int header = -1;
        for (int i = 0; i < lines.size() && header < 0; ++i)
            if (lines[i].trimmed().startsWith(QString::number(k + 1) + " ") && lines[i].contains("2026/03/15")) header = i;
        ASSERT_GE(header, 0) << pageTexts[k].toStdString();
        EXPECT_TRUE(lines[header].contains("Revenues & Expenses"));
        EXPECT_LT(lines[header].indexOf("2026/03/15"), lines[header].indexOf("Date", lines[header].indexOf("2026/03/15")));
        const QString captions = lines.value(header + 1).simplified();
        EXPECT_EQ(captions, "Date CR/DR Amount Method Information Note Number");
    }
    // The first row's values stand in the columns' order, left to right.
    const QString all = pageTexts.join('\n');
    const QStringList allLines = all.split('\n');
    auto lineWith = [&](const QString& needle) {
        for (const QString& l : allLines)
            if (l.contains(needle)) return l;
        return QString();
    };
    const QString first = lineWith("2015/01/07");
    ASSERT_FALSE(first.isEmpty());
    const QStringList order{"2015/01/07", "(+)", "1,235", "cash", "note 0"};
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(first.indexOf(order[i - 1]), first.indexOf(order[i])) << first.toStdString();
    EXPECT_TRUE(lineWith("2019/12/07").contains("note 59"));   // the last row
    // The total once, on the last page, after the last row, with "Total" to its right.
    const QString last = pageTexts[int(doc.pages.size()) - 1];
    EXPECT_EQ(all.count("Total"), 1);
    EXPECT_GT(last.indexOf("Total"), last.indexOf("note 59"));
    core::Currency sum;
    for (const Row& r : sampleRows(60)) sum += r.credit ? r.amount : -r.amount;
    const QString totalLine = lineWith("Total");
    EXPECT_TRUE(totalLine.contains(core::Format(core::Variant(sum), "#,##0"))) << totalLine.toStdString();
    EXPECT_LT(totalLine.indexOf(QRegularExpression("\\d")), totalLine.indexOf("Total"));
}

TEST_F(ReportPdf, ArabicMonthlyGeneralPagesForALook) {
    setLanguage(true);
    insert(sampleRows(45));
    db::Recordset rs;
    // The Arabic statement's kind words.
    open(rs, queryFor("MonthlyGeneral").replace("'Revenues'", "'لكم'").replace("'Expenses'", "'عليكم'"));
    report::Report& layout = prepare("MonthlyGeneral", rs, "تولفان الشيخ/  سالم رحمه الله\r\n كشف حساب العوائد و المصاريف");
    const report::Document doc = pages(layout, rs);
    const QString pdf = outputPath("monthly_general_ar.pdf");
    QFile::remove(pdf);
    ASSERT_TRUE(report::writePdf(doc, pdf));
    EXPECT_TRUE(run("pdfinfo", {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.pages.size()))));
    const QString prefix = outputPath("monthly_general_ar");
    run("pdftoppm", {"-png", "-r", "90", pdf, prefix});
    EXPECT_TRUE(QFile::exists(prefix + "-1.png") || QFile::exists(prefix + "-01.png"));
}

}  // namespace
}  // namespace statements_test
