// A fixed regional setting and clock for every test of the value model.
#pragma once
#include "core/clock.h"
#include "core/regional.h"
#include <gtest/gtest.h>

namespace coretest {

class FixedSettings {
public:
    explicit FixedSettings(const core::RegionalSettings& s) : saved_(core::RegionalSettings::current()) {
        core::RegionalSettings::setCurrent(s);
    }
    ~FixedSettings() {
        core::RegionalSettings::setCurrent(saved_);
        core::setCurrentCalendar(core::Calendar::Gregorian);
    }

private:
    core::RegionalSettings saved_;
};

// Day-first settings, Gregorian calendar and a clock fixed at 2024-03-07 13:05:09.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
        core::setCurrentCalendar(core::Calendar::Gregorian);
        core::setClock([] { return core::DateTime::fromParts(2024, 3, 7, 13, 5, 9); });
    }
    void TearDown() override {
        core::setClock({});
        core::setCurrentCalendar(core::Calendar::Gregorian);
        core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    }
};

}  // namespace coretest

// Readable failure messages for Qt texts and core values.
#include <QString>
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
#include "core/datetime.h"
#include "core/hijri.h"
namespace core {
inline void PrintTo(const DateTime& d, std::ostream* os) {
    *os << d.date().toString(Qt::ISODate).toStdString() << ' ' << d.hour() << ':' << d.minute() << ':' << d.second();
}
inline void PrintTo(const HijriDate& h, std::ostream* os) { *os << h.year << '/' << h.month << '/' << h.day; }
}  // namespace core
