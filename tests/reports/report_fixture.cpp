// The statements' test ground.
#include "report_fixture.h"
#include "core/clock.h"
#include "core/regional.h"
#include "data/database.h"
#include "startup/connection_strings.h"
#include "startup/database_schema.h"
#include "startup/engine_state.h"
#include "statements/format_report.h"
#include "statements/report_layouts.h"
#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace statements_test {

// Builds the ground the report tests stand on and carries rows through to pages. Sample rows are
// inserted into both tables, queryFor gives the select for a layout, open runs it, prepare binds
// the shared layout to the recordset and formats it, and pages splits it; the free functions at
// the end read the items back. Settings and layouts are global state, so SetUp sets them and
// TearDown resets them around each test.
std::vector<Row> sampleRows(int n) {
    std::vector<Row> out;
    for (int i = 0; i < n; ++i) {
        Row r;
        // Each row in a month of its own, so that the monthly sums keep one row each.
        r.date = core::DateTime::fromParts(2015 + i / 12, i % 12 + 1, 7);
        // The same month as the date but a day later and with a time, so the two columns cannot be
        // mistaken for each other. Row 13 falls in 2015 + 1 = 2016, month 13 % 12 + 1 = 2.
        r.enteredOn = core::DateTime::fromParts(2015 + i / 12, i % 12 + 1, 8, 9, 5, 30);
        r.credit = i % 2 == 0;
        // Raw units are ten-thousandths, so row 2 gets 2 * 1000000 + 5000 = 2005000, which is
        // 200.5. Amounts are stored without a sign; the queries make expenses negative.
        if (i == 0) r.amount = core::Currency::fromRaw(12345000);        // 1234.5
        else if (i == 1) r.amount = core::Currency::fromRaw(202500);     // 20.25, an expense
        else r.amount = core::Currency::fromRaw(int64_t(i) * 1000000 + 5000);   // i*100 + .5
        // Row 3 has no note, which insert stores as Null; a test that wants a Null needs at least
        // four rows.
        r.note = i == 3 ? QString() : QStringLiteral("note %1").arg(i);
        out.push_back(r);
    }
    return out;
}

void ReportTest::SetUp() {
    ASSERT_TRUE(setUp());
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    // Installed before the database is made, so that a modal call from here on reaches the script.
    useUi = std::make_unique<forms::ScopedUiHost>(ui);
    ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    const QString path = QDir(program.path()).filePath(QStringLiteral("tolvane.mdb"));
    db::Database::create(path, QStringLiteral("report-test"), engine::DatabaseSchema());
    cn.open(engine::ConnectionStringFor(path, QStringLiteral("report-test")));
    engine::UserFontName = QStringLiteral("Noto Sans");
    engine::UserFontSize = 10;
    engine::UserFontBold = false;
    engine::UserFontColor = 0x00800000;   // dark blue
    setLanguage(false);
    // Drops shared layouts that an earlier test may have changed through prepare.
    statements::ResetSharedLayouts();
}

void ReportTest::TearDown() {
    ui.verifyAllUsed();
    // The connection is not open if SetUp stopped at its first assertion, since TearDown runs even
    // then. It is closed before the program folder, which holds the database file, is torn down.
    if (cn.state() == db::adStateOpen) cn.close();
    statements::ResetSharedLayouts();
    engine::ResetSharedState();
    useUi.reset();
    ProgramFolder::tearDown();
}

// Sets both globals together so that they agree. Call it before prepare, which takes the layout's
// direction from ArabicMode.
void ReportTest::setLanguage(bool arabic) {
    engine::ArabicMode = arabic;
    engine::LanguageCode = arabic ? QStringLiteral("ar") : QStringLiteral("en");
}

// Row i gets the transactionid i + 1 in both tables, so the two can be matched. The ledger rows
// are all named 'Salem', the name queryFor filters by.
void ReportTest::insert(const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        core::Variant note = r.note.isEmpty() ? core::Variant::null() : core::Variant(r.note);
        cn.execute(QStringLiteral("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, "
                                  "enteredon, enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) "
                                  "values ('Salem', ?, ?, ?, ?, true, ?, ?, 'TEST', ?, 'pd', 'cash', 1)"),
                   {core::Variant(int(i + 1)), core::Variant(r.credit), core::Variant(r.amount), core::Variant(r.amount),
                    core::Variant(r.date), core::Variant(r.enteredOn), note});
        cn.execute(QStringLiteral("insert into general (transactionid, valid, creditordebit, amount, ddate, enteredon, "
                                  "enteredby, transactiondetail, paymentdetail, paymentmethod, gtype) "
                                  "values (?, true, ?, ?, ?, ?, 'TEST', ?, 'pd', 'cash', 1)"),
                   {core::Variant(int(i + 1)), core::Variant(r.credit), core::Variant(r.amount), core::Variant(r.date),
                    core::Variant(r.enteredOn), note});
    }
}

