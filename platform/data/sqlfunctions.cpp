// The collation and the functions registered on every connection.
#include "sqlfunctions.h"
#include "jetsql_dates.h"
#include "likepattern.h"
#include "storage.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include <QCollator>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace db {

namespace {

const char* const typeMismatchText = "Data type mismatch in criteria expression.";

// Built once, on first use, and shared by collate() and compareText(), so that SQL and the program
// sort by the same rules. With numeric mode off, digits compare as characters and "10" comes
// before "9"; punctuation counts in the comparison.
const QCollator& collator()
{
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        k.setIgnorePunctuation(false);
        return k;
    }();
    return c;
}

// A sort compares the same few texts (names, payment words) again and again, so each
// connection keeps the collator's key and the folded text of the texts it has met.
class CollationKeys {
public:
    // key decides the order; folded is looked at only when two keys are equal.
    struct Entry {
        QCollatorSortKey key;
        QString folded;
    };
    const Entry& of(const char* s, int n)
    {
        // The raw UTF-8 bytes are the look-up key, so a text met before is neither decoded nor
        // copied.
        const std::string_view bytes(s, size_t(n));
        auto it = entries_.find(bytes);
        if (it != entries_.end()) return it->second;
        if (entries_.size() >= 4096) entries_.clear();
        const QString text = QString::fromUtf8(s, n);
        return entries_.emplace(std::string(bytes), Entry{collator().sortKey(text), text.toCaseFolded()}).first->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        // A string and a view of the same characters hash alike. Together with is_transparent and
        // std::equal_to<> this lets find() take the view without building a std::string.
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
    };
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};

int collate(void* keys, int n1, const void* p1, int n2, const void* p2)
{
    // Identical bytes are settled here, without touching the cache.
    if (n1 == n2 && std::memcmp(p1, p2, size_t(n1)) == 0) return 0;
    auto* cache = static_cast<CollationKeys*>(keys);
    const CollationKeys::Entry& a = cache->of(static_cast<const char*>(p1), n1);
    const CollationKeys::Entry& b = cache->of(static_cast<const char*>(p2), n2);
    // The folded texts break ties of the collator. "ABC" and "abc" fold alike and stay equal, so a
    // unique index under this collation takes them as duplicates; texts the collator alone holds
    // equal but which fold differently get a fixed order instead.
    const int c = a.key.compare(b.key);
    if (c != 0) return c;
    return QString::compare(a.folded, b.folded, Qt::CaseSensitive);
}

// A value of a function argument as the program's Variant (dates from their stored text).
core::Variant argument(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return core::Variant::null();
    case SQLITE_INTEGER: {
        const int64_t n = sqlite3_value_int64(v);
        // Whole numbers beyond 32 bits become doubles: 2147483647 stays a Long, 2147483648 does
        // not. A double holds whole numbers exactly up to 2^53.
        if (n >= INT32_MIN && n <= INT32_MAX) return core::Variant::lng(int32_t(n));
        return core::Variant(double(n));
    }
    case SQLITE_FLOAT: return core::Variant(sqlite3_value_double(v));
    default: break;
    }
    // The text is fetched before its length, because fetching may convert the value and the length
    // must be that of the converted bytes.
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    core::DateTime d;
    // Text becomes a Date only when written in the canonical stored form; any other text, even one
    // that looks like a date, stays text.
    if (store::parseCanonicalDate(s, n, &d)) return core::Variant(d);
    return core::Variant(QString::fromUtf8(s, n));
}

void iifFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Null and zero are false, as in a WHERE clause.
    const bool cond = sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0.0;
    // SQLite has evaluated both branches before this call, so an error in the branch not chosen
    // still fails the statement. The chosen value is passed on with its own type.
    sqlite3_result_value(ctx, cond ? argv[1] : argv[2]);
}

void formatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    try {
        // A missing pattern and a Null one both arrive as an empty string.
        const QString pattern = argc > 1 ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])))
                                         : QString();
        const QByteArray out = core::Format(argument(argv[0]), pattern).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because out is gone when
        // the function returns.
        sqlite3_result_text(ctx, out.constData(), out.size(), SQLITE_TRANSIENT);
    } catch (const core::Error& e) {
        const QByteArray m = e.description().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
    }
}

