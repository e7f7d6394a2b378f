// Conversion of values between the program's Variant and what the file stores.
#include "storage.h"
#include "core/convert.h"
#include "core/two_languages.h"
#include "core/day_count.h"
#include "core/error.h"
#include <cmath>
#include <cstring>
#include <optional>

namespace db::store {

namespace {

// The number of n digits at s, or -1 when one is no digit. Every date of a statement's
// rows is read here: the digits are checked together, not one branch each.
int digits(const char* s, int n)
{
    // The subtraction is unsigned, so a character below '0' wraps to a huge number and the single
    // test against 9 catches both sides. After a bad character v is meaningless, but it is then
    // discarded. The caller must make sure that n characters can be read.
    unsigned v = 0, bad = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned c = unsigned(static_cast<unsigned char>(s[i])) - '0';
        bad |= unsigned(c > 9);
        v = v * 10 + c;
    }
    return bad ? -1 : int(v);
}

}  // namespace

Kind kindOf(ColumnType t)
{
    switch (t) {
    case ColumnType::Boolean: return Kind::Boolean;
    case ColumnType::Byte: return Kind::Byte;
    case ColumnType::Long: return Kind::Long;
    case ColumnType::Currency: return Kind::Currency;
    case ColumnType::Date: return Kind::Date;
    case ColumnType::Text: return Kind::Text;
    }
    return Kind::None;
}

// fromDeclType() reads these spellings back, so the two must change together. A text column of
// size 50 becomes TEXT(50).
QString declType(const Column& c)
{
    switch (c.type) {
    case ColumnType::Boolean: return QStringLiteral("BOOLEAN");
    case ColumnType::Byte: return QStringLiteral("BYTE");
    // SQLite makes a primary key an alias of the rowid only when its type is exactly INTEGER;
    // fromDeclType() also recognises auto-increment by that word.
    case ColumnType::Long: return c.autoIncrement ? QStringLiteral("INTEGER") : QStringLiteral("LONG");
    case ColumnType::Currency: return QStringLiteral("CURRENCY REAL");   // REAL affinity keeps 5.0 a REAL
    case ColumnType::Date: return QStringLiteral("DATE");
    case ColumnType::Text: return QStringLiteral("TEXT(%1)").arg(c.size);
    }
    return {};
}

// A null or unrecognised declaration leaves the default ColumnKind. Letter case does not matter.
ColumnKind fromDeclType(const char* decl)
{
    ColumnKind k;
    if (!decl) return k;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d == "BOOLEAN") k.kind = Kind::Boolean;
    else if (d == "BYTE") k.kind = Kind::Byte;
    else if (d == "LONG") k.kind = Kind::Long;
    else if (d == "INTEGER") { k.kind = Kind::Long; k.autoIncrement = true; }
    else if (d.startsWith("CURRENCY")) k.kind = Kind::Currency;
    else if (d == "DATE") k.kind = Kind::Date;
    else if (d.startsWith("TEXT")) {
        k.kind = Kind::Text;
        // For TEXT(50), open is 4 and close is 7, so the two characters from 5 give 50. Without
        // parentheses the size is 255; a length that is no number gives 0, which coerce() takes as
        // no limit.
        const int open = d.indexOf('('), close = d.indexOf(')');
        k.size = open > 0 && close > open ? d.mid(open + 1, close - open - 1).trimmed().toInt() : 255;
    }
    return k;
}

// For years 0 to 9999 the form is fixed, YYYY-MM-DD HH:MM:SS with leading zeros, so comparing the
// texts as bytes orders them by time.
QByteArray canonicalDate(const core::DateTime& dt)
{
    const int64_t secs = dt.seconds();
    // Floor division keeps the time of day non-negative before the epoch: -1 second is day -1 with
    // rest 86399, that is 23:59:59 of the day before.
    const int64_t rest = core::floorMod(secs, core::SecondsPerDay);
    const auto [y, m, d] = core::civilFromDays(core::floorDiv(secs, core::SecondsPerDay));
    if (y < 0 || y > 9999) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, int(rest / 3600),
                      int(rest / 60 % 60), int(rest % 60));
        return QByteArray(buf, 19);
    }
    // Written by hand: every stored date passes here, thousands of times a second.
    char buf[19];
    // Writes exactly two digits, so v must be 0 to 99; this is why the year goes in as two halves,
    // 2024 as 20 and 24.
    auto two = [&](int at, int v) { buf[at] = char('0' + v / 10); buf[at + 1] = char('0' + v % 10); };
    two(0, y / 100);
    two(2, y % 100);
    buf[4] = '-';
    two(5, m);
    buf[7] = '-';
    two(8, d);
    buf[10] = ' ';
    two(11, int(rest / 3600));
    buf[13] = ':';
    two(14, int(rest / 60 % 60));
    buf[16] = ':';
    two(17, int(rest % 60));
    return QByteArray(buf, 19);
}