QString ReportTest::queryFor(const QString& layout) const {
    // Gives year and two-digit month as one key, 202403 for March 2024. The padding keeps the
    // order right: as text, "202410" would sort before "20243".
    const QString monthKey = QStringLiteral("(year(ddate) & format(month(ddate),'0#'))");
    // A stored expense of 20.25 comes out as -20.25, so a plain sum gives the balance.
    const QString signedAmount = QStringLiteral("iif(creditordebit=true,amount,-1*amount)");
    if (layout == QLatin1String("ledger"))
        return QStringLiteral("select id, transactionid, ddate, %1 as amount, transactiondetail, creditordebit, gtype, "
                              "paymentmethod from [ledger] where valid=true and name='Salem' order by ddate")
            .arg(signedAmount);
    // Income and expense are grouped apart, so a month that has both gives two rows.
    if (layout == QLatin1String("MonthlyLedger"))
        return QStringLiteral("select name, creditordebit, %1 as ddate, sum(%2) as amount from [ledger] where valid=true "
                              "and name='Salem' group by name, %1, creditordebit order by %1")
            .arg(monthKey, signedAmount);
    if (layout == QLatin1String("general"))
        return QStringLiteral("select transactionid, ddate, %1 as amount, transactiondetail, paymentmethod, paymentdetail, "
                              "enteredon, enteredby, gtype from [general] where valid=true order by ddate")
            .arg(signedAmount);
    if (layout == QLatin1String("MonthlyGeneral"))
        return QStringLiteral("select %1 as ddate, iif(creditordebit=true,'Revenues','Expenses') as creditordebit, "
                              "sum(%2) as amount from [general] where valid=true group by %1, creditordebit order by %1")
            .arg(monthKey, signedAmount);
    // A name not listed above gets the whole ledger, with no filter on name or validity and with
    // unsigned amounts.
    return QStringLiteral("select * from [ledger] order by ddate");
}

// A static cursor can move both ways, which tests that call moveLast and then read from the start
// rely on.
void ReportTest::open(db::Recordset& rs, const QString& sql) { rs.open(sql, &cn, db::adOpenStatic, db::adLockReadOnly); }

// Returns the shared instance, not a copy, so a second call for the same name changes the layout
// the first caller holds. The layout is given the recordset's address, so the recordset must
// outlive its use. Formatting comes last, once source, title and direction are set.
report::Report& ReportTest::prepare(const QString& name, db::Recordset& rs, const QString& title) {
    report::Report& layout = *statements::SharedLayout(name);
    layout.setDataSource(&rs);
    layout.setCaption(title);
    layout.setRightToLeft(engine::ArabicMode);
    layout.setTitle(title);
    statements::FormatReport(layout, rs);
    return layout;
}

report::Document ReportTest::pages(const report::Report& layout, db::Recordset& rs) {
    report::PaginateOptions options;
    options.today = core::today();
    return report::paginate(layout, report::RowSet::of(rs), options);
}

QString ReportTest::outputPath(const QString& name) {
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("report_output"));
    return dir.filePath(QStringLiteral("report_output/") + name);
}

QStringList texts(const report::Page& page) {
    std::vector<const report::PageItem*> items;
    for (const auto& it : page.items)
        if (it.kind == report::PageItem::Kind::Text) items.push_back(&it);
    // Tops are compared exactly, so items one unit apart count as different lines. Items at the
    // same place keep their order on the page.
    std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) {
        return a->rect.top != b->rect.top ? a->rect.top < b->rect.top : a->rect.left < b->rect.left;
    });
    QStringList out;
    for (auto* it : items) out << it->text;
    return out;
}

// The pointers lead into the page's own items, so the page must stay alive and unchanged while
// they are used. An unknown control gives an empty list.
std::vector<const report::PageItem*> itemsOf(const report::Page& page, const QString& control) {
    std::vector<const report::PageItem*> out;
    for (const auto& it : page.items)
        if (it.control == control) out.push_back(&it);
    return out;
}

}  // namespace statements_test
