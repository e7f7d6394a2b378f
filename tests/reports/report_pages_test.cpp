// The page model of the five layouts: what lands on which page, in which order, with
// which texts, for a few row counts in both languages; and the display formats and
// growth that the formatter and the engine give the boxes.
#include "core/clock.h"
#include "core/format.h"
#include "report_fixture.h"
#include "startup/engine_state.h"
#include "statements/format_report.h"
#include "statements/report_layouts.h"
#include <climits>
#include <map>
#include <set>

namespace statements_test {
namespace {

using report::PageItem;
using report::SectionKind;

// Checks the paginated document rather than drawn output. The parameterised test runs each layout
// in both languages with 1, 40 and 120 rows: it inserts sample rows, opens the layout's query,
// prepares the shared layout, paginates and walks the page items. The tests after it ask narrower
// questions: stored formats, what the formatter changes for a language and a user's font, and how
// long texts push later boxes down. Format and growth tests use StoredLayout and need no database;
// the others work on the shared instance of a layout, so what one preparation sets the next has to
// overwrite.
struct LayoutCase {
    const char* layout;
    QStringList english;   // column captions from the right edge to the left
    QStringList arabic;
};

// The order matters: PagesCase and the page table in pagesCases refer to a layout by its index,
// and a later test takes entry 1 as MonthlyLedger. The list is a local static, so the references
// handed out stay valid.
const std::vector<LayoutCase>& layoutCases() {
    static const std::vector<LayoutCase> cases{
        {"ledger",
         {"Number", "Note", "Information", "Method", "Amount", "CR/DR", "Date"},
         {"الرقم", "ملاحظه", "معلومات إضافيه", "طريقة الدفع", "المبلغ", "له:عليه", "التاريخ"}},
        {"MonthlyLedger", {"Month", "creditordebit", "Amount"}, {"الشهر", "له أو عليه", "المبلغ"}},
        {"general",
         {"Number", "Date", "Amount", "Method", "Note", "Information", "Type"},
         {"الرقم", "التاريخ", "المبلغ", "طريقة الدفع", "ملاحظه", "معلومات إضافيه", "النوع"}},
        {"MonthlyGeneral", {"Month", "CREDITORDEBIT", "Amount"}, {"الشهر", "له أو عليه", "المبلغ"}},
        {"ledgerall",
         {"Number", "Name", "Note", "Information", "Method", "Amount", "CR/DR", "Date"},
         {"الرقم", "الإسم", "ملاحظه", "معلومات إضافيه", "طريقة الدفع", "المبلغ", "له:عليه", "التاريخ"}},
    };
    return cases;
}

// The amount format's text for a whole number of riyals: the sign, the mark, a blank.
QString riyals(const QString& digits) { return QStringLiteral("ر.س.\u200F ") + digits; }

struct PagesCase {
    int layout;      // index into layoutCases()
    bool arabic;
    int rows;
    int pages;
};

// Has to stand in the namespace of PagesCase for googletest to find it; a failure then names the
// case as ledger English, 40 rows.
void PrintTo(const PagesCase& p, std::ostream* os) {
    *os << layoutCases()[size_t(p.layout)].layout << (p.arabic ? " Arabic, " : " English, ") << p.rows << " rows";
}

class ReportPages : public ReportTest, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(ReportPages, SectionsRowsCaptionsAndTotal) {
    const PagesCase& p = GetParam();
    const LayoutCase& lc = layoutCases()[size_t(p.layout)];
    const QString name = QString::fromLatin1(lc.layout);
    setLanguage(p.arabic);
    const auto data = sampleRows(p.rows);
    insert(data);
    db::Recordset rs;
    open(rs, queryFor(name));
    // Holds for the monthly layouts too, because each sample row has a month of its own and the
    // grouping merges none.
    ASSERT_EQ(rs.recordCount(), p.rows);
    const QString title = QStringLiteral("Statement of Revenues & Expenses\r\n From 01/01/2015 To 31/12/2025");
    report::Report& layout = prepare(name, rs, title);
    const report::Document doc = pages(layout, rs);

