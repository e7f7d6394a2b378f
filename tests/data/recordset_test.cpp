// Recordsets over the fixture: moves and positions, fields, writing rows back by
// rowid and through aliases, adding, filters, finds, clones, requery and resync, batch
// saving, streaming reads, and the errors of each.
#include "fixture.h"
#include "core/convert.h"
#include "core/error.h"

using namespace db;
using fixture::DataTest;
using fixture::show;

namespace {

// Runs f and gives the number of the core::Error it raises, or 0 when it returns normally, so a
// check against an error number also fails when nothing was raised. Exceptions of other types pass
// through and fail the test.
long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const core::Error& e) {
        return e.number();
    }
    return 0;
}

// Adds the rows whose counts and order the tests below rely on: three members, five ledger rows
// and one settings row. Another row here would shift recordCount, positions and the id expected
// for the next ledger row, which is 6.
class Recordsets : public DataTest {
protected:
    void SetUp() override
    {
        // The base opens cn on a new file, so it must run before the inserts.
        DataTest::SetUp();
        for (const char* n : {"Huda", "Omar", "Sara"}) cn.execute("insert into members (name, sex) values (?, 1)", {Param::text(n)});
        // Leaves Huda and Omar as the valid members, which is why a clone filtered on valid=true
        // counts 2.
        cn.execute("update members set valid=false where name='Sara'");
        struct L { const char* name; int tid; bool credit; bool valid; };
        // Number 1 occurs twice so that a repeated find has a second match. Four rows are valid
        // and three are credits; the one invalid row is Omar's number 3.
        const L rows[] = {{"Huda", 1, true, true}, {"Omar", 1, true, true}, {"Huda", 2, false, true},
                          {"Omar", 3, false, false}, {"O'Brien", 4, true, true}};
        for (const L& l : rows)
            cn.execute("insert into ledger (name, transactionid, creditordebit, valid, amount) values (?, ?, ?, ?, 10)",
                       {Param::text(l.name), Param::lng(l.tid), Param::boolean(l.credit), Param::boolean(l.valid)});
        cn.execute("insert into settings (sn) values (7)");
    }
};

TEST_F(Recordsets, MovesAndPositions)
{
    Recordset rs;
    // The highest transactionid is 4, so the result is empty. An empty recordset is at both ends
    // at once, and there even moveFirst is an error.
    rs.open("select * from ledger where transactionid > 100", &cn, adOpenStatic, adLockOptimistic);
    EXPECT_TRUE(rs.eof() && rs.bof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs.moveFirst(); }), core::err::BofOrEof);
    EXPECT_EQ(errorOf([&] { rs.moveLast(); }), core::err::BofOrEof);
    EXPECT_EQ(errorOf([&] { rs.field("name").value(); }), core::err::BofOrEof);
    rs.close();

    rs.open("select * from ledger order by id", &cn, adOpenKeyset, adLockReadOnly);
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), 5);
    // One step past the last row is allowed and lands on eof; only a further step from there
    // raises BofOrEof. The same holds for bof at the other end.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), adPosEOF);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), core::err::BofOrEof);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), adPosBOF);
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), core::err::BofOrEof);

    rs.setAbsolutePosition(3);
    // A bookmark finds its row again after other moves. Position 3 is the third row by id, Huda's
    // with transactionid 2, which the value read after setBookmark confirms.
    const core::Variant mark = rs.bookmark();
    EXPECT_GT(core::CLng(mark), 0);
    rs.moveFirst();
    rs.setBookmark(mark);
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_EQ(show(rs.field("transactionid").value()), "2");
    EXPECT_EQ(rs.source(), "select * from ledger order by id");
}