// Accepts just the form canonicalDate() writes. The length is tested first, which makes the fixed
// offsets below readable; *out is left untouched on failure.
bool parseCanonicalDate(const char* s, int len, core::DateTime* out)
{
    if (len != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return false;
    const int y = digits(s, 4), mo = digits(s + 5, 2), d = digits(s + 8, 2);
    const int h = digits(s + 11, 2), mi = digits(s + 14, 2), se = digits(s + 17, 2);
    // The -1 that digits() returns for a non-digit falls outside each of these ranges, so it needs
    // no test of its own.
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59)
        return false;
    const int64_t days = core::daysFromCivil(y, unsigned(mo), unsigned(d));
    *out = core::DateTime::fromSeconds(days * core::SecondsPerDay + h * 3600 + mi * 60 + se);
    return true;
}

// Doubles as the range check for amounts: the raw count is tested before the division, so an
// amount over the limit raises an Error instead of being stored rounded. A raw count of 125000
// gives 12.5.
double currencyToReal(const core::Currency& c)
{
    if (c.raw() > MaxCurrencyRaw || c.raw() < -MaxCurrencyRaw)
        throw core::Error(core::err::Overflow,
                          core::inBothLanguages(
                              QStringLiteral("The amount %1 is larger than the database can hold exactly "
                                             "(at most 100,000,000,000).").arg(c.toPlainText()),
                              QStringLiteral("المبلغ %1 أكبر مما تحفظه قاعدة البيانات بدقة "
                                             "(100,000,000,000 على الأكثر).").arg(c.toPlainText())));
    return double(c.raw()) / double(core::Currency::Scale);
}

core::Currency realToCurrency(double d)
{
    // Stored amounts are whole ten-thousandths, so the nearest count is the amount;
    // results of arithmetic in SQL round half to even like any conversion to currency.
    const double scaled = d * double(core::Currency::Scale);
    // The tolerance absorbs the noise of binary fractions. 0.00005 scales to about 0.5, too far
    // from a whole count, and goes to fromDouble(). Once the scaled value passes 500,000 (an
    // amount of 50) the tolerance exceeds one half, so the nearest count is taken up to the 9.2e18
    // bound, which keeps the cast within int64_t.
    const double nearest = std::nearbyint(scaled);
    if (std::fabs(scaled - nearest) < 1e-6 * std::max(1.0, std::fabs(scaled)) && std::fabs(nearest) < 9.2e18)
        return core::Currency::fromRaw(int64_t(nearest));
    return core::Currency::fromDouble(d);
}

// Writes the exact amount without passing through a double: raw -12345 gives -1.2345, and raw 5
// gives 0.0005 because the decimals are padded to four.
QByteArray totalText(const core::Currency& c)
{
    const int64_t raw = c.raw();
    // Negating as unsigned also gives the right magnitude for the smallest int64_t, whose signed
    // negation would overflow.
    const uint64_t magnitude = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", raw < 0 ? "-" : "", (unsigned long long)(magnitude / 10000),
                  (unsigned long long)(magnitude % 10000));
    return QByteArray(buf);
}

std::optional<core::Currency> parseTotalText(const char* s, int n)
{
    // Only totals beyond the reach of a double take this form: 12 to 15 whole digits.
    int i = n > 0 && s[0] == '-' ? 1 : 0;
    // The 5 is the point and four decimals: 123456789012.3456 has 17 characters and so 12 whole
    // digits. The range test comes first, so s[n - 5] is read only when it exists. At most 19
    // digits are gathered, which fit in uint64_t.
    const int whole = n - i - 5;
    if (whole < 12 || whole > 15 || s[n - 5] != '.') return std::nullopt;
    uint64_t v = 0;
    for (int k = i; k < n; ++k) {
        if (k == n - 5) continue;
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
        v = v * 10 + uint64_t(s[k] - '0');
    }
    if (v > uint64_t(INT64_MAX)) return std::nullopt;
    // A total small enough for a double is not expected in this form, so such a text stays a text.
    if (v <= uint64_t(MaxRawCarriedByReal)) return std::nullopt;
    return core::Currency::fromRaw(i ? -int64_t(v) : int64_t(v));
}

