// CreateDb: the backup question and rename, the failure path, and what a new file holds,
// seen through the data layer and through the sqlcipher command-line tool.
#include "startup_fixture.h"
#include "startup/create_db.h"
#include "startup/database_schema.h"
#include "startup/engine_state.h"
#include "core/app.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "startup/connection_strings.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>

namespace startup_test {
namespace {

using Kind = forms::ScriptedUiHost::Kind;

// Gives the tests a way to plant a file with known bytes, a check that a file is a freshly made
// database, and the exact backup question. Planted files such as "old db" are plain text, so a
// later look at the bytes shows which file ended up where.
class CreateDbTest : public StartupTest {
public:
    // Makes the file or empties an existing one. A failed ASSERT leaves just this helper: the test
    // is marked failed, but the calling code runs on.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The existence check comes first, so && skips the query when there is no file. 19 is the
    // number of rows a new file has in details, as SeedRowsOfANewFile lists them; a planted text
    // file could not answer the query.
    bool isNewDatabase(const QString& path) const
    {
        return QFile::exists(path) && core::CLng(query("select count(*) from details", path)) == 19;
    }
    // The question is one line in both languages, then " : ", a line break and the full path of
    // the backup, so it depends on the program folder of the running test.
    QString backupQuestion() const
    {
        return QStringLiteral("Do you want to Delete the old backup?  هل تريد حذف النسخه الإحتياطيه؟") + " : " + "\r\n" +
               programPath("tolvane_backup.mdb");
    }
};

// One start position and its outcome: which of the two files exist, what the user answers, what
// CreateDb returns and what the backup holds afterwards.
struct BackupCase {
    const char* what;
    bool backupExists;
    bool dbExists;
    int answer;                 // 0: no question expected
    bool result;
    const char* backupAfter;    // "old backup", "old db" or "" for none
};

// The question depends on an old backup being there, not on the database. No ends the work with
// both files as they were; Yes deletes the old backup and goes on, and a present database is then
// renamed to be the new backup.
TEST_F(CreateDbTest, BackupCases)
{
    // In the last row both files exist and the answer is Yes: "old backup" is deleted, "old db"
    // moves to the backup's name and a new file takes the database's name. In the third row there
    // is no database to move, so no backup is left at all.
    const BackupCase cases[] = {
        {"backup kept on No", true, false, forms::vbNo, false, "old backup"},
        {"backup kept on No, db untouched", true, true, forms::vbNo, false, "old backup"},
        {"backup deleted on Yes", true, false, forms::vbYes, true, ""},
        {"db becomes the backup", false, true, 0, true, "old db"},
        {"old backup replaced by old db", true, true, forms::vbYes, true, "old db"},
    };
    const QString dbPath = programPath("tolvane.mdb");
    const QString backupPath = programPath("tolvane_backup.mdb");
    for (const BackupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one program folder, so what the last round left must go first. Removing
        // a file that is not there merely returns false.
        QFile::remove(dbPath);
        QFile::remove(backupPath);
        ui.clear();
        if (c.backupExists)
            writeFile(backupPath, "old backup");
        if (c.dbExists)
            writeFile(dbPath, "old db");
        // With answer 0 nothing is scripted, and the check below wants an empty list of shown
        // boxes.
        if (c.answer)
            ui.expectMsgBox(backupQuestion(), c.answer);

        EXPECT_EQ(engine::CreateDb("tolvane", password()), c.result);

        if (c.answer) {
            // ASSERT and not EXPECT, because the next lines index the first element.
            ASSERT_EQ(ui.shown().size(), 1u);
            EXPECT_EQ(ui.shown()[0].flags, forms::vbYesNo + forms::vbCritical);
            EXPECT_EQ(ui.shown()[0].title, "tolvane");
        } else {
            EXPECT_TRUE(ui.shown().empty());
        }
        // After a refusal the database must be untouched: its old bytes if it existed, and still
        // no file if it did not. bytesOf reports an absent file as "<missing>".
        if (c.result)
            EXPECT_TRUE(isNewDatabase(dbPath));
        else
            EXPECT_EQ(bytesOf(dbPath), c.dbExists ? QByteArray("old db") : QByteArray("<missing>"));
        // The dereference looks at the first character: for "" that is the ending zero, which
        // stands for no backup, so "<missing>" is expected.
        EXPECT_EQ(bytesOf(backupPath), *c.backupAfter ? QByteArray(c.backupAfter) : QByteArray("<missing>"));
    }
}

// The hook is called with the name of the stage reached, and an error thrown there stands for a
// failure at that point. Wherever it strikes, the half-made file must go, while the old database,
// already renamed, stays under the backup's name and is not moved back.
TEST_F(CreateDbTest, FailureHalfwayDeletesTheNewFileAndKeepsTheOldDatabaseAsBackup)
{
    for (const char* stage : {"created", "settings", "sexes", "details"}) {
        SCOPED_TRACE(stage);
        // The round before left a backup. If it stayed, CreateDb would ask its question, for which
        // nothing is scripted here.
        QFile::remove(programPath("tolvane_backup.mdb"));
        writeFile(programPath("tolvane.mdb"), "old db");
        ui.clear();
        ui.expectMsgBox("the disk is full", forms::vbOK);
        engine::createDbFault() = [stage](const QString& at) {
            // Calls for other stages pass through, so the creation gets as far as the stage under
            // test.
            if (at == stage)
                throw core::Error(61, "the disk is full");
        };

        EXPECT_FALSE(engine::CreateDb("tolvane", password()));

        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].flags, forms::vbOKOnly);
        EXPECT_FALSE(QFile::exists(programPath("tolvane.mdb")));
        // SQLite keeps its rollback journal beside the database under this name. One left behind
        // would lie next to the next file made with the same name.
        EXPECT_FALSE(QFile::exists(programPath("tolvane.mdb-journal")));
        EXPECT_EQ(bytesOf(programPath("tolvane_backup.mdb")), "old db");
    }
}

