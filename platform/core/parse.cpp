// The readers of number and date texts: by the regional settings, and for dates by
// the current calendar. What Format and CStr write, these read back unchanged.
#include "convert_p.h"
#include "core/clock.h"
#include "core/hijri.h"
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <vector>

namespace core::detail {

// Replaces Arabic-Indic (U+0660 on) and Persian (U+06F0 on) digits one for one. The length and all
// positions stay as they were, so the readers only need to test for '0' to '9'.
QString asciiDigits(const QString& s) {
    QString r = s;
    for (QChar& c : r) {
        char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669) c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9) c = QChar(u'0' + (u - 0x06F0));
    }
    return r;
}

static bool isSpaceLike(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); }
// Besides blanks this takes the two direction marks U+200E and U+200F, which can surround text
// copied from right-to-left writing.
static bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == QChar(0x200F) || c == QChar(0x200E); }

// Reads "&H" or "&O" digits from i up to e. On return, end is the first position not consumed;
// without a valid prefix it is still i. The loop gives up once value exceeds 32 bits, so the
// 64-bit value cannot overflow, and callers detect the excess by comparing with 0xFFFFFFFF.
RadixNumber readRadixNumber(const QString& s, int i, int e, bool skipBlanks) {
    RadixNumber r;
    r.end = i;
    if (i + 1 >= e || s[i] != u'&') return r;
    const QChar k = s[i + 1].toUpper();
    const int base = k == u'H' ? 16 : (k == u'O' ? 8 : 0);
    if (!base) return r;
    r.base = base;
    for (i += 2; i < e && r.value <= 0xFFFFFFFFull; ++i) {
        const char16_t c = s[i].toUpper().unicode();
        if (skipBlanks && (c == u' ' || c == u'\t' || c == u'\n')) continue;
        // 99 lies above both bases, so a character that is no digit ends the number just as an 8
        // does in octal.
        const int dv = c >= u'0' && c <= u'9' ? c - u'0' : (c >= u'A' && c <= u'F' ? c - u'A' + 10 : 99);
        if (dv >= base) break;
        r.value = r.value * uint64_t(base) + uint64_t(dv);
        ++r.digits;
    }
    r.end = i;
    return r;
}

