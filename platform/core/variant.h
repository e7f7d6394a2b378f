// The loosely typed value that forms, recordsets and conversions exchange: Empty, Null,
// and the scalar kinds the program uses. Type codes are those that VarType reports.
#pragma once
#include "currency.h"
#include "datetime.h"
#include <QString>
#include <cstdint>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace core {

enum class VarType : int {
    Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5,
    Currency = 6, Date = 7, String = 8, Boolean = 11, Byte = 17
};

class Variant {
public:
    Variant() = default;                              // Empty
    Variant(bool b) : type_(VarType::Boolean) { u_.x.b = b; }
    Variant(int n) : type_(VarType::Long) { u_.x.i = n; }          // a Long
    Variant(double d) : type_(VarType::Double) { u_.x.d = d; }
    Variant(Currency c) : type_(VarType::Currency) { new (&u_.x.c) Currency(c); }
    Variant(DateTime d) : type_(VarType::Date) { new (&u_.x.t) DateTime(d); }
    Variant(const QString& s) : type_(VarType::String) { new (&u_.s) QString(s); }
    Variant(QString&& s) : type_(VarType::String) { new (&u_.s) QString(std::move(s)); }
    Variant(const char* s) : Variant(QString::fromUtf8(s)) {}
    Variant(const Variant& o) : type_(o.type_) { copyFrom(o); }
    Variant(Variant&& o) noexcept : type_(o.type_) { moveFrom(o); }
    Variant& operator=(const Variant& o)
    {
        if (this != &o) {
            destroy();
            type_ = o.type_;
            copyFrom(o);
        }
        return *this;
    }
    Variant& operator=(Variant&& o) noexcept
    {
        if (this != &o) {
            destroy();
            type_ = o.type_;
            moveFrom(o);
        }
        return *this;
    }
    ~Variant() { destroy(); }

    static Variant null() { Variant v; v.type_ = VarType::Null; return v; }
    static Variant integer(int16_t n) { Variant v; v.type_ = VarType::Integer; v.u_.x.i = n; return v; }
    static Variant lng(int32_t n) { Variant v; v.type_ = VarType::Long; v.u_.x.i = n; return v; }
    static Variant byte(uint8_t n) { Variant v; v.type_ = VarType::Byte; v.u_.x.i = n; return v; }
    static Variant single(float f) { Variant v; v.type_ = VarType::Single; v.u_.x.d = double(f); return v; }

    VarType type() const { return type_; }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isNumeric() const;     // Byte, Integer, Long, Single, Double, Currency, Boolean
    bool isText() const { return type_ == VarType::String; }

    // Raw access to the held value; the caller knows the kind, and another kind throws
    // std::bad_variant_access. For conversions between kinds use the functions of
    // convert.h (CStr, CLng, CCur, ...).
    bool asBool() const { return held(Storage::Bool).x.b; }
    int64_t asInt() const { return held(Storage::Int).x.i; }           // Byte, Integer, Long
    double asDouble() const { return held(Storage::Real).x.d; }        // Single, Double
    Currency asCurrency() const { return held(Storage::Money).x.c; }
    DateTime asDate() const { return held(Storage::Date).x.t; }
    const QString& asString() const { return held(Storage::Text).s; }

    // Exact equality of kind and value (for tests and containers), not the VB "=".
    bool sameAs(const Variant& o) const;

private:
    // Which member of the union a kind keeps its value in.
    enum class Storage { None, Bool, Int, Real, Money, Date, Text };
    static constexpr Storage storageOf(VarType t)
    {
        switch (t) {
        case VarType::Boolean: return Storage::Bool;
        case VarType::Integer: case VarType::Long: case VarType::Byte: return Storage::Int;
        case VarType::Single: case VarType::Double: return Storage::Real;
        case VarType::Currency: return Storage::Money;
        case VarType::Date: return Storage::Date;
        case VarType::String: return Storage::Text;
        default: return Storage::None;
        }
    }
    // Values are copied and freed many times over in every list of rows: only a text
    // needs more than its bytes copied.
    union Scalar {
        Scalar() : i(0) {}
        int64_t i;
        bool b;
        double d;
        Currency c;
        DateTime t;
    };
    static_assert(std::is_trivially_copyable_v<Scalar>);
    union Value {
        Value() : x() {}
        ~Value() {}
        Scalar x;
        QString s;
    };

    const Value& held(Storage want) const
    {
        if (storageOf(type_) != want) throw std::bad_variant_access();
        return u_;
    }
    void copyFrom(const Variant& o)
    {
        if (type_ == VarType::String) new (&u_.s) QString(o.u_.s);
        else new (&u_.x) Scalar(o.u_.x);
    }
    void moveFrom(Variant& o)
    {
        if (type_ == VarType::String) new (&u_.s) QString(std::move(o.u_.s));
        else new (&u_.x) Scalar(o.u_.x);
    }
    void destroy()
    {
        if (type_ == VarType::String) u_.s.~QString();
    }

    VarType type_ = VarType::Empty;
    Value u_;
};

// The comparison operators of the language: Empty compares as 0 (or "" against text),
// numbers by value, text with text exactly (binary). Any Null makes the result Null,
// which is false wherever a condition is tested: compare() then returns nullopt.
std::optional<int> compare(const Variant& a, const Variant& b);
bool lessThan(const Variant& a, const Variant& b);      // false when either is Null
bool equals(const Variant& a, const Variant& b);        // false when either is Null

}  // namespace core
