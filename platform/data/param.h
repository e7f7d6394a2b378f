// A positional parameter of a statement or query: a value and the kind it is bound as.
// Values typed by users reach SQL only this way, never spliced into the text.
#pragma once
#include "core/variant.h"
#include <QList>

namespace db {

enum class ParamType { Auto, Text, Integer, Long, Date, Boolean, Currency, Double };

struct Param {
    ParamType type = ParamType::Auto;
    core::Variant value;                 // Null binds SQL NULL whatever the kind

    Param() = default;
    Param(const core::Variant& v) : value(v) {}            // kind taken from the value
    Param(ParamType t, const core::Variant& v) : type(t), value(v) {}

    // The kind converts on binding: a date parameter given text reads it by the
    // regional settings; a currency parameter given a double rounds half to even.
    static Param text(const core::Variant& v) { return {ParamType::Text, v}; }
    static Param integer(const core::Variant& v) { return {ParamType::Integer, v}; }   // 16-bit
    static Param lng(const core::Variant& v) { return {ParamType::Long, v}; }          // 32-bit
    static Param date(const core::Variant& v) { return {ParamType::Date, v}; }
    static Param boolean(const core::Variant& v) { return {ParamType::Boolean, v}; }
    static Param currency(const core::Variant& v) { return {ParamType::Currency, v}; }
};

using Params = QList<Param>;

}  // namespace db
