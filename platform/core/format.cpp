/*
 * Turns a Variant and a pattern into text. Format tries the named formats first, then classify
 * sorts the pattern as number, date or text and hands the value to the matching renderer. Numbers
 * travel as decimal digits through a section choice, tokens and rounding; dates are split once
 * into Fields and read letter by letter. Two date languages live side by side: the system patterns
 * of the regional settings, where case matters, and the user patterns, where it does not. User
 * patterns may call shortDate, longDate or generalDate, which use the system renderer and do not
 * come back. The current regional settings and calendar are shared state, read here and not
 * changed.
 */
#include "core/format.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/hijri.h"
#include "core/regional.h"
#include "convert_p.h"
#include <QLocale>
#include <vector>

namespace core {

using detail::Decimal;
using detail::Rounding;

namespace {

// ------------------------------------------------------------ calendar fields

struct Fields {
    // Year, month and day belong to the calendar that was current when fieldsOf ran; the clock
    // fields and the weekday are the same in either calendar.
    int year, month, day, hour, minute, second, weekday;   // weekday 1 Sunday .. 7 Saturday
    int dayOfYear;
    int weekOfYear;   // first day Sunday, week 1 holds 1 January
};

// Both calendars share the arithmetic for day and week of the year: the first day of the year is
// held as a Gregorian QDate even for a Hijri year, so daysTo counts correctly across it.
Fields fieldsOf(const DateTime& dt) {
    Fields f{};
    QDate g = dt.date();
    f.hour = dt.hour(); f.minute = dt.minute(); f.second = dt.second();
    f.weekday = dt.weekday();
    QDate firstOfYear;
    if (currentCalendar() == Calendar::Hijri) {
        HijriDate h = toHijri(g);
        f.year = h.year; f.month = h.month; f.day = h.day;
        firstOfYear = fromHijri(h.year, 1, 1);
    } else {
        f.year = g.year(); f.month = g.month(); f.day = g.day();
        firstOfYear = QDate(g.year(), 1, 1);
    }
    // fromHijri gives an invalid date for parts out of range. Counting from the day itself then
    // makes it day 1 of its year.
    if (!firstOfYear.isValid()) firstOfYear = g;
    f.dayOfYear = int(firstOfYear.daysTo(g)) + 1;
    // Qt numbers Monday 1 to Sunday 7, so the remainder turns Sunday into 0.
    int firstWeekday = firstOfYear.dayOfWeek() % 7;   // 0 Sunday
    // The days of week 1 that fall before 1 January are added as an offset. 2024 began on a
    // Monday, offset 1: Saturday the 6th gives (5 + 1) / 7 + 1 = 1 and Sunday the 7th gives (6 +
    // 1) / 7 + 1 = 2.
    f.weekOfYear = (f.dayOfYear - 1 + firstWeekday) / 7 + 1;
    return f;
}

bool arabicNames(const RegionalSettings& rs) { return QLocale(rs.nameLocale).language() == QLocale::Arabic; }

// Hijri names come in one length, so abbreviated has no effect in that calendar. The default for
// rs reads the current settings; code that runs while those are being built must pass its own.
QString monthName(const Fields& f, bool abbreviated, const RegionalSettings& rs = RegionalSettings::current()) {
    if (currentCalendar() == Calendar::Hijri) return hijriMonthName(f.month, arabicNames(rs));
    return QLocale(rs.nameLocale).monthName(f.month, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString dayName(const Fields& f, bool abbreviated, const RegionalSettings& rs = RegionalSettings::current()) {
    // From Sunday = 1 to Qt's Monday = 1: Sunday 1 becomes 7, Monday 2 becomes 1, Saturday 7
    // becomes 6.
    int qtDay = f.weekday == 1 ? 7 : f.weekday - 1;
    return QLocale(rs.nameLocale).dayName(qtDay, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

// Fills up but does not cut: pad(2024, 2) stays "2024", which is why two-digit years are reduced
// by % 100 first.
QString pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

// Renders a pattern in the system's own letters (d, dd, ddd, dddd, M .. MMMM, yy,
// yyyy, H, HH, h, hh, m, mm, s, ss, AP/ap, quoted literals); "/" and ":" are the
// regional separators.
}  // namespace

// The settings come as a parameter because RegionalSettings::fromSystem calls this to test a
// candidate while the current settings are still being initialised. Calling
// RegionalSettings::current() from here, or leaving rs out of the name calls below, would re-enter
// that initialisation.
QString detail::renderSystemPattern(const QString& p, const DateTime& dt, const RegionalSettings& rs) {
    Fields f = fieldsOf(dt);
    bool twelve = p.contains(QLatin1String("AP"), Qt::CaseInsensitive) || p.contains(u'h');
    QString out;
    int i = 0;
    const int n = p.size();
    while (i < n) {
        QChar c = p[i];
        if (c == u'\'') {
            // An empty pair of quotes stands for one apostrophe. An unclosed quote takes the rest
            // of the pattern, and i then lands past n, which ends the loop.
            int j = p.indexOf(u'\'', i + 1);
            if (j < 0) j = n;
            if (j == i + 1) out += u'\'';
            else out += p.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        // Runs compare the exact character, since M is the month and m the minute: "Mm" is two
        // fields here.
        int run = 1;
        while (i + run < n && p[i + run] == c) ++run;
        switch (c.unicode()) {
        // Three letters give the short name, four or more the long one; the month follows the same
        // scheme.
        case u'd':
            if (run == 1) out += QString::number(f.day);
            else if (run == 2) out += pad(f.day, 2);
            else out += dayName(f, run == 3, rs);
            break;
        case u'M':
            if (run == 1) out += QString::number(f.month);
            else if (run == 2) out += pad(f.month, 2);
            else out += monthName(f, run == 3, rs);
            break;
        case u'y':
            // One or two letters give two digits, so 2005 becomes "05"; three or more give at
            // least four.
            if (run <= 2) out += pad(f.year % 100, 2);
            else out += pad(f.year, 4);
            break;
        case u'H': out += run == 1 ? QString::number(f.hour) : pad(f.hour, 2); break;
        case u'h': {
            // Midnight and noon both have remainder 0 and show as 12; 13 shows as 1.
            int h = twelve ? (f.hour % 12 == 0 ? 12 : f.hour % 12) : f.hour;
            out += run == 1 ? QString::number(h) : pad(h, 2);
            break;
        }
        case u'm': out += run == 1 ? QString::number(f.minute) : pad(f.minute, 2); break;
        case u's': out += run == 1 ? QString::number(f.second) : pad(f.second, 2); break;
        case u'A': case u'a':
            // The marker takes its case from its first letter. It is two different characters, so
            // the step is 2 and the continue bypasses the run-based step below; an "a" without "p"
            // is literal text.
            if (i + 1 < n && (p[i + 1] == u'P' || p[i + 1] == u'p')) {
                QString t = f.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                out += c == u'a' ? t.toLower() : t;
                i += 2;
                continue;
            }
            out += QString(run, c);
            break;
        case u'/': out += QString(run, rs.dateSeparator); break;
        case u':': out += QString(run, rs.timeSeparator); break;
        default: out += QString(run, c); break;
        }
        i += run;
    }
    return out;
}

namespace {

// Shorthand bound to the current settings, for use once they exist; fromSystem must call the
// detail overload with its own settings instead.
QString renderSystemPattern(const QString& p, const DateTime& dt) {
    return detail::renderSystemPattern(p, dt, RegionalSettings::current());
}

QString timeText(const DateTime& d) { return renderSystemPattern(RegionalSettings::current().timePattern, d); }

// ------------------------------------------------------------ user date patterns

// The runtime's date letters: d dd ddd dddd ddddd dddddd, w ww, m mm mmm mmmm (minutes
// right after h or hh), q, y yy yyyy, h hh, n nn, s ss, ttttt, c, AM/PM am/pm A/P a/p
// AMPM; "/" and ":" are the regional separators; "text" and \x are literal.
QString formatDatePattern(const DateTime& dt, const QString& p) {
    const RegionalSettings& rs = RegionalSettings::current();
    Fields f = fieldsOf(dt);
    // 12-hour clock when an AM/PM marker is present
    QString lower = p.toLower();
    // Looked up before the walk because the marker usually stands after the hour it affects: by
    // the time "h" is reached in "h:nn am/pm", the clock must already be known.
    bool twelve = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p")) ||
                  lower.contains(QLatin1String("ampm"));
    auto hour12 = [&] { return f.hour % 12 == 0 ? 12 : f.hour % 12; };
    QString out;
    // Tells whether the next m or mm means minutes. An hour sets it; spaces and the "/" and ":"
    // separators keep it; another date letter or other plain text clears it. In "hh:mm:ss
    // yyyy/mm/dd" the first mm is minutes, and the second, after ss and yyyy, is the month.
    bool afterHour = false;
    int i = 0;
    const int n = p.size();
    while (i < n) {
        QChar c = p[i];
        QChar lc = c.toLower();
        if (c == u'"') {
            // An unclosed quote makes the rest of the pattern literal. Quoted text leaves
            // afterHour as it was.
            int j = p.indexOf(u'"', i + 1);
            if (j < 0) j = n;
            out += p.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (c == u'\\') {
            // A backslash at the very end has nothing to escape and prints nothing.
            if (i + 1 < n) out += p[i + 1];
            i += 2;
            continue;
        }
        // An "a" that starts none of the three markers falls through to the switch and is copied
        // as a literal.
        if (lc == u'a') {
            QStringView rest = QStringView(p).mid(i);
            if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
                // The marker's own letters, in the case the pattern writes them: "AM/PM" gives
                // PM, "am/pm" pm, and "Am/Pm" Pm.
                out += rest.mid(f.hour < 12 ? 0 : 3, 2);
                i += 5;
                continue;
            }
            if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
                // Only the case of the "a" counts: "a/p" gives a or p, "A/P" gives A or P.
                QChar t = f.hour < 12 ? u'A' : u'P';
                out += c == u'a' ? t.toLower() : t;
                i += 3;
                continue;
            }
            if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
                // This marker prints capitals however the pattern spells it.
                out += f.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                i += 4;
                continue;
            }
        }
        // Unlike in the system patterns, case is ignored, so "Mm" is one run of two; afterHour,
        // not case, separates minutes from months.
        int run = 1;
        while (i + run < n && p[i + run].toLower() == lc) ++run;
        switch (lc.unicode()) {
        case u'd':
            // Five letters give the regional short date and six or more the long one. Both go
            // through the system renderer, so a regional pattern is not read again with the rules
            // of this function.
            if (run == 1) out += QString::number(f.day);
            else if (run == 2) out += pad(f.day, 2);
            else if (run == 3) out += dayName(f, true);
            else if (run == 4) out += dayName(f, false);
            else if (run == 5) out += shortDate(dt);
            else out += longDate(dt);
            afterHour = false;
            break;
        case u'w':
            out += run == 1 ? QString::number(f.weekday) : QString::number(f.weekOfYear);
            afterHour = false;
            break;
        case u'm':
            // Three or more letters name the month even right after an hour, because minutes have
            // no such form.
            if (afterHour && run <= 2) out += run == 1 ? QString::number(f.minute) : pad(f.minute, 2);
            else if (run == 1) out += QString::number(f.month);
            else if (run == 2) out += pad(f.month, 2);
            else out += monthName(f, run == 3);
            afterHour = false;
            break;
        // January to March is 1; May gives (5 - 1) / 3 + 1 = 2. The length of the run does not
        // matter, and a Hijri date counts quarters of the Hijri year.
        case u'q': out += QString::number((f.month - 1) / 3 + 1); afterHour = false; break;
        case u'y':
            // One letter is the day of the year, and three join the two-digit year to it: 5
            // February 2024, day 36, gives "2436" for yyy.
            if (run == 1) out += QString::number(f.dayOfYear);
            else if (run == 2) out += pad(f.year % 100, 2);
            else if (run == 3) out += pad(f.year % 100, 2) + QString::number(f.dayOfYear);
            else out += pad(f.year, 4);
            afterHour = false;
            break;
        // Without a marker h is the 24-hour clock: 15:00 gives "15" for "h" and "3 pm" for "h
        // am/pm".
        case u'h': {
            int h = twelve ? hour12() : f.hour;
            out += run == 1 ? QString::number(h) : pad(h, 2);
            afterHour = true;
            i += run;
            continue;
        }
        case u'n': out += run == 1 ? QString::number(f.minute) : pad(f.minute, 2); afterHour = false; break;
        case u's': out += run == 1 ? QString::number(f.second) : pad(f.second, 2); afterHour = false; break;
        // Fewer than five letters are literal text; five or more give one regional time.
        case u't':
            if (run >= 5) out += timeText(dt);
            else out += QString(run, c);
            afterHour = false;
            break;
        // A run of any length prints one general date.
        case u'c': out += generalDate(dt); afterHour = false; break;
        case u'/': out += QString(run, rs.dateSeparator); break;
        case u':': out += QString(run, rs.timeSeparator); break;   // keeps afterHour: "hh:mm"
        // Copied from the pattern rather than rebuilt from c, because a run may mix upper and
        // lower case. A space keeps afterHour, so "hh mm" shows minutes, while the dash in "hh-mm"
        // clears it and mm is the month.
        default: out += p.mid(i, run); if (!c.isSpace()) afterHour = false; break;
        }
        i += run;
    }
    return out;
}

// ------------------------------------------------------------ number patterns

struct NumTok {
    // Literal and Percent carry the text they print; the other kinds act only by their position.
    // Percent also scales the value.
    enum Kind { Literal, Zero, Hash, Point, Comma, Percent } kind;
    QString text;
};

// Anything that is not a placeholder becomes a literal, which is how the letters of "0.00 SR"
// reach the output unchanged.
std::vector<NumTok> tokenizeNumber(const QString& p) {
    std::vector<NumTok> t;
    for (int i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        if (c == u'"') {
            int j = p.indexOf(u'"', i + 1);
            if (j < 0) j = p.size();
            t.push_back({NumTok::Literal, p.mid(i + 1, j - i - 1)});
            // Leaves i on the closing quote, or at the end when there is none; the loop's own step
            // then moves past it.
            i = j;
        } else if (c == u'\\') {
            if (i + 1 < p.size()) t.push_back({NumTok::Literal, QString(p[i + 1])});
            ++i;
        } else if (c == u'0') t.push_back({NumTok::Zero, {}});
        else if (c == u'#') t.push_back({NumTok::Hash, {}});
        else if (c == u'.') t.push_back({NumTok::Point, {}});
        else if (c == u',') t.push_back({NumTok::Comma, {}});
        else if (c == u'%') t.push_back({NumTok::Percent, QStringLiteral("%")});
        else t.push_back({NumTok::Literal, QString(c)});
    }
    return t;
}

// Moves digits between the two strings instead of multiplying, so no binary rounding creeps in:
// 1234.5 shifted by -3 becomes 1 and 2345. The loops can leave a zero at the outer end of either
// string, so normalize comes last.
void shiftPoint(Decimal& x, int places) {   // x * 10^places
    if (places > 0) {
        for (int k = 0; k < places; ++k) {
            if (x.fracDigits.empty()) x.intDigits.push_back('0');
            else { x.intDigits.push_back(x.fracDigits[0]); x.fracDigits.erase(0, 1); }
        }
    } else {
        for (int k = 0; k < -places; ++k) {
            if (x.intDigits.empty()) x.fracDigits.insert(x.fracDigits.begin(), '0');
            else { x.fracDigits.insert(x.fracDigits.begin(), x.intDigits.back()); x.intDigits.pop_back(); }
        }
    }
    x.normalize();
}

// One section of a number pattern applied to the absolute value of x.
QString formatSection(Decimal x, const std::vector<NumTok>& toks, bool& showsNonZero) {
    const RegionalSettings& rs = RegionalSettings::current();
    // The sign is left to formatNumberPattern, which needs showsNonZero to decide on it.
    x.negative = false;
    // The first point divides the section; a later one prints nothing.
    int pointAt = -1;
    for (size_t k = 0; k < toks.size(); ++k) if (toks[k].kind == NumTok::Point) { pointAt = int(k); break; }
    const int intEnd = pointAt < 0 ? int(toks.size()) : pointAt;
    int firstPh = -1, lastPh = -1, firstZero = -1, percents = 0;
    for (int k = 0; k < intEnd; ++k) {
        auto kd = toks[size_t(k)].kind;
        if (kd == NumTok::Zero || kd == NumTok::Hash) {
            if (firstPh < 0) firstPh = k;
            lastPh = k;
            if (kd == NumTok::Zero && firstZero < 0) firstZero = k;
        }
    }
    // Percent signs count on either side of the point and even where no placeholder stands.
    for (auto& t : toks) if (t.kind == NumTok::Percent) ++percents;
    bool grouping = false;
    int scaleDown = 0;
    for (int k = 0; k < intEnd; ++k) {
        if (toks[size_t(k)].kind != NumTok::Comma) continue;
        // A comma between two integer placeholders only switches grouping on. Its place is not
        // kept, as the digits are always split in threes.
        if (firstPh >= 0 && k > firstPh && k < lastPh) grouping = true;
    }
    // commas right after the last integer placeholder divide by 1000 each
    if (lastPh >= 0) for (int k = lastPh + 1; k < intEnd && toks[size_t(k)].kind == NumTok::Comma; ++k) ++scaleDown;
    // minDec reaches to the last 0 and maxDec to the last placeholder: "0.0#0#" gives 3 and 4, so
    // the # before a 0 is forced to show as well.
    int minDec = 0, maxDec = 0;
    if (pointAt >= 0) {
        for (size_t k = size_t(pointAt) + 1; k < toks.size(); ++k) {
            if (toks[k].kind == NumTok::Zero) { ++maxDec; minDec = maxDec; }
            else if (toks[k].kind == NumTok::Hash) ++maxDec;
        }
    }
    // Scaling must precede rounding. With "0.00%", 0.12345 becomes 12.345 and then 12.35; rounding
    // first would leave 12.00. With "#,##0,", 1234567 becomes 1234.567 and prints as 1,235.
    shiftPoint(x, 2 * percents - 3 * scaleDown);
    detail::roundDecimal(x, maxDec, Rounding::HalfAwayFromZero);
    // Taken after rounding, so it describes the digits shown: -0.004 under "0.00" counts as zero
    // and gets no minus.
    showsNonZero = !x.isZero();
    // Zeros are only removed from here on, down to minDec. Nothing below adds any, so the digits
    // for the 0 placeholders must already be present when rounding returns.
    std::string frac = x.fracDigits;
    while (int(frac.size()) > minDec && frac.back() == '0') frac.pop_back();

    // integer digits, padded to the zero placeholders
    int zeroCount = 0;
    // From the first 0 onward a # also forces a digit: "0##" counts three, so 5 prints as 005.
    if (firstZero >= 0)
        for (int k = firstZero; k <= lastPh; ++k)
            if (toks[size_t(k)].kind == NumTok::Zero || toks[size_t(k)].kind == NumTok::Hash) ++zeroCount;
    QString digits = QString::fromLatin1(x.intDigits.c_str());
    if (digits.size() < zeroCount) digits = QString(zeroCount - digits.size(), u'0') + digits;

    QString out;
    if (firstPh < 0) {
        // no integer placeholder: literals, then any integer digits before the point
        for (int k = 0; k < intEnd; ++k) if (toks[size_t(k)].kind == NumTok::Literal || toks[size_t(k)].kind == NumTok::Percent) out += toks[size_t(k)].text;
        // Without a point as well, the section is pure text and the number does not appear, which
        // lets a zero section consist of a quoted word.
        if (pointAt >= 0) out += digits;
    } else if (grouping) {
        QString g;
        for (int k = 0; k < digits.size(); ++k) {
            // Counts from the right: the 7 digits of 1234567 get a separator before index 1 and
            // index 4, giving 1,234,567.
            if (k > 0 && (digits.size() - k) % 3 == 0) g += rs.thousandsSeparator;
            g += digits[k];
        }
        for (int k = 0; k < firstPh; ++k) if (toks[size_t(k)].kind == NumTok::Literal || toks[size_t(k)].kind == NumTok::Percent) out += toks[size_t(k)].text;
        out += g;
        for (int k = lastPh + 1; k < intEnd; ++k) if (toks[size_t(k)].kind == NumTok::Literal || toks[size_t(k)].kind == NumTok::Percent) out += toks[size_t(k)].text;
    } else {
        // fill the placeholders from the right; the leftmost takes the extra digits
        std::vector<QString> slot(static_cast<size_t>(intEnd));
        // The next digit to place, from the right; -1 means none are left, and the remaining #
        // slots stay empty. "000-0000" with 5551234 places 4, 3, 2, 1, 5, 5 and leaves 5 for the
        // first slot: 555-1234.
        int di = digits.size() - 1;
        for (int k = lastPh; k >= firstPh; --k) {
            auto kd = toks[size_t(k)].kind;
            if (kd != NumTok::Zero && kd != NumTok::Hash) continue;
            // With one digit more, 15551234, this slot takes "15" and the result is 1555-1234, so
            // no digits are lost.
            if (k == firstPh) { slot[size_t(k)] = digits.left(di + 1); di = -1; }
            else if (di >= 0) { slot[size_t(k)] = digits[di]; --di; }
        }
        for (int k = 0; k < intEnd; ++k) {
            auto kd = toks[size_t(k)].kind;
            if (kd == NumTok::Zero || kd == NumTok::Hash) out += slot[size_t(k)];
            else if (kd == NumTok::Literal || kd == NumTok::Percent) out += toks[size_t(k)].text;
        }
    }
    // The separator depends on the pattern alone: 5 under "0.##" prints as "5." with the point
    // kept.
    if (pointAt >= 0) {
        out += rs.decimalSeparator;
        size_t fi = 0;
        for (size_t k = size_t(pointAt) + 1; k < toks.size(); ++k) {
            auto kd = toks[k].kind;
            // fi advances for each placeholder, even when its trailing zero was dropped.
            if (kd == NumTok::Zero || kd == NumTok::Hash) { if (fi < frac.size()) out += QChar(frac[fi]); ++fi; }
            else if (kd == NumTok::Literal || kd == NumTok::Percent) out += toks[k].text;
        }
    }
    return out;
}

// Quotes and backslashes stay in the pieces, because tokenizeNumber interprets them later; here
// they only protect a semicolon. There is at least one piece, even for an empty pattern, so the
// caller may read the first unchecked.
std::vector<QString> splitSections(const QString& p) {
    std::vector<QString> s;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        if (c == u'"') quoted = !quoted;
        if (c == u'\\' && !quoted && i + 1 < p.size()) { cur += c; cur += p[++i]; continue; }
        if (c == u';' && !quoted) { s.push_back(cur); cur.clear(); continue; }
        cur += c;
    }
    s.push_back(cur);
    return s;
}

// The sections serve positive, negative and zero values, and an empty one falls back to the first.
// A negative section supplies its own sign: -5 under "0.00;(0.00)" gives (5.00), while under "0;;"
// it gives -5. The choice is made before rounding, so 0.001 does not pick the zero section.
QString formatNumberPattern(const Decimal& x, const QString& pattern) {
    auto sections = splitSections(pattern);
    QString sec = sections[0];
    bool prefixMinus = x.negative;
    if (x.negative && sections.size() >= 2 && !sections[1].isEmpty()) { sec = sections[1]; prefixMinus = false; }
    else if (x.isZero() && sections.size() >= 3 && !sections[2].isEmpty()) { sec = sections[2]; prefixMinus = false; }
    bool nonZero = false;
    QString body = formatSection(x, tokenizeNumber(sec), nonZero);
    // A negative value that rounds to zero is shown without its sign.
    return prefixMinus && nonZero ? QStringLiteral("-") + body : body;
}

// ------------------------------------------------------------ classification

enum class PatternKind { None, Number, Date, NumberOrDate, Text };

// Only collects flags; the order of the returns below sets the precedence. Quoted and escaped
// characters are skipped so that a word in quotes cannot turn a number pattern into a date
// pattern.
PatternKind classify(const QString& p) {
    bool date = false, number = false, text = false;
    for (int i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        if (c == u'"') { int j = p.indexOf(u'"', i + 1); i = j < 0 ? p.size() : j; continue; }
        if (c == u'\\') { ++i; continue; }
        QChar l = c.toLower();
        if (l == u'0' || l == u'#') number = true;
        else if (QStringLiteral("dmyhnswqc").contains(l)) date = true;
        else if (l == u'a' && (QStringView(p).mid(i).startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                               QStringView(p).mid(i).startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)))
            date = true;
        else if (l == u't' && QStringView(p).mid(i).startsWith(QLatin1String("ttttt"), Qt::CaseInsensitive)) date = true;
        else if (c == u'@' || c == u'&' || c == u'<' || c == u'>') text = true;
    }
    if (number && !date) return PatternKind::Number;
    // Digit placeholders beside letters: the letters are literal text of a number
    // format ("0.00 SR") for numbers; a date still reads them as date letters.
    if (number && date) return PatternKind::NumberOrDate;
    if (date) return PatternKind::Date;
    // Text placeholders decide only when the pattern has neither digit placeholders nor date
    // letters.
    if (text) return PatternKind::Text;
    return PatternKind::None;
}

// Works from right to left: "@@@-@@@@" with "5551234" gives 555-1234. Where characters run out, @
// leaves a blank and & nothing, so "ab" under "@@@" gets one leading blank.
QString formatText(const QString& s, const QString& p) {
    QString v = s;
    if (p.contains(u'>')) v = v.toUpper();
    else if (p.contains(u'<')) v = v.toLower();
    // Counted beforehand so that the backward walk can tell when it has reached the leftmost
    // placeholder, which takes all that remains.
    int holders = 0;
    for (QChar c : p) if (c == u'@' || c == u'&') ++holders;
    // Without placeholders only the change of case applies, and other characters of the pattern
    // are not printed.
    if (!holders) return v;
    // fill the placeholders from the right; extra characters go to the first one
    QString out;
    int si = v.size() - 1;
    std::vector<QString> parts;
    for (int i = p.size() - 1; i >= 0; --i) {
        QChar c = p[i];
        if (c == u'@' || c == u'&') {
            --holders;
            if (holders == 0) { parts.push_back(v.left(si + 1).isEmpty() && c == u'@' ? QStringLiteral(" ") : v.left(si + 1)); si = -1; }
            else if (si >= 0) { parts.push_back(QString(v[si])); --si; }
            else parts.push_back(c == u'@' ? QStringLiteral(" ") : QString());
        } else if (c != u'<' && c != u'>' && c != u'!') {
            parts.push_back(QString(c));
        }
    }
    // The parts were gathered from the end, so they are joined in reverse.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += *it;
    return out;
}

// The exact decimal of a numeric value for the number formats: currency and whole
// numbers exactly, doubles to the 15 significant digits of the runtime's display.
std::optional<Decimal> decimalOf(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return Decimal{};
    // True is -1, so it formats as a negative number.
    case VarType::Boolean: return detail::decimalFromScaled(v.asBool() ? -1 : 0, 0);
    case VarType::Byte: case VarType::Integer: case VarType::Long: return detail::decimalFromScaled(v.asInt(), 0);
    // The raw value counts ten-thousandths: 12.5 is 125000 with scale 4.
    case VarType::Currency: return detail::decimalFromScaled(v.asCurrency().raw(), 4);
    // Seven digits hide the noise of widening: a Single 0.1 is about 0.10000000149 as a double and
    // comes out as 0.1.
    case VarType::Single: return detail::decimalFromDoubleSignificant(v.asDouble(), 7);
    case VarType::Double: return detail::decimalFromDoubleSignificant(v.asDouble(), 15);
    case VarType::Date: return detail::decimalFromDoubleSignificant(v.asDate().toSerial(), 15);
    case VarType::String: {
        // Number first, date second; dateOf tries them in the opposite order, so each function
        // prefers its own kind when a text could be read both ways.
        auto n = detail::parseNumber(v.asString(), RegionalSettings::current());
        if (!n) {
            if (auto d = detail::parseDate(v.asString(), RegionalSettings::current()))
                return detail::decimalFromDoubleSignificant(d->toSerial(), 15);
            return std::nullopt;
        }
        if (n->viaDouble) return detail::decimalFromDoubleSignificant(n->value, 15);
        return n->exact;
    }
    default: return std::nullopt;
    }
}

std::optional<DateTime> dateOf(const Variant& v) {
    switch (v.type()) {
    case VarType::Date: return v.asDate();
    case VarType::String: {
        if (auto d = detail::parseDate(v.asString(), RegionalSettings::current())) return d;
        auto n = detail::parseNumber(v.asString(), RegionalSettings::current());
        // A text that is only a number is taken as a date serial.
        if (n) return DateTime::fromSerial(n->value);
        return std::nullopt;
    }
    case VarType::Empty: return std::nullopt;
    default:
        if (v.isNumeric()) return DateTime::fromSerial(CDbl(v));
        return std::nullopt;
    }
}

// handled, not the returned text, tells whether the name was known. It stays true when the value
// does not convert and its plain CStr text is returned.
QString namedFormat(const Variant& value, const QString& name, bool& handled) {
    handled = true;
    QString k = name.trimmed().toLower();
    auto asDate = [&](auto fn) -> QString {
        auto d = dateOf(value);
        return d ? fn(*d) : CStr(value);
    };
    if (k == QLatin1String("general date")) return asDate([](const DateTime& d) { return generalDate(d); });
    if (k == QLatin1String("short date")) return asDate([](const DateTime& d) { return shortDate(d); });
    if (k == QLatin1String("long date")) return asDate([](const DateTime& d) { return longDate(d); });
    if (k == QLatin1String("medium date")) return asDate([](const DateTime& d) { return formatDatePattern(d, QStringLiteral("dd-mmm-yy")); });
    if (k == QLatin1String("long time")) return asDate([](const DateTime& d) { return timeText(d); });
    // Uses n for the minutes, which needs no context: 13:05 gives "01:05 PM" with ":" as time
    // separator.
    if (k == QLatin1String("medium time")) return asDate([](const DateTime& d) { return formatDatePattern(d, QStringLiteral("hh:nn AMPM")); });
    if (k == QLatin1String("short time")) return asDate([](const DateTime& d) { return formatDatePattern(d, QStringLiteral("hh:nn")); });
    auto asNumber = [&](const char* pattern) -> QString {
        auto x = decimalOf(value);
        return x ? formatNumberPattern(*x, QString::fromLatin1(pattern)) : CStr(value);
    };
    if (k == QLatin1String("fixed")) return asNumber("0.00");
    if (k == QLatin1String("standard") || k == QLatin1String("currency")) return asNumber("#,##0.00");
    if (k == QLatin1String("percent")) return asNumber("0.00%");
    if (k == QLatin1String("general number")) {
        // The decimal only tests whether the value converts; the text is made from the double.
        auto x = decimalOf(value);
        return x ? CStr(Variant(CDbl(value))) : CStr(value);
    }
    if (k == QLatin1String("yes/no") || k == QLatin1String("true/false") || k == QLatin1String("on/off")) {
        // Whatever is not zero counts as true, so -1 and 5 both give Yes.
        auto x = decimalOf(value);
        if (!x) return CStr(value);
        bool t = !x->isZero();
        if (k == QLatin1String("yes/no")) return t ? QStringLiteral("Yes") : QStringLiteral("No");
        if (k == QLatin1String("on/off")) return t ? QStringLiteral("On") : QStringLiteral("Off");
        return t ? QStringLiteral("True") : QStringLiteral("False");
    }
    handled = false;
    return QString();
}

}  // namespace

QString Format(const Variant& value, const QString& pattern) {
    if (value.isNull()) return QString();
    if (pattern.isEmpty()) return CStr(value);
    // Names must be tried before classify, because they contain date letters: "Fixed" has a d and
    // would be rendered as a date pattern.
    bool handled = false;
    QString named = namedFormat(value, pattern, handled);
    if (handled) return named;
    // Comes after the named formats on purpose of order: an Empty value under "Fixed" is formatted
    // as zero, but under "0.00" it gives an empty string.
    if (value.isEmpty()) return QString();
    PatternKind kind = classify(pattern);
    if (kind == PatternKind::NumberOrDate) {
        // The value settles a mixed pattern: 12.5 under "0.00 SR" gives "12.50 SR", while a Date
        // value, or a text that is not a number, has the s read as seconds.
        const bool number = value.type() == VarType::String
                                ? detail::parseNumber(value.asString(), RegionalSettings::current()).has_value()
                                : value.isNumeric() && value.type() != VarType::Date;
        kind = number ? PatternKind::Number : PatternKind::Date;
    }
    switch (kind) {
    case PatternKind::NumberOrDate:
    case PatternKind::Date: {
        if (value.type() == VarType::String) {
            auto d = dateOf(value);
            // A text that is no date comes back unchanged.
            return d ? formatDatePattern(*d, pattern) : value.asString();
        }
        if (value.type() == VarType::Date) return formatDatePattern(value.asDate(), pattern);
        if (value.isNumeric()) return formatDatePattern(DateTime::fromSerial(CDbl(value)), pattern);
        return CStr(value);
    }
    case PatternKind::Text:
        return formatText(CStr(value), pattern);
    case PatternKind::Number:
    // A pattern with no recognised character also goes to the number renderer, which prints its
    // literals.
    case PatternKind::None: {
        auto x = decimalOf(value);
        if (!x) return value.isText() ? value.asString() : CStr(value);
        return formatNumberPattern(*x, pattern);
    }
    }
    return CStr(value);
}

QString generalDate(const DateTime& d) {
    // Must precede the midnight test: the zero date at midnight would otherwise show as a short
    // date instead of a time.
    if (d.dateOnly().seconds() == 0) return timeText(d);     // on the zero date: the time alone ("00:00:00")
    if (!d.hasTime()) return shortDate(d);
    return shortDate(d) + u' ' + timeText(d);
}

// The pattern is regional but the fields follow the current calendar, so under Hijri the same
// pattern shows Hijri day, month and year.
QString shortDate(const DateTime& d) { return renderSystemPattern(RegionalSettings::current().shortDatePattern, d); }
QString longDate(const DateTime& d) { return renderSystemPattern(RegionalSettings::current().longDatePattern, d); }

}  // namespace core
