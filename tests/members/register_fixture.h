// The members register on a fresh database in a temporary program folder: four members
// (three valid, one not), share rows in `ledger` and in an archive `ledger1`, every
// message box scripted, and helpers to read the grid and the tables back.
#pragma once
#include "core/app.h"
#include "core/convert.h"
#include "core/regional.h"
#include "forms/application.h"
#include "forms/scriptedui.h"
#include "forms/simulate.h"
#include "members/frm_members.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Prepares state that is partly global (regional settings, program path, `engine` connection and
// flags), so the order of calls matters. `SetUp` fills the database through that shared connection
// before a form exists. A test then calls `open`, and only after that may it use the helpers that
// go through `form`, which is null until then. `scalar` and `count` bypass the form and query the
// tables, so what the grid shows can be compared with what was stored. `TearDown` destroys the
// form first and then resets the shared state for the next test.
class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Day-first order must be in force before dates are handled as text: `fillNour` types
        // 15/06/1980, where 15 cannot be a month.
        core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
        ASSERT_TRUE(dir_.isValid());
        core::App::setPath(dir_.path());
        // The name and key must match those in the next line, which opens `register.mdb` in the
        // same folder. A failed ASSERT leaves `SetUp` at once, and the test body is then skipped.
        ASSERT_TRUE(engine::CreateDb("register", "register-key"));
        engine::DbConnection.open(engine::ConnectionStringFor(core::App::join(dir_.path(), "register.mdb"), "register-key"));
        engine::CurrentUserId = "tester";
        engine::DeceasedName = core::Variant("unknown");
        engine::ArabicMode = false;
        // ADD_FAILURE marks the test as failed but lets it run on, so one unexpected box does not
        // hide later ones.
        ui.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        forms::Application::setUnhandledErrorHandler(
            [](const core::Error& e) { ADD_FAILURE() << "unhandled " << e.number() << " " << e.description().toStdString(); });

        // The titles cover three cases: empty text here, "Dr" for Ahmad, null for Sara and Old.
        // The two update times fall in the afternoon and just after midnight.
        member("Fatima", 2, "", 1, core::DateTime::fromParts(1960, 5, 1), 1, true);
        member("Ahmad", 1, "Dr", 2, core::DateTime::fromParts(1985, 3, 10), 2, true,
               core::DateTime::fromParts(2024, 1, 2, 14, 5, 9));
        member("Sara", 2, core::Variant::null(), 3, core::DateTime::fromParts(1990, 7, 20), 2, true,
               core::DateTime::fromParts(2024, 1, 2, 0, 30, 0));
        member("Old", 1, core::Variant::null(), 2, core::DateTime::fromParts(1970, 1, 1), 1, false);
        share(1, "Fatima", false);
        share(2, "Ahmad", true);
        share(3, "Sara", true);
        // Moves share 2 to the archive: copied first, then deleted. With share 4 added below,
        // `ledger` ends with 1, 3 and 4 and `ledger1` with 2, so Ahmad has one valid share in each
        // table.
        exec("select * into ledger1 from ledger where transactionid = 2");
        exec("delete from ledger where transactionid = 2");
        share(4, "Ahmad", true);
    }

    void TearDown() override
    {
        // Needed here rather than left to the destructor: `dir_` is declared last and so destroyed
        // first, which would remove the folder while the form still existed.
        form.reset();
        forms::Application::resetForTests();
        engine::ResetSharedState();
    }

    void exec(const QString& sql, const db::Params& params = {}) { engine::DbConnection.execute(sql, params); }

    void member(const QString& name, int sex, const core::Variant& title, int relation, const core::DateTime& dob,
                int group, bool valid, const core::Variant& lastupdate = core::Variant::null())
    {
        // Parameters bind by position, so their order must follow the column list. `group` is an
        // SQL keyword, hence the brackets.
        exec("insert into members (name, sex, title, relation, dob, [group], valid, lastupdate) values (?,?,?,?,?,?,?,?)",
             {db::Param::text(core::Variant(name)), db::Param::integer(sex), db::Param::text(title),
              db::Param::integer(relation), db::Param::date(core::Variant(dob)), db::Param::integer(group),
              db::Param::boolean(valid), db::Param::date(lastupdate)});
    }

    // A member whose sex and relation ids have no name.
    void addZaid() { member("Zaid", 5, core::Variant::null(), 4, core::DateTime::fromParts(1995, 1, 1), 3, true); }

    void share(int transaction, const QString& name, bool valid)
    {
        exec("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, paymentmethod) "
             "values (?, ?, true, 10, 10, ?, ?, 'cash')",
             {db::Param::text(core::Variant(name)), db::Param::lng(transaction), db::Param::boolean(valid),
              db::Param::date(core::Variant(core::DateTime::fromParts(2024, 3, 1)))});
    }

    // Opens the register in the interface language; expectations for the load go first.
    void open(bool arabic = false)
    {
        // Set before the form is constructed, so that construction and loading both see the chosen
        // language.
        engine::ArabicMode = arabic;
        form = std::make_unique<members::frmMembers>();
        form->show();
    }

    // Fills the boxes of the row being added: Nour, female, a daughter, born 15/06/1980
    // (between Fatima and Ahmad in birth order), in group 2.
    void fillNour()
    {
        box(0).setText("Nour");
        // Both picks go through the one `Combo1`, so each must directly follow the click on its
        // own box. Box 2 is left untouched.
        form->txtFields_Click(1);
        forms::sim::pickItem(form->Combo1, 1);
        form->txtFields_Click(3);
        forms::sim::pickItem(form->Combo1, 2);
        box(4).setText("15/06/1980");
        box(5).setText("2");
    }

    QStringList gridColumn(int c) const
    {
        QStringList out;
        // Starts below the fixed rows, so headings are left out; a grid without data rows gives an
        // empty list.
        for (int r = form->FGrid.fixedRows(); r < form->FGrid.rows(); ++r)
            out << form->FGrid.textMatrix(r, c);
        return out;
    }
    QStringList headings() const
    {
        QStringList out;
        for (int c = 0; c < form->FGrid.cols(); ++c)
            out << form->FGrid.textMatrix(0, c);
        return out;
    }

    // One value read straight from the file.
    core::Variant scalar(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs;
        rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly, -1, params);
        // The value is taken before the recordset closes. A query without rows gives a default
        // Variant instead of reading a field that is not there.
        const core::Variant v = rs.eof() ? core::Variant() : rs.field(0).value();
        rs.close();
        return v;
    }
    long count(const QString& sql, const db::Params& params = {}) { return core::CLng(scalar(sql, params)); }

    forms::TextBox& box(int i) { return form->txtFields[i]; }
    QString status() const { return form->lblStatus.caption(); }
    long position() { return form->adoPrimaryRS.absolutePosition(); }

    forms::ScriptedUiHost ui;
    // Holds on to `ui`, so it must be declared after it: it is then built later and destroyed
    // earlier.
    forms::ScopedUiHost scoped{ui};
    std::unique_ptr<members::frmMembers> form;

private:
    QTemporaryDir dir_;
};