TEST_F(Recordsets, FieldsByNameAsWrittenAndWithoutLetterCase)
{
    cn.execute("insert into audit_users (userid, password) values ('Bob', 'x')");
    Recordset rs;
    rs.open("select IDkey,userid from audit_users", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.fieldCount(), 2);
    // The name comes back in the letters of the query, while lookups ignore case.
    EXPECT_EQ(rs.field(0).name(), "IDkey");
    EXPECT_EQ(rs.field("USERID").value().asString(), "Bob");
    EXPECT_EQ(rs.field("idkey").index(), 0);
    EXPECT_EQ(errorOf([&] { rs.field("nothing"); }), err::ItemNotFound);
    // Two fields have the indexes 0 and 1, so 2 is the first one out of range. On an open
    // recordset that is ItemNotFound; once it is closed, even index 0 gives ObjectClosed.
    EXPECT_EQ(errorOf([&] { rs.field(2); }), err::ItemNotFound);
    rs.close();
    EXPECT_EQ(errorOf([&] { rs.field(0); }), core::err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { rs.moveFirst(); }), core::err::ObjectClosed);

    rs.open("select * from users", &cn, adOpenStatic, adLockReadOnly);
    struct Meta { const char* field; int type; int size; };
    const Meta meta[] = {{"id", adInteger, 4}, {"userid", adVarWChar, 20}, {"rank", adUnsignedTinyInt, 1},
                         {"valid", adBoolean, 2}, {"lastlogin", adDate, 8}};
    for (const Meta& m : meta) {
        SCOPED_TRACE(m.field);
        EXPECT_EQ(rs.field(m.field).type(), m.type);
        EXPECT_EQ(rs.field(m.field).definedSize(), m.size);
        // Comparing the two conditions checks both directions: the date field must have this
        // attribute value and the four others must not.
        EXPECT_EQ(rs.field(m.field).attributes() == 122, m.type == adDate);
    }
    rs.close();
    rs.open("select amount from ledger", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.field("AMOUNT").type(), adCurrency);
    EXPECT_EQ(rs.field("amount").definedSize(), 8);
}

// A name written in the code is found as the same name given as a text would be: by its
// letters without their case, Arabic and long names too, the first of two alike.
TEST_F(Recordsets, NamesWrittenInTheCodeFindWhatTheirTextsFind)
{
    const QString longName = QString(70, 'x');
    Recordset rs;
    rs.open("select name as [الاسم], transactionid as Tid, amount as [" + longName + "], name, Name from ledger order by id",
            &cn, adOpenStatic, adLockOptimistic);
    // Keeps the UTF-8 bytes alive while the table of cases points into them; a temporary would
    // leave that pointer dangling.
    const QByteArray longUtf8 = longName.toUtf8();
    struct Case { const char* name; int index; };
    const Case cases[] = {{"الاسم", 0}, {"tid", 1}, {"TID", 1}, {"tId", 1}, {longUtf8.constData(), 2},
                          {"name", 3}, {"NAME", 3}};
    // Each spelling goes through three ways in: field by literal, field by QString and value by
    // literal. All must reach the same column, and "name" must give index 3, not the equal name at
    // 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rs.field(c.name).index(), c.index);
        EXPECT_EQ(rs.field(QString::fromUtf8(c.name)).index(), c.index);
        EXPECT_TRUE(rs.value(c.name).sameAs(rs.field(c.index).value()));
    }
    // Near misses: the second is an existing Arabic name with one letter more, the third the first
    // letter of the name of 70. A match on only part of a name would wrongly find them.
    for (const char* missing : {"nothing", "الاسمم", "x"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(errorOf([&] { rs.field(missing); }), err::ItemNotFound);
    }
    // The message quotes the name as the caller wrote it, capital included, not a form folded for
    // the search.
    try {
        rs.field("Nothing");
        ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().contains("(Nothing)")) << qPrintable(e.description());
    }
    // Tid is an alias, so the write must go to the column behind it: the first ledger row changes
    // from 1 to 42.
    rs.setValue("Tid", 42);
    rs.update();
    rs.close();
    EXPECT_EQ(column("select transactionid from ledger order by id", "transactionid").value(0), "42");
}

