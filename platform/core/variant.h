// The loosely typed value that forms, recordsets and conversions exchange: Empty, Null,
// and the scalar kinds the program uses. Type codes are those that VarType reports.
#pragma once
#include "currency.h"
#include "datetime.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace core {

enum class VarType : int {
    Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5,
    Currency = 6, Date = 7, String = 8, Boolean = 11, Byte = 17
};

class Variant {
public:
    Variant() = default;                              // Empty
    Variant(bool b) : type_(VarType::Boolean), v_(b) {}
    Variant(int n) : type_(VarType::Long), v_(int64_t(n)) {}          // a Long
    Variant(double d) : type_(VarType::Double), v_(d) {}
    Variant(Currency c) : type_(VarType::Currency), v_(c) {}
    Variant(DateTime d) : type_(VarType::Date), v_(d) {}
    Variant(const QString& s) : type_(VarType::String), v_(s) {}
    Variant(const char* s) : type_(VarType::String), v_(QString::fromUtf8(s)) {}

    static Variant null() { Variant v; v.type_ = VarType::Null; return v; }
    static Variant integer(int16_t n) { Variant v; v.type_ = VarType::Integer; v.v_ = int64_t(n); return v; }
    static Variant lng(int32_t n) { Variant v; v.type_ = VarType::Long; v.v_ = int64_t(n); return v; }
    static Variant byte(uint8_t n) { Variant v; v.type_ = VarType::Byte; v.v_ = int64_t(n); return v; }
    static Variant single(float f) { Variant v; v.type_ = VarType::Single; v.v_ = double(f); return v; }

    VarType type() const { return type_; }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isNumeric() const;     // Byte, Integer, Long, Single, Double, Currency, Boolean
    bool isText() const { return type_ == VarType::String; }

    // Raw access to the held value; the caller knows the kind. For conversions between
    // kinds use the functions of convert.h (CStr, CLng, CCur, ...).
    bool asBool() const { return std::get<bool>(v_); }
    int64_t asInt() const { return std::get<int64_t>(v_); }           // Byte, Integer, Long
    double asDouble() const { return std::get<double>(v_); }          // Single, Double
    Currency asCurrency() const { return std::get<Currency>(v_); }
    DateTime asDate() const { return std::get<DateTime>(v_); }
    const QString& asString() const { return std::get<QString>(v_); }

    // Exact equality of kind and value (for tests and containers), not the VB "=".
    bool sameAs(const Variant& o) const { return type_ == o.type_ && v_ == o.v_; }

private:
    VarType type_ = VarType::Empty;
    std::variant<std::monostate, bool, int64_t, double, Currency, DateTime, QString> v_;
};

// The comparison operators of the language: Empty compares as 0 (or "" against text),
// numbers by value, text with text exactly (binary). Any Null makes the result Null,
// which is false wherever a condition is tested: compare() then returns nullopt.
std::optional<int> compare(const Variant& a, const Variant& b);
bool lessThan(const Variant& a, const Variant& b);      // false when either is Null
bool equals(const Variant& a, const Variant& b);        // false when either is Null

}  // namespace core
