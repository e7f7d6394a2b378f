// The statements' queries: the member statement over the share table (or one of its
// archives) and the family statement over the transactions table, each as detail rows or
// monthly sums of expenses, revenues or both. Every shape carries its column names (the
// names the workbook's header row shows) and their logical types, because SQLite gives
// no type for a formatted date, a sign-flipped amount, a sum, a month key or a sub-select.
#pragma once
#include "core/datetime.h"
#include "data/param.h"
#include <QString>
#include <optional>
#include <vector>

namespace db { class Connection; class Recordset; }

namespace statements {

enum class StatementKind { Expenses, Revenues, Both };

struct StatementColumn {
    QString name;
    int type;          // the recordset field type code: 3, 6, 7, 11, 202
};

// A chosen range of days; only the calendar days count, not the times of day.
struct DateRange {
    core::DateTime from;
    core::DateTime to;
};

struct StatementQuery {
    QString sql;                       // in the program's SQL dialect
    db::Params params;                 // the member name and the range bounds
    std::vector<StatementColumn> columns;
    std::vector<int> types() const;
};

// The member's rows of `table` ("ledger" or an archive of it, already checked by the
// caller against the tables it listed). Detail rows with a range keep whole days, the To
// day included at any time of day; monthly sums keep the whole months from the From
// month to the To month. The kind caption comes in the language of languageCode.
StatementQuery memberStatementQuery(StatementKind kind, bool monthly, const QString& table, const QString& member,
                                    const std::optional<DateRange>& range, const QString& languageCode);

// The family's transactions; the monthly kind column is text in the interface language
// ("لكم"/"عليكم" in Arabic, "Revenues"/"Expenses" in English).
StatementQuery familyStatementQuery(StatementKind kind, bool monthly, const std::optional<DateRange>& range,
                                    const QString& languageCode, bool arabic);

// Opens the statement static and read-only on the connection with its field types declared.
void openStatement(db::Recordset& rs, const QString& sql, const db::Params& params,
                   const std::vector<int>& types, db::Connection& connection);

}  // namespace statements