// Converts a value to what a column of this kind holds, before bindValue() stores it. Empty
// becomes Null whatever the kind, and size matters for text alone.
core::Variant coerce(const core::Variant& v, Kind kind, int size)
{
    using core::Variant;
    if (v.isNull() || v.isEmpty()) return Variant::null();
    switch (kind) {
    case Kind::None: return v;
    case Kind::Boolean: return Variant(core::CBool(v));
    case Kind::Byte: return Variant::byte(core::CByte(v));
    case Kind::Long: return Variant::lng(core::CLng(v));
    case Kind::Currency: {
        core::Currency c = core::CCur(v);
        // Called only for its Error, so that an amount too large is refused at assignment; the
        // result is dropped.
        currencyToReal(c);
        return Variant(c);
    }
    case Kind::Date: return Variant(core::CDate(v));
    case Kind::Text: {
        QString s = core::CStr(v);
        // The length counts QString's UTF-16 units, not UTF-8 bytes. A longer text is refused,
        // never cut; a size of 0 or less means no limit.
        if (size > 0 && s.size() > size)
            throw core::Error(core::err::FieldAssignFailed,
                              core::inBothLanguages(
                                  QStringLiteral("The text is %1 characters long; the field holds at most %2.")
                                      .arg(s.size()).arg(size),
                                  QStringLiteral("طول النص %1 حرفا، والحقل لا يتسع لأكثر من %2 حرفا.")
                                      .arg(s.size()).arg(size)));
        return Variant(s);
    }
    }
    return v;
}