    EXPECT_EQ(int(doc.pages.size()), p.pages);
    const QString today = core::Format(core::Variant(core::today()), QStringLiteral("yyyy/MM/dd"));
    // The title goes in with a carriage return and line feed, while the pages are expected to hold
    // a plain line feed and may wrap it; simplified() below folds all blanks before comparing.
    const QString titleLines = QStringLiteral("Statement of Revenues & Expenses\n From 01/01/2015 To 31/12/2025");
    const int bodyBottom = doc.pageHeight - layout.margins().bottom;

    // Collected over all pages, not per page, so a row repeated or dropped at a page break changes
    // the list.
    std::vector<int> rowsSeen;
    int totals = 0;
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        // The report header on the first page only; the page header on every page.
        EXPECT_EQ(itemsOf(page, "Label1").size(), page.number == 1 ? 1u : 0u);
        EXPECT_EQ(itemsOf(page, "Image1").size(), page.number == 1 ? 1u : 0u);
        auto number = itemsOf(page, "Label2");
        ASSERT_EQ(number.size(), 1u);
        EXPECT_EQ(number[0]->text, QString::number(page.number));
        auto date = itemsOf(page, "repDate");
        ASSERT_EQ(date.size(), 1u);
        EXPECT_EQ(date[0]->text, today);
        auto pageTitle = itemsOf(page, "Label8");
        ASSERT_EQ(pageTitle.size(), 1u);
        EXPECT_EQ(pageTitle[0]->text.simplified(), titleLines.simplified());

        // The column captions stand from right to left in both languages.
        std::vector<const PageItem*> captions;
        for (const auto& it : page.items)
            if (it.section == SectionKind::PageHeader && it.control.startsWith("lbl_")) captions.push_back(&it);
        // Sorted by the left edge, largest first, so the list reads as the page does from right to
        // left, whatever order the items were made in.
        std::sort(captions.begin(), captions.end(), [](auto* a, auto* b) { return a->rect.left > b->rect.left; });
        QStringList order;
        for (auto* c : captions) order << c->text;
        EXPECT_EQ(order, p.arabic ? lc.arabic : lc.english);

        int lastRowBottom = 0;
        for (const auto& it : page.items) {
            if (it.section == SectionKind::Detail) {
                // The boxes of one row follow each other, so a row number is added once when it
                // changes. A row that came back later would be added again and break the
                // comparison with 0 to rows - 1.
                if (rowsSeen.empty() || rowsSeen.back() != it.row) rowsSeen.push_back(it.row);
                lastRowBottom = std::max(lastRowBottom, it.rect.bottom());
                EXPECT_EQ(it.rightToLeft, p.arabic) << it.control.toStdString();
            }
            // Nothing runs past the bottom margin.
            EXPECT_LE(it.rect.bottom(), bodyBottom) << it.control.toStdString();
        }
        for (const PageItem* total : itemsOf(page, "Function1")) {
            ++totals;
            EXPECT_EQ(page.number, int(doc.pages.size()));
            EXPECT_GE(total->rect.top, lastRowBottom);
        }
        EXPECT_EQ(itemsOf(page, "Line3").size(), 1u);   // the page footer's rule
    }
    // Every row printed once, in order, none lost at a page break.
    std::vector<int> expected(size_t(p.rows));
    for (int i = 0; i < p.rows; ++i) expected[size_t(i)] = i;
    EXPECT_EQ(rowsSeen, expected);
    EXPECT_EQ(totals, 1);

    // The total: the exact sum (signed in the statements), rounded to whole riyals once.
    const bool signedAmounts = name != QLatin1String("ledgerall");
    core::Currency sum;
    // The sum is kept exact and rounded by the format: 1234.5 and -20.25 give 1214.25, printed as
    // 1,214, whereas rounding each row first would give 1235 - 20 = 1215.
    for (const Row& r : data) sum += r.credit || !signedAmounts ? r.amount : -r.amount;
    auto total = itemsOf(doc.pages.back(), "Function1");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0]->text, core::Format(core::Variant(sum), QStringLiteral("\"ر.س.\u200F\" #,##0")));
    auto totalCaption = itemsOf(doc.pages.back(), "Label9");
    ASSERT_EQ(totalCaption.size(), 1u);
    EXPECT_EQ(totalCaption[0]->text, p.arabic ? QStringLiteral("المجموع") : QStringLiteral("Total"));
    EXPECT_GE(totalCaption[0]->rect.left, total[0]->rect.right());   // "Total" right beside the sum
}

