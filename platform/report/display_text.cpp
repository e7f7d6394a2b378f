// The text of one bound value under its display format.
#include "core/convert.h"
#include "core/format.h"
#include "report/paginate.h"

namespace report {

namespace {
bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool isNumberPattern(const QString& p) {
    // A pattern with digit placeholders and no date letters.
    bool placeholder = p.contains(u'#') || p.contains(u'0');
    QString bare = p;
    // quoted literals do not count
    for (int i = bare.indexOf(u'"'); i >= 0; i = bare.indexOf(u'"')) {
        int j = bare.indexOf(u'"', i + 1);
        bare.remove(i, (j < 0 ? bare.size() : j + 1) - i);
    }
    for (QChar c : bare)
        if (QStringLiteral("dmyhnsDMYHNS").contains(c)) return false;
    return placeholder;
}
}  // namespace

QString displayText(const core::Variant& value, const DataFormat& format) {
    if (value.isEmpty()) return QString();
    if (value.isNull()) return format.nullText;
    try {
        switch (format.kind) {
        case DataFormat::Kind::YesNo:
            if (value.type() == core::VarType::Boolean) return value.asBool() ? format.trueText : format.falseText;
            if (value.isNumeric()) return core::CBool(value) ? format.trueText : format.falseText;
            return core::CStr(value);
        case DataFormat::Kind::Date:
            if (value.type() == core::VarType::Date) return core::Format(value, format.pattern);
            return core::CStr(value);
        case DataFormat::Kind::Stored:
            break;
        }
        if (format.pattern.isEmpty()) return core::CStr(value);
        // Text prints as it stands; only a key made of digits (the month key "202403")
        // takes a number pattern such as "####/##".
        if (value.isText()) {
            if (allDigits(value.asString()) && isNumberPattern(format.pattern))
                return core::Format(core::Variant(value.asString().toDouble()), format.pattern);
            return value.asString();
        }
        return core::Format(value, format.pattern);
    } catch (...) {
        // A value the format cannot take prints as the recordset gives it.
        try {
            return core::CStr(value);
        } catch (...) {
            return QString();
        }
    }
}

}  // namespace report
