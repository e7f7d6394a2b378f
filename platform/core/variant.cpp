/*
 * Compares two values in two ways. sameAs() wants the same kind and the same value, while
 * compare() brings both sides to a number or a text first and answers -1, 0 or 1, or nothing when
 * a Null takes part; lessThan() and equals() only read that answer. A text set against a date or
 * number is parsed by the current regional settings, so a change of those can change the result.
 */
#include "core/variant.h"
#include "core/regional.h"
#include "convert_p.h"

namespace core {

bool Variant::sameAs(const Variant& o) const {
    // Kinds that share storage still differ here: an Integer 1 is not the same as a Long 1. Equal
    // types also ensure that both unions hold the member read below.
    if (type_ != o.type_) return false;
    switch (storageOf(type_)) {
    case Storage::None: return true;
    case Storage::Bool: return u_.x.b == o.u_.x.b;
    case Storage::Int: return u_.x.i == o.u_.x.i;
    case Storage::Real: return u_.x.d == o.u_.x.d;
    case Storage::Money: return u_.x.c == o.u_.x.c;
    case Storage::Date: return u_.x.t == o.u_.x.t;
    case Storage::Text: return u_.s == o.u_.s;
    }
    return false;
}

// Decided by kind alone: a Date, an Empty or a text of digits gives false, though compare() can
// treat each as a number.
bool Variant::isNumeric() const {
    switch (type_) {
    case VarType::Byte: case VarType::Integer: case VarType::Long: case VarType::Single:
    case VarType::Double: case VarType::Currency: case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

namespace {

enum class Kind { Int, Cur, Dbl };

struct Num {
    Kind kind;
    int64_t i = 0;      // Int: value; Cur: raw ten-thousandths
    double d = 0;       // Dbl
};

// Null and text end in the default zero, so compare() must deal with both before calling this.
Num numOf(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return {Kind::Int, 0, 0};
    // True counts as -1, so it sorts below False and does not equal 1.
    case VarType::Boolean: return {Kind::Int, v.asBool() ? -1 : 0, 0};
    case VarType::Byte: case VarType::Integer: case VarType::Long: return {Kind::Int, v.asInt(), 0};
    case VarType::Currency: return {Kind::Cur, v.asCurrency().raw(), 0};
    case VarType::Single: case VarType::Double: return {Kind::Dbl, 0, v.asDouble()};
    case VarType::Date: return {Kind::Dbl, 0, v.asDate().toSerial()};
    default: return {Kind::Int, 0, 0};
    }
}

// Against a double, both sides are compared as doubles (a currency as its nearest double).
double asDouble(const Num& n) {
    switch (n.kind) {
    case Kind::Int: return double(n.i);
    case Kind::Cur: return double(n.i) / 10000.0;
    default: return n.d;
    }
}

int cmp3(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compareNum(const Num& a, const Num& b) {
    if (a.kind != Kind::Dbl && b.kind != Kind::Dbl) {
        // Both sides are brought to ten-thousandths and compared exactly: Long 3 against Currency
        // 2.5 is 30000 against 25000, giving 1. The 128-bit type keeps the multiplication from
        // overflowing.
        __int128 x = a.kind == Kind::Cur ? (__int128)a.i : (__int128)a.i * 10000;
        __int128 y = b.kind == Kind::Cur ? (__int128)b.i : (__int128)b.i * 10000;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return cmp3(asDouble(a), asDouble(b));
}

}  // namespace

std::optional<int> compare(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return std::nullopt;
    if (a.isText() && b.isText()) {
        int c = QString::compare(a.asString(), b.asString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.isText() || b.isText()) {
        const Variant& t = a.isText() ? a : b;
        const Variant& o = a.isText() ? b : a;
        // c: o against t; the result is seen from a.
        auto fromA = [&](int c) { return a.isText() ? -c : c; };
        if (o.isEmpty()) return fromA(t.asString().isEmpty() ? 0 : -1);   // Empty as ""
        const RegionalSettings& rs = RegionalSettings::current();
        // A text that does not parse as a date falls through and is tried as a number against the
        // date's serial.
        if (o.type() == VarType::Date) {
            if (auto d = detail::parseDate(t.asString(), rs))
                return fromA(compareNum(numOf(o), numOf(Variant(*d))));
        }
        if (auto n = detail::parseNumber(t.asString(), rs)) {
            Num tn{Kind::Dbl, 0, n->value};
            if (!n->viaDouble) {
                int64_t raw = 0;
                // Only a text that fits four decimals becomes a currency. "2.00005" stays a
                // double, so it is greater than Currency 2 rather than rounded to it.
                if (detail::decimalToScaled(n->exact, 4, detail::Rounding::HalfEven, raw) &&
                    n->exact.fracDigits.size() <= 4)
                    tn = Num{Kind::Cur, raw, 0};
            }
            return fromA(compareNum(numOf(o), tn));
        }
        // A number is less than a text that is not a number.
        return fromA(-1);
    }
    return compareNum(numOf(a), numOf(b));
}

// With a Null this is false in both directions, so a false result does not prove a >= b.
bool lessThan(const Variant& a, const Variant& b) {
    auto c = compare(a, b);
    return c && *c < 0;
}

// Kinds may differ: Long 1 equals Double 1.0. Two Nulls are not equal here, though sameAs() holds
// for them.
bool equals(const Variant& a, const Variant& b) {
    auto c = compare(a, b);
    return c && *c == 0;
}

}  // namespace core
