// What the worker tells the loop through its pipe, one line per event: "ready" once it
// works on the file, "begin <step> <key>" before a step writes, "done <step> <key>" once
// the step's transaction has returned, and "stage <name>" as an entry's transaction
// passes each of its writes. The loop knows from it which changes must be in
// the file (done), which one may or may not be (begun, not done), and which never
// started (none else may be there).
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace crashloop {

struct Event {
    bool done = false;        // false: begun
    QString step;
    QStringList key;
    int stages = 0;           // writes of the transaction passed after the begin
};

// The events of one run in order, and whether the worker said it was ready.
struct Journal {
    bool ready = false;
    std::vector<Event> events;
    QStringList faults;       // "fault" lines: the worker met what it did not expect

    // Reads the complete lines of text; a line cut short by the kill is dropped.
    static Journal parse(const QByteArray& text);

    // The step begun last and not done, if any: the one the kill may have cut.
    const Event* inFlight() const;
    std::vector<const Event*> doneOf(const QString& step) const;
};

}  // namespace crashloop