QString textArg(sqlite3_value* v)
{
    // The length is passed along, so a zero character inside the text does not cut it short.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    // Even a null QString becomes an empty text in SQL and not Null, because constData() never
    // returns a null pointer. A function that wants Null must call sqlite3_result_null.
    const QByteArray out = s.toUtf8();
    sqlite3_result_text(ctx, out.constData(), out.size(), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const core::Error& e)
{
    const QByteArray m = e.description().toUtf8();
    sqlite3_result_error(ctx, m.constData(), m.size());
}

// A date outside the years the stored text writes (100 to 9999) overflows, as in the
// old engine.
void resultDate(sqlite3_context* ctx, const core::DateTime& d)
{
    if (d.year() < 100 || d.year() > 9999) {
        resultError(ctx, core::Error(core::err::Overflow));
        return;
    }
    const QByteArray t = store::canonicalDate(d);
    sqlite3_result_text(ctx, t.constData(), t.size(), SQLITE_TRANSIENT);
}

// A function of one value that passes Null through and reports conversion errors as
// the statement's error.
template <typename F>
void withValue(sqlite3_context* ctx, sqlite3_value* v, F f)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    // Exceptions must not travel through SQLite's C frames, so f may throw core::Error, and it
    // ends up as the statement's error.
    try {
        f(argument(v));
    } catch (const core::Error& e) {
        resultError(ctx, e);
    }
}

// A number is the date of that day number, a text the date it reads as, as in the old
// engine.
void datePartFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    withValue(ctx, argv[0], [&](const core::Variant& v) {
        const core::DateTime d = core::CDate(v);
        switch (*static_cast<const char*>(sqlite3_user_data(ctx))) {
        case 'y': sqlite3_result_int(ctx, d.year()); break;
        case 'm': sqlite3_result_int(ctx, d.month()); break;
        case 'd': sqlite3_result_int(ctx, d.day()); break;
        case 'h': sqlite3_result_int(ctx, d.hour()); break;
        case 'n': sqlite3_result_int(ctx, d.minute()); break;
        default: sqlite3_result_int(ctx, d.second()); break;
        }
    });
}

// LIKE, for the operator and the filters alike; the compiled pattern is kept with the
// statement for as long as the pattern argument stays the same.
void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // SQLite turns "x LIKE y" into like(y, x), so argument 0 is the pattern and argument 1 the
    // text. Null on either side gives Null.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        // A default QChar is the null character and stands for no escape being given.
        QChar escape;
        if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
            const QString e = textArg(argv[2]);
            // Counted in UTF-16 units, so a character that needs a surrogate pair is refused as
            // well.
            if (e.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = e[0];
        }
        pattern = new LikePattern(textArg(argv[0]), escape);
        sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
        // SQLite may drop the data at once when it is handed over, deleting the pattern through
        // the callback. The pointer is therefore fetched again and not reused, and a null here is
        // reported as lack of memory.
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) { sqlite3_result_error_nomem(ctx); return; }
    }
    sqlite3_result_int(ctx, pattern->matches(textArg(argv[1])) ? 1 : 0);
}

// A text that is the canonical writing of a whole number ("202401", "-5", "0"; not
// "05" or "1.0"), as the number.
std::optional<int64_t> canonicalInteger(const char* s, int n)
{
    int i = 0;
    if (n > 0 && s[0] == '-') i = 1;
    // Turns away "" and "-", which have no digit. Eighteen digits at most stay below the 64-bit
    // limit of about 9.22 * 10^18, so the loop needs no overflow check.
    if (n - i < 1 || n - i > 18) return std::nullopt;
    if (s[i] == '0' && n - i > 1) return std::nullopt;
    // "-0" would come back as 0, whose plain writing is "0", so it stays text.
    if (i == 1 && n == 2 && s[1] == '0') return std::nullopt;
    int64_t v = 0;
    for (int k = i; k < n; ++k) {
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
        v = v * 10 + (s[k] - '0');
    }
    // For "-5", i is 1, the loop gathers 5 and the sign is put back here.
    return i ? -v : v;
}

// a & b & ...: Null joins as "", and only Null & Null is Null. A result that is a
// whole number written plainly is returned as that number, so that it compares with
// numbers as the old engine compared the text of a join with them (a month key
// "202401" against 202401); jet_key below gives a text bound the same reading.
void concatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QString out;
    bool any = false;
    try {
        for (int i = 0; i < argc; ++i) {
            if (sqlite3_value_type(argv[i]) == SQLITE_NULL) continue;
            any = true;
            // Text is joined as it stands. Through argument() a text in canonical date form would
            // become a Date, and CStr's writing of it would be joined instead.
            if (sqlite3_value_type(argv[i]) == SQLITE_TEXT) out += textArg(argv[i]);
            else out += core::CStr(argument(argv[i]));
        }
    } catch (const core::Error& e) {
        resultError(ctx, e);
        return;
    }
    if (!any) { sqlite3_result_null(ctx); return; }
    const QByteArray u = out.toUtf8();
    // Joining 2024 and "01" gives the integer 202401, while "0" and "5" give "05", which has a
    // leading zero and stays text.
    if (const auto n = canonicalInteger(u.constData(), int(u.size()))) sqlite3_result_int64(ctx, *n);
    else sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void keyFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // SQLite sorts every number before every text, so without a column's affinity the text
    // "202401" never equals 202401. Converting the plain whole numbers puts such a bound on the
    // same side as concatFn's result; "05" and values that are not text pass unchanged.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const char* s = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        if (const auto n = canonicalInteger(s, sqlite3_value_bytes(argv[0]))) {
            sqlite3_result_int64(ctx, *n);
            return;
        }
    }
    sqlite3_result_value(ctx, argv[0]);
}

