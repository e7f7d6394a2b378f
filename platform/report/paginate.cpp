// Pagination: sections placed down A4 pages, a detail section per row, the page header
// on every page, the page footer at the foot of every page, the report header on the
// first and the report footer once after the last row.
#include "report/paginate.h"
#include "core/convert.h"
#include "core/format.h"
#include "data/recordset.h"
#include "forms/font_substitutes.h"
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <algorithm>

namespace report {

namespace {
// The resolution text is measured at: the high-resolution printer's.
constexpr double MeasureDpi = 1200.0;

// Only the resolution of this image counts, so four pixels a side are enough. Qt takes dots per
// metre: 1200 / 0.0254 gives 47244.
const QImage& measureDevice() {
    static const QImage device = [] {
        QImage img(4, 4, QImage::Format_ARGB32);
        int dpm = int(MeasureDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

int toTwips(double px) { return int(px * 1440.0 / MeasureDpi + 0.999); }
double toPx(int twips) { return twips * MeasureDpi / 1440.0; }

// "%i" is filled first, so a "%p" or "%d" inside the title is filled as well. The title's line
// breaks become "\n", the one break by which lines are split later.
QString fillCodes(QString text, const QString& title, int page, const QString& today) {
    QString t = title;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    text.replace(QLatin1String("%i"), t);
    text.replace(QLatin1String("%p"), QString::number(page));
    text.replace(QLatin1String("%d"), today);
    return text;
}

// The exact sum when every value is money or whole; a double once a double is met.
core::Variant sumOf(const RowSet& rows, int column) {
    // Money and whole numbers gather here without rounding, doubles apart in `inexact`, and the
    // two meet only at the end: 10.25 money and 3 whole give 13.25 as money; a further double 0.5
    // makes the result the double 13.75. An absent column sums to zero money.
    core::Currency exact;
    double inexact = 0;
    bool anyDouble = false;
    if (column < 0) return core::Variant(exact);
    for (const auto& r : rows.rows) {
        if (column >= int(r.size())) continue;
        const core::Variant& v = r[size_t(column)];
        try {
            switch (v.type()) {
            case core::VarType::Empty:
            case core::VarType::Null: break;
            case core::VarType::Currency: exact += v.asCurrency(); break;
            case core::VarType::Integer:
            case core::VarType::Long:
            case core::VarType::Byte: exact += core::Currency::fromInt(v.asInt()); break;
            // True counts as -1, so a sum over a yes/no field is the negated count of its true
            // rows.
            case core::VarType::Boolean: exact += core::Currency::fromInt(v.asBool() ? -1 : 0); break;
            case core::VarType::Single:
            case core::VarType::Double: inexact += v.asDouble(); anyDouble = true; break;
            // Other types, text among them, go through the money conversion. The try stands inside
            // the loop, so a value that throws costs only itself and the sum goes on.
            default: exact += core::CCur(v); break;
            }
        } catch (...) {
            // a value that is no number adds nothing
        }
    }
    if (anyDouble) return core::Variant(exact.toDouble() + inexact);
    return core::Variant(exact);
}

struct Placed {
    std::vector<PageItem> items;   // rects relative to the section's top-left
    int height = 0;
};
}  // namespace

QFont qtFont(const Font& font) {
    // The substitutes are set up before the font is made. Measuring and painting both take their
    // fonts from here; a font made elsewhere could break lines at other widths than it paints.
    forms::useFontSubstitutes();
    QFont f(font.name);
    // Qt refuses a point size of zero or less, hence the 10.
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    return f;
}

// Gives at least one line, even for an empty text, since split then returns one empty paragraph.
// Blank paragraphs stay as empty lines and keep their height.
QStringList fontMetricsWrap(const QString& text, const Font& font, int wrapWidth, int& lineHeight) {
    QFont f(qtFont(font), &measureDevice());
    QFontMetricsF fm(f, &measureDevice());
    lineHeight = toTwips(fm.lineSpacing());
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList out;
    const QStringList paragraphs = t.split(u'\n');
    for (const QString& para : paragraphs) {
        if (wrapWidth <= 0 || para.isEmpty()) {
            out << para;
            continue;
        }
        QTextLayout layout(para, f, const_cast<QImage*>(&measureDevice()));
        QTextOption option;
        // Breaks between words, and inside a word only when it is wider than the box by itself.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(toPx(wrapWidth));
            // Trimming drops the space at which the line was broken, which would otherwise shift
            // right-aligned or centred text.
            out << para.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return out;
}

// With two columns of one name the first is taken. Callers must check for -1: a text box then
// prints nothing and a sum is zero.
int RowSet::columnOf(const QString& field) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// A closed recordset gives no columns and no rows, and the report still prints its headers and
// footers. Values are read by view position and field number, so a column's index is also its
// index in each row.
RowSet RowSet::of(db::Recordset& recordset) {
    RowSet out;
    if (!recordset.isOpen()) return out;
    const int n = recordset.fieldCount();
    for (int i = 0; i < n; ++i) out.columns.push_back({recordset.field(i).name(), recordset.field(i).type()});
    const int count = recordset.viewCount();
    // A negative count would turn into a huge size_t, hence the max.
    out.rows.reserve(size_t(std::max(count, 0)));
    for (int r = 0; r < count; ++r) {
        std::vector<core::Variant> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i) row.push_back(recordset.viewValue(r, i));
        out.rows.push_back(std::move(row));
    }
    return out;
}

// Sections are laid out at their own origin by `place`, then moved by `put` to the left margin and
// the running height `y`. `startPage` and `finishPage` frame each page, and the current page is
// the last one in `doc.pages`.
Document paginate(const Report& layout, const RowSet& rows, const PaginateOptions& options) {
    const WrapText wrap = options.wrap ? options.wrap : WrapText(fontMetricsWrap);
    const QString today = core::Format(core::Variant(options.today), QStringLiteral("yyyy/MM/dd"));
    const Margins& m = layout.margins();

    Document doc;
    doc.pageWidth = layout.pageWidth();
    doc.pageHeight = layout.pageHeight();

    // Changes nothing in the document, so a section may be placed merely to learn its height, or
    // placed again for another page number. Outside the detail section rowIndex is -1, which
    // leaves text boxes empty.
    auto place = [&](const Section& section, int rowIndex, int pageNumber) {
        Placed out;
        struct Laid {
            const Control* c;
            PageItem item;
            int growth = 0;
            int shift = 0;
        };
        std::vector<Laid> laid;
        int originalBottom = 0;
        for (const Control& c : section.controls) {
            originalBottom = std::max(originalBottom, c.rect.bottom());
            PageItem it;
            it.control = c.name;
            it.section = section.kind;
            it.row = rowIndex;
            it.rect = c.rect;
            it.align = c.align;
            it.font = c.font;
            it.colour = c.colour;
            // A text box follows its own flag alone; the other kinds also take the report's
            // direction.
            it.rightToLeft = c.kind == ControlKind::TextBox ? c.rightToLeft : (c.rightToLeft || layout.rightToLeft());
            QString text;
            switch (c.kind) {
            case ControlKind::Line:
                it.kind = PageItem::Kind::Rule;
                it.rect.height = 0;
                laid.push_back({&c, it});
                continue;
            case ControlKind::Image:
                it.kind = PageItem::Kind::Image;
                laid.push_back({&c, it});
                continue;
            case ControlKind::Label: text = fillCodes(c.caption, layout.title(), pageNumber, today); break;
            case ControlKind::TextBox: {
                int col = rows.columnOf(c.dataField);
                if (col >= 0 && rowIndex >= 0 && rowIndex < int(rows.rows.size()) &&
                    col < int(rows.rows[size_t(rowIndex)].size()))
                    text = displayText(rows.rows[size_t(rowIndex)][size_t(col)], c.format);
                break;
            }
            // The sum runs over the whole RowSet, not over the rows of this page, so in a page
            // footer each page shows the grand total.
            case ControlKind::Function: text = displayText(sumOf(rows, rows.columnOf(c.dataField)), c.format); break;
            }
            int lineHeight = 0;
            // Width 0 turns wrapping off: a box that cannot grow keeps its paragraphs as single
            // lines, and the painter clips what does not fit.
            QStringList lines = wrap(text, c.font, c.canGrow ? c.rect.width : 0, lineHeight);
            it.kind = PageItem::Kind::Text;
            it.text = lines.join(u'\n');
            it.lineHeight = lineHeight;
            int growth = 0;
            // Three lines of 250 twips in a box of 300 give a growth of 450. A shorter text never
            // shrinks the box.
            if (c.canGrow) growth = std::max(0, int(lines.size()) * lineHeight - c.rect.height);
            it.rect.height += growth;
            laid.push_back({&c, it, growth});
        }
        // A control that grows pushes down whatever stands wholly below it.
        std::vector<size_t> order(laid.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Going down by design position makes the shift of each control above final before it is
        // read. Only the index list is sorted, so `laid` keeps the layout's order, which is the
        // painting order.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return laid[a].c->rect.top < laid[b].c->rect.top; });
        for (size_t oi = 0; oi < order.size(); ++oi) {
            Laid& l = laid[order[oi]];
            for (size_t oj = 0; oj < oi; ++oj) {
                const Laid& above = laid[order[oj]];
                // The largest push counts, not the sum, so boxes side by side do not add up. If a
                // box grows by 450 and the one below it, shifted by 450, grows by 100, a third
                // below both moves by 550. Design rectangles are compared, since the items' own
                // have already grown.
                if (above.c->rect.bottom() <= l.c->rect.top) l.shift = std::max(l.shift, above.shift + above.growth);
            }
        }
        int contentBottom = 0;
        for (Laid& l : laid) {
            l.item.rect.top += l.shift;
            contentBottom = std::max(contentBottom, l.item.rect.bottom());
            out.items.push_back(std::move(l.item));
        }
        // Keeps the blank strip under the lowest control: a section of 400 whose controls end at
        // 350 and now reach 800 becomes 850 high.
        out.height = std::max(section.height, contentBottom + std::max(0, section.height - originalBottom));
        return out;
    };

    const Section* reportHeader = nullptr;
    const Section* pageHeader = nullptr;
    const Section* detail = nullptr;
    const Section* pageFooter = nullptr;
    const Section* reportFooter = nullptr;
    // Where two sections share a kind, the later one is used.
    for (const Section& s : layout.sections()) {
        switch (s.kind) {
        case SectionKind::ReportHeader: reportHeader = &s; break;
        case SectionKind::PageHeader: pageHeader = &s; break;
        case SectionKind::Detail: detail = &s; break;
        case SectionKind::PageFooter: pageFooter = &s; break;
        case SectionKind::ReportFooter: reportFooter = &s; break;
        }
    }

    // With the default margins this is 16838 - 1440 = 15398 twips.
    const int bottomLimit = doc.pageHeight - m.bottom;
    int y = m.top;
    int rowsOnPage = 0;
    auto put = [&](Placed&& p) {
        for (PageItem& it : p.items) {
            it.rect.left += m.left;
            it.rect.top += y;
            doc.pages.back().items.push_back(std::move(it));
        }
        y += p.height;
    };
    auto footerHeight = [&](int pageNumber) { return pageFooter ? place(*pageFooter, -1, pageNumber).height : 0; };
    // The footer stands on the bottom limit wherever the rows ended. This leaves `y` at that
    // limit, so only `startPage` may follow if more is to be printed.
    auto finishPage = [&] {
        if (!pageFooter) return;
        int number = doc.pages.back().number;
        Placed p = place(*pageFooter, -1, number);
        y = bottomLimit - p.height;
        put(std::move(p));
    };
    // The page is added before anything is placed, because `put` writes to the last page. On page
    // one the report header comes above the page header.
    auto startPage = [&] {
        Page page;
        page.number = int(doc.pages.size()) + 1;
        doc.pages.push_back(std::move(page));
        y = m.top;
        rowsOnPage = 0;
        if (doc.pages.size() == 1 && reportHeader) put(place(*reportHeader, -1, 1));
        if (pageHeader) put(place(*pageHeader, -1, doc.pages.back().number));
    };
    // The footer's space is held back from the start: with a footer of 400 and `y` at 14000, 998
    // twips are left under the default margins.
    auto room = [&] { return bottomLimit - footerHeight(doc.pages.back().number) - y; };

    startPage();
    if (detail) {
        for (int r = 0; r < int(rows.rows.size()); ++r) {
            Placed p = place(*detail, r, doc.pages.back().number);
            // The count is zero only for the very first row, which thus stays on page one however
            // tall it is, instead of leaving a page of headers alone. A later row too tall for any
            // page gets a new one and runs past the limit, as it is not checked again.
            if (p.height > room() && rowsOnPage > 0) {
                finishPage();
                startPage();
                // Placed anew because the page number has changed, and with it what "%p" prints
                // and how far a label may grow.
                p = place(*detail, r, doc.pages.back().number);
            }
            put(std::move(p));
            ++rowsOnPage;
        }
    }
    if (reportFooter) {
        Placed p = place(*reportFooter, -1, doc.pages.back().number);
        // No row count is asked here, so the report footer may open a last page that holds no
        // rows.
        if (p.height > room()) {
            finishPage();
            startPage();
            p = place(*reportFooter, -1, doc.pages.back().number);
        }
        put(std::move(p));
    }
    // Earlier pages got their footer when the next one was started; this closes the last, which
    // exists even without rows.
    finishPage();
    return doc;
}

}  // namespace report