// Five layouts, two languages and three row counts make 30 cases. The table has a line for each
// entry of layoutCases and a column for each row count, so they must grow together.
std::vector<PagesCase> pagesCases() {
    std::vector<PagesCase> out;
    // Pages for 1, 40 and 120 rows: the same in both languages, as the user's font is.
    const int pages[5][3] = {{1, 2, 5}, {1, 2, 5}, {1, 2, 5}, {1, 2, 5}, {1, 2, 5}};
    for (int l = 0; l < 5; ++l)
        for (bool arabic : {false, true})
            for (int k = 0; k < 3; ++k) out.push_back({l, arabic, std::array{1, 40, 120}[size_t(k)], pages[l][k]});
    return out;
}

// Test names may hold letters, digits and underscores and must differ, which the layout, the
// language and the row count give: ledger_en_40.
INSTANTIATE_TEST_SUITE_P(Layouts, ReportPages, ::testing::ValuesIn(pagesCases()), [](const auto& info) {
    const PagesCase& p = info.param;
    return std::string(layoutCases()[size_t(p.layout)].layout) + (p.arabic ? "_ar_" : "_en_") + std::to_string(p.rows);
});


// The stored formats of the layouts, value by value.
TEST(ReportFormats, StoredAmountMonthKeyAndDayFormats) {
    const report::Report ledger = statements::StoredLayout("ledger");
    const report::Report monthly = statements::StoredLayout("MonthlyLedger");
    auto formatOf = [](const report::Report& r, const QString& box) {
        return const_cast<report::Report&>(r).control(box)->format;
    };
    const auto amount = formatOf(ledger, "txt_amount");
    const auto total = formatOf(ledger, "Function1");
    struct Case {
        core::Variant value;
        QString expected;
    };
    // Raw values are ten-thousandths: 25000 is 2.5 and rounds to 3, while 24999 is 2.4999 and
    // rounds to 2.
    const std::vector<Case> amounts{
        {core::Currency::fromRaw(12345000), riyals("1,235")},        // 1234.5: half away from zero
        {core::Currency::fromRaw(5000), riyals("1")},                 // 0.5
        {core::Currency::fromRaw(25000), riyals("3")},                // 2.5, not to even
        {core::Currency::fromRaw(24999), riyals("2")},
        {core::Currency::fromRaw(-202500), "-" + riyals("20")},       // the minus before the sign
        {core::Currency::fromRaw(-5000), "-" + riyals("1")},
        {core::Currency::fromRaw(12345674999), riyals("1,234,567")},
        {core::Currency(), riyals("0")},
        {core::Variant::null(), ""},
    };
    for (const Case& c : amounts) {
        EXPECT_EQ(report::displayText(c.value, amount), c.expected);
        EXPECT_EQ(report::displayText(c.value, total), c.expected);
    }
    const auto monthKey = formatOf(monthly, "txt_ddate");
    EXPECT_EQ(report::displayText(core::Variant("202403"), monthKey), "2024/03");
    EXPECT_EQ(report::displayText(core::Variant("202412"), monthKey), "2024/12");
    // A day already made text by the query prints as it stands.
    const auto day = formatOf(ledger, "txt_ddate");
    EXPECT_EQ(report::displayText(core::Variant("2024/03/07"), day), "2024/03/07");
    EXPECT_EQ(report::displayText(core::Variant(core::DateTime::fromParts(2024, 3, 7)), day), "2024/03/07");
}