// A recordset keeps one statement per list of columns it writes, for adding and for
// changing apart: rows added with other columns, and a change of the same columns as an
// addition, each write what they name.
TEST_F(Recordsets, WritesOfDifferentColumnsEachTakeTheirOwnStatement)
{
    Recordset rs;
    rs.open("select * from ledger", &cn, adOpenStatic, adLockOptimistic);
    struct Added { const char* name; int transaction; };   // 0: left unset
    // Zaid and the last row set three columns, Nour only one. The order makes the recordset go
    // from the longer column list to the shorter and back, so a statement reused for the wrong
    // list would show in Nour's row or the one after.
    for (const Added& a : {Added{"Zaid", 50}, Added{"Nour", 0}, Added{"يارا", 51}}) {
        rs.addNew();
        rs.setValue("name", QString::fromUtf8(a.name));
        if (a.transaction) {
            rs.setValue("transactionid", a.transaction);
            rs.setValue("transactiondetail", QString::fromUtf8(a.name) + " rent");
        }
        rs.update();
    }
    // Sets the same three columns as the additions did, but on an existing row: this must change
    // Huda's row, not insert a ninth one.
    rs.moveFirst();
    rs.setValue("name", QString("Huda2"));
    rs.setValue("transactionid", 60);
    rs.setValue("transactiondetail", QString("changed"));
    rs.update();
    rs.moveNext();
    // Only the number is named here, so Omar's name and empty detail must stay: the row reads
    // "Omar:61:-".
    rs.setValue("transactionid", 61);
    rs.update();
    rs.close();
    // Joins each row into one text, with '-' for Null, so that a column left unset differs from an
    // empty one. Nour's row gives "Nour:-:-".
    EXPECT_EQ(column("select name || ':' || ifnull(transactionid, '-') || ':' || ifnull(transactiondetail, '-') as r "
                     "from ledger order by id", "r"),
              QStringList({"Huda2:60:changed", "Omar:61:-", "Huda:2:-", "Omar:3:-", "O'Brien:4:-", "Zaid:50:Zaid rent",
                           "Nour:-:-", QString::fromUtf8("يارا:51:يارا rent")}));
}

TEST_F(Recordsets, RowsWithoutAKeyAndAliasesWriteBackToTheirColumns)
{
    Recordset rs;
    rs.open("select * from members order by name", &cn, adOpenStatic, adLockOptimistic);
    rs.moveNext();
    rs.field("name") = QString("Omer");
    rs.field("dob") = QString("03/04/2025");   // by the regional settings: day first
    EXPECT_EQ(rs.editMode(), adEditInProgress);
    // The original value stays at what was read until update succeeds, then becomes the value
    // written.
    EXPECT_EQ(rs.field("name").originalValue().asString(), "Omar");
    rs.update();
    EXPECT_EQ(rs.editMode(), adEditNone);
    EXPECT_EQ(rs.field("name").originalValue().asString(), "Omer");
    rs.close();
    EXPECT_EQ(column("select name from members order by name", "name"), QStringList({"Huda", "Omer", "Sara"}));
    EXPECT_EQ(column("select dob from members where name='omer'", "dob"), QStringList({"2025/04/03 00:00:00"}));

    // The result holds only the alias and no key column, yet the change must reach sn in its own
    // row: 7 is read, 8 is written.
    rs.open("select sn as maxid from settings", &cn, adOpenStatic, adLockOptimistic);
    rs.field("maxid") = core::CLng(rs.field("maxid").value()) + 1;
    rs.update();
    rs.close();
    EXPECT_EQ(column("select sn from settings", "sn"), QStringList({"8"}));
}

