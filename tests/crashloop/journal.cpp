// Reading the worker's lines back.
#include "journal.h"

namespace crashloop {

// Splits the text into tab-separated lines and keeps begin and done events in arrival order. That
// order matters to inFlight, which looks at the last event alone; doneOf filters the whole list by
// step.
Journal Journal::parse(const QByteArray& text)
{
    Journal j;
    const int end = text.lastIndexOf('\n');
    if (end < 0)
        return j;
    for (const QByteArray& raw : text.left(end).split('\n')) {
        const QStringList parts = QString::fromUtf8(raw).split('\t');
        if (parts.isEmpty())
            continue;
        if (parts[0] == "ready") {
            j.ready = true;
        } else if (parts[0] == "fault") {
            j.faults << parts.mid(1).join(' ');
        } else if (parts[0] == "stage") {
            // Stages count towards the latest event; one that comes before any event is ignored.
            if (!j.events.empty())
                ++j.events.back().stages;
        } else if ((parts[0] == "begin" || parts[0] == "done") && parts.size() >= 2) {
            j.events.push_back({parts[0] == "done", parts[1], parts.mid(2)});
        }
    }
    return j;
}

const Event* Journal::inFlight() const
{
    if (events.empty() || events.back().done)
        return nullptr;
    return &events.back();
}

// The pointers lead into events, so they hold only while this journal lives unchanged.
std::vector<const Event*> Journal::doneOf(const QString& step) const
{
    std::vector<const Event*> out;
    for (const Event& e : events)
        if (e.done && e.step == step)
            out.push_back(&e);
    return out;
}

}  // namespace crashloop
