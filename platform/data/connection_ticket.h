// The opening of a connection a form was loaded under. The shared connection object
// lives for the whole run but is closed and opened again on another file (the tutorial
// and back, a compaction); a form that still holds rows or transaction numbers read
// under an earlier opening must not write them into whatever file the connection
// serves now. A form takes a ticket as it loads and writes through it: every opening
// is a generation of its own, and a ticket of an earlier one is refused.
#pragma once
#include "data/connection.h"
#include "data/param.h"
#include <memory>

namespace db {

class ConnectionTicket {
public:
    ConnectionTicket() = default;                 // taken under no opening: never current
    explicit ConnectionTicket(const Connection& connection);

    // True while the connection is open in the very opening the ticket was taken under.
    bool current(const Connection& connection) const;
    // Error 3704 when it is not, with a text that says why; nothing is written then.
    void require(const Connection& connection) const;
    // Runs one writing statement on the connection, after require.
    int execute(Connection& connection, const QString& sql, const Params& params = {}) const;

private:
    // The opening itself, not a number that a later opening could repeat: an expired
    // pointer never equals a session opened after it.
    std::weak_ptr<Session> session_;
};

}  // namespace db
