// A ticket taken under one opening of a connection is no longer current once the same
// connection object has been reopened, on the same file or on another: the case of a
// window left over from before the tutorial's switch of the shared connection.
#include "fixture.h"
#include "data/connection_ticket.h"

using namespace db;
using fixture::DataTest;

namespace {

class Tickets : public DataTest {};

TEST_F(Tickets, ATicketOfAnEarlierOpeningIsNeverCurrentAgain)
{
    const QString other = dir.filePath("testdb.mdb");
    Database::create(other, password, fixture::schema());

    const ConnectionTicket underMain(cn);
    EXPECT_TRUE(underMain.current(cn));

    cn.close();
    EXPECT_FALSE(underMain.current(cn));
    cn.open(fixture::connectionString(other, password));
    EXPECT_FALSE(underMain.current(cn));

    // Back on the first file: still a later opening.
    cn.close();
    cn.open(connString);
    EXPECT_FALSE(underMain.current(cn));
    EXPECT_TRUE(ConnectionTicket(cn).current(cn));
    EXPECT_FALSE(ConnectionTicket().current(cn));
}

}  // namespace
