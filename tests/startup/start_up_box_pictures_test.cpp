// Pictures of the boxes that scripted starts show, drawn as the program's own host draws
// them, with the buttons and flags each start asked for. They land in the build folder
// to be looked at; the test only checks that each one was drawn.
#include "startup_fixture.h"
#include "startup/connection_strings.h"
#include "startup/engine_state.h"
#include "startup/main_sequence.h"
#include "registry/registry.h"
#include "forms/qtuihost.h"
#include "data/connection.h"
#include "data/param.h"
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QMessageBox>

namespace startup_test {
namespace {

class StartUpBoxPictures : public StartupTest {
public:
    void drawAll(const QString& scenario)
    {
        QDir().mkpath(STARTUP_SCREENSHOT_DIR);
        int n = 0;
        for (const auto& s : ui.shown()) {
            if (s.kind != forms::ScriptedUiHost::Kind::MsgBox)
                continue;
            auto box = forms::QtUiHost::buildMessageBox(s.prompt, s.flags, s.title);
            box->show();
            QApplication::processEvents();
            const QString path = QString(STARTUP_SCREENSHOT_DIR) + "/" + scenario + "-" + QString::number(++n) + ".png";
            EXPECT_TRUE(box->grab().save(path)) << path.toStdString();
        }
        EXPECT_GT(n, 0) << scenario.toStdString();
    }
};

TEST_F(StartUpBoxPictures, EveryBoxOfAStart)
{
    // Not a first run, no database: the message and the question.
    makeMarker();
    ui.expectMsgBox(forms::vbOK);
    ui.expectMsgBox(forms::vbNo);
    EXPECT_EQ(engine::RunMain(), 1);
    drawAll("missing-database");

    // A folder where the database belongs.
    ASSERT_TRUE(QDir().mkpath(programPath("tolvane.mdb")));
    ui.clear();
    ui.expectMsgBox(forms::vbOK);
    EXPECT_EQ(engine::RunMain(), 1);
    drawAll("not-a-database-file");
    ASSERT_TRUE(QDir().rmdir(programPath("tolvane.mdb")));

    // A first run: the file is made and the empty right-aligned notice shown.
    QDir(registry::keyFolder(registry::ProgramKey)).removeRecursively();
    ui.clear();
    ui.expectMsgBox(forms::vbOK);
    expectLogin(false);
    EXPECT_EQ(engine::RunMain(), 0);
    drawAll("first-run");

    // Thirty days on: the wait box and the result.
    engine::ResetSharedState();
    {
        db::Connection c;
        c.open(engine::ConnectionStringFor(programPath("tolvane.mdb"), password()));
        c.execute("update settings set lastcompacted=?", {db::Param::date(core::Variant(today().addDays(-30)))});
        c.close();
    }
    ui.clear();
    ui.expectMsgBox(forms::vbOK);
    ui.expectMsgBox(forms::vbOK);
    expectLogin(false);
    EXPECT_EQ(engine::RunMain(), 0);
    drawAll("compaction");

    // A file that does not open: the error box.
    engine::ResetSharedState();
    {
        QFile f(programPath("tolvane.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, '\x17'));
    }
    ui.clear();
    ui.expectMsgBox(forms::vbOK);
    EXPECT_EQ(engine::RunMain(), 1);
    drawAll("damaged-file");

    // The backup question of a creation over an old backup, and its failure message.
    engine::ResetSharedState();
    QFile::remove(programPath("tolvane.mdb"));
    {
        QFile f(programPath("tolvane_backup.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ui.clear();
    ui.expectMsgBox(forms::vbOK);
    ui.expectMsgBox(forms::vbYes);
    ui.expectMsgBox(forms::vbNo);
    ui.expectMsgBox(forms::vbOK);
    EXPECT_EQ(engine::RunMain(), 1);
    drawAll("backup-declined");
}

}  // namespace
}  // namespace startup_test