// What the formatter sets by the recordset's field types, in both languages.
TEST_F(ReportTest, FormatterSetsDateAndYesNoFormatsFontsAndMargins) {
    struct Case {
        bool arabic;
        QString credit, debit, yes;
    };
    for (const Case& c : {Case{false, "(+)", "(-)", "YES"}, Case{true, "له", "عليه", "نعم"}}) {
        SCOPED_TRACE(c.arabic);
        // Each pass adds two boxes to the shared layout, so it starts from a fresh one; otherwise
        // the second pass would carry them twice.
        statements::ResetSharedLayouts();
        setLanguage(c.arabic);
        // Row numbers are looked up as 0 and 1 below, so the first pass's ledger rows are removed
        // before new ones go in. The general table keeps its rows, but this query does not read
        // it.
        if (cn.execute("delete from ledger") >= 0) insert(sampleRows(2));
        // ledgerall with two more boxes: the time of entry and another yes/no field.
        report::Report& layout = *statements::SharedLayout("ledgerall");
        report::Section& detail = *layout.section(SectionKind::Detail);
        // A copy, not a reference: the boxes are added to the same vector further down, which may
        // move its elements.
        report::Control entered = detail.controls.front();
        entered.name = "txt_enteredon";
        entered.dataField = "enteredon";
        // The two boxes sit 500 lower than the one they are copied from and side by side, 0 to
        // 3000 and from 3000 on, so they do not overlap each other.
        entered.rect.top += 500;
        entered.rect.left = 0;
        entered.rect.width = 3000;
        report::Control valid = entered;
        valid.name = "txt_valid";
        valid.dataField = "valid";
        valid.rect.left = 3000;
        detail.controls.push_back(entered);
        detail.controls.push_back(valid);
        db::Recordset rs;
        open(rs, queryFor("ledgerall"));
        prepare("ledgerall", rs, "t");
        EXPECT_EQ(layout.margins().left, 300);
        EXPECT_EQ(layout.margins().right, 300);
        EXPECT_EQ(layout.margins().top, 1440);
        const report::Document doc = pages(layout, rs);
        const report::Page& page = doc.pages.front();
        // Gives the text of one box in one row, or a marker that matches no expected text, so a
        // box that was not printed fails as a comparison.
        auto cell = [&](const QString& box, int row) {
            for (const auto* it : itemsOf(page, box))
                if (it->row == row) return it->text;
            return QString("<missing>");
        };
        EXPECT_EQ(cell("txt_creditordebit", 0), c.credit);
        EXPECT_EQ(cell("txt_creditordebit", 1), c.debit);
        EXPECT_EQ(cell("txt_valid", 0), c.yes);
        // The formatter puts the time before the date in this column; the sample row was entered
        // one day after its own date.
        EXPECT_EQ(cell("txt_enteredon", 0), "09:05:30 2015/01/08");
        EXPECT_EQ(cell("txt_ddate", 1), "2015/02/07");
        // Null texts print empty; so does a Null date under the formatter's format.
        EXPECT_EQ(report::displayText(core::Variant::null(), layout.control("txt_ddate")->format), "");
        EXPECT_EQ(report::displayText(core::Variant::null(), layout.control("txt_creditordebit")->format), "");
        // The user's font and colour on every text, the design font gone.
        for (const auto& it : page.items) {
            if (it.kind != PageItem::Kind::Text) continue;
            EXPECT_EQ(it.font.name, engine::UserFontName) << it.control.toStdString();
            EXPECT_EQ(it.font.size, engine::UserFontSize);
            EXPECT_EQ(it.colour, uint32_t(engine::UserFontColor));
        }
    }
}

TEST_F(ReportTest, ASharedLayoutFollowsTheLanguageOfEachPreparation) {
    insert(sampleRows(1));
    db::Recordset rs;
    open(rs, queryFor("MonthlyLedger"));
    // Arabic comes first and English second, on the same instance, so captions and direction have
    // to be set back and not just set once.
    setLanguage(true);
    prepare("MonthlyLedger", rs, "t");
    EXPECT_EQ(statements::MonthlyLedger().control("lbl_amount")->caption, layoutCases()[1].arabic[2]);
    setLanguage(false);
    prepare("MonthlyLedger", rs, "t");
    EXPECT_EQ(statements::MonthlyLedger().control("lbl_amount")->caption, "Amount");
    EXPECT_EQ(statements::MonthlyLedger().control("lbl_creditordebit")->caption, "creditordebit");
    EXPECT_FALSE(statements::MonthlyLedger().control("txt_amount")->rightToLeft);
}

