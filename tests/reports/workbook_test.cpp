// The workbook writer on its own: typed cells read back from the file, bold where
// asked only, the mode the user's umask gives, a failed save that leaves the folder as
// it was and names its reason, and the leftovers of a stopped save, which the next save
// into that folder removes (its own only).
#include "tests/reports/xlsx_reader.h"
#include "tests/support/ordinary_user.h"
#include "xlsx/workbook.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace statements_test {
namespace {

// A file that cannot be opened gives the same empty bytes as an empty file, so a comparison with
// non-empty text fails in both cases.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Workbook, CellsKeepTheirKindsAndOnlyTheAskedCellsAreBold) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    xlsx::Workbook book;
    book.writeText(0, 0, "amount", true);
    book.writeText(0, 1, "ddate", true);
    book.writeCurrency(1, 0, core::Currency::fromRaw(-12345678));      // -1234.5678
    book.writeDate(1, 1, core::DateTime::fromParts(2024, 3, 7));
    book.writeDate(1, 2, core::DateTime::fromParts(2024, 3, 7, 13, 45, 9));
    book.writeDate(1, 3, core::DateTime::fromParts(1899, 12, 31));
    book.writeBoolean(1, 4, true);
    book.writeBoolean(1, 5, false);
    book.writeText(1, 6, "202403");
    book.writeText(1, 7, "2024/03/07");
    book.writeNumber(1, 8, 42);
    const QString path = dir.filePath("book.xlsx");
    const xlsx::Result result = book.save(path);
    ASSERT_TRUE(result.ok()) << result.description.toStdString();

    const SheetContent s = readWorkbook(path);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.sheetName, "Sheet1");
    EXPECT_EQ(s.rowCount, 2);
    struct Expect {
        const char* ref;
        const char* kind;
        const char* value;
        const char* format;
    };
    // Rows and columns are written counting from 0, so (1, 0) reads back as A2. Dates are stored
    // as day numbers: 2024/03/07 is 45358, and 13:45:09 is 49509 of the day's 86400 seconds, which
    // adds .57302083333.
    const std::vector<Expect> expected{
        {"A2", "", "-1234.5678", ""},
        {"B2", "", "45358", "yyyy/mm/dd"},
        {"C2", "", "45358.57302083333", "yyyy/mm/dd hh:mm:ss"},
        {"D2", "s", "1899/12/31", ""},    // before the sheet's first day: text
        {"E2", "b", "1", ""},
        {"F2", "b", "0", ""},
        {"G2", "s", "202403", ""},
        {"H2", "s", "2024/03/07", ""},
        {"I2", "", "42", ""},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.ref);
        auto it = s.cells.find(e.ref);
        ASSERT_NE(it, s.cells.end());
        EXPECT_EQ(it->second.kind, e.kind);
        // Seventeen characters are just the length of "45358.57302083333", so further digits of
        // the written fraction do not matter.
        EXPECT_EQ(it->second.value.left(17), QString(e.value).left(17));
        EXPECT_EQ(it->second.numberFormat, e.format);
    }
    // This runs over every cell found, not just the expected ones, so bold spreading from the two
    // headings into the second row fails here.
    for (const auto& [ref, cell] : s.cells) EXPECT_EQ(cell.bold, ref == "A1" || ref == "B1") << ref.toStdString();
}

TEST(Workbook, AFailedSaveLeavesTheOldFileAndNoLeftovers) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("old.xlsx");
    {
        // The inner block closes the file before the save, so its text is on disk when the save
        // meets it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's old file");
    }
    xlsx::Workbook book;
    book.writeText(0, 0, QString(40000, u'x'));    // longer than a cell may hold
    const xlsx::Result result = book.save(path);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.description.isEmpty());
    EXPECT_EQ(bytesOf(path), QByteArray("the user's old file"));
    // Hidden files are listed too, so a temporary file left behind under a dotted name would also
    // be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.xlsx"});
}

TEST(Workbook, AFolderThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    xlsx::Workbook book;
    book.writeText(0, 0, "id", true);
    // The temporary directory exists but the folder below it does not, so the save has nowhere to
    // put even its temporary file.
    const xlsx::Result missing = book.save(dir.filePath("no such folder/book.xlsx"));
    EXPECT_EQ(missing.code, xlsx::CannotCreateTemporary);
    EXPECT_TRUE(missing.description.contains("no such folder")) << missing.description.toStdString();
}

