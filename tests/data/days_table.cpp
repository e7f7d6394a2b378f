// The rows of the dialect tests' table, written through the layer as the program writes.
#include "days_table.h"
#include "data/ddl.h"

namespace fixture {

// Builds the table of days from one fixed list of dates, with ddate held either as a date or as a
// day number. createDays makes the table and its index and then has fillDays write the rows,
// numbering them by their place in the list. A caller of fillDays alone must have made the table
// already, with the same asDayNumbers.
const std::vector<core::DateTime>& dayDates()
{
    static const std::vector<core::DateTime> dates = [] {
        // Year, month, day, hour, minute, second. Order and number matter: the random dialect test
        // picks ids 1 to 12 and reads id 4, here 2025-01-15 10:30.
        const int rows[][6] = {{2024, 6, 1, 0, 0, 0},    {2024, 12, 31, 23, 59, 59}, {2025, 1, 1, 0, 0, 0},
                               {2025, 1, 15, 10, 30, 0}, {2025, 1, 31, 18, 30, 0},   {2025, 2, 1, 0, 0, 0},
                               {2025, 2, 28, 23, 59, 59}, {2025, 3, 1, 0, 0, 0},     {2025, 6, 15, 12, 0, 0},
                               {2025, 12, 31, 0, 0, 0},  {2026, 1, 1, 0, 0, 0},      {2026, 3, 15, 6, 0, 0}};
        std::vector<core::DateTime> out;
        for (const auto& r : rows) out.push_back(core::DateTime::fromParts(r[0], r[1], r[2], r[3], r[4], r[5]));
        return out;
    }();
    return dates;
}

db::Table daysTable(const QString& name, bool asDayNumbers)
{
    // Only the type of ddate differs between the two forms, so the same condition can be run on
    // both.
    return {name,
            {db::lng("id"), asDayNumbers ? db::currency("ddate") : db::date("ddate"), db::text("note", 10), db::lng("daynum"),
             db::boolean("paid")},
            {{"ddate", "ddate", false, {}, {}}}};
}

void createDays(db::Connection& cn, const QString& table, bool asDayNumbers)
{
    const db::Table days = daysTable(table, asDayNumbers);
    cn.execute(db::createTableSql(days));
    for (const QString& ix : db::createIndexSql(days)) cn.execute(ix);
    fillDays(cn, table, asDayNumbers);
}

void fillDays(db::Connection& cn, const QString& table, bool asDayNumbers)
{
    int id = 0;
    for (const core::DateTime& d : dayDates()) {
        ++id;
        // A day number goes in as the double it is, not rounded as an amount would be.
        const db::Param date = asDayNumbers ? db::Param(db::ParamType::Double, core::Variant(d.toSerial()))
                                            : db::Param::date(core::Variant(d));
        cn.execute("insert into " + table + " (id, ddate, note, daynum, paid) values (?, ?, 'x', 45658, ?)",
                   {db::Param::lng(id), date, db::Param::boolean(id % 2 == 0)});
    }
}

}  // namespace fixture