// Gives the number twice: exact holds the written decimal digits, value the nearest double.
// viaDouble tells the caller that exact does not carry the whole number, as with radix and
// exponent forms. The complete text must be consumed, else the result is nullopt.
std::optional<ParsedNumber> parseNumber(const QString& input, const RegionalSettings& rs) {
    QString s = asciiDigits(input);
    int b = 0, e = s.size();
    const QChar ts = rs.thousandsSeparator, ds = rs.decimalSeparator;
    // a space-like thousands separator also accepts the other spaces
    if (isSpaceLike(ts)) for (QChar& c : s) if (isSpaceLike(c)) c = ts;
    while (b < e && isBlank(s[b]) && s[b] != ts) ++b;
    while (e > b && isBlank(s[e - 1]) && s[e - 1] != ts) --e;
    if (b >= e) return std::nullopt;
    ParsedNumber out;
    int i = b;
    if (s[i] == u'&') {
        const RadixNumber r = readRadixNumber(s, i, e, false);
        // Counts the characters behind the prefix, leading zeros included. "&H" alone gives 0 and
        // is refused, as are more than 8 hex or 11 octal characters.
        const int digits = e - i - 2;
        if (!r.base || digits <= 0 || digits > (r.base == 16 ? 8 : 11)) return std::nullopt;
        if (r.end != e || r.value > 0xFFFFFFFFull) return std::nullopt;
        const uint64_t u = r.value;
        out.viaDouble = true;
        // Up to 16 bits the value is read as a signed 16-bit integer, otherwise as a signed 32-bit
        // one. "&HFFFF" gives -1, while "&H0FFFF" has five digits and gives 65535.
        out.value = u <= 0xFFFF && (r.base != 16 || digits <= 4) ? double(int16_t(uint16_t(u)))
                                                                : double(int32_t(uint32_t(u)));
        return out;
    }
    Decimal& x = out.exact;
    if (s[i] == u'-' || s[i] == u'+') {
        x.negative = s[i] == u'-';
        ++i;
        while (i < e && isBlank(s[i]) && s[i] != ts) ++i;
    }
    bool any = false, dot = false;
    // Collects digits on both sides of the decimal separator. A thousands separator needs a digit
    // before it and directly after it, but group widths are not checked: "1,23" reads as 123 when
    // the comma separates thousands. The first other character ends the loop and must then start
    // an exponent.
    for (; i < e; ++i) {
        QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            (dot ? x.fracDigits : x.intDigits).push_back(char(c.unicode()));
            any = true;
        } else if (c == ds && !dot) {
            dot = true;
        } else if (c == ts && !dot && ts != ds) {
            // between digits of the integer part only
            if (x.intDigits.empty() || i + 1 >= e || !(s[i + 1] >= u'0' && s[i + 1] <= u'9')) return std::nullopt;
        } else {
            break;
        }
    }
    // A lone sign or decimal separator holds no digit and is no number; ".5" and "5." pass.
    if (!any) return std::nullopt;
    int exponent = 0;
    bool hasExp = false;
    if (i < e) {
        QChar c = s[i].toUpper();
        // "D" marks an exponent just as "E" does, so "1D3" is 1000.
        if (c != u'E' && c != u'D') return std::nullopt;
        ++i;
        bool neg = false;
        if (i < e && (s[i] == u'-' || s[i] == u'+')) { neg = s[i] == u'-'; ++i; }
        if (i >= e) return std::nullopt;
        for (; i < e; ++i) {
            if (!(s[i] >= u'0' && s[i] <= u'9')) return std::nullopt;
            // The cap keeps a long run of exponent digits from overflowing int; 100000 is already
            // far outside the range of a double.
            exponent = std::min(exponent * 10 + (s[i].unicode() - u'0'), 100000);
        }
        if (neg) exponent = -exponent;
        hasExp = true;
    }
    // The text is rebuilt because from_chars knows only "." as decimal point and accepts neither a
    // leading plus nor thousands separators.
    std::string text = x.negative ? "-" : "";
    text += x.intDigits.empty() ? "0" : x.intDigits;
    if (!x.fracDigits.empty()) text += "." + x.fracDigits;
    if (hasExp) text += "e" + std::to_string(exponent);
    double d = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    if (r.ec == std::errc::result_out_of_range) d = x.negative ? -HUGE_VAL : HUGE_VAL;
    out.value = d;
    // For "1.5e3" exact holds only 1.5, while value is 1500.
    out.viaDouble = hasExp;
    x.normalize();
    // Keeps a negative zero out of the exact form, so "-0.00" gives a plain 0 there.
    if (x.isZero()) x.negative = false;
    return out;
}

// ---------------------------------------------------------------- dates

namespace {

enum class Tok { Num, Month, Weekday, AmPm, DateSep, TimeSep, Space, Letter };

struct Token {
    Tok kind;
    int value = 0;      // Num: the number; Month: 1..12; AmPm: 0 am, 1 pm
    int digits = 0;     // Num: how many digits were written
};

struct Name {
    QString text;
    Tok kind;
    int value;
};

// Builds the words tokenize can recognise, in the regional language and in US English. Month names
// come from the current calendar only, so "January" is unknown while the Hijri calendar is set.
std::vector<Name> namesFor(const RegionalSettings& rs, Calendar cal) {
    std::vector<Name> names;
    QLocale locs[2] = {QLocale(rs.nameLocale), QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale& loc : locs) {
        if (cal == Calendar::Gregorian) {
            for (int m = 1; m <= 12; ++m) {
                names.push_back({loc.monthName(m, QLocale::LongFormat), Tok::Month, m});
                names.push_back({loc.monthName(m, QLocale::ShortFormat), Tok::Month, m});
                names.push_back({loc.standaloneMonthName(m, QLocale::LongFormat), Tok::Month, m});
                names.push_back({loc.standaloneMonthName(m, QLocale::ShortFormat), Tok::Month, m});
            }
        }
        for (int d = 1; d <= 7; ++d) {
            names.push_back({loc.dayName(d, QLocale::LongFormat), Tok::Weekday, d});
            names.push_back({loc.dayName(d, QLocale::ShortFormat), Tok::Weekday, d});
        }
        names.push_back({loc.amText(), Tok::AmPm, 0});
        names.push_back({loc.pmText(), Tok::AmPm, 1});
    }
    if (cal == Calendar::Hijri) {
        for (int m = 1; m <= 12; ++m) {
            names.push_back({hijriMonthName(m, true), Tok::Month, m});
            names.push_back({hijriMonthName(m, false), Tok::Month, m});
        }
    }
    for (auto [t, v] : {std::pair{"AM", 0}, {"PM", 1}, {"A", 0}, {"P", 1}})
        names.push_back({QString::fromLatin1(t), Tok::AmPm, v});
    names.push_back({QStringLiteral("ص"), Tok::AmPm, 0});
    names.push_back({QStringLiteral("م"), Tok::AmPm, 1});
    // An empty name would match at an apostrophe without moving forward, and the loop in tokenize
    // would never end.
    names.erase(std::remove_if(names.begin(), names.end(), [](const Name& n) { return n.text.isEmpty(); }), names.end());
    // The input has had its digits converted, so names that contain digits need the same treatment
    // to match.
    for (auto& n : names) n.text = asciiDigits(n.text);
    // Longest first, because the first match wins: a name such as "a.m." has to be tried before
    // the "A" it begins with. The stable sort leaves regional names ahead of English ones of equal
    // length.
    std::stable_sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.text.size() > b.text.size(); });
    return names;
}

