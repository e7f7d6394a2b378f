// The pure step from a layout and its rows to pages of positioned items: texts, rules
// and images in page twips. Nothing is drawn here, so the page model can be checked
// item by item; the painter turns the same pages into preview, printer or PDF pixels.
#pragma once
#include "core/datetime.h"
#include "core/variant.h"
#include "report/layout.h"
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db { class Recordset; }

namespace report {

// The rows a layout is printed from: field names and types (the data layer's type
// codes: 11 yes/no, 7 date, 6 currency, 202 text ...) and the values, row by row.
struct RowSet {
    struct Column {
        QString name;
        int type = 0;
    };
    std::vector<Column> columns;
    std::vector<std::vector<core::Variant>> rows;

    int columnOf(const QString& field) const;   // without letter case; -1 when absent
    // Every row that passes the recordset's filter, without moving it.
    static RowSet of(db::Recordset& recordset);
};

struct PageItem {
    enum class Kind { Text, Rule, Image };
    Kind kind = Kind::Text;
    Rect rect;                  // page twips (margins included)
    QString text;               // Text: the lines as laid out, split by "\n"
    int lineHeight = 0;         // Text: twips from one line to the next
    Align align = Align::Left;
    Font font;
    uint32_t colour = 0;
    bool rightToLeft = false;
    QString control;            // the layout control it comes from
    SectionKind section = SectionKind::Detail;
    int row = -1;               // detail items: the row's index in the RowSet
};

struct Page {
    int number = 1;
    std::vector<PageItem> items;
};

struct Document {
    int pageWidth = 0, pageHeight = 0;     // twips
    std::vector<Page> pages;
};

// The lines of a text in a font: its paragraphs (split at line breaks), each wrapped
// at wrapWidth twips when that is > 0; lineHeight receives the line spacing in twips.
using WrapText = std::function<QStringList(const QString& text, const Font& font, int wrapWidth, int& lineHeight)>;

struct PaginateOptions {
    core::DateTime today;           // "%d"
    WrapText wrap;                  // empty: the fonts' own metrics (fontMetricsWrap)
};

// The text that a bound value shows under a display format.
QString displayText(const core::Variant& value, const DataFormat& format);

Document paginate(const Report& layout, const RowSet& rows, const PaginateOptions& options);

// The wrap that paginate uses by default: Qt's text layout at printer resolution, with
// the font the painter will use, so that the lines printed are the lines measured.
QStringList fontMetricsWrap(const QString& text, const Font& font, int wrapWidth, int& lineHeight);

// The Qt font of a layout font, as measured and painted.
QFont qtFont(const Font& font);

}  // namespace report
