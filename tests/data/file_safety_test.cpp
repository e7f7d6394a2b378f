// What protects a database file: the process refuses to delete or rename a file it
// holds open, derives a file's key once however many connections it opens, writes new
// files and compacted copies with 4 KiB pages while still reading files of 1 KiB, keeps
// the files private, and says what is wrong with a file that does not open (one this
// user may not read included).
#include "fixture.h"
#include "core/files.h"
#include "core/error.h"
#include "data/file_keys.h"
#include "data/file_problems.h"
#include "tests/support/ordinary_user.h"
#include <QFile>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace db;
using fixture::DataTest;
using fixture::errorOf;

namespace {

class FileSafety : public DataTest {
protected:
    // A file written the way earlier builds wrote them: the engine's own derivation from
    // the password and its default page size.
    QString earlierBuildsFile(const char* name)
    {
        const QString file = dir.filePath(name);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        const QByteArray key = password.toUtf8();
        sqlite3_key(db, key.constData(), int(key.size()));
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE members (name TEXT); INSERT INTO members VALUES ('Huda'), ('Omar');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        return file;
    }
    static unsigned modeOf(const QString& file)
    {
        struct stat st {};
        ::stat(QFile::encodeName(file).constData(), &st);
        return st.st_mode & 0777;
    }
    QString writeFile(const char* name, const QByteArray& bytes)
    {
        const QString file = dir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
};

TEST_F(FileSafety, AnOpenDatabaseCannotBeDeletedOrRenamedUntilClosed)
{
    const QString elsewhere = dir.filePath("moved.mdb");
    QString text;
    EXPECT_EQ(errorOf([&] { core::killFile(path); }, &text), core::err::PermissionDenied);
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_EQ(errorOf([&] { core::renameFile(path, elsewhere); }), core::err::PermissionDenied);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(elsewhere));
    cn.execute("insert into members (name) values ('Huda')");   // the handle still writes its own file

    // A recordset's own connection holds the file as well.
    cn.close();
    {
        Recordset rs;
        rs.open("select * from members", connString, adOpenStatic, adLockReadOnly);
        EXPECT_EQ(errorOf([&] { core::killFile(path); }), core::err::PermissionDenied);
    }
    // Nor may an open database receive a compacted copy.
    const QString other = writeFile("other.mdb", {});
    QFile::remove(other);
    Database::create(other, password, fixture::schema());
    {
        Connection holder;
        holder.open(fixture::connectionString(other, password));
        EXPECT_NE(errorOf([&] { Database::compact(path, other, password); }), 0);
        EXPECT_TRUE(holder.isOpen());
        holder.execute("insert into members (name) values ('Omar')");
    }

