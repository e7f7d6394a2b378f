// The ground the statements are tested on: a database made by the program's own
// creation, opened on the shared connection, with two members and a small set of share
// and transaction rows chosen for the edges of date ranges (a row at 23:59 on the last
// day of a month, rows on first days, December to February, an earlier time on the same
// day entered later, invalid rows, both kinds), an archive `ledger1` listed in
// `archives`, the scripted host for every box and modal form, and a fixed clock.
#pragma once
#include "core/datetime.h"
#include "core/variant.h"
#include "data/param.h"
#include "tests/support/acting_host.h"
#include "tests/support/program_folder.h"
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace forms { class ScopedUiHost; }

namespace statements_test {

inline const QString kMember = QStringLiteral("Omar");
inline const QString kOtherMember = QStringLiteral("Amina");
inline const QString kTitle = QStringLiteral("Dr.");
inline const QString kDeceased = QStringLiteral("Salim");
inline constexpr int kRevenueKind = 11;
inline constexpr int kExpenseKind = 1;

class StatementsTest : public ::testing::Test, public test_support::ProgramFolder {
public:
    void SetUp() override;
    void TearDown() override;

    // One share row (and, with alsoGeneral, the transaction row of the same number).
    void addRow(const QString& member, int transactionId, const core::DateTime& when, bool revenue,
                const QString& amount, bool valid = true, bool alsoGeneral = true);
    void addFixtureRows();
    // ledger1 with one row of its own, listed in `archives` with its range.
    void addArchive();
    core::Variant value(const QString& sql, const db::Params& params = {}) const;
    static QString kindCaption(int id, bool arabic);
    static QString screenshotPath(const QString& name);

    test_support::ActingHost ui;

private:
    std::unique_ptr<forms::ScopedUiHost> useUi_;
};

// A value as the tests compare it: amounts as plain numbers, dates as
// "yyyy-mm-dd hh:mm:ss", booleans as True/False, Null as "<null>".
QString cellText(const core::Variant& v);

}  // namespace statements_test

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