// Below the forms the interface language is not known: a refusal of this program's own
// reads in both, the figures and the field in each; the runtime's own ("Type mismatch")
// stays English and the Arabic line still names the field.
TEST_F(Recordsets, OwnRefusalsOfAValueCarryTheirArabicSentence)
{
    Recordset rs;
    rs.open("select name, valid, amount, upper(name) as shout from ledger order by id", &cn, adOpenStatic,
            adLockOptimistic);
    struct Case {
        const char* field;
        core::Variant value;
        QStringList inEnglish, inArabic;
    };
    // Each case gives the value refused and what each of the two lines must contain. The amount is
    // kept in ten-thousandths, so the raw 1000000000000001 is 100,000,000,000.0001, the smallest
    // step above the limit named in the message.
    const Case cases[] = {
        {"name", core::Variant(QString(10000, 'x')),
         {"The value cannot be stored in field 'name'", "10000 characters", "at most 50"},
         {"'name'", "10000", "50", "طول النص"}},
        {"amount", core::Variant(core::Currency::fromRaw(1000000000000001)),
         {"'amount'", "100,000,000,000"}, {"'amount'", "100,000,000,000", "المبلغ"}},
        {"shout", core::Variant(QString("X")), {"not a column of the table"}, {"'shout'", "ledger"}},
        {"valid", core::Variant(QString("abc")), {"'valid'"}, {"'valid'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QString description;
        try {
            rs.field(c.field) = c.value;
            ADD_FAILURE() << "the value was taken";
        } catch (const core::Error& e) {
            description = e.description();
        }
        const QStringList lines = description.split("\r\n");
        // Asserted, not merely expected, because lines[0] and lines[1] are read next. The English
        // sentence comes first and the Arabic second, parted by CR LF.
        ASSERT_EQ(lines.size(), 2) << description.toStdString();
        for (const QString& part : c.inEnglish)
            EXPECT_TRUE(lines[0].contains(part)) << part.toStdString();
        for (const QString& part : c.inArabic)
            EXPECT_TRUE(lines[1].contains(part)) << part.toStdString();
        EXPECT_TRUE(lines[1].contains(QStringLiteral("لا يمكن")));
    }
    // A refused assignment does not start an edit, so there is nothing to cancel before going on
    // to another row.
    EXPECT_EQ(rs.editMode(), adEditNone);
}

TEST_F(Recordsets, AssignmentsAndWritesThatFailLoseNothing)
{
    Recordset rs;
    rs.open("select name, sex, upper(name) as shout from members order by name", &cn, adOpenStatic, adLockOptimistic);
    EXPECT_EQ(errorOf([&] { rs.field("sex") = QString("abc"); }), core::err::FieldAssignFailed);
    EXPECT_EQ(errorOf([&] { rs.field("sex") = 300; }), core::err::FieldAssignFailed);
    // One character over the limit of 50. All four assignments are refused before anything is sent
    // to the file, so the row keeps its values and is not in edit.
    EXPECT_EQ(errorOf([&] { rs.field("name") = QString(51, 'x'); }), core::err::FieldAssignFailed);
    EXPECT_EQ(errorOf([&] { rs.field("shout") = QString("X"); }), core::err::FieldAssignFailed);
    EXPECT_EQ(rs.editMode(), adEditNone);
    EXPECT_EQ(rs.field("name").value().asString(), "Huda");

    // The file refuses; the row stays in edit, and the file is as it was.
    rs.field("name") = QString("omar");
    // Names are unique without regard to case, so "omar" collides with Omar. Unlike the
    // assignments above, this shows only when the row is written.
    EXPECT_EQ(errorOf([&] { rs.update(); }), core::err::EngineRefused);
    EXPECT_EQ(rs.editMode(), adEditInProgress);
    // Moving off an edited row saves it first. That save fails with the same error, so the move
    // does not happen and cancelUpdate still acts on Huda's row.
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), core::err::EngineRefused);
    rs.cancelUpdate();
    EXPECT_EQ(rs.field("name").value().asString(), "Huda");
    rs.close();
    EXPECT_EQ(column("select name from members order by name", "name"), QStringList({"Huda", "Omar", "Sara"}));

    rs.open("select * from members", &cn, adOpenStatic, adLockReadOnly);
    // With a read-only lock the assignment itself is refused, without waiting for update.
    EXPECT_EQ(errorOf([&] { rs.field("name") = QString("X"); }), err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.addNew(); }), err::ReadOnly);
}

TEST_F(Recordsets, AddingRowsReadsBackNumbersAndDefaults)
{
    Recordset rs;
    rs.open("members", &cn, adOpenKeyset, adLockOptimistic, adCmdTable);
    rs.addNew();
    EXPECT_EQ(rs.editMode(), adEditAdd);
    rs.field("name") = QString("Zaid");
    rs.addNew();   // saves Zaid first
    rs.field("name") = QString("Yara");
    // Yara sets valid herself while Zaid leaves it to the table's default, which is true. Ordered
    // by name, Yara comes first, hence "False" and then "True" below.
    rs.field("valid") = false;
    rs.update();
    EXPECT_EQ(rs.recordCount(), 5);
    rs.close();
    EXPECT_EQ(column("select name, valid from members where name in ('Zaid', 'Yara') order by name", "valid"),
              QStringList({"False", "True"}));

    rs.open("ledger", &cn, adOpenKeyset, adLockOptimistic);
    rs.addNew();
    rs.field("name") = QString("Huda");
    // Currency keeps four decimals, so 12.34567 is rounded and reads back as 12.3457 after the
    // update, without a requery.
    rs.field("amount") = 12.34567;
    rs.update();
    // The id is given by the file: five rows were there, so the new one gets 6. The valid column,
    // also left unset, comes back as false, this table's default.
    EXPECT_EQ(show(rs.field("id").value()), "6");
    EXPECT_EQ(show(rs.field("amount").value()), "12.3457");
    EXPECT_TRUE(rs.field("valid").value().sameAs(core::Variant(false)));
    rs.addNew();
    // Giving up an addition returns to the row that was current before it, number 6, and leaves
    // the count at 6.
    rs.cancelUpdate();
    EXPECT_EQ(show(rs.field("id").value()), "6");
    EXPECT_EQ(rs.recordCount(), 6);
}

