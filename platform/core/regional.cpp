#include "core/regional.h"
#include "convert_p.h"
#include <QLocale>
#include <QRegularExpression>

namespace core {

namespace {

RegionalSettings& currentSettings() {
    static RegionalSettings s = RegionalSettings::fromSystem();
    return s;
}

Calendar g_calendar = Calendar::Gregorian;

// Reads a numeric short date pattern ("dd/MM/yyyy", "M/d/yy", "yyyy-MM-dd"): the
// order of its three fields and its one separator. False when the pattern is not of
// that kind (names of months, several separators, missing fields).
bool readShortPattern(const QString& p, RegionalSettings::DateOrder& order, QChar& sep,
                      QString& normalized) {
    static const QRegularExpression re(QStringLiteral("^(d{1,2}|M{1,2}|y{2,4})([^dMy\\w\\s]|[\\.\\-/])"
                                                      "(d{1,2}|M{1,2}|y{2,4})\\2(d{1,2}|M{1,2}|y{2,4})\\.?$"));
    auto m = re.match(p.trimmed());
    if (!m.hasMatch()) return false;
    QString f[3] = {m.captured(1), m.captured(3), m.captured(4)};
    QString kinds;
    for (auto& x : f) kinds += x[0];
    if (kinds == "dMy") order = RegionalSettings::DateOrder::DayMonthYear;
    else if (kinds == "Mdy") order = RegionalSettings::DateOrder::MonthDayYear;
    else if (kinds == "yMd") order = RegionalSettings::DateOrder::YearMonthDay;
    else return false;
    sep = m.captured(2)[0];
    for (auto& x : f) if (x[0] == u'y') x = QStringLiteral("yyyy");   // always four digits
    normalized = f[0] + sep + f[1] + sep + f[2];
    return true;
}

}  // namespace

const RegionalSettings& RegionalSettings::current() { return currentSettings(); }

void RegionalSettings::setCurrent(const RegionalSettings& s) { currentSettings() = s; }

RegionalSettings RegionalSettings::dayFirst() { return RegionalSettings{}; }

RegionalSettings RegionalSettings::monthFirst() {
    RegionalSettings s;
    s.shortDateOrder = DateOrder::MonthDayYear;
    s.shortDatePattern = QStringLiteral("MM/dd/yyyy");
    s.longDatePattern = QStringLiteral("dddd, MMMM d, yyyy");
    return s;
}

// The system locale, with the day-first default wherever it gives no usable value:
// the short date must be numeric with one separator (the year always four digits);
// the time is always the 24-hour "HH:mm:ss" with the locale's time separator; the
// decimal and thousands separators must be single, distinct characters (the Arabic
// signs U+066B and U+066C become "." and ","); the time separator must differ from
// the date separator.
RegionalSettings RegionalSettings::fromSystem() {
    RegionalSettings s;
    QLocale loc = QLocale::system();
    if (loc.language() == QLocale::C) return s;
    DateOrder order = DateOrder::DayMonthYear;
    QChar sep;
    QString normalized;
    if (readShortPattern(loc.dateFormat(QLocale::ShortFormat), order, sep, normalized)) {
        s.shortDateOrder = order;
        s.dateSeparator = sep;
        s.shortDatePattern = normalized;
    }
    QString longPattern = loc.dateFormat(QLocale::LongFormat);
    if (longPattern.contains(u'd') && longPattern.contains(u'M') && longPattern.contains(u'y'))
        s.longDatePattern = longPattern;
    QString tf = loc.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression timeSep(QStringLiteral("[hH]+([^hHmsaApP\\w\\s])m"));
    auto tm = timeSep.match(tf);
    if (tm.hasMatch()) s.timeSeparator = tm.captured(1)[0];
    if (s.timeSeparator == s.dateSeparator) s.timeSeparator = u':';   // "7.3.2024 13.05.09" would not read back
    s.timePattern = QStringLiteral("HH") + s.timeSeparator + QStringLiteral("mm") + s.timeSeparator + QStringLiteral("ss");
    QString dp = loc.decimalPoint(), gs = loc.groupSeparator();
    // The Arabic decimal and thousands signs: the system settings of Arabic Windows
    // keep "." and ",", which is also what the users type.
    if (dp == QString(QChar(0x066B))) dp = QStringLiteral(".");
    if (gs == QString(QChar(0x066C))) gs = QStringLiteral(",");
    if (dp.size() == 1 && gs.size() == 1 && dp != gs && !dp[0].isDigit() && !gs[0].isDigit()) {
        s.decimalSeparator = dp[0];
        // A no-break space as grouping is read and written as itself.
        s.thousandsSeparator = gs[0];
    }
    s.nameLocale = loc.name();
    // What the settings write they must read back: else the day-first default part by part.
    auto readsBack = [](const RegionalSettings& r, const QString& pattern, bool withTime) {
        const DateTime samples[] = {DateTime::fromParts(2024, 12, 1, 13, 5, 9), DateTime::fromParts(1999, 3, 31, 0, 0, 0),
                                    DateTime::fromParts(2031, 7, 12, 23, 59, 1)};
        for (const DateTime& d : samples) {
            QString text = detail::renderSystemPattern(pattern, d, r);
            if (withTime) text += u' ' + detail::renderSystemPattern(r.timePattern, d, r);
            auto back = detail::parseDate(text, r);
            if (!back || *back != (withTime ? d : d.dateOnly())) return false;
        }
        return true;
    };
    const RegionalSettings fallback;
    if (!readsBack(s, s.shortDatePattern, true)) {
        s.shortDateOrder = fallback.shortDateOrder;
        s.shortDatePattern = fallback.shortDatePattern;
        s.dateSeparator = fallback.dateSeparator;
        s.timeSeparator = fallback.timeSeparator;
        s.timePattern = fallback.timePattern;
    }
    if (!readsBack(s, s.longDatePattern, false)) {
        s.longDatePattern = fallback.longDatePattern;
        if (!readsBack(s, s.longDatePattern, false)) s.nameLocale = fallback.nameLocale;
    }
    return s;
}

Calendar currentCalendar() { return g_calendar; }
void setCurrentCalendar(Calendar c) { g_calendar = c; }

}  // namespace core
