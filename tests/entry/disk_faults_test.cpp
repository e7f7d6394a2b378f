// Entries on a disk that fills up: wherever the writing stops, from the first byte of
// the journal to the last page of the commit, the entry is refused with the full-disk
// message and the file holds exactly what it held before. And an entry on a file that
// turned read-only is refused with a message that says so.
#include "entry_fixture.h"
#include "entry/frm_expense.h"
#include "entry/frm_revenue.h"
#include "entry/messages.h"
#include "startup/engine_state.h"
#include "tests/support/full_disk.h"
#include "data/database.h"
#include "startup/connection_strings.h"
#include <QDir>
#include <QFile>
#include <cstdlib>

using namespace entry_test;
using namespace forms;

namespace {

void enterAmount(frmRevenue& f, const QString& amount)
{
    f.txtAmount.setText(amount);
    int key = 13;
    f.txtAmount_KeyPress(key);
}

void enterAmount(frmExpense& f, const QString& amount)
{
    f.Text1.setText(amount);
    int key = 13;
    f.Text1_KeyPress(key);
}

class DiskFaultTest : public EntryTest {
protected:
    // The shared connection is opened again through the filling disk.
    void reopenThrough(test_support::FullDisk&)
    {
        engine::DbConnection.close();
        engine::DbConnection.open(connectionString());
    }

    template <class EntryForm>
    void sweep(const QString& amount)
    {
        test_support::FullDisk disk;
        reopenThrough(disk);
        int refused = 0;
        for (int64_t budget = 0;; budget += 2048) {
            SCOPED_TRACE(budget);
            const auto before = footprint();
            auto f = std::make_unique<EntryForm>();
            f->load();
            f->cmdAll_Click();
            enterAmount(*f, amount);
            ui.clear();
            ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
            ui.expectMsgBox(vbOK);
            ui.expectMsgBox(vbOK);
            disk.allow(budget);
            f->cmdEntry_Click();
            disk.unlimited();
            if (ui.shown().size() >= 2 && ui.shown()[1].prompt == entry::text::EntrySucceeded) {
                ui.clear();
                f->unload();
                break;
            }
            ++refused;
            // The aborted-entry box, then the cause.
            ASSERT_EQ(ui.shown().size(), 3u);
            EXPECT_EQ(ui.shown()[1].prompt, entry::text::EntryAborted);
            EXPECT_TRUE(ui.shown()[2].prompt.contains("is full")) << ui.shown()[2].prompt.toStdString();
            ui.clear();
            EXPECT_EQ(footprint(), before);
            f->unload();
            ASSERT_LT(budget, 1 << 20) << "the entry never went through";
        }
        EXPECT_GT(refused, 2);
        EXPECT_TRUE(db::Database::integrityOk(dbPath(), password()));
    }
};

TEST_F(DiskFaultTest, ARevenueStoppedAnywhereLeavesTheFileAsItWas)
{
    addMembers({{"a wife", 1}, {"b son", 2}, {"c daughter", 3}});
    sweep<frmRevenue>("8000");
    EXPECT_EQ(count("ledger"), 3);
}

TEST_F(DiskFaultTest, AnExpenseStoppedAnywhereLeavesTheFileAsItWas)
{
    addMembers({{"a wife", 1}, {"b son", 2}});
    sweep<frmExpense>("300");
    EXPECT_EQ(count("ledger"), 2);
}

// The program's folder mounted read-only under it, as a write-protected medium would be;
// only where this run may mount (as root), else the test is skipped.
TEST_F(DiskFaultTest, AnEntryOnAReadOnlyFileIsRefusedAndSaysWhy)
{
    addMembers({{"a son", 2}, {"b daughter", 3}});
    const auto before = footprint();
    engine::DbConnection.close();
    const QString folder = QDir(program.path()).filePath("readonly");
    QDir().mkpath(folder);
    const QString command = QStringLiteral("mount --bind '%1' '%2' 2>/dev/null && mount -o remount,ro,bind '%2' 2>/dev/null")
                                .arg(program.path(), folder);
    if (std::system(command.toLocal8Bit().constData()) != 0) {
        std::system(QStringLiteral("umount '%1' 2>/dev/null").arg(folder).toLocal8Bit().constData());
        GTEST_SKIP() << "this run may not mount a read-only folder";
    }
    struct Unmount {
        QString folder;
        ~Unmount() { std::system(QStringLiteral("umount '%1'").arg(folder).toLocal8Bit().constData()); }
    } unmount{folder};
    const QString readOnlyDb = QDir(folder).filePath("tolvane.mdb");
    engine::DbConnection.open(engine::ConnectionStringFor(readOnlyDb, password()));

    auto f = std::make_unique<frmRevenue>();
    f->load();
    f->cmdAll_Click();
    enterAmount(*f, "1000");
    ui.expectMsgBox(engine::ConfirmPrompt, vbYes);
    ui.expectMsgBox(entry::text::EntryAborted, vbOK);
    ui.expectMsgBox(vbOK);
    f->cmdEntry_Click();
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_TRUE(ui.shown()[2].prompt.contains("read-only")) << ui.shown()[2].prompt.toStdString();
    f->unload();
    engine::DbConnection.close();
    engine::DbConnection.open(connectionString());
    EXPECT_EQ(footprint(), before);
}

}  // namespace