// Splits the text into tokens appended to out. A character or word it does not know makes the
// whole text fail instead of being skipped.
bool tokenize(const QString& s, const RegionalSettings& rs, Calendar cal, std::vector<Token>& out) {
    // The names are kept per thread and rebuilt when the locale or the calendar changes; both are
    // part of the key.
    static thread_local std::vector<Name> cache;
    static thread_local QString cacheKey;
    QString key = rs.nameLocale + QChar(u'0' + int(cal));
    if (key != cacheKey || cache.empty()) { cache = namesFor(rs, cal); cacheKey = key; }
    int i = 0;
    const int n = s.size();
    while (i < n) {
        QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            int v = 0, d = 0;
            while (i < n && s[i] >= u'0' && s[i] <= u'9') {
                // Digits after the ninth are counted but not added, which keeps v within int. Such
                // a number becomes 1000000000, too large for any day, month or year.
                if (d < 9) v = v * 10 + (s[i].unicode() - u'0');
                ++d;
                ++i;
            }
            out.push_back({Tok::Num, d > 9 ? 1000000000 : v, d});
            continue;
        }
        // The colon always separates times. The regional time separator does so only when it
        // differs from the date separator; if both are ".", a dot is read as part of a date.
        if (c == u':' || (c == rs.timeSeparator && c != rs.dateSeparator)) { out.push_back({Tok::TimeSep}); ++i; continue; }
        if (c == rs.dateSeparator || c == u'/' || c == u'-' || c == u'.') { out.push_back({Tok::DateSep}); ++i; continue; }
        if (c.isSpace() || c == u',' || c == QChar(0x200F) || c == QChar(0x200E) || c == QChar(0x060C)) {
            out.push_back({Tok::Space});
            ++i;
            continue;
        }
        if (c.isLetter() || c == u'\'') {
            bool matched = false;
            for (const Name& nm : cache) {
                int len = nm.text.size();
                if (i + len > n) continue;
                if (QStringView(s).mid(i, len).compare(nm.text, Qt::CaseInsensitive) != 0) continue;
                // Keeps "Mar" from matching the start of "Marble".
                if (i + len < n && s[i + len].isLetter()) continue;   // a longer word
                // Abbreviations may end in "."
                out.push_back({nm.kind, nm.value, 0});
                i += len;
                // Takes the dot of "Jan." along with the name. Where "." is the regional time
                // separator, it would otherwise become a TimeSep token and parseDate would refuse
                // the text.
                if (nm.kind != Tok::AmPm && i < n && s[i] == u'.' && nm.text.size() <= 4) ++i;
                matched = true;
                break;
            }
            if (matched) continue;
            // "T" between an ISO date and its time
            if ((c == u'T' || c == u't') && i + 1 < n && s[i + 1].isDigit() && i > 0 && s[i - 1].isDigit()) {
                out.push_back({Tok::Space});
                ++i;
                continue;
            }
            return false;
        }
        return false;
    }
    return true;
}

// Completes years of one or two digits: 29 becomes 2029, 30 becomes 1930, and in the Hijri
// calendar 45 becomes 1445. Three or more written digits are taken as they stand.
int fullYear(const Token& t, Calendar cal) {
    if (t.digits >= 3) return t.value;
    if (cal == Calendar::Hijri) return 1400 + t.value;
    return t.value < 30 ? 2000 + t.value : 1900 + t.value;
}

// A value above 31 cannot be a day or a month, so even two digits, as in "45", mark a year.
bool yearLike(const Token& t) { return t.digits >= 3 || t.value > 31; }