TEST_F(Recordsets, ATableOpenedToAddRowsReadsNoneUntilAsked)
{
    Recordset rs;
    rs.open("ledger", &cn, adOpenKeyset, adLockOptimistic, adCmdTable);
    for (int i = 0; i < 3; ++i) {
        rs.addNew();
        rs.field("name") = QString("new");
        rs.update();
        // After update the added row is the current one and can be read, although the table's
        // older rows have not been loaded.
        EXPECT_FALSE(rs.eof());
        EXPECT_EQ(rs.field("name").value().asString(), "new");
    }
    // Rows written meanwhile by another statement are there when the rows are first read.
    cn.execute("insert into ledger (name) values ('other')");
    // Counting is what first reads the table: 5 rows from the setup, 3 added here and 1 from the
    // other statement. The three must not be counted twice, once as added and once as read.
    EXPECT_EQ(rs.recordCount(), 9);

    // Rows added in a batch and given up before the table is read leave no row behind.
    Recordset batch;
    batch.open("members", &cn, adOpenKeyset, adLockBatchOptimistic, adCmdTable);
    for (const char* name : {"Zaid", "Nour"}) {
        batch.addNew();
        batch.field("name") = QString(name);
    }
    // In batch mode the second addNew puts Zaid aside without writing him, so cancelBatch has two
    // rows to drop. The field read that follows loads the table and stands on its first member.
    batch.cancelBatch();
    EXPECT_EQ(batch.field("name").value().asString(), "Huda");
    EXPECT_EQ(batch.recordCount(), 3);
    EXPECT_EQ(column("select name from members order by name", "name"), QStringList({"Huda", "Omar", "Sara"}));
}

TEST_F(Recordsets, FiltersCountAndPositionWithinThePassingRows)
{
    Recordset rs;
    rs.open("select * from ledger order by id", &cn, adOpenStatic, adLockOptimistic);
    struct FilterCase { const char* filter; long count; };
    const FilterCase cases[] = {
        {"valid=true", 4},
        {"valid=false", 1},
        {"", 5},
        {"(valid = false)", 1},
        {"(creditordebit = true)", 3},
        {"( name='huda'  or  name='O''Brien' )", 3},
        {"valid=true and (creditordebit = true) and ( name='Omar'  or  name='Sara' )", 1},
        {"(valid = true) and (creditordebit = false)", 1},
        {"transactionid >= 3", 2},
    };
    // A filter replaces the one before it and does not narrow it: the empty text after valid=false
    // brings the count from 1 back to 5. Text compares without case, and a doubled quote stands
    // for one, so huda or O''Brien gives 2 + 1 = 3.
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.filter);
        rs.setFilter(c.filter);
        EXPECT_EQ(rs.recordCount(), c.count);
        EXPECT_EQ(rs.filter(), c.filter);
        EXPECT_EQ(rs.absolutePosition(), 1);
    }
    // An unknown column and an unfinished condition are refused with the same number.
    EXPECT_EQ(errorOf([&] { rs.setFilter("nosuch = 1"); }), 3001);
    EXPECT_EQ(errorOf([&] { rs.setFilter("valid = "); }), 3001);

    rs.setFilter("valid=true");
    rs.moveLast();
    // Positions count only the rows that pass: O'Brien is fifth in the table but fourth here, as
    // Omar's invalid row is left out.
    EXPECT_EQ(rs.absolutePosition(), 4);
    EXPECT_EQ(rs.field("name").value().asString(), "O'Brien");

    // Requery keeps the filter and stands on the first row.
    cn.execute("insert into ledger (name, valid) values ('Late', true)");
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.filter(), "valid=true");
}