TEST(Workbook, TheFileHasTheModeTheUsersUmaskGives) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("book.xlsx");
    // An earlier export readable by everyone is replaced by one with the mode asked now.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{077, 0600}, {027, 0640}, {022, 0644}, {002, 0664}, {077, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << c.umask);
        const mode_t before = ::umask(c.umask);
        xlsx::Workbook book;
        book.writeText(0, 0, "id", true);
        const xlsx::Result result = book.save(path);
        ::umask(before);
        ASSERT_TRUE(result.ok()) << result.description.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"book.xlsx"});
    }
}

// A folder this user may not write in is told so, in both languages.
TEST(Workbook, AFolderThisUserMayNotWriteInIsToldSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0555);
    const std::optional<QString> told = test_support::asOrdinaryUser([&] {
        xlsx::Workbook book;
        book.writeText(0, 0, "id", true);
        return book.save(dir.filePath("book.xlsx")).description;
    });
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ASSERT_TRUE(told) << "could not give up root";
    EXPECT_TRUE(told->contains("this user may not write there")) << told->toStdString();
    EXPECT_TRUE(told->contains(QString::fromUtf8("لا يملك هذا المستخدم صلاحية الكتابة فيه"))) << told->toStdString();
    EXPECT_TRUE(told->contains(dir.filePath("book.xlsx"))) << told->toStdString();
}

// What saves stopped halfway left in the folder (hidden, named after their workbook and
// the program) goes with the next save there, unless a save beside it is still writing
// it; a user's file of a like name stays: another shape of name, a link, a folder.
TEST(Workbook, TheNextSaveRemovesTheLeftoversOfStoppedSavesAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto plant = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        bool gone;
    } files[] = {
        {".ledger.xlsx.tolvane-0123abcd", {}, true},                       // stopped before the writing
        {".general.xlsx.tolvane-89abcdef", QByteArray("PK\x03\x04", 4), true},  // stopped while writing
        {".notes.xlsx.0123abcd", {}, false},
        {"ledger.xlsx.tolvane-0123abcd", {}, false},
        {".ledger.xlsx.tolvane-0123ABCD", {}, false},
        {".ledger.xlsx.tolvane-0123abcd.old", {}, false},
        {"my notes.txt", "the user's", false},
    };
    for (const auto& f : files)
        plant(f.name, f.bytes);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(".folder.xlsx.tolvane-00000000")));
    plant("elsewhere", "the user's");
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath(".link.xlsx.tolvane-11111111")));
    plant(".held.xlsx.tolvane-22222222", {});
    const int held = ::open(QFile::encodeName(dir.filePath(".held.xlsx.tolvane-22222222")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    xlsx::Workbook book;
    book.writeText(0, 0, "id", true);
    ASSERT_TRUE(book.save(dir.filePath("book.xlsx")).ok());
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(f.name)), !f.gone) << f.name;
    EXPECT_TRUE(QFileInfo(dir.filePath(".folder.xlsx.tolvane-00000000")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath(".link.xlsx.tolvane-11111111")).isSymLink());
    EXPECT_EQ(bytesOf(dir.filePath("elsewhere")), QByteArray("the user's"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(".held.xlsx.tolvane-22222222")));

    ::close(held);
    ASSERT_TRUE(book.save(dir.filePath("book.xlsx")).ok());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(".held.xlsx.tolvane-22222222")));

    // A save killed while it writes: what it leaves goes with the next save.
    const pid_t child = ::fork();
    if (child == 0) {
        xlsx::Workbook big;
        for (int row = 0; row < 400000; ++row)
            big.writeText(row, 0, QStringLiteral("row %1").arg(row));
        big.save(dir.filePath("big.xlsx"));
        ::_exit(0);
    }
    QStringList left;
    for (int waited = 0; left.isEmpty() && waited < 2000; ++waited) {
        ::usleep(5000);
        left = QDir(dir.path()).entryList({".big.xlsx.tolvane-*"}, QDir::Files | QDir::Hidden);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(left.size(), 1) << "the save was not under way";
    ASSERT_FALSE(QFileInfo::exists(dir.filePath("big.xlsx")));
    ASSERT_TRUE(book.save(dir.filePath("book.xlsx")).ok());
    EXPECT_EQ(QDir(dir.path()).entryList({".big.xlsx.tolvane-*"}, QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace
}  // namespace statements_test
