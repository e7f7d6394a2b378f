// The stored layouts. Every layout shares one frame: the title and the program's image
// in the report header; page number, title, date and the column captions over two
// rules in the page header; one row of bound boxes per record; a rule in the page
// footer; the sum of the amounts beside "Total" in the report footer. Columns stand
// from the right edge to the left in both languages.
#include "statements/report_layouts.h"
#include <map>
#include <memory>

namespace statements {

namespace {
using report::Align;
using report::Control;
using report::ControlKind;
using report::Rect;
using report::Section;
using report::SectionKind;

// The riyal sign, the right-to-left mark, a blank and whole riyals grouped by thousands.
const QString AmountFormat = QStringLiteral("\"ر.س.\u200F\" #,##0");
// For detail rows, where ddate is a whole date.
const QString DayFormat = QStringLiteral("yyyy/MM/dd");
// For monthly rows, where ddate is a year and month run together: the pattern sets the last two
// digits apart, so 202403 reads 2024/03.
const QString MonthKeyFormat = QStringLiteral("####/##");

// One column of a layout. The tables in StoredLayout fill it by position, so the order of the
// members matters; flags left out are false, which means centred caption, centred value and a box
// of fixed height.
struct Column {
    const char* caption;
    const char* field;
    int width;
    bool captionRight = false;
    bool fieldRight = false;
    bool canGrow = false;
};

// Caption and designCaption start out equal, so the stored text, such as "%i", can still be found
// if the caption alone is replaced.
Control label(const QString& name, const QString& caption, Rect r, Align a, bool canGrow = false) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Label;
    c.caption = caption;
    c.designCaption = caption;
    c.rect = r;
    c.align = a;
    c.canGrow = canGrow;
    return c;
}

// A rule is a line of no height that starts at the left edge, so width is its full length.
Control rule(const QString& name, int top, int width) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Line;
    c.rect = {0, top, width, 0};
    return c;
}

// Field names are matched exactly, in lower case. Fields other than these two get an empty
// pattern.
QString formatOf(const QString& field, bool monthly) {
    if (field == QLatin1String("amount")) return AmountFormat;
    if (field == QLatin1String("ddate")) return monthly ? MonthKeyFormat : DayFormat;
    return QString();
}

report::Report build(const QString& name, int width, bool monthly, bool bold, const std::vector<Column>& columns) {
    constexpr int lineHeight = 400;
    Section reportHeader{QStringLiteral("Section4"), SectionKind::ReportHeader, 1000, {}};
    reportHeader.controls.push_back(label(QStringLiteral("Label1"), QStringLiteral("%i"), {1400, 100, width - 2800, lineHeight},
                                          Align::Center, true));
    Control image;
    image.name = QStringLiteral("Image1");
    image.kind = ControlKind::Image;
    image.rect = {0, 60, 800, 800};
    reportHeader.controls.push_back(image);

    Section pageHeader{QStringLiteral("Section2"), SectionKind::PageHeader, 1080, {}};
    pageHeader.controls.push_back(label(QStringLiteral("Label2"), QStringLiteral("%p"), {0, 60, 700, lineHeight}, Align::Left));
    pageHeader.controls.push_back(label(QStringLiteral("Label8"), QStringLiteral("%i"), {2000, 60, width - 5000, lineHeight},
                                        Align::Center, true));
    pageHeader.controls.push_back(label(QStringLiteral("repDate"), QStringLiteral("%d"), {width - 3000, 60, 1900, lineHeight},
                                        Align::Right));
    pageHeader.controls.push_back(label(QStringLiteral("Label7"), QStringLiteral("Date"), {width - 1100, 60, 1100, lineHeight},
                                        Align::Right));

    Section detail{QStringLiteral("Section1"), SectionKind::Detail, 440, {}};
    Section reportFooter{QStringLiteral("Section5"), SectionKind::ReportFooter, 600, {}};

    int right = width;
    for (const Column& col : columns) {
        const int left = right - col.width;
        const QString field = QString::fromLatin1(col.field);
        pageHeader.controls.push_back(label(QStringLiteral("lbl_") + field, QString::fromUtf8(col.caption),
                                            {left, 540, col.width, lineHeight},
                                            col.captionRight ? Align::Right : Align::Center));
        Control box;
        box.name = QStringLiteral("txt_") + field;
        box.kind = ControlKind::TextBox;
        box.dataField = field;
        box.rect = {left, 20, col.width, lineHeight};
        box.align = col.fieldRight ? Align::Right : Align::Center;
        box.canGrow = col.canGrow;
        box.format.pattern = formatOf(field, monthly);
        detail.controls.push_back(box);
        if (field == QLatin1String("amount")) {
            Control sum;
            sum.name = QStringLiteral("Function1");
            sum.kind = ControlKind::Function;
            sum.dataField = QStringLiteral("AMOUNT");
            sum.rect = {left, 120, col.width, lineHeight};
            sum.align = Align::Center;
            sum.format.pattern = AmountFormat;
            reportFooter.controls.push_back(sum);
            // A blank's width apart from the sum, so the two never run together.
            reportFooter.controls.push_back(label(QStringLiteral("Label9"), QStringLiteral("Total"),
                                                  {right + 90, 120, 1100, lineHeight}, Align::Left));
        }
        right = left;
    }
    pageHeader.controls.push_back(rule(QStringLiteral("Line1"), 980, width));
    pageHeader.controls.push_back(rule(QStringLiteral("Line2"), 1030, width));
    Section pageFooter{QStringLiteral("Section3"), SectionKind::PageFooter, 300, {}};
    pageFooter.controls.push_back(rule(QStringLiteral("Line3"), 100, width));

    std::vector<Section> sections{reportHeader, pageHeader, detail, pageFooter, reportFooter};
    for (Section& s : sections)
        for (Control& c : s.controls) c.font.bold = bold;
    return report::Report(name, std::move(sections));
}