// Rows for the paginator without a database. The values must follow the order of the columns, and
// apart from the id the note is the one value that differs between rows, so it alone decides which
// row grows.
report::RowSet ledgerRows(const std::vector<QString>& notes) {
    report::RowSet rows;
    for (const char* f : {"id", "transactiondetail", "gtype", "paymentmethod", "amount", "creditordebit", "ddate"})
        rows.columns.push_back({f, 202});
    for (size_t i = 0; i < notes.size(); ++i)
        rows.rows.push_back({core::Variant(int(i + 1)), core::Variant(notes[i]), core::Variant("kind"), core::Variant("cash"),
                             core::Variant(core::Currency::fromInt(5)), core::Variant(true), core::Variant("2024/03/07")});
    return rows;
}

// The boxes of a row may start at different heights, so the smallest top counts. INT_MAX comes
// back when the row is not on the page.
int rowTop(const report::Page& page, int row) {
    int top = INT_MAX;
    for (const auto& it : page.items)
        if (it.section == SectionKind::Detail && it.row == row) top = std::min(top, it.rect.top);
    return top;
}

TEST(ReportGrowth, LongNoteWrapsAndMakesItsRowTaller) {
    report::Report layout = statements::StoredLayout("ledger");
    // Each word carries the length of the note so far, word0 word6 word12, so the words differ and
    // a lost one would be seen; the text is cut at 300 characters.
    QString note;
    while (note.size() < 300) note += QStringLiteral("word%1 ").arg(note.size());
    note = note.left(300);
    report::PaginateOptions options;
    const report::Document doc = report::paginate(layout, ledgerRows({"short", note, "short"}), options);
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages.front();
    const PageItem* box = nullptr;
    for (const auto* it : itemsOf(page, "txt_transactiondetail"))
        if (it->row == 1) box = it;
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->text.count('\n'), 2);
    // Nothing of the note lost in the wrapping.
    EXPECT_EQ(QString(box->text).remove('\n').remove(' '), QString(note).remove(' '));
    // Row 0 has a short note, so the distance to row 1 is the height of a normal row and the
    // measure for the grown one.
    const int pitch = rowTop(page, 1) - rowTop(page, 0);
    EXPECT_GT(rowTop(page, 2) - rowTop(page, 1), pitch * 2);
    EXPECT_LE(box->rect.bottom(), rowTop(page, 2));
}

TEST(ReportGrowth, ThreeLineTitleGrowsBothTitleLabelsAndPushesTheCaptionsDown) {
    report::Report layout = statements::StoredLayout("general");
    layout.setTitle("first line\r\nsecond line\r\nthird line");
    const report::Document doc = report::paginate(layout, ledgerRows({"a"}), {});
    const report::Page& page = doc.pages.front();
    // A missing or doubled item is reported here, and an empty item stands in for a missing one so
    // that the checks below can still run.
    auto one = [&](const QString& name) {
        auto items = itemsOf(page, name);
        EXPECT_EQ(items.size(), 1u) << name.toStdString();
        return items.empty() ? PageItem() : *items.front();
    };
    const PageItem reportTitle = one("Label1");
    const PageItem pageTitle = one("Label8");
    EXPECT_EQ(reportTitle.text, "first line\nsecond line\nthird line");
    EXPECT_EQ(pageTitle.text, reportTitle.text);
    EXPECT_GE(reportTitle.rect.height, 3 * reportTitle.lineHeight);
    EXPECT_GE(pageTitle.rect.height, 3 * pageTitle.lineHeight);
    // The page header starts below the grown report title, the captions below the grown page title.
    EXPECT_GE(one("Label2").rect.top, reportTitle.rect.bottom());
    EXPECT_GE(one("lbl_amount").rect.top, pageTitle.rect.bottom());
    EXPECT_GE(one("Line1").rect.top, one("lbl_amount").rect.bottom());
}

}  // namespace
}  // namespace statements_test
