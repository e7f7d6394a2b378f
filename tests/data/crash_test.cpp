// A process killed in the middle of a transaction leaves the file as it was at the last
// commit: the journal is kept on, and the next opening rolls the rest back.
#include "fixture.h"
#include "core/convert.h"
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace db;
using fixture::DataTest;

namespace {

class Crash : public DataTest {};

TEST_F(Crash, AKilledWriterLeavesTheLastCommit)
{
    cn.close();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            Connection c;
            c.open(connString);
            c.beginTrans();
            for (int i = 0; i < 5; ++i) c.execute("insert into ledger (name, amount) values ('kept', 1)");
            c.commitTrans();
            c.beginTrans();
            for (int i = 0; i < 2000; ++i) c.execute("insert into ledger (name, amount) values ('lost', 2)");
            c.execute("update ledger set amount = 99");
            c.execute("delete from ledger where name = 'kept'");
            const char go = 'x';
            if (write(ready[1], &go, 1) != 1) _exit(2);
            for (;;) pause();
        } catch (...) {
            _exit(3);
        }
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_TRUE(Database::integrityOk(path, password));
    cn.open(connString);
    EXPECT_EQ(count("ledger"), 5);
    EXPECT_EQ(column("select distinct amount from ledger", "amount"), QStringList({"1"}));
}

}  // namespace