    core::renameFile(path, elsewhere);
    core::killFile(elsewhere);
    EXPECT_FALSE(QFile::exists(elsewhere));
    cn.open(fixture::connectionString(other, password));
    EXPECT_EQ(count("members"), 1);
    cn.close();
    core::killFile(other);
    EXPECT_EQ(core::openFileCount(path), 0);
}

TEST_F(FileSafety, AFileKeyIsDerivedOnceForEveryConnection)
{
    cn.close();
    const QString file = earlierBuildsFile("earlier.mdb");
    const QString cs = fixture::connectionString(file, password);
    const int before = keys::derivationCount();

    Connection first, second;
    first.open(cs);
    second.open(cs);
    Recordset own;
    own.open("select name from members", cs, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(own.recordCount(), 2);
    own.close();
    EXPECT_TRUE(Database::integrityOk(file, password));
    EXPECT_EQ(keys::derivationCount() - before, 1);

    // Another password is a derivation of its own and opens nothing; the right one still opens.
    Connection wrong;
    EXPECT_EQ(errorOf([&] { wrong.open(fixture::connectionString(file, "not it")); }), core::err::EngineRefused);
    Connection third;
    third.open(cs);
    EXPECT_EQ(keys::derivationCount() - before, 2);
    third.close();
    second.close();
    first.close();

    // A file made here is known from its birth: opening it derives nothing more.
    const int atBirth = keys::derivationCount();
    cn.open(connString);
    EXPECT_EQ(keys::derivationCount(), atBirth);
}

TEST_F(FileSafety, NewAndCompactedFilesHaveLargePagesAndOldSmallPagesStillOpen)
{
    cn.execute("insert into members (name) values ('Huda')");
    cn.close();
    EXPECT_EQ(Database::pageSize(path, password), 4096);

    const QString old = earlierBuildsFile("earlier.mdb");
    EXPECT_EQ(Database::pageSize(old, password), 1024);
    struct Case { QString file; const char* copy; long rows; };
    for (const Case& c : {Case{path, "newx.mdb", 1}, Case{old, "earlierx.mdb", 2}}) {
        SCOPED_TRACE(c.copy);
        Connection reading;
        reading.open(fixture::connectionString(c.file, password));
        Recordset rs;
        rs.open("select name from members", &reading, adOpenStatic, adLockReadOnly);
        EXPECT_EQ(rs.recordCount(), c.rows);
        rs.close();
        reading.close();

        const QString copy = dir.filePath(c.copy);
        Database::compact(c.file, copy, password);
        EXPECT_EQ(Database::pageSize(copy, password), 4096);
        EXPECT_TRUE(Database::integrityOk(copy, password));
        EXPECT_FALSE(Database::integrityOk(copy, "not it"));
    }
    cn.open(connString);
}

TEST_F(FileSafety, FilesArePrivateFromBirthAndCopiesKeepTheirOriginalsMode)
{
    cn.close();
    const mode_t umaskBefore = ::umask(0);   // the widest a user could have
    const QString made = dir.filePath("made.mdb");
    Database::create(made, password, fixture::schema());
    EXPECT_EQ(modeOf(made), 0600u);

    ::chmod(QFile::encodeName(made).constData(), 0640);
    const QString copy = dir.filePath("madex.mdb");
    Database::compact(made, copy, password);
    ::umask(umaskBefore);
    EXPECT_EQ(modeOf(copy), 0640u);
    cn.open(connString);
}

TEST_F(FileSafety, AFileThatDoesNotOpenIsToldForWhatItIs)
{
    cn.close();
    struct Case {
        const char* name;
        QByteArray bytes;
        FileProblem problem;
        const char* says;
    };
    const Case cases[] = {
        {"empty.mdb", {}, FileProblem::Empty, "is empty"},
        {"cut.mdb", fixture::fileBytes(path).left(1500), FileProblem::Incomplete, "is incomplete"},
        {"junk.mdb", QByteArray(4096, 'j'), FileProblem::NotOpenable, "Not a valid password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeFile(c.name, c.bytes);
        try {
            Connection other;
            other.open(fixture::connectionString(file, password));
            ADD_FAILURE() << "opened";
        } catch (const FileRefused& e) {
            EXPECT_EQ(e.problem(), c.problem);
            EXPECT_EQ(e.number(), core::err::EngineRefused);
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(file));
            // In the Arabic interface too: the same message carries an Arabic sentence.
            EXPECT_TRUE(e.description().contains(QChar(0x0627)));
            EXPECT_FALSE(e.description().contains(password));
        }
        EXPECT_EQ(fixture::fileBytes(file), c.bytes);
    }
    cn.open(connString);
}

// A file this user may not read is told as such, not as a disk error. Root reads any
// file, so the opening runs in a child that has given up root.
TEST_F(FileSafety, AFileThisUserMayNotReadIsToldSo)
{
    cn.close();
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(path).constData(), 0);
    const std::optional<QString> told = test_support::asOrdinaryUser([&] {
        try {
            Connection other;
            other.open(connString);
        } catch (const core::Error& e) {
            return e.description();
        }
        return QStringLiteral("opened");
    });
    ::chmod(QFile::encodeName(path).constData(), 0600);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    ASSERT_TRUE(told) << "could not give up root";
    EXPECT_TRUE(told->contains("may not be read by this user")) << told->toStdString();
    EXPECT_TRUE(told->contains(QString::fromUtf8("لا يملك هذا المستخدم صلاحية قراءة ملف قاعدة البيانات")))
        << told->toStdString();
    EXPECT_TRUE(told->contains(path)) << told->toStdString();
    EXPECT_FALSE(told->contains("disk error")) << told->toStdString();
    cn.open(connString);
}

TEST_F(FileSafety, ADamagedPageIsToldAsDamaged)
{
    cn.beginTrans();
    for (int i = 0; i < 3000; ++i)
        cn.execute("insert into members (name) values (?)", {Param::text(QString("member %1 of a long list").arg(i))});
    cn.commitTrans();
    cn.close();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 40 * 4096);
        // Every page after the first few, so that any reading of the rows meets one;
        // the schema's page stays whole and the file still opens.
        for (qint64 page = 4; page < f.size() / 4096; ++page) {
            f.seek(page * 4096 + 300);
            f.write(QByteArray(64, '\0'));
        }
    }
    try {
        cn.open(connString);   // may already meet a damaged page of the schema
        count("members");
        ADD_FAILURE() << "read a damaged page";
    } catch (const FileRefused& e) {
        EXPECT_EQ(e.problem(), FileProblem::Damaged);
        EXPECT_TRUE(e.description().contains("is damaged")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(path));
        EXPECT_FALSE(e.description().contains("malformed")) << "not the engine's own English";
    }
}

}  // namespace
