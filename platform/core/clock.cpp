// The program's clock: real time, or the time a test has set.
#include "core/clock.h"
#include <QDateTime>

namespace core {

namespace {
std::function<DateTime()>& clockFn() { static std::function<DateTime()> f; return f; }
}

DateTime now() {
    if (clockFn()) return DateTime::fromSeconds(clockFn()().seconds());
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

DateTime today() { return now().dateOnly(); }

void setClock(std::function<DateTime()> clock) { clockFn() = std::move(clock); }

}  // namespace core