// The user agrees to the deletion, yet the backup is read-only. The error must come before the
// database is renamed, otherwise "old db" would no longer be under its own name.
TEST_F(CreateDbTest, AnOldBackupThatCannotBeDeletedEndsWithItsMessageAndTouchesNothing)
{
    const QString dbPath = programPath("tolvane.mdb");
    const QString backupPath = programPath("tolvane_backup.mdb");
    writeFile(dbPath, "old db");
    writeFile(backupPath, "old backup");
    ASSERT_TRUE(QFile::setPermissions(backupPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ui.expectMsgBox(backupQuestion(), forms::vbYes);
    // No prompt is given here, so the wording is not pinned; the check below asks that there is
    // some text, under the program's title.
    ui.expectMsgBox(forms::vbOK);

    EXPECT_FALSE(engine::CreateDb("tolvane", password()));

    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_FALSE(ui.shown()[1].prompt.isEmpty());
    EXPECT_EQ(ui.shown()[1].flags, forms::vbOKOnly);
    EXPECT_EQ(ui.shown()[1].title, "tolvane");
    EXPECT_EQ(bytesOf(dbPath), "old db");
    EXPECT_EQ(bytesOf(backupPath), "old backup");
}

// The new file is filled under a partial name and gets its real one at the end. Here that last
// step fails, so the user is told and the partial file must not stay behind.
TEST_F(CreateDbTest, ANewFileThatCannotTakeItsNameIsToldInBothLanguages)
{
    engine::ArabicMode = true;
    const QString dbPath = programPath("tolvane.mdb");
    // A folder takes the database's name while the file is being made.
    engine::createDbFault() = [&](const QString& at) {
        // mkpath makes the folder and a child inside it, so the name is held by a folder that is
        // not empty and a rename cannot replace it.
        if (at == "details")
            QDir().mkpath(dbPath + "/held");
    };
    ui.expectMsgBox(forms::vbOK);

    EXPECT_FALSE(engine::CreateDb("tolvane", password()));

    ASSERT_EQ(ui.shown().size(), 1u);
    const QStringList lines = ui.shown()[0].prompt.split("\r\n");
    // The message is an English line, an Arabic line and the path, in that order. The count is
    // asserted first because the lines are then read by index.
    ASSERT_EQ(lines.size(), 3) << ui.shown()[0].prompt.toStdString();
    EXPECT_TRUE(lines[0].contains("could not be given its name"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("قاعدة البيانات الجديدة")));
    EXPECT_EQ(lines[2], dbPath);
    EXPECT_FALSE(QFile::exists(engine::PartialDbPath(dbPath)));
}

// The file to fill is the one just made, whatever its name holds.
TEST_F(CreateDbTest, FillsTheFileItMadeEvenWhenTheNameHoldsTestdb)
{
    core::App::setExeName("mytestdbtool");
    // The tutorial connection points at another file. Were the connection picked by finding
    // "testdb" in "mytestdbtool", the tables would land in testdb.mdb, and the last check would
    // find that file.
    engine::TutorialConnString = engine::ConnectionStringFor(programPath("testdb.mdb"), password());

    ASSERT_TRUE(engine::CreateDb("mytestdbtool", password()));

    EXPECT_TRUE(isNewDatabase(programPath("mytestdbtool.mdb")));
    EXPECT_FALSE(QFile::exists(programPath("testdb.mdb")));
}

TEST_F(CreateDbTest, SeedRowsOfANewFile)
{
    makeDatabase();
    const QString file = programPath("tolvane.mdb");
    db::Connection c;
    c.open(engine::ConnectionStringFor(file, password()));
    // Turns a result into one text per row, with the cells joined by "|". Null is spelled out so
    // that it can be told from an empty text: the settings row reads "Null|unknown|15/03/2026|0".
    auto rows = [&](const QString& sql) {
        db::Recordset rs;
        rs.open(sql, &c, db::adOpenStatic);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const core::Variant v = rs.field(i).value();
                cells << (v.isNull() ? QString("Null") : core::CStr(v));
            }
            out << cells.join("|");
        }
        return out;
    };

    EXPECT_EQ(rows("select id, desceased, lastcompacted, sn from settings"),
              QStringList{"Null|unknown|15/03/2026|0"});
    EXPECT_EQ(rows("select id, relationar, relationen from relations order by id"),
              (QStringList{"1|زوجه|Wife", "2|ولد|Son", "3|بنت|Daughter"}));
    EXPECT_EQ(rows("select id, sexar, sexen from sexes order by id"), (QStringList{"1|ذكر|Male", "2|أنثى|Female"}));
    // Order and number both matter: 1 to 10 have credit False, 11 to 19 True. The word for Other
    // occurs twice, as 10 and as 19, so the name alone does not identify a row.
    const QStringList details = rows("select id, detailar, detailen, credit from details order by id");
    EXPECT_EQ(details, (QStringList{
                           "1|تلفون|Phone|False", "2|كهرباء|Electricity|False", "3|دراسه|Education|False",
                           "4|تذاكر|Travel|False", "5|أقساط|Fees|False", "6|مواصلات|Transportation|False",
                           "7|معيشه|Food|False", "8|مصروف|Allowance|False", "9|أرباح|Earnings|False",
                           "10|أخرى|Other|False", "11|إيجارات عقارات|Property Rentals|True",
                           "12|بيع عقارات|Property Sale|True", "13|راتب|Salary|True", "14|تقاعد|Pension|True",
                           "15|مكافأه|Reward|True", "16|بيع سياره|Car Sale|True", "17|إستثمار|Investment|True",
                           "18|أسهم|Stocks and bonds|True", "19|أخرى|Other|True"}));
    EXPECT_EQ(rows("select count(*) from members"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from users"), QStringList{"0"});
    c.close();
}

TEST_F(CreateDbTest, ArabicInterfaceSeedsTheArabicUnknownName)
{
    // Must be set before the file is made, because the name is written into the settings row at
    // that time.
    engine::ArabicMode = true;
    makeDatabase();
    EXPECT_EQ(core::CStr(query("select desceased from settings")), "غير معروف");
}

// What the schema's flags must make the file accept and refuse.
TEST_F(CreateDbTest, EmptyTextLongTextAndCaseAsTheColumnsSay)
{
    makeDatabase();
    db::Connection c;
    c.open(engine::ConnectionStringFor(programPath("tolvane.mdb"), password()));
    struct Write {
        const char* sql;
        bool accepted;
    };
    const QString hash128(128, 'h');
    // The texts are kept in named strings because Write holds bare pointers: c_str() of a
    // temporary would point to freed memory by the time the loop runs.
    const std::string insertHash128 = ("insert into users (userid, [password]) values ('u', '" + hash128 + "')").toStdString();
    // One character more than the 128 that the same column takes in the row before it, so the two
    // together pin the limit.
    const std::string insertHash129 = ("insert into audit_users (userid, [password]) values ('u', '" + hash128 + "x')").toStdString();
    const std::string auditHash128 = ("insert into audit_users (userid, [password]) values ('u', '" + hash128 + "')").toStdString();
    // The rows run in order on one connection, and some build on earlier ones: 'ALI' is refused
    // because 'Ali' is already there and the unique name ignores case. Whether '' is accepted is
    // set column by column: users takes an empty password, audit_users does not, though it takes
    // null. The long ledger text has 50 + 51 = 101 characters.
    const Write writes[] = {
        {"insert into members (name) values ('')", false},
        {"insert into ledger (paymentmethod) values ('')", false},
        {"insert into audit_users ([password]) values ('')", false},
        {"insert into users ([password]) values ('')", true},
        {"insert into members (name, title) values ('a', '')", true},
        {"insert into [general] (paymentdetail) values ('')", true},
        {"insert into members (name, title) values (null, null)", true},
        {"insert into audit_users ([password]) values (null)", true},
        {insertHash128.c_str(), true},
        {auditHash128.c_str(), true},
        {insertHash129.c_str(), false},
        {"insert into members (name) values ('Ali')", true},
        {"insert into members (name) values ('ALI')", false},
        {"insert into ledger (transactiondetail) values ('12345678901234567890123456789012345678901234567890"
         "123456789012345678901234567890123456789012345678901')",
         false},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.sql);
        bool accepted = true;
        // A core::Error counts as a refusal. Another type of exception is not caught and fails the
        // test.
        try {
            c.execute(w.sql);
        } catch (const core::Error&) {
            accepted = false;
        }
        EXPECT_EQ(accepted, w.accepted);
    }
    db::Recordset rs;
    // This row came from the accepted write of ('a', ''), which did not name the valid column, so
    // the value read is the default.
    rs.open("select valid from members where name='a'", &c, db::adOpenStatic);
    EXPECT_TRUE(core::CBool(rs.field(0).value())) << "members.valid defaults to true";
    rs.close();
    c.close();
}

#ifdef SQLCIPHER_TOOL
// Runs the tool on the file with the script as its input and returns output and errors as one
// text, so that a test can look for an error message too. The wait ends after 30 seconds.
QString runTool(const QString& file, const QString& script)
{
    QProcess p;
    p.start(SQLCIPHER_TOOL, {"-batch", file});
    p.write(script.toUtf8());
    // Closing the input gives the tool its end of file; without it the tool would wait for more
    // commands until the time ran out.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

TEST_F(CreateDbTest, TheCommandLineToolSeesTheSchemaWithTheKeyAndNothingWithout)
{
    makeDatabase();
    const QString file = programPath("tolvane.mdb");
    // The key goes in on standard input, never on a command line others can read; the
    // tool must be told the page size, which it cannot read from an encrypted file.
    const QString keyed = "PRAGMA key='" + password() + "';\nPRAGMA cipher_page_size=4096;\n";

    // sqlite_master gets a row as each table is created, so ordering by rowid gives the order of
    // creation. The filter drops SQLite's own tables, such as the one that keeps auto-increment
    // numbers.
    EXPECT_EQ(runTool(file, keyed + "select group_concat(name, ',') from (select name from sqlite_master "
                                     "where type='table' and name not like 'sqlite%' order by rowid);\n")
                  .trimmed(),
              "archives,settings,ledger,members,audit_members,relations,sexes,details,users,audit_users,"
              "general,audit_general");

    // Each table's columns as "table|column|pk", then every index as "table|column|unique".
    QString script = keyed;
    // The printed "T name" line tells the parser below which table the following column lines
    // belong to, since table_info does not repeat the table's name.
    for (const db::Table& t : engine::DatabaseSchema().tables)
        script += ".print T " + t.name + "\nPRAGMA table_info('" + t.name + "');\n";
    // SQLite stores no sql for the indexes it makes by itself for a constraint, so those are left
    // out.
    script += ".print I\nselect tbl_name, sql from sqlite_master where type='index' and sql is not null;\n";
    const QStringList lines = runTool(file, script).split('\n', Qt::SkipEmptyParts);
    QMap<QString, QStringList> columns;
    QSet<QString> keys;
    QSet<QString> indexes;
    QString table;
    bool inIndexes = false;
    for (const QString& line : lines) {
        if (line.startsWith("T ")) {
            table = line.mid(2);
        } else if (line == "I") {
            inIndexes = true;
        } else if (!inIndexes) {
            // table_info gives number, name, type, not null, default and key, so field 1 is the
            // column's name and field 5 is 1 for the first key column. value() returns an empty
            // text when a field is absent.
            const QStringList f = line.split('|');
            columns[table] << f.value(1);
            if (f.value(5) == "1")
                keys << table + "|" + f.value(1);
        } else {
            // Takes what follows the first "|", so that a "|" inside the statement would not cut
            // it.
            const QString sql = line.section('|', 1);
            // Cuts the column list out of the statement: from one ending in ("a", "b") it takes
            // what follows the last bracket, stops at the closing one and strips quotes and
            // blanks, leaving a,b. Inside this branch the name hides the map of columns.
            const QString columns = sql.section('(', -1).section(')', 0, 0).remove('"').remove('[').remove(']').remove(' ');
            indexes << line.section('|', 0, 0) + "|" + columns + "|" + (sql.startsWith("CREATE UNIQUE") ? "1" : "0");
        }
    }
    for (const db::Table& t : engine::DatabaseSchema().tables) {
        SCOPED_TRACE(t.name.toStdString());
        QStringList expected;
        for (const db::Column& c : t.columns)
            expected << c.name;
        // Compares lists, so the order of the columns counts as well as their names.
        EXPECT_EQ(columns.value(t.name), expected);
        for (const db::Index& ix : t.indexes) {
            // An auto-increment number is the table's own key, unique without an index.
            const bool asKey = keys.contains(t.name + "|" + ix.column) && ix.unique;
            EXPECT_TRUE(asKey || indexes.contains(t.name + "|" + ix.columns().join(',') + "|" + (ix.unique ? "1" : "0")))
                << "index on " << ix.column.toStdString();
        }
    }
    // The tool shows what is really stored: credit as 0 or 1 and the date as a full timestamp. The
    // ifnull is needed because joining a null with || makes the whole text null.
    EXPECT_EQ(runTool(file, keyed + "select group_concat(id || '=' || relationar || '=' || relationen, ',') from relations;\n"
                                     "select group_concat(id || '=' || sexar || '=' || sexen, ',') from sexes;\n"
                                     "select group_concat(id || '=' || detailar || '=' || detailen || '=' || credit, ',') from details;\n"
                                     "select ifnull(id, 'Null') || '|' || desceased || '|' || lastcompacted || '|' || sn from settings;\n")
                  .trimmed()
                  .split('\n'),
              (QStringList{"1=زوجه=Wife,2=ولد=Son,3=بنت=Daughter", "1=ذكر=Male,2=أنثى=Female",
                           "1=تلفون=Phone=0,2=كهرباء=Electricity=0,3=دراسه=Education=0,4=تذاكر=Travel=0,"
                           "5=أقساط=Fees=0,6=مواصلات=Transportation=0,7=معيشه=Food=0,8=مصروف=Allowance=0,"
                           "9=أرباح=Earnings=0,10=أخرى=Other=0,11=إيجارات عقارات=Property Rentals=1,"
                           "12=بيع عقارات=Property Sale=1,13=راتب=Salary=1,14=تقاعد=Pension=1,15=مكافأه=Reward=1,"
                           "16=بيع سياره=Car Sale=1,17=إستثمار=Investment=1,18=أسهم=Stocks and bonds=1,19=أخرى=Other=1",
                           "Null|unknown|2026-03-15 00:00:00|0"}));

    // The same file without its key. An unencrypted SQLite file begins with "SQLite format 3" and
    // would show seeded words such as "Electricity" in its bytes, so the file itself is searched
    // as well.
    const QString unkeyed = runTool(file, "select count(*) from sqlite_master;\n");
    EXPECT_TRUE(unkeyed.contains("not a database")) << unkeyed.toStdString();
    EXPECT_FALSE(bytesOf(file).contains("SQLite format 3"));
    EXPECT_FALSE(bytesOf(file).contains("Electricity"));
}
#endif

}  // namespace
}  // namespace startup_test
