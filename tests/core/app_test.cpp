/*
 * Checks the program's identity values, the file helpers, the user name, the random numbers and
 * the clock. The settings, the random source and the clock are state of the whole process: a test
 * replaces them through a setter and hands the setter an empty value at the end to bring the
 * default back. Leaving that out would let one test's values leak into the next. The file tests
 * work in temporary folders of their own and compare error numbers through errorOf().
 */
#include "core/app.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/random_source.h"
#include "core/error.h"
#include "core_fixture.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <pwd.h>
#include <set>
#include <unistd.h>

using namespace core;

namespace {

// The ASSERT leaves only this helper, not the test that called it. The file is closed when f goes
// out of scope.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Returns 0 when nothing is thrown. Only core errors are caught, so another exception goes on to
// the test runner.
long errorOf(const std::function<void()>& f) {
    try { f(); } catch (const Error& e) { return e.number(); }
    return 0;
}

TEST(App, PathNameTitleVersion) {
    EXPECT_EQ(App::path(), QDir::currentPath());   // no application object in these tests
    EXPECT_EQ(App::exeName(), "core_tests");
    EXPECT_EQ(App::title(), "tolvane");
    QString version = "Version " + QString::number(App::major()) + "." + QString::number(App::minor()) + "." +
                      QString::number(App::revision());
    EXPECT_EQ(version, "Version 1.0.0");
    // The closing slash is dropped, so join() can put in its own.
    App::setPath("/tmp/somewhere/");
    EXPECT_EQ(App::path(), "/tmp/somewhere");
    EXPECT_EQ(App::join(App::path(), "tolvane.mdb"), "/tmp/somewhere/tolvane.mdb");
    // A separator at the end of the folder and one at the start of the name, of either kind,
    // become a single slash.
    EXPECT_EQ(App::join("/tmp/", "\\testdb.mdb"), "/tmp/testdb.mdb");
    App::setPath({});
    App::setExeName("tolvane");
    EXPECT_EQ(App::exeName(), "tolvane");
    App::setExeName({});
    App::setTitle("T");
    EXPECT_EQ(App::title(), "T");
    App::setTitle({});
}

TEST(Files, ExistsSeesPlainNonHiddenFilesOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("tolvane.mdb"), hidden = dir.filePath(".marker");
    touch(plain);
    touch(hidden);
    QDir(dir.path()).mkdir("folder");
    struct Case { QString path; bool exists; };
    const Case cases[] = {
        {plain, true}, {hidden, false}, {dir.filePath("folder"), false}, {dir.filePath("none.mdb"), false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fileExists(c.path), c.exists) << c.path.toStdString();
}

TEST(Files, KillAndRename) {
    QTemporaryDir dir;
    const QString db = dir.filePath("tolvane.mdb"), backup = dir.filePath("tolvane_backup.mdb");
    touch(db);
    EXPECT_EQ(errorOf([&] { renameFile(dir.filePath("none"), backup); }), err::FileNotFound);
    renameFile(db, backup);
    EXPECT_FALSE(fileExists(db));
    EXPECT_TRUE(fileExists(backup));
    // The rename took the first file away. It is made again so that the next error can only come
    // from the target, which must not be overwritten.
    touch(db);
    EXPECT_EQ(errorOf([&] { renameFile(db, backup); }), err::FileAlreadyExists);
    killFile(db);
    EXPECT_FALSE(fileExists(db));
    EXPECT_EQ(errorOf([&] { killFile(db); }), err::FileNotFound);
    // a read-only file is refused, also for root
    QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_EQ(errorOf([&] { killFile(backup); }), err::PathFileAccess);
    EXPECT_TRUE(fileExists(backup));
    // Giving back the write permission lets the same call succeed, which shows that the permission
    // alone caused the refusal.
    QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    killFile(backup);
    EXPECT_FALSE(fileExists(backup));
}

TEST(Os, UserName) {
    if (!getenv("USER") && !getenv("LOGNAME") && !getpwuid(geteuid())) GTEST_SKIP() << "no user name anywhere";
    EXPECT_FALSE(osUserName().isEmpty());
}

TEST(Random, SeededSourceAndReplacement) {
    // The same seed must give the same sequence, so both values are compared and not just the
    // first.
    randomize(42);
    double a = rnd(), b = rnd();
    randomize(42);
    EXPECT_EQ(rnd(), a);
    EXPECT_EQ(rnd(), b);
    randomize();
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        double r = rnd();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        seen.insert(r);
    }
    // Without a seed no exact values can be expected, so the test checks the range from 0 up to
    // but not including 1, and a wide spread.
    EXPECT_GT(seen.size(), 990u);
    setRandomSource([] { return 0.25; });
    EXPECT_EQ(rnd(), 0.25);
    setRandomSource({});
}

TEST(Clock, SetAndReset) {
    setClock([] { return DateTime::fromParts(2024, 3, 7, 13, 5, 9); });
    EXPECT_EQ(now(), DateTime::fromParts(2024, 3, 7, 13, 5, 9));
    setClock({});
    // The real time keeps moving, so a lower bound is enough to tell it from a stuck clock.
    EXPECT_GT(now().year(), 2020);
}

}  // namespace