TEST_F(Recordsets, FindSearchesForwardFromTheCurrentRow)
{
    Recordset rs;
    rs.open("select * from ledger order by id", &cn, adOpenStatic, adLockReadOnly);
    // The search includes the current row, so it stays on row 1, which matches. To reach the next
    // match the caller must move on first, as the lines below do; from row 3 no match is left and
    // the search ends at eof.
    rs.find("transactionid = 1");
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.moveNext();
    rs.find("transactionid = 1");
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.moveNext();
    rs.find("transactionid = 1");
    EXPECT_TRUE(rs.eof());
    // Find never turns back, so after running off the end it needs a row to start from.
    rs.moveFirst();
    rs.find("id = 4");
    EXPECT_EQ(show(rs.field("name").value()), "Omar");
}

TEST_F(Recordsets, ClonesOutliveTheirOriginalAndItsConnection)
{
    Recordset copy;
    {
        Recordset rs;
        // Given a connection string instead of &cn, the recordset opens a connection of its own:
        // with the fixture's that makes two.
        rs.open("select * from members order by name", connString, adOpenStatic, adLockReadOnly);
        EXPECT_EQ(Database::openConnections(path), 2);
        rs.setFilter("valid=true");
        // The clone takes over the filter and the rows but does not keep the connection open, so
        // closing the original brings the count back to 1 and the clone still shows its 2 valid
        // members.
        copy = rs.clone();
        rs.close();
        EXPECT_EQ(Database::openConnections(path), 1);
    }
    EXPECT_EQ(copy.recordCount(), 2);
    QStringList names;
    for (copy.moveFirst(); !copy.eof(); copy.moveNext()) names << copy.field("name").value().asString();
    EXPECT_EQ(names, QStringList({"Huda", "Omar"}));
}