namespace {

// Without keep, SQLite makes its own copy. With keep, the bytes move there and SQLite only points
// at them, so the caller must leave *keep alive and unchanged while the binding is in use.
void bindBytes(sqlite3_stmt* st, int i, QByteArray bytes, QByteArray* keep)
{
    if (!keep) {
        sqlite3_bind_text(st, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    *keep = std::move(bytes);
    sqlite3_bind_text(st, i, keep->constData(), int(keep->size()), SQLITE_STATIC);
}

}  // namespace

// A known kind decides the storage form; for None and Text the value's own type decides below.
void bindValue(sqlite3_stmt* st, int i, const core::Variant& v, Kind kind, QByteArray* keep)
{
    using core::VarType;
    if (v.isNull() || v.isEmpty()) { sqlite3_bind_null(st, i); return; }
    if (kind != Kind::None && kind != Kind::Text) {
        // Already converted by coerce for this kind.
        switch (kind) {
        case Kind::Boolean: sqlite3_bind_int(st, i, v.type() == VarType::Boolean ? v.asBool() : core::CBool(v)); return;
        case Kind::Byte:
        case Kind::Long: sqlite3_bind_int64(st, i, core::CLng(v)); return;
        case Kind::Currency: sqlite3_bind_double(st, i, currencyToReal(core::CCur(v))); return;
        case Kind::Date: bindBytes(st, i, canonicalDate(v.type() == VarType::Date ? v.asDate() : core::CDate(v)), keep); return;
        default: break;
        }
    }
    // For a text column, floating-point numbers, amounts and dates leave this switch and are bound
    // as the text CStr gives. With Kind::None they keep their own form, a date the canonical text,
    // so that it compares with stored dates.
    switch (v.type()) {
    case VarType::Boolean: sqlite3_bind_int(st, i, v.asBool() ? 1 : 0); return;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: sqlite3_bind_int64(st, i, v.asInt()); return;
    case VarType::Single:
    case VarType::Double:
        if (kind == Kind::Text) break;
        sqlite3_bind_double(st, i, v.asDouble());
        return;
    case VarType::Currency:
        if (kind == Kind::Text) break;
        sqlite3_bind_double(st, i, currencyToReal(v.asCurrency()));
        return;
    case VarType::Date:
        if (kind == Kind::Text) break;
        bindBytes(st, i, canonicalDate(v.asDate()), keep);
        return;
    default: break;
    }
    bindBytes(st, i, (v.isText() ? v.asString() : core::CStr(v)).toUtf8(), keep);
}

// The declared parameter type decides the conversion; Auto leaves it to the value's own type.
// Currency goes through bindValue() and so gets the same range check as a stored amount.
void bindParam(sqlite3_stmt* st, int i, const Param& p)
{
    const core::Variant& v = p.value;
    if (v.isNull() || v.isEmpty()) { sqlite3_bind_null(st, i); return; }
    switch (p.type) {
    case ParamType::Auto: bindValue(st, i, v, Kind::None); return;
    case ParamType::Text: bindValue(st, i, core::Variant(v.isText() ? v.asString() : core::CStr(v)), Kind::Text); return;
    case ParamType::Integer: sqlite3_bind_int(st, i, core::CInt(v)); return;
    case ParamType::Long: sqlite3_bind_int(st, i, core::CLng(v)); return;
    case ParamType::Date: bindValue(st, i, core::Variant(core::CDate(v)), Kind::Date); return;
    case ParamType::Boolean: sqlite3_bind_int(st, i, core::CBool(v) ? 1 : 0); return;
    case ParamType::Currency: bindValue(st, i, core::Variant(core::CCur(v)), Kind::Currency); return;
    case ParamType::Double: sqlite3_bind_double(st, i, core::CDbl(v)); return;
    }
}

// SQLite types each value, not each column, so the stored type may not fit the kind. A fitting
// value is converted in the first switch; one that does not fit falls through to the second, which
// goes by the stored type.
core::Variant readValue(sqlite3_value* value, Kind kind)
{
    using core::Variant;
    const int t = sqlite3_value_type(value);
    if (t == SQLITE_NULL) return Variant::null();
    switch (kind) {
    // Any nonzero number is True, so both 1 and -1 read as True.
    case Kind::Boolean: return Variant(sqlite3_value_int64(value) != 0);
    case Kind::Byte:
        if (t == SQLITE_INTEGER) return Variant::byte(uint8_t(sqlite3_value_int(value)));
        break;
    case Kind::Long:
        if (t == SQLITE_INTEGER) return Variant::lng(int32_t(sqlite3_value_int64(value)));
        break;
    case Kind::Currency:
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return Variant(realToCurrency(sqlite3_value_double(value)));
        break;
    case Kind::Date:
        // A text that is not a canonical date is returned as text further down, not refused.
        if (t == SQLITE_TEXT) {
            core::DateTime d;
            if (parseCanonicalDate(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                   sqlite3_value_bytes(value), &d))
                return Variant(d);
        }
        break;
    case Kind::Text:
    case Kind::None: break;
    }
    switch (t) {
    case SQLITE_INTEGER: {
        const int64_t n = sqlite3_value_int64(value);
        // A whole number beyond 32 bits, such as 3000000000, comes back as a double instead of
        // being cut to a Long.
        if (n >= INT32_MIN && n <= INT32_MAX) return Variant::lng(int32_t(n));
        return Variant(double(n));
    }
    // A REAL without a fitting kind, such as a computed column, is read as currency and so rounded
    // to four decimals.
    case SQLITE_FLOAT: return Variant(realToCurrency(sqlite3_value_double(value)));
    default: break;
    }
    // The text is fetched before its length, because fetching it may convert the value and change
    // the byte count.
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int n = sqlite3_value_bytes(value);
    // Guessing from the shape is limited to values of no known kind, so a text column holding
    // 2024-01-31 00:00:00 still gives text.
    if (kind == Kind::None && n == 19) {
        core::DateTime d;
        if (parseCanonicalDate(s, n, &d)) return Variant(d);
    }
    // 17 is the shortest text parseTotalText() accepts: 12 digits, the point and four decimals.
    if (kind == Kind::None && n >= 17)
        if (const auto total = parseTotalText(s, n)) return Variant(*total);
    return Variant(QString::fromUtf8(s, n));
}

// Columns count from 0 here, while the parameter index in bindValue() counts from 1, as SQLite has
// it.
core::Variant readValue(sqlite3_stmt* st, int c, Kind kind) { return readValue(sqlite3_column_value(st, c), kind); }

}  // namespace db::store
