// A database made as start-up makes it, filled with share and transaction rows of the
// test's choosing, and the statement queries over it; the user's font and language
// set as a logged-in user's would be; the scripted host for every modal call.
#pragma once
#include "core/currency.h"
#include "core/datetime.h"
#include "data/recordset.h"
#include "forms/scriptedui.h"
#include "report/paginate.h"
#include "tests/support/program_folder.h"
#include <QString>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace statements_test {

// One row of both ledger and general (the family statement reads general).
struct Row {
    core::Currency amount;
    bool credit = true;
    core::DateTime date;
    QString note;            // transactiondetail; "" is stored as Null
    core::DateTime enteredOn;
};

// n rows: amounts 1234.5, -20.25 ... spread over the months of 2024.
std::vector<Row> sampleRows(int n);

// The scripted host, able also to look at the program as a save dialog shows.
class RecordingHost : public forms::ScriptedUiHost {
public:
    std::function<void(const forms::SaveRequest&)> atSaveDialog;
    std::optional<QString> saveDialog(const forms::SaveRequest& request) override {
        if (atSaveDialog) atSaveDialog(request);
        return ScriptedUiHost::saveDialog(request);
    }
};

class ReportTest : public ::testing::Test, public test_support::ProgramFolder {
public:
    void SetUp() override;
    void TearDown() override;

    void setLanguage(bool arabic);
    void insert(const std::vector<Row>& rows);
    // The statement query that feeds a layout: "ledger" and "general" detail rows of
    // "both" (signed amounts, stored dates), the monthly sums for the monthly layouts.
    QString queryFor(const QString& layout) const;
    void open(db::Recordset& rs, const QString& sql);
    // The layout's shared instance set up as a statement sets it up, then formatted.
    report::Report& prepare(const QString& layout, db::Recordset& rs, const QString& title);
    report::Document pages(const report::Report& layout, db::Recordset& rs);

    // Pictures and PDF files go beside the test binary, where they can be looked at.
    static QString outputPath(const QString& name);

    db::Connection cn;
    RecordingHost ui;
    std::unique_ptr<forms::ScopedUiHost> useUi;
};

// Every text item of a page, in reading order of the layout (top, then by x).
QStringList texts(const report::Page& page);
// The items of one control on a page.
std::vector<const report::PageItem*> itemsOf(const report::Page& page, const QString& control);

}  // namespace statements_test
