// The program's own file as other tools and the planner see it: the standard sqlcipher
// tool reads, writes and checks a file the program made and filled; a member's
// statement is read through the index on name and date; files made with earlier index
// layouts get the present one at the next start, their archive tables untouched.
#include "fixture.h"
#include "data/jetsql_catalog.h"
#include "data/session.h"
#include "startup/database_schema.h"
#include "core/convert.h"
#include <QFile>
#include <QProcess>
#include <algorithm>

using namespace db;

namespace {

core::Variant day(int y, int m, int d) { return core::Variant(core::DateTime::fromParts(y, m, d)); }

class ProgramFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("tolvane.mdb");
    }
    void make(const Schema& schema)
    {
        Database::create(path, password, schema);
        cn.open(fixture::connectionString(path, password));
        for (const char* name : {"Huda", "Omar", "Sara"})
            cn.execute("insert into members (name, sex, relation, [group], valid) values (?, 1, 2, 1, true)", {Param::text(name)});
        cn.beginTrans();
        for (int i = 0; i < 300; ++i)
            cn.execute("insert into ledger (name, transactionid, creditordebit, amount, totalamount, valid, ddate, paymentmethod, gtype) "
                       "values (?, ?, ?, 10, 30, true, ?, 'x', 1)",
                       {Param::text(i % 3 ? "Omar" : "Huda"), Param::lng(i), Param::boolean(i % 2 == 0),
                        Param::date(day(2020 + i / 100, 1 + i % 12, 1 + i % 28))});
        cn.commitTrans();
    }
    void TearDown() override { cn.close(); }

    // The first column of every row the query plan gives, through the layer's own rewriting.
    QString plan(const QString& sql)
    {
        Session& s = *cn.session();
        const QByteArray text = ("EXPLAIN QUERY PLAN " + sql::rewrite(sql, &catalogOf(s)).sql).toUtf8();
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(s.db, text.constData(), int(text.size()), &st, nullptr), SQLITE_OK) << sqlite3_errmsg(s.db);
        QStringList details;
        while (st && sqlite3_step(st) == SQLITE_ROW) details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return details.join(" | ");
    }
    QStringList indexesOf(const QString& table)
    {
        Recordset rs;
        rs.open("select name from sqlite_master where type='index' and tbl_name=? order by name", &cn, adOpenStatic,
                adLockReadOnly, adCmdText, {Param::text(table)});
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) out << core::CStr(rs.field("name").value());
        return out;
    }

    QTemporaryDir dir;
    QString path;
    QString password = QStringLiteral("pa;ss'word");
    Connection cn;
};

