// Tickets compare the session by ownership, so a session that closed and was freed
// cannot be mistaken for a new one that happens to sit at the same address.
#include "data/connection_ticket.h"
#include "session.h"
#include "core/error.h"
#include "core/two_languages.h"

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

void ConnectionTicket::require(const Connection& connection) const
{
    if (!current(connection))
        throw core::Error(core::err::ObjectClosed,
                          core::inBothLanguages(
                              QStringLiteral("The database this window was opened on is no longer the one in use; "
                                             "close the window and open it again."),
                              QStringLiteral("قاعدة البيانات التي فُتحت عليها هذه النافذة لم تعد هي المستعملة؛ "
                                             "أغلق النافذة ثم افتحها من جديد.")));
}

int ConnectionTicket::execute(Connection& connection, const QString& sql, const Params& params) const
{
    require(connection);
    return connection.execute(sql, params);
}

}  // namespace db