TEST_F(Recordsets, ResyncReadsValuesChangedMeanwhile)
{
    Recordset rs;
    rs.open("select name, sex from members order by name", &cn, adOpenStatic, adLockOptimistic);
    // Changes the file behind the recordset, which goes on showing the 1 it has read until resync.
    cn.execute("update members set sex=2 where name='Huda'");
    EXPECT_EQ(show(rs.field("sex").value()), "1");
    rs.resync();
    EXPECT_EQ(show(rs.field("sex").value()), "2");
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_F(Recordsets, BatchModeWritesAllOrNothing)
{
    Recordset rs;
    rs.open("select name, sex from members order by name", &cn, adOpenKeyset, adLockBatchOptimistic);
    rs.field("sex") = 2;
    rs.moveNext();
    rs.field("sex") = 2;
    rs.moveNext();
    rs.field("name") = QString("HUDA");   // collides with the first row's name
    // In batch mode update only sets the row aside; the file still holds 1, 1, 1 until
    // updateBatch.
    rs.update();
    EXPECT_EQ(column("select sex from members order by name", "sex"), QStringList({"1", "1", "1"}));
    // The first two rows could be written alone, but the collision of the third undoes them too.
    // The pending edits survive the failure, so correcting the name and calling updateBatch again
    // writes all three.
    EXPECT_EQ(errorOf([&] { rs.updateBatch(); }), core::err::EngineRefused);
    EXPECT_EQ(column("select sex from members order by name", "sex"), QStringList({"1", "1", "1"}));
    rs.field("name") = QString("Sarah");
    rs.updateBatch();
    EXPECT_EQ(column("select name, sex from members order by name", "sex"), QStringList({"2", "2", "1"}));

    rs.moveFirst();
    rs.field("sex") = 1;
    rs.update();
    // Takes back a change already passed to update but not yet written. The updateBatch after it
    // then has nothing to write, and Huda keeps her 2.
    rs.cancelBatch();
    EXPECT_EQ(show(rs.field("sex").value()), "2");
    rs.updateBatch();
    EXPECT_EQ(column("select sex from members order by name", "sex"), QStringList({"2", "2", "1"}));
}

// Rows read by key and rows of a result read whole (TOP cannot be searched by key) hold
// their values apart; edits, undoing them, batches and re-reading work alike on both.
TEST_F(Recordsets, EditsAndUndoAlikeOnRowsReadByKeyAndReadWhole)
{
    for (const char* sql : {"select name, sex from members order by name", "select top 2 name, sex from members order by name"}) {
        SCOPED_TRACE(sql);
        Recordset rs;
        rs.open(sql, &cn, adOpenKeyset, adLockOptimistic);
        rs.field("sex") = 2;
        rs.cancelUpdate();
        EXPECT_EQ(show(rs.field("sex").value()), "1");
        rs.moveNext();
        rs.field("sex") = 2;
        rs.update();
        EXPECT_EQ(show(rs.field("sex").value()), "2");
        rs.close();

        rs.open(sql, &cn, adOpenKeyset, adLockBatchOptimistic);
        rs.field("sex") = 3;
        rs.moveNext();
        rs.field("sex") = 3;
        // Undoes the edits of both rows, not just the current one: Omar returns to the 2 saved
        // earlier and Huda to 1.
        rs.cancelBatch();
        EXPECT_EQ(show(rs.field("sex").value()), "2");
        rs.moveFirst();
        EXPECT_EQ(show(rs.field("sex").value()), "1");
        // Gives resync something new to read and also puts Omar back to 1, the value from which
        // the second query's pass must start.
        cn.execute("update members set sex=1");
        rs.resync();
        // Resync was called on Huda's row, so reading Omar's shows that the other rows are read
        // again too.
        rs.moveNext();
        EXPECT_EQ(show(rs.field("sex").value()), "1");
        rs.close();
    }
}

// A result read whole whose query fails part way through a requery keeps the rows it
// showed, and stays usable.
TEST_F(Recordsets, ARequeryThatFailsPartWayKeepsTheRowsShown)
{
    // Makes every name a number, so that clng works on all five rows at first.
    cn.execute("update ledger set name='5'");
    Recordset rs;
    rs.open("select top 10 id, clng(name) as n from ledger order by id", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.recordCount(), 5);
    // Number 4 is on the last row by id, so the requery reads four good rows before clng fails on
    // "x". Those four must not replace the five already shown.
    cn.execute("update ledger set name='x' where transactionid=4");
    EXPECT_EQ(errorOf([&] { rs.requery(); }), core::err::EngineRefused);
    EXPECT_EQ(rs.recordCount(), 5);
    // Setting a filter goes through the held rows again, which would show any that the failed
    // requery had spoiled.
    rs.setFilter("");
    EXPECT_EQ(rs.recordCount(), 5);
    QStringList seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) seen << show(rs.field("n").value());
    EXPECT_EQ(seen, QStringList({"5", "5", "5", "5", "5"}));
    cn.execute("update ledger set name='6'");
    rs.requery();
    EXPECT_EQ(show(rs.field("n").value()), "6");
}

TEST_F(Recordsets, ForwardOnlyReadsStreamWithoutHoldingRows)
{
    Recordset rs;
    rs.open("select name from ledger order by id", &cn, adOpenForwardOnly, adLockReadOnly);
    // The rows are not read ahead, so their number is not known and -1 stands for it.
    EXPECT_EQ(rs.recordCount(), -1);
    QStringList names;
    for (; !rs.eof(); rs.moveNext()) names << rs.field("name").value().asString();
    EXPECT_EQ(names.size(), 5);
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), err::NotAllowed);
    // Going back one row is refused, but starting over is allowed, even from eof.
    rs.moveFirst();
    EXPECT_EQ(rs.field(0).value().asString(), "Huda");
    rs.close();
    // Its read has ended: another connection can write.
    Connection other;
    other.open(connString);
    other.execute("insert into ledger (name) values ('x')");
}

