// A write through a ticket taken under one opening of a connection is refused once the
// same connection object has been reopened, on the same file or on another: the case of
// a window left over from before the tutorial's switch of the shared connection.
#include "fixture.h"
#include "data/connection_ticket.h"
#include "core/error.h"

using namespace db;
using fixture::DataTest;

namespace {

class Tickets : public DataTest {};

TEST_F(Tickets, AWriteUnderAnEarlierOpeningIsRefusedAndChangesNothing)
{
    const QString other = dir.filePath("testdb.mdb");
    Database::create(other, password, fixture::schema());
    cn.execute("insert into members (name) values ('Main')");

    const ConnectionTicket underMain(cn);
    EXPECT_TRUE(underMain.current(cn));
    underMain.execute(cn, "update members set title='x'");

    cn.close();
    EXPECT_FALSE(underMain.current(cn));
    cn.open(fixture::connectionString(other, password));
    cn.execute("insert into members (name) values ('Sandbox')");
    EXPECT_FALSE(underMain.current(cn));
    try {
        underMain.execute(cn, "delete from members");
        ADD_FAILURE() << "the write went through";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), core::err::ObjectClosed);
    }
    EXPECT_EQ(count("members"), 1);

    // Back on the first file: still a later opening, still refused.
    cn.close();
    cn.open(connString);
    EXPECT_THROW(underMain.require(cn), core::Error);
    EXPECT_TRUE(ConnectionTicket(cn).current(cn));
    EXPECT_FALSE(ConnectionTicket().current(cn));
    EXPECT_EQ(column("select title from members", "title"), QStringList{"x"});
}

}  // namespace
