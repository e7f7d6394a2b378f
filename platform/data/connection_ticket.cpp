// Tickets compare the session by ownership, so a session that closed and was freed
// cannot be mistaken for a new one that happens to sit at the same address.
#include "data/connection_ticket.h"
#include "session.h"

namespace db {

ConnectionTicket::ConnectionTicket(const Connection& connection)
{
    if (connection.isOpen())
        session_ = connection.session();
}

bool ConnectionTicket::current(const Connection& connection) const
{
    const std::shared_ptr<Session> now = connection.session();
    if (!now || !now->isOpen() || session_.expired())
        return false;
    return !session_.owner_before(now) && !now.owner_before(session_);
}

}  // namespace db
