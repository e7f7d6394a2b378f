// The painter of report pages, for the preview, the printer and PDF files alike.
#include "report/painter.h"
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>
#include <deque>
#include <memory>
#include <vector>

namespace report {

namespace {
// Red is in the low byte, so 0xFF0000 is blue and 0x0000FF red. The top byte is ignored.
QColor colourOf(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// AlignAbsolute keeps left as left: without it Qt swaps the two sides in right-to-left text.
Qt::Alignment alignmentOf(Align a) {
    switch (a) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignAbsolute;
    case Align::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case Align::Center: return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

// The fonts of the styles met while painting, each made once for the device: a report
// has a handful of styles and thousands of texts, and making a font for every text was
// most of the time of a long PDF.
class Styles {
public:
    explicit Styles(QPaintDevice* device) : device_(device) {}

    // The deque matters: adding at its end leaves earlier references valid, where a vector could
    // move the fonts a caller still holds. Colour is not part of the key, as it belongs to the
    // pen.
    const QFont& of(const Font& f) {
        for (const auto& [key, font] : styles_)
            if (key.bold == f.bold && key.size == f.size && key.name == f.name) return font;
        // Binding the font to the device makes its point size follow that device's resolution.
        styles_.emplace_back(f, QFont(qtFont(f), device_));
        return styles_.back().second;
    }

private:
    QPaintDevice* device_;
    std::deque<std::pair<Font, QFont>> styles_;
};

void paintItems(QPainter& painter, Styles& styles, const Page& page) {
    const QPaintDevice* device = painter.device();
    // Pixels per twip: at 1200 dpi this is 0.833, so a page 11906 twips wide spans about 9922
    // pixels.
    const double sx = device ? device->logicalDpiX() / 1440.0 : 1.0;
    const double sy = device ? device->logicalDpiY() / 1440.0 : 1.0;
    auto px = [&](const Rect& r) { return QRectF(r.left * sx, r.top * sy, r.width * sx, r.height * sy); };
    painter.save();
    // Wider than the colour itself, so that -1 equals no colour and the first text always sets its
    // pen.
    int64_t currentColour = -1;   // the pen is set only when the colour changes
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Kind::Rule: {
            // 15 twips are 12.5 pixels at 1200 dpi; on a coarse device the line is still at least
            // one pixel wide.
            painter.setPen(QPen(Qt::black, std::max(1.0, 15 * sy)));
            // The rule has replaced the pen, so the next text must set its own even if its colour
            // is that of the text before.
            currentColour = -1;
            QRectF r = px(it.rect);
            painter.drawLine(r.topLeft(), r.topRight());
            break;
        }
        case PageItem::Kind::Image:
            painter.drawImage(px(it.rect), programImage());
            break;
        case PageItem::Kind::Text: {
            if (it.text.isEmpty()) break;
            const QFont& font = styles.of(it.font);
            if (currentColour != int64_t(it.colour)) {
                painter.setPen(colourOf(it.colour));
                currentColour = it.colour;
            }
            QTextOption option(alignmentOf(it.align) | Qt::AlignTop);
            // The lines were broken when the pages were made; a second wrap here could add lines
            // for which the box has no height.
            option.setWrapMode(QTextOption::NoWrap);
            option.setTextDirection(it.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            const QStringList lines = it.text.split(u'\n');
            const QRectF box = px(it.rect);
            // Lines stand at the measured spacing, the same one by which the box has grown.
            const double lineHeight = it.lineHeight * sy;
            // Each line is laid out once: its width then tells whether it can leave the
            // cell, and only such a text is clipped (each clip is a saved state in the output).
            std::vector<std::unique_ptr<QTextLayout>> laid;
            laid.reserve(size_t(lines.size()));
            // The two twips of tolerance absorb rounding. Three lines of 250 twips fit a box of
            // 750; in one of 500 the text is clipped.
            bool inside = lines.size() * lineHeight <= box.height() + 2 * sy;
            for (const QString& text : lines) {
                auto layout = std::make_unique<QTextLayout>(text, font, painter.device());
                layout->setTextOption(option);
                layout->beginLayout();
                QTextLine line = layout->createLine();
                if (line.isValid()) {
                    // Needed even without wrapping, since centre and right alignment are reckoned
                    // from this width. The text itself may still be wider, which the next test
                    // finds out.
                    line.setLineWidth(box.width());
                    line.setPosition(QPointF(0, 0));
                    inside = inside && line.naturalTextWidth() <= box.width() + 2 * sx;
                }
                layout->endLayout();
                laid.push_back(std::move(layout));
            }
            if (!inside) {
                painter.save();
                // Saved after the pen was set, so the restore below lifts the clip and leaves the
                // pen matching `currentColour`.
                painter.setClipRect(box.adjusted(-2 * sx, 0, 2 * sx, 2 * sy));
            }
            for (size_t k = 0; k < laid.size(); ++k)
                laid[k]->draw(&painter, QPointF(box.left(), box.top() + double(k) * lineHeight));
            if (!inside) painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

// One set of fonts serves all pages. Beginning the painter has already opened the first page, so a
// new one is asked for only between pages; otherwise the output would start with a blank sheet.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& document) {
    Styles styles(&device);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) device.newPage();
        paintItems(painter, styles, document.pages[i]);
    }
}

void setA4NoMargins(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}
}  // namespace

// Made at the first call and kept, so the application must exist and have its icon by then; an
// icon set later does not show.
const QImage& programImage() {
    static const QImage image = [] {
        QIcon icon = QGuiApplication::windowIcon();
        if (!icon.isNull()) {
            // Qt may return a smaller pixmap than asked for; painting stretches it to the
            // control's rectangle anyway.
            QImage img = icon.pixmap(256, 256).toImage();
            if (!img.isNull()) return img;
        }
        // No icon set: a plain emblem, a book of accounts.
        QImage img(256, 256, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x1f, 0x5f, 0x8b));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(24, 24, 208, 208), 28, 28);
        p.setPen(QPen(Qt::white, 12));
        // Four white lines, at heights 80, 112, 144 and 176.
        for (int k = 0; k < 4; ++k) p.drawLine(QPointF(64, 80 + k * 32), QPointF(192, 80 + k * 32));
        return img;
    }();
    return image;
}

// The scale comes from the painter's device, and the fonts live for this call only. Moving to
// another page is left to the caller.
void paintPage(QPainter& painter, const Document&, const Page& page) {
    Styles styles(painter.device());
    paintItems(painter, styles, page);
}

void printDocument(QPrinter& printer, const Document& document) {
    // Puts the origin at the paper's corner. The items already include the margins, which would
    // otherwise count twice.
    printer.setFullPage(true);
    setA4NoMargins(printer);
    QPainter painter;
    // A printer that cannot be started ends the call without a word to the caller.
    if (!painter.begin(&printer)) return;
    paintPages(painter, printer, document);
    painter.end();
}

bool writePdf(const Document& document, const QString& path) {
    QPdfWriter writer(path);
    // The resolution at which the lines were measured, so widths agree with the wrapping. It must
    // be set before the painter begins, as the scale is read from the device.
    writer.setResolution(1200);
    setA4NoMargins(writer);
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    paintPages(painter, writer, document);
    return painter.end();
}

}  // namespace report
