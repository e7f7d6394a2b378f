// The opening of a connection a form was loaded under. The shared connection object
// lives for the whole run but is closed and opened again on another file (the tutorial
// and back, a compaction); a form that still holds rows or transaction numbers read
// under an earlier opening must not write them into whatever file the connection
// serves now. A form takes a ticket as it loads and asks it before it writes: every
// opening is a generation of its own, and a ticket of an earlier one is not current.
#pragma once
#include "data/connection.h"
#include <memory>

namespace db {

class ConnectionTicket {
public:
    ConnectionTicket() = default;                 // taken under no opening: never current
    explicit ConnectionTicket(const Connection& connection);

    // True while the connection is open in the very opening the ticket was taken under.
    bool current(const Connection& connection) const;

private:
    // The opening itself, not a number that a later opening could repeat: an expired
    // pointer never equals a session opened after it.
    std::weak_ptr<Session> session_;
};

}  // namespace db