// Results read whole hold their rows in blocks of growing size, and a streamed row takes
// the places of the one before: each row must keep its own values across the blocks'
// edges, in a clone that outlives the original, and where a text gives way to Null.
TEST_F(Recordsets, EveryRowKeepsItsOwnValuesHeldOrStreamed)
{
    cn.beginTrans();
    for (int i = 0; i < 1200; ++i)
        cn.execute("insert into ledger (name, transactionid, paymentdetail) values (?, ?, ?)",
                   {Param::text(QString("m%1").arg(i % 7)), Param::lng(1000 + i),
                    i % 2 ? Param::text(QString("note %1").arg(i)) : Param(core::Variant::null())});
    cn.commitTrans();

    Recordset copy;
    {
        Recordset rs;
        // The numbers from 1000 up are all different, so distinct drops none, and the condition
        // leaves out the setup's rows numbered 1 to 4.
        rs.open("select distinct transactionid, name from ledger where transactionid >= 1000 order by transactionid",
                &cn, adOpenStatic, adLockReadOnly);
        ASSERT_EQ(rs.recordCount(), 1200);
        copy = rs.clone();
    }
    // Pairs of neighbours such as 15 and 16 or 1039 and 1040, with the first and last row. Row
    // 1039 must hold 2039 and "m3", since 1039 % 7 is 3.
    for (int i : {0, 15, 16, 31, 32, 63, 64, 1039, 1040, 1199}) {
        EXPECT_EQ(copy.viewValue(i, 0).asInt(), 1000 + i) << i;
        EXPECT_EQ(copy.viewValue(i, 1).asString(), QString("m%1").arg(i % 7)) << i;
    }

    Recordset rs;
    rs.open("select transactionid, paymentdetail from ledger where transactionid >= 1000 order by transactionid", &cn,
            adOpenForwardOnly, adLockReadOnly);
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        // Odd rows have a note and even ones Null, so row 2 must read as Null and not still show
        // "note 1" from the row before.
        const core::Variant note = rs.field("paymentdetail").value();
        if (rows % 2) EXPECT_EQ(note.asString(), QString("note %1").arg(rows));
        else EXPECT_TRUE(note.isNull()) << rows;
    }
    EXPECT_EQ(rows, 1200);
}

TEST_F(Recordsets, GridsReadTheViewWithoutMoving)
{
    struct Counter : RecordsetListener {
        int rows = 0, current = 0, values = 0;
        void rowsChanged(Recordset&) override { ++rows; }
        void currentChanged(Recordset&) override { ++current; }
        void valueChanged(Recordset&, int, int) override { ++values; }
    } counter;
    Recordset rs;
    // Added before open, so that opening and filtering are both counted; hence at least 2 for
    // rows. The recordset is handed only a pointer, so the listener must outlive it or be removed
    // first.
    rs.addListener(&counter);
    rs.open("select name, transactionid from ledger order by id", &cn, adOpenStatic, adLockOptimistic);
    rs.setFilter("name='Omar'");
    EXPECT_EQ(rs.viewCount(), 2);
    // Row and column count from 0 within the filtered view: the second Omar row, second column, is
    // 3. Reading it leaves the current row at 0.
    EXPECT_EQ(show(rs.viewValue(1, 1)), "3");
    EXPECT_EQ(rs.currentViewRow(), 0);
    // Opening and filtering may have signalled a current row already, so the count is taken here
    // and only the increase is checked.
    const int moves = counter.current;
    rs.moveNext();
    EXPECT_EQ(counter.current, moves + 1);
    rs.field("transactionid") = 9;
    // The assignment alone is reported, before any update.
    EXPECT_EQ(counter.values, 1);
    EXPECT_GE(counter.rows, 2);
    rs.removeListener(&counter);
}

TEST_F(Recordsets, ATableMadeAgainIsReadWithItsNewColumns)
{
    cn.execute("select name into [ledger3] from [ledger]");
    Recordset rs;
    rs.open("select * from [ledger3]", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.fieldCount(), 1);
    rs.close();
    // The table comes back under the same name and the query text below is the same as before, so
    // columns remembered from the first open would give 1 field instead of 14.
    cn.beginTrans();
    cn.execute("drop table [ledger3]");
    cn.execute("select * into [ledger3] from [ledger]");
    cn.commitTrans();
    rs.open("select * from [ledger3]", &cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.fieldCount(), 14);
    EXPECT_EQ(rs.field("amount").type(), adCurrency);
}

TEST_F(Recordsets, WritesNeedAnOpenConnection)
{
    Recordset rs;
    rs.open("select * from members", &cn, adOpenStatic, adLockOptimistic);
    cn.close();
    // Static rows are held by the recordset and stay readable and editable without the connection;
    // only the write in update needs it.
    EXPECT_EQ(rs.recordCount(), 3);
    rs.field("sex") = 2;
    EXPECT_EQ(errorOf([&] { rs.update(); }), core::err::ObjectClosed);
    // The failed update leaves the row in edit, so the change is given up before the connection is
    // opened again.
    rs.cancelUpdate();
    cn.open(connString);
}

}  // namespace
