// Making and compacting files, and opening files that are missing, foreign or keyed
// with another password.
#include "fixture.h"
#include "core/error.h"
#include <QFile>

using namespace db;
using fixture::DataTest;
using fixture::errorOf;

namespace {

// Checks that making, opening and compacting a file either succeed whole or leave the disk as it
// was. Refused calls are run through errorOf, which hands back the error number, and the bytes of
// the file are compared before and after. Since compaction and the byte comparisons depend on who
// has the file open, the tests close the fixture's connection at chosen points and open it again
// at the end.
class Files : public DataTest {};

TEST_F(Files, CreateMakesTheTablesAndRefusesAnExistingFile)
{
    QStringList names;
    for (const TableInfo& t : cn.tables())
        if (t.type == "TABLE") names << t.name;
    EXPECT_EQ(names, QStringList({"audit_users", "details", "general", "ledger", "members", "settings", "users"}));
    // Closed first, so that the bytes compared below are those of a file this connection no longer
    // works on.
    cn.close();
    const QByteArray before = fixture::fileBytes(path);
    EXPECT_EQ(errorOf([&] { Database::create(path, password, fixture::schema()); }), core::err::FileAlreadyExists);
    EXPECT_EQ(fixture::fileBytes(path), before);
    cn.open(connString);
}

TEST_F(Files, AFailedCreateLeavesNoFile)
{
    Schema bad = fixture::schema();
    // This extra entry in the last table's index list is what makes the creation fail. Any error
    // number will do; what counts is that no half-made file stays behind.
    bad.tables.last().indexes.append({"nothing", "nothing", false});
    const QString other = dir.filePath("half.mdb");
    EXPECT_NE(errorOf([&] { Database::create(other, password, bad); }), 0);
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(Files, OpeningRefusesMissingForeignAndWronglyKeyedFiles)
{
    cn.execute("insert into members (name) values ('Huda')");
    cn.close();
    const QString junk = dir.filePath("junk.mdb");
    {
        // The inner block closes the file, so its bytes are written out before anything tries to
        // open it.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'j'));
    }
    const QString empty = dir.filePath("empty.mdb");
    {
        // SQLite by itself takes a file of no length for a new, empty database, so this case needs
        // a refusal of its own.
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct OpenCase { const char* what; QString connString; QString file; };
    const OpenCase cases[] = {
        {"wrong password", fixture::connectionString(path, "wrong"), path},
        {"not a database", fixture::connectionString(junk, password), junk},
        {"an empty file", fixture::connectionString(empty, password), empty},
        {"missing file", fixture::connectionString(dir.filePath("none.mdb"), password), dir.filePath("none.mdb")},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, as even a refused opening must not write to the file.
        const QByteArray before = fixture::fileBytes(c.file);
        Connection other;
        QString text;
        EXPECT_EQ(errorOf([&] { other.open(c.connString); }, &text), core::err::EngineRefused);
        EXPECT_FALSE(text.isEmpty());
        // The message has to say something, but must not give away the password from the
        // connection string.
        EXPECT_FALSE(text.contains(password));
        EXPECT_FALSE(other.isOpen());
        EXPECT_EQ(fixture::fileBytes(c.file), before);
    }
    // SQLite can create a file that is missing when asked to open it; here the refusal must leave
    // none behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("none.mdb")));
    // Compacting an empty file fails too, and leaves neither a target nor a changed source.
    EXPECT_NE(errorOf([&] { Database::compact(empty, dir.filePath("emptyx.mdb"), password); }), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("emptyx.mdb")));
    EXPECT_EQ(fixture::fileBytes(empty), QByteArray());
    // Refused openings must not stay in the count, or a later compaction would find the file in
    // use.
    EXPECT_EQ(Database::openConnections(path), 0);
    cn.open(connString);
    EXPECT_TRUE(Database::integrityOk(path, password));
    EXPECT_FALSE(Database::integrityOk(path, "wrong"));
}

TEST_F(Files, CompactionNeedsTheFileToItself)
{
    for (const char* n : {"Huda", "Omar"}) cn.execute("insert into members (name) values (?)", {Param::text(n)});
    // The two ledger rows get the ids 1 and 2, and the second is then deleted. The highest id in
    // use is now lower than the highest handed out, which the check on the copy relies on.
    cn.execute("insert into ledger (name) values ('Huda')");
    cn.execute("insert into ledger (name) values ('Omar')");
    cn.execute("delete from ledger where name='Omar'");
    const QString target = dir.filePath("tolvanex.mdb");

    const QByteArray before = fixture::fileBytes(path);
    // The fixture's own open connection is enough to refuse the compaction.
    EXPECT_EQ(errorOf([&] { Database::compact(path, target, password); }), core::err::EngineRefused);
    {
        Recordset rs;   // a recordset's private connection counts too
        // With this one closed, the recordset's connection is the only one left to cause the
        // refusal. It goes away with the recordset at the end of the block.
        cn.close();
        rs.open("select * from members", connString, adOpenStatic, adLockReadOnly);
        EXPECT_EQ(errorOf([&] { Database::compact(path, target, password); }), core::err::EngineRefused);
    }
    EXPECT_EQ(fixture::fileBytes(path), before);
    EXPECT_FALSE(QFile::exists(target));

    {
        // A target left from an earlier run is no obstacle: it is replaced, unlike in
        // Database::create, which refuses an existing file.
        QFile leftover(target);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("left over");
    }
    Database::compact(path, target, password);
    EXPECT_TRUE(Database::integrityOk(target, password));
    // The copy is keyed with the same password as its source.
    EXPECT_FALSE(Database::integrityOk(target, "other"));

    Connection copy;
    copy.open(fixture::connectionString(target, password));
    Recordset rs;
    rs.open("select name from members order by name", &copy, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.recordCount(), 2);
    rs.close();
    // The copy keeps the numbers already handed out, and its constraints.
    copy.execute("insert into ledger (name) values ('Sara')");
    rs.open("select id from ledger order by id", &copy, adOpenStatic, adLockReadOnly);
    rs.moveLast();
    // The new row gets 3 and not 2: the counter was copied along with the rows, so the id of the
    // deleted row is not used again.
    EXPECT_EQ(rs.field("id").value().asInt(), 3);
    rs.close();
    // 'HUDA' clashes with the 'Huda' already there, so the unique rule and its disregard of letter
    // case both came across.
    EXPECT_THROW(copy.execute("insert into members (name) values ('HUDA')"), core::Error);
    copy.close();
    cn.open(connString);
}

}  // namespace