// Derives the order from where the letters stand in the short date pattern; "yyyy/MM/dd" gives
// year, month, day. The separate order setting counts only when the pattern lacks one of the three
// letters.
RegionalSettings::DateOrder orderOf(const RegionalSettings& rs) {
    QString p = rs.shortDatePattern;
    int d = p.indexOf(u'd'), m = p.indexOf(u'M'), y = p.indexOf(u'y');
    if (d >= 0 && m >= 0 && y >= 0) {
        if (y < m && m < d) return RegionalSettings::DateOrder::YearMonthDay;
        if (m < d) return RegionalSettings::DateOrder::MonthDayYear;
        return RegionalSettings::DateOrder::DayMonthYear;
    }
    return rs.shortDateOrder;
}

}  // namespace

// Works in three passes: tokenize the text, take out the time while gathering numbers and month
// names, then assign those to day, month and year by their count and size. Anything left ambiguous
// or out of range gives nullopt.
std::optional<DateTime> parseDate(const QString& input, const RegionalSettings& rs) {
    const Calendar cal = currentCalendar();
    QString s = asciiDigits(input).trimmed();
    if (s.isEmpty()) return std::nullopt;
    if (parseNumber(s, rs)) return std::nullopt;   // "1.5" is a number, not 1 May
    std::vector<Token> toks;
    if (!tokenize(s, rs, cal, toks)) return std::nullopt;

    // The time: h:m[:s], optionally with AM/PM after it; or a number with AM/PM.
    bool hasTime = false;
    int hh = 0, mi = 0, ss = 0, ampm = -1;
    std::vector<Token> dateItems;   // numbers and month names, in order
    const int n = int(toks.size());
    auto nextSolid = [&](int j) { while (j < n && toks[size_t(j)].kind == Tok::Space) ++j; return j; };
    for (int i = 0; i < n; ++i) {
        const Token& t = toks[size_t(i)];
        switch (t.kind) {
        case Tok::Num:
            if (i + 2 < n && toks[size_t(i + 1)].kind == Tok::TimeSep && toks[size_t(i + 2)].kind == Tok::Num) {
                if (hasTime) return std::nullopt;
                hasTime = true;
                if (t.digits > 2 || toks[size_t(i + 2)].digits > 2) return std::nullopt;
                hh = t.value;
                mi = toks[size_t(i + 2)].value;
                // Moves to the minutes; the loop's own ++i then steps past them, so they are not
                // taken for a date number.
                i += 2;
                if (i + 2 < n && toks[size_t(i + 1)].kind == Tok::TimeSep && toks[size_t(i + 2)].kind == Tok::Num) {
                    if (toks[size_t(i + 2)].digits > 2) return std::nullopt;
                    ss = toks[size_t(i + 2)].value;
                    i += 2;
                }
                // a time must stand apart from the date numbers
                if (i + 1 < n && (toks[size_t(i + 1)].kind == Tok::DateSep || toks[size_t(i + 1)].kind == Tok::TimeSep))
                    return std::nullopt;
                int j = nextSolid(i + 1);
                if (j < n && toks[size_t(j)].kind == Tok::AmPm) { ampm = toks[size_t(j)].value; i = j; }
            } else {
                int j = nextSolid(i + 1);
                // An hour may stand without minutes if AM or PM follows, as in "3 PM".
                if (!hasTime && j < n && toks[size_t(j)].kind == Tok::AmPm && t.digits <= 2) {
                    hasTime = true;
                    hh = t.value;
                    ampm = toks[size_t(j)].value;
                    i = j;
                } else {
                    dateItems.push_back(t);
                }
            }
            break;
        case Tok::Month: dateItems.push_back(t); break;
        // A weekday is accepted but not compared with the date, so a wrong one does no harm.
        case Tok::Weekday: case Tok::Space: case Tok::DateSep: break;
        // Time separators and AM/PM marks that belong to a time were consumed above; one met here
        // stands alone and makes the text invalid.
        case Tok::TimeSep: case Tok::AmPm: case Tok::Letter: return std::nullopt;
        }
    }
    if (hasTime) {
        if (ampm >= 0) {
            // On the 12-hour clock 12 counts as 0 before the afternoon is added: 12 AM is 0, 12 PM
            // is 12 and 3 PM is 15. "13 PM" is refused.
            if (hh > 12) return std::nullopt;
            if (hh == 12) hh = 0;
            if (ampm == 1) hh += 12;
        }
        if (hh > 23 || mi > 59 || ss > 59) return std::nullopt;
    }

    int y = 0, m = 0, d = 0;
    std::vector<Token> nums;
    int monthName = 0, monthPos = -1;
    for (size_t k = 0; k < dateItems.size(); ++k) {
        if (dateItems[k].kind == Tok::Month) {
            if (monthName) return std::nullopt;
            monthName = dateItems[k].value;
            monthPos = int(k);
        } else {
            nums.push_back(dateItems[k]);
        }
    }
    auto currentYear = [&] {
        QDate g = now().date();
        // The year must be in the calendar of the other parts, since makeDate reads all three in
        // it.
        return cal == Calendar::Hijri ? toHijri(g).year : g.year();
    };
    if (dateItems.empty()) {
        if (!hasTime) return std::nullopt;
        return DateTime::fromSeconds(int64_t(hh) * 3600 + mi * 60 + ss);   // a time alone: on the zero date
    }
    if (monthName) {
        m = monthName;
        if (nums.size() == 1) {
            // One number beside a month name has to be the day, so "March 2024" is no date,
            // although "3/2024" is.
            if (yearLike(nums[0])) return std::nullopt;
            d = nums[0].value;
            y = currentYear();
        } else if (nums.size() == 2) {
            // "2024 March 10" has its year first; otherwise the first number is the day, so "March
            // 10, 24" is 10 March 2024.
            if (yearLike(nums[0]) && !yearLike(nums[1])) { y = fullYear(nums[0], cal); d = nums[1].value; }
            else { d = nums[0].value; y = fullYear(nums[1], cal); }
        } else {
            return std::nullopt;
        }
        (void)monthPos;
    } else if (nums.size() == 3) {
        auto order = orderOf(rs);
        // A first number that can only be a year overrides the regional order, so "2024-03-10"
        // reads alike under all settings.
        if (nums[0].digits >= 3 || nums[0].value > 31) order = RegionalSettings::DateOrder::YearMonthDay;
        switch (order) {
        case RegionalSettings::DateOrder::DayMonthYear:
            d = nums[0].value; m = nums[1].value; y = fullYear(nums[2], cal); break;
        case RegionalSettings::DateOrder::MonthDayYear:
            m = nums[0].value; d = nums[1].value; y = fullYear(nums[2], cal); break;
        case RegionalSettings::DateOrder::YearMonthDay:
            y = fullYear(nums[0], cal); m = nums[1].value; d = nums[2].value; break;
        }
        // Only the year may have more than two digits, so "1/003/2024" is refused.
        if (nums[1].digits > 2 || (order != RegionalSettings::DateOrder::YearMonthDay && nums[0].digits > 2))
            return std::nullopt;
    } else if (nums.size() == 2) {
        if (yearLike(nums[1]) && !yearLike(nums[0])) {   // month and year: the first of the month
            m = nums[0].value; d = 1; y = fullYear(nums[1], cal);
        } else if (yearLike(nums[0])) {
            return std::nullopt;
        } else if (orderOf(rs) == RegionalSettings::DateOrder::DayMonthYear) {
            d = nums[0].value; m = nums[1].value; y = currentYear();
        } else {
            // Without a year, both month-first and year-first settings put the month before the
            // day: "3/10" is 10 March.
            m = nums[0].value; d = nums[1].value; y = currentYear();
        }
    } else {
        return std::nullopt;
    }

    // Yields an invalid QDate for impossible parts, which lets the caller try the swapped order
    // before giving up.
    auto makeDate = [&](int yy, int mm, int dd) {
        if (cal == Calendar::Hijri) return fromHijri(yy, mm, dd);
        if (yy >= 100 && yy <= 9999) return QDate(yy, mm, dd);
        return QDate();
    };
    QDate g = makeDate(y, m, d);
    // As the runtime does: when day and month cannot be read in the settings' order but
    // can the other way round ("31/12/2024" under month first), they are swapped.
    if (!g.isValid() && !monthName && nums.size() >= 2) g = makeDate(y, d, m);
    // The year is tested again because a Hijri year within its own range can end beyond Gregorian
    // 9999.
    if (!g.isValid() || g.year() < 100 || g.year() > 9999) return std::nullopt;
    // Without a time the three parts are still 0, so the result is midnight.
    return DateTime::fromQDate(g).addSeconds(int64_t(hh) * 3600 + mi * 60 + ss);
}

}  // namespace core::detail
