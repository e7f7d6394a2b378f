// The modal preview of a statement's layout through the UI host: its title, the pages
// it prints, the recordset left open where it stood; and a picture of the real one.
#include "forms/qtuihost.h"
#include "report/painter.h"
#include "report_fixture.h"
#include "statements/report_layouts.h"
#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>

namespace statements_test {
namespace {

// Opens a statement's preview in two ways: the first test runs showModal against the scripted
// host, which prints to a PDF whose page count pdfinfo reads back; the second builds the real Qt
// dialog directly and saves a picture of it in each language. Both fill the tables, open the query
// and prepare the shared layout before anything is shown.
class ReportPreview : public ReportTest {};

TEST_F(ReportPreview, OpensModallyWithTheCallersTitleAndLeavesTheRecordsetAsItWas) {
    insert(sampleRows(30));
    db::Recordset rs;
    open(rs, queryFor("ledger"));
    rs.moveFirst();
    rs.moveNext();
    rs.moveNext();
    const long position = rs.absolutePosition();
    report::Report& layout = prepare("ledger", rs, "expenses  Salem\r\n From 01/01/2015 To 31/12/2017");
    // prepare has set the whole title as the caption; the preview window is to carry the line of
    // dates alone, so the caption is set again afterwards.
    layout.setCaption(" From 01/01/2015 To 31/12/2017");
    const QString pdf = outputPath("preview_ledger.pdf");
    // A PDF left by an earlier run could otherwise satisfy the page count.
    QFile::remove(pdf);
    bool openDuringPreview = false;
    ui.expectPreview(QStringLiteral(" From 01/01/2015 To 31/12/2017"), pdf, [&] { openDuringPreview = rs.isOpen(); });
    layout.showModal();

    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.last().kind, forms::ScriptedUiHost::Kind::Preview);
    EXPECT_TRUE(openDuringPreview);
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.absolutePosition(), position);
    EXPECT_EQ(rs.recordCount(), 30);
    // The preview prints the pages the layout makes.
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages(layout, rs).pages.size()))));
}

TEST_F(ReportPreview, RealPreviewDialogPictureInBothLanguages) {
    insert(sampleRows(12));
    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        setLanguage(arabic);
        statements::ResetSharedLayouts();
        db::Recordset rs;
        open(rs, queryFor("general"));
        report::Report& layout = prepare("general", rs, "title\r\nline");
        report::Document doc = pages(layout, rs);
        forms::PreviewRequest request;
        request.title = QStringLiteral("Preview title");
        // The document is captured by value, since the dialog may paint again whenever it is shown
        // or resized.
        request.paint = [doc](QPrinter& printer) { report::printDocument(printer, doc); };
        auto dialog = forms::QtUiHost::buildPreview(request);
        EXPECT_EQ(dialog->windowTitle(), "Preview title");
        dialog->resize(900, 1000);
        dialog->show();
        // Lets the dialog lay out and paint before it is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(dialog->grab().save(outputPath(arabic ? "preview_dialog_ar.png" : "preview_dialog_en.png")));
        dialog->close();
    }
}

}  // namespace
}  // namespace statements_test