// The text functions of the old engine, on characters (not bytes).
void textFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The case of the tag matters: 'l' is lower and 'L' is left.
    const char which = *static_cast<const char*>(sqlite3_user_data(ctx));
    withValue(ctx, argv[0], [&](const core::Variant& v) {
        // Numbers and dates are first written out by CStr, so len(123) is 3, and the length of a
        // date is that of CStr's writing, not of the stored text.
        const QString s = v.isText() ? v.asString() : core::CStr(v);
        switch (which) {
        case 'u': resultText(ctx, s.toUpper()); return;
        case 'l': resultText(ctx, s.toLower()); return;
        case 'n': sqlite3_result_int(ctx, int(s.size())); return;
        case 's': resultText(ctx, s); return;
        default: break;
        }
        // Only left, right and mid get this far; a Null count or start makes the result Null.
        if (argc < 2 || sqlite3_value_type(argv[1]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
        const int a = core::CLng(argument(argv[1]));
        if (which == 'L' || which == 'R') {
            // Thrown inside withValue, which turns it into the statement's error.
            if (a < 0) throw core::Error(core::err::InvalidProcedureCall);
            // A count beyond the end gives the whole text.
            resultText(ctx, which == 'L' ? s.left(a) : s.right(a));
            return;
        }
        // mid(text, start[, length]), start counted from 1
        if (a < 1) throw core::Error(core::err::InvalidProcedureCall);
        // -1 tells QString::mid to go to the end, for the form without a length.
        int len = -1;
        if (argc > 2) {
            if (sqlite3_value_type(argv[2]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
            len = core::CLng(argument(argv[2]));
            if (len < 0) throw core::Error(core::err::InvalidProcedureCall);
        }
        // mid("abcdef", 2, 3) becomes s.mid(1, 3) and gives "bcd". A start beyond the end gives
        // "", not Null.
        resultText(ctx, s.mid(a - 1, len));
    });
}

void nzFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The replacement keeps its own type and may itself be Null. With one argument Null becomes
    // "", whatever the type of the column.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1) sqlite3_result_value(ctx, argv[1]);
    else sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// Conversions by the program's own rules (CLng rounds half to even, CDate reads text by
// the regional settings).
void convertFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const char which = *static_cast<const char*>(sqlite3_user_data(ctx));
    withValue(ctx, argv[0], [&](const core::Variant& v) {
        switch (which) {
        case 'i': sqlite3_result_int(ctx, core::CInt(v)); return;
        case 'l': sqlite3_result_int(ctx, core::CLng(v)); return;
        case 'd': sqlite3_result_double(ctx, core::CDbl(v)); return;
        case 'c': sqlite3_result_double(ctx, store::currencyToReal(core::CCur(v))); return;
        case 't': resultDate(ctx, core::CDate(v)); return;
        default: break;
        }
        // Int and Fix keep a date a date: the day, at midnight.
        const bool fix = which == 'x';
        if (v.type() == core::VarType::Date) {
            const double s = v.asDate().toSerial();
            resultDate(ctx, core::DateTime::fromSerial(fix ? std::trunc(s) : std::floor(s)));
            return;
        }
        sqlite3_result_double(ctx, fix ? std::trunc(core::CDbl(v)) : core::Int(core::CDbl(v)));
    });
}

// A value meeting a date as its day number: a number as it is, a stored date text as
// its day number, another text as the date it reads as by the regional settings.
void serialFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_value(ctx, v); return;
    case SQLITE_TEXT: break;
    default: sqlite3_result_error(ctx, typeMismatchText, -1); return;
    }
    try {
        const double days = core::CDate(argument(v)).toSerial();
        if (days == std::trunc(days)) sqlite3_result_int64(ctx, int64_t(days));
        else sqlite3_result_double(ctx, days);
    } catch (const core::Error&) {
        sqlite3_result_error(ctx, typeMismatchText, -1);
    }
}