#ifdef SQLCIPHER_TOOL
QString runTool(const QString& file, const QString& key, const QString& script)
{
    QProcess p;
    p.start(SQLCIPHER_TOOL, {"-batch", file});
    // The key goes in on standard input, never on a command line others can read.
    // New files use 4 KiB pages, which the tool is told after the key.
    p.write(("PRAGMA key='" + QString(key).replace("'", "''") + "';\nPRAGMA cipher_page_size=4096;\n" + script).toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

TEST_F(ProgramFile, TheStandardToolReadsWritesAndChecksIt)
{
    make(engine::DatabaseSchema());
    cn.close();
    EXPECT_EQ(runTool(path, password, "PRAGMA integrity_check;\nselect count(*) from members;\n"), "ok\n3");
    EXPECT_EQ(runTool(path, password, "select name from members where name = 'OMAR';\n"
                                      "select count(*) from ledger where name = 'huda' and valid = 1;\n"), "Omar\n100");
    // Writes keep the file's rules: case-free uniqueness, no empty names.
    EXPECT_EQ(runTool(path, password, "insert into members (name, valid) values ('Zaid', 1);\n"), "");
    EXPECT_TRUE(runTool(path, password, "insert into members (name) values ('ZAID');\n").contains("UNIQUE"));
    EXPECT_TRUE(runTool(path, password, "insert into members (name) values ('');\n").contains("CHECK"));
    EXPECT_EQ(runTool(path, password, "PRAGMA integrity_check;\nselect group_concat(name) from (select name from members order by name);\n"),
              "ok\nHuda,Omar,Sara,Zaid");

    cn.open(fixture::connectionString(path, password));
    Recordset rs;
    rs.open("select name from members where name = 'zaid'", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(core::CStr(rs.field("name").value()), "Zaid");
}
#endif

TEST_F(ProgramFile, AMembersStatementReadsTheIndexOnNameAndDate)
{
    make(engine::DatabaseSchema());
    engine::EnsureIndexes(cn);   // as every start does
    const QString statement = "select id,transactionid,amount,format(ddate,'yyyy/mm/dd') as ddate,transactiondetail,creditordebit,"
                              "(select detailen from details where gtype=details.id) as gtype,paymentmethod from [ledger] "
                              "where valid=true and creditordebit=true and name=? and ddate >= ? and ddate < ? order by ddate";
    const QString monthly = "select name,creditordebit,(year(ddate) & format(month(ddate),'0#')) as ddate,sum(amount) as amount "
                            "from [ledger] where valid=true and name=? and creditordebit=false group by name,"
                            "(year(ddate) & format(month(ddate),'0#')),creditordebit order by ddate";
    for (const QString& sql : {statement, monthly}) {
        SCOPED_TRACE(sql.toStdString());
        const QString p = plan(sql);
        EXPECT_TRUE(p.contains("ledger.name")) << p.toStdString();
        EXPECT_FALSE(p.contains("ledger.creditordebit")) << p.toStdString();
    }
    EXPECT_TRUE(plan(statement).contains("ddate>? AND ddate<?")) << plan(statement).toStdString();
    EXPECT_TRUE(plan("select * from [general] where ddate >= ? and ddate < ?").contains("general.ddate"));
}

// The index layouts of earlier builds: one-column indexes only and none on general's
// dates; then the names alone beside a second index of names and dates.
TEST_F(ProgramFile, AFileMadeBeforeGetsItsIndexesOnceAndItsArchivesNone)
{
    for (const bool withNamesAndDates : {false, true}) {
        SCOPED_TRACE(withNamesAndDates ? "names beside names and dates" : "one-column indexes");
        Schema before = engine::DatabaseSchema();
        for (Table& t : before.tables) {
            t.indexes.erase(std::remove_if(t.indexes.begin(), t.indexes.end(),
                                           [&](const Index& ix) { return t.name == "general" && ix.column == "ddate"; }),
                            t.indexes.end());
            QList<Index> wider;
            for (Index& ix : t.indexes) {
                if (!ix.moreColumns.isEmpty() && withNamesAndDates)
                    wider.append({ix.name + "_ddate", ix.column, false, ix.moreColumns});
                ix.moreColumns.clear();
            }
            t.indexes << wider;
        }
        QFile::remove(path);
        make(before);
        cn.execute("select * into [ledger1] from [ledger] where ddate < ?", {Param::date(day(2021, 1, 1))});
        EXPECT_EQ(indexesOf("ledger").contains("ledger.name_ddate"), withNamesAndDates);

        engine::EnsureIndexes(cn);
        EXPECT_EQ(indexesOf("ledger"),
                  QStringList({"ledger.creditordebit", "ledger.gtype", "ledger.name", "ledger.transactionid"}));
        EXPECT_EQ(cn.indexColumns("ledger.name"), QStringList({"name", "ddate"}));
        EXPECT_TRUE(indexesOf("general").contains("general.ddate"));
        EXPECT_TRUE(indexesOf("ledger1").isEmpty());
        EXPECT_TRUE(plan("select * from [ledger] where name=? and ddate >= ?").contains("ledger.name"));

        // The next start finds nothing to do and writes nothing.
        const QByteArray bytes = fixture::fileBytes(path);
        engine::EnsureIndexes(cn);
        EXPECT_EQ(fixture::fileBytes(path), bytes);
        Recordset rs;
        rs.open("select count(*) as n from [ledger1]", &cn, adOpenStatic, adLockReadOnly);
        EXPECT_EQ(core::CLng(rs.field("n").value()), 100);
        rs.close();
        cn.close();
    }
}

}  // namespace
