// A small database of one table with a column of every kind the grid shows, in a
// temporary folder, and a recordset over it.
#pragma once
#include "core/datetime.h"
#include "core/regional.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/recordset.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// GoogleTest builds a new fixture object for each test, so every test gets its own folder and
// file. dir_ is declared last and so destroyed first, before rs and conn, which is why TearDown
// closes both by hand.
class PeopleDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes dates to day-first order, so results do not depend on the machine's locale.
        core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
        ASSERT_TRUE(dir_.isValid());
        const QString path = QDir(dir_.path()).filePath("people.mdb");
        db::Schema schema;
        schema.tables.append(db::Table{"people",
                                       {db::text("name", 50), db::byte("sex"), db::date("born"),
                                        db::boolean("valid", true), db::currency("amount"),
                                        db::text("note", 20, true)},
                                       {db::Index{"name", "name", true}}});
        // The password passed here must match the one in the connection string below.
        db::Database::create(path, "k", schema);
        conn.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=k");
    }
    void TearDown() override
    {
        // A test that never opened rs still passes through here. The recordset goes before the
        // connection it reads through.
        if (rs.isOpen())
            rs.close();
        conn.close();
    }

    // The note column is not filled, and amount is null unless given.
    void add(const QString& name, const core::Variant& sex, const core::Variant& born, bool valid,
             const core::Variant& amount = core::Variant::null())
    {
        conn.execute("insert into people (name, sex, born, valid, amount) values (?, ?, ?, ?, ?)",
                     {db::Param::text(core::Variant(name)), db::Param(sex), db::Param::date(born),
                      db::Param::boolean(core::Variant(valid)), db::Param::currency(amount)});
    }
    void openPeople(const QString& sql = "select name,sex,born,valid,amount from people order by name")
    {
        rs.open(sql, &conn, db::adOpenStatic, db::adLockOptimistic);
    }

    db::Connection conn;
    db::Recordset rs;

private:
    QTemporaryDir dir_;
};