// A bound value compared with stored dates, as the text it sorts with among them: a
// stored date text as it is, another text as the date it reads as, a number by its day
// number (jetsql_dates.h), refused below 0.
void dateBoundFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    if (type == SQLITE_TEXT) {
        core::DateTime d;
        if (store::parseCanonicalDate(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), &d)) {
            sqlite3_result_value(ctx, v);
            return;
        }
        try {
            resultDate(ctx, core::CDate(argument(v)));
        } catch (const core::Error&) {
            sqlite3_result_error(ctx, typeMismatchText, -1);
        }
        return;
    }
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) { sqlite3_result_error(ctx, typeMismatchText, -1); return; }
    const double n = sqlite3_value_double(v);
    const auto bound = sql::dateBoundText(n);
    if (!bound) {
        const QByteArray m = QStringLiteral("Data type mismatch in criteria expression: the bound day number %1 lies before "
                                            "30/12/1899 and cannot be compared with a stored date; write it as a date.")
                                 .arg(n).toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
        return;
    }
    sqlite3_result_text(ctx, bound->constData(), int(bound->size()), SQLITE_TRANSIENT);
}

// A bound value beside a boolean in the old engine's numbers: a 1, which is how a
// parameter bound as True arrives, is -1; every other value stays as it is.
void boundBooleanFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) == 1) sqlite3_result_int(ctx, -1);
    else sqlite3_result_value(ctx, argv[0]);
}

// now(), date() and time() read the program's clock, which tests may set.
void clockFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    const core::DateTime now = core::now();
    switch (*static_cast<const char*>(sqlite3_user_data(ctx))) {
    case 'n': resultDate(ctx, now); return;
    case 'd': resultDate(ctx, now.dateOnly()); return;
    // Taking the day's start from the moment leaves the seconds since midnight, 52200 at 14:30:00,
    // which are then written as a date-time of their own.
    default: resultDate(ctx, core::DateTime::fromSeconds(now.seconds() - now.dateOnly().seconds())); return;
    }
}

// sum(): integers add as integers; as soon as a REAL takes part the total is kept as
// whole ten-thousandths, so currency totals are exact and never drift with halves.
struct SumState {
    // SQLite supplies this memory zeroed and no constructor runs, so the initial values here have
    // no effect on it. A new member must mean "nothing yet" when it is zero.
    int64_t total = 0;        // integer units, or ten-thousandths once scaled
    bool scaled = false;
    bool any = false;
    bool overflow = false;
};

bool addChecked(int64_t& acc, int64_t v)
{
    // The builtin returns true on overflow, hence the negation: true means the sum fitted. After
    // an overflow acc holds a wrapped value and must not be used as a total.
    return !__builtin_add_overflow(acc, v, &acc);
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The first call for a group allocates the state and later calls return the same block; null
    // means memory ran out.
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s) { sqlite3_result_error_nomem(ctx); return; }
    sqlite3_value* v = argv[0];
    // Text that reads as a number is taken as one. Other text keeps its type: it sets any but adds
    // nothing, so a group of such text totals 0 and not Null.
    int type = sqlite3_value_numeric_type(v);
    if (type == SQLITE_NULL) return;
    s->any = true;
    // The first REAL converts the total gathered so far, once. After 3, a 0.5 turns the total 3
    // into 30000 and adds 5000; 35000 is reported as 3.5. Integers that follow are scaled as they
    // come in.
    if (type == SQLITE_FLOAT && !s->scaled) {
        if (__builtin_mul_overflow(s->total, core::Currency::Scale, &s->total)) s->overflow = true;
        s->scaled = true;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        int64_t add;
        if (type == SQLITE_INTEGER) {
            add = sqlite3_value_int64(v);
            if (s->scaled && __builtin_mul_overflow(add, core::Currency::Scale, &add)) s->overflow = true;
        } else {
            // Nothing may be thrown through SQLite's frames.
            try {
                add = store::realToCurrency(sqlite3_value_double(v)).raw();
            } catch (const core::Error&) {
                // The flag is never cleared within a group, so a value that cannot be converted
                // makes the whole sum fail in sumFinal, not just its own row.
                s->overflow = true;
                return;
            }
        }
        if (!addChecked(s->total, add)) s->overflow = true;
    }
}

void sumFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the state without creating it, so a group without rows gives null here. Both
    // that and a group of Nulls alone yield Null, not 0.
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any) { sqlite3_result_null(ctx); return; }
    if (s->overflow) {
        sqlite3_result_error(ctx, "Overflow: the total is beyond the range of a currency value.", -1);
        return;
    }
    // A sum of integers alone stays an integer in SQL.
    if (!s->scaled) { sqlite3_result_int64(ctx, s->total); return; }
    // Up to MaxRawCarriedByReal a double reads back as the same ten-thousandths; beyond,
    // the exact decimal text goes instead, which the layer reads back as currency.
    if (s->total <= store::MaxRawCarriedByReal && s->total >= -store::MaxRawCarriedByReal)
        sqlite3_result_double(ctx, double(s->total) / double(core::Currency::Scale));
    else
        resultText(ctx, store::totalText(core::Currency::fromRaw(s->total)));
}

void check(sqlite3* db, int rc)
{
    // The throw ends registerFunctions at the first refusal; Session::open then closes the handle
    // and passes the error on.
    if (rc != SQLITE_OK)
        throw core::Error(core::err::EngineRefused,
                          QStringLiteral("Cannot register the database functions: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

}  // namespace

int compareText(const QString& a, const QString& b)
{
    // Takes the same two steps as collate(), so lists sorted in the program agree with an ORDER BY
    // under the collation. A change to one must be made in the other.
    const int c = collator().compare(a, b);
    if (c != 0) return c;
    return QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive);
}

void registerFunctions(sqlite3* db)
{
    static const char yearTag = 'y', monthTag = 'm', dayTag = 'd', hourTag = 'h', minuteTag = 'n', secondTag = 's';
    static const char upper = 'u', lower = 'l', length = 'n', text = 's', left = 'L', right = 'R', mid = 'M';
    static const char toInt = 'i', toLong = 'l', toDouble = 'd', toCurrency = 'c', toDate = 't', toWhole = 'f',
                      toTruncated = 'x';
    static const char clockNow = 'n', clockDate = 'd', clockTime = 't';
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const auto tag = [](const char& t) { return const_cast<char*>(&t); };
    const auto scalar = [&](const char* name, int n, void* data, void (*fn)(sqlite3_context*, int, sqlite3_value**),
                            int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC) {
        check(db, sqlite3_create_function(db, name, n, f, data, fn, nullptr, nullptr));
    };
    check(db, sqlite3_create_collation_v2(db, textCollation(), SQLITE_UTF8, new CollationKeys, collate,
                                          [](void* keys) { delete static_cast<CollationKeys*>(keys); }));
    scalar("iif", 3, nullptr, iifFn);
    scalar("format", 2, nullptr, formatFn);
    scalar("format", 1, nullptr, formatFn);
    const std::pair<const char*, const char*> parts[] = {{"year", &yearTag}, {"month", &monthTag}, {"day", &dayTag},
                                                         {"hour", &hourTag}, {"minute", &minuteTag}, {"second", &secondTag}};
    for (const auto& [name, t] : parts) scalar(name, 1, tag(*t), datePartFn);
    check(db, sqlite3_create_function(db, "sum", 1, flags, nullptr, nullptr, sumStep, sumFinal));
    scalar("like", 2, nullptr, likeFn);
    scalar("like", 3, nullptr, likeFn);
    scalar(concatFunction(), -1, nullptr, concatFn);
    scalar(keyFunction(), 1, nullptr, keyFn);
    for (const char* name : {"ucase", "upper"}) scalar(name, 1, tag(upper), textFn);
    for (const char* name : {"lcase", "lower"}) scalar(name, 1, tag(lower), textFn);
    scalar("len", 1, tag(length), textFn);
    scalar("cstr", 1, tag(text), textFn);
    scalar("left", 2, tag(left), textFn);
    scalar("right", 2, tag(right), textFn);
    scalar("mid", 2, tag(mid), textFn);
    scalar("mid", 3, tag(mid), textFn);
    scalar("nz", 1, nullptr, nzFn);
    scalar("nz", 2, nullptr, nzFn);
    const std::pair<const char*, const char*> conversions[] = {{"cint", &toInt}, {"clng", &toLong}, {"cdbl", &toDouble},
                                                               {"ccur", &toCurrency}, {"cdate", &toDate}, {"int", &toWhole},
                                                               {"fix", &toTruncated}};
    for (const auto& [name, t] : conversions) scalar(name, 1, tag(*t), convertFn);
    scalar(serialFunction(), 1, nullptr, serialFn);
    scalar(dateBoundFunction(), 1, nullptr, dateBoundFn);
    scalar(boundBooleanFunction(), 1, nullptr, boundBooleanFn);
    scalar("now", 0, tag(clockNow), clockFn, SQLITE_UTF8);
    scalar("date", 0, tag(clockDate), clockFn, SQLITE_UTF8);
    scalar("time", 0, tag(clockTime), clockFn, SQLITE_UTF8);
}

}  // namespace db