// Holds the shared layouts, created empty on the first call. The reports live behind pointers, so
// references handed out stay valid while more layouts are added.
std::map<QString, std::unique_ptr<report::Report>>& instances() {
    static std::map<QString, std::unique_ptr<report::Report>> map;
    return map;
}

// Gives the spelling used in LayoutNames, or a null string for an unknown name. "LEDGER" and
// "ledger" thus lead to one map key and one shared instance.
QString canonical(const QString& name) {
    for (const QString& n : LayoutNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    return QString();
}
}  // namespace

// A name added here also needs a branch in StoredLayout; without one, SharedLayout would accept
// the name and keep an empty report under it.
QStringList LayoutNames() {
    return {QStringLiteral("ledger"), QStringLiteral("MonthlyLedger"), QStringLiteral("general"),
            QStringLiteral("MonthlyGeneral"), QStringLiteral("ledgerall")};
}

report::Report StoredLayout(const QString& name) {
    const QString n = canonical(name);
    // In these tables the first column is the rightmost on paper. The names have already passed
    // through canonical, so exact comparison is enough.
    if (n == QLatin1String("ledger"))
        return build(n, 10200, false, false,
                     {{"Number", "id", 1100, true, true},
                      {"Note", "transactiondetail", 2500, false, false, true},
                      {"Information", "gtype", 1500, false, false, true},
                      {"Method", "paymentmethod", 1100},
                      {"Amount", "amount", 1500},
                      // Wide enough for a whole date and "له:عليه" in the largest user font.
                      {"CR/DR", "creditordebit", 900},
                      {"Date", "ddate", 1600}});
    // The monthly layouts pass true for monthly, which switches ddate to the month pattern. Their
    // three widths make 3000 + 3000 + 3645 = 9645.
    if (n == QLatin1String("MonthlyLedger"))
        return build(n, 9645, true, false,
                     {{"Month", "ddate", 3000}, {"creditordebit", "creditordebit", 3000}, {"Amount", "amount", 3645}});
    if (n == QLatin1String("general"))
        return build(n, 10200, false, false,
                     {{"Number", "transactionid", 1100, false, true},
                      {"Date", "ddate", 1600},
                      {"Amount", "amount", 1500},
                      {"Method", "paymentmethod", 1100},
                      {"Note", "transactiondetail", 2100, false, false, true},
                      {"Information", "paymentdetail", 1600, false, false, true},
                      {"Type", "gtype", 1200, false, false, true}});
    if (n == QLatin1String("MonthlyGeneral"))
        return build(n, 9645, true, false,
                     {{"Month", "ddate", 3000, false, false, true},
                      {"CREDITORDEBIT", "creditordebit", 3000},
                      {"Amount", "amount", 3645}});
    if (n == QLatin1String("ledgerall"))
        return build(n, 10200, false, true,
                     {{"Number", "id", 900, true, true},
                      {"Name", "name", 1500, true, true, true},
                      {"Note", "transactiondetail", 1500, false, false, true},
                      {"Information", "gtype", 1500, false, false, true},
                      {"Method", "paymentmethod", 1100},
                      {"Amount", "amount", 1300, false, false, true},
                      // Wide enough for the browser's "Revenue" and "Expense".
                      {"CR/DR", "creditordebit", 1100},
                      {"Date", "ddate", 1300}});
    // An unknown name gives a default report here, while SharedLayout answers it with null.
    return report::Report();
}

report::Report* SharedLayout(const QString& name) {
    const QString n = canonical(name);
    if (n.isEmpty()) return nullptr;
    auto& map = instances();
    auto it = map.find(n);
    // StoredLayout runs just when the name is not in the map yet; later calls return the same
    // object with whatever was set on it.
    if (it == map.end()) it = map.emplace(n, std::make_unique<report::Report>(StoredLayout(n))).first;
    return it->second.get();
}

// These five dereference without a null test, which holds as long as their names stay in
// LayoutNames.
report::Report& ledger() { return *SharedLayout(QStringLiteral("ledger")); }
report::Report& MonthlyLedger() { return *SharedLayout(QStringLiteral("MonthlyLedger")); }
report::Report& general() { return *SharedLayout(QStringLiteral("general")); }
report::Report& MonthlyGeneral() { return *SharedLayout(QStringLiteral("MonthlyGeneral")); }
report::Report& ledgerall() { return *SharedLayout(QStringLiteral("ledgerall")); }

// Destroys the reports, so a reference or pointer obtained earlier must not be used afterwards.
void ResetSharedLayouts() { instances().clear(); }

}  // namespace statements
