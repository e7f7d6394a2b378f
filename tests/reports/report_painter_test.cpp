// The painter on a plain picture: a text wider than its cell is cut at the cell's edge,
// and a text that fits is drawn whole where its alignment puts it, in either direction.
#include "report/painter.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The columns of the picture that hold any dark pixel between rows top and bottom.
std::pair<int, int> inkColumns(const QImage& image, int top, int bottom) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

report::PageItem textItem(const QString& text, report::Align align, bool rightToLeft, int top) {
    report::PageItem it;
    it.kind = report::PageItem::Kind::Text;
    it.text = text;
    it.align = align;
    it.rightToLeft = rightToLeft;
    it.font.name = "Arial";
    it.font.size = 10;
    it.lineHeight = 300;
    it.rect = {1440, top, 1440, 300};   // one inch wide, from one inch in
    return it;
}

TEST(ReportPainter, CutsOnlyWhatLeavesItsCellAndPlacesTheRestByItsAlignment) {
    struct Case {
        const char* what;
        report::PageItem item;
        bool cut;
        bool atRight;
    };
    const Case cases[] = {
        {"long left text", textItem("A very long line of text that cannot fit one inch", report::Align::Left, false, 0), true, false},
        {"short left text", textItem("Rent", report::Align::Left, false, 0), false, false},
        {"short right text", textItem("1,250.00", report::Align::Right, false, 0), false, true},
        {"short Arabic text", textItem(QString::fromUtf8("إيجار"), report::Align::Right, true, 0), false, true},
        {"long Arabic text", textItem(QString::fromUtf8("إيجار المحل عن الشهر كاملا مع الكهرباء والماء"), report::Align::Right, true, 0), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image(400, 40, QImage::Format_RGB32);   // 96 dots an inch: the cell is x 96..192
        image.fill(Qt::white);
        report::Document doc;
        report::Page page;
        page.items.push_back(c.item);
        {
            QPainter painter(&image);
            report::paintPage(painter, doc, page);
        }
        const auto [first, last] = inkColumns(image, 0, image.height());
        ASSERT_GE(first, 0) << "nothing drawn";
        // The cut allows two twips of slack on each side, a fraction of a pixel here.
        EXPECT_GE(first, 95);
        EXPECT_LE(last, 193);
        if (c.cut) {
            EXPECT_LE(first, 98);
            EXPECT_GE(last, 189);
        } else if (c.atRight) {
            EXPECT_GE(last, 185);
            EXPECT_GT(first, 110);
        } else {
            EXPECT_LE(first, 100);
            EXPECT_LT(last, 180);
        }
    }
}

}  // namespace
