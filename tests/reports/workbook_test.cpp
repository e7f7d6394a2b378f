// The workbook writer on its own: typed cells read back from the file, bold where
// asked only, the mode the user's umask gives, and a failed save that leaves the
// folder as it was.
#include "tests/reports/xlsx_reader.h"
#include "xlsx/workbook.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace statements_test {
namespace {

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
        EXPECT_EQ(it->second.value.left(17), QString(e.value).left(17));
        EXPECT_EQ(it->second.numberFormat, e.format);
    }
    for (const auto& [ref, cell] : s.cells) EXPECT_EQ(cell.bold, ref == "A1" || ref == "B1") << ref.toStdString();
}

TEST(Workbook, AFailedSaveLeavesTheOldFileAndNoLeftovers) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("old.xlsx");
    {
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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.xlsx"});
}

TEST(Workbook, AFolderThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    xlsx::Workbook book;
    book.writeText(0, 0, "id", true);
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
    } cases[] = {{077, 0600}, {027, 0640}, {022, 0644}, {077, 0600}};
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

}  // namespace
}  // namespace statements_test
