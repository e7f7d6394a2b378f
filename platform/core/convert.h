// The conversion, test and text functions of the language, with its rules: conversions
// to Currency, Integer and Long round half to even; text is read by the regional
// settings; a conversion that cannot be made raises a type-mismatch or overflow Error.
#pragma once
#include "variant.h"
#include <QString>

namespace core {

QString CStr(const Variant& v);            // a date gives the general date; True -> "True"; Null -> Error 94
DateTime CDate(const Variant& v);          // text by the regional settings and the program's own patterns
bool IsDate(const Variant& v);
bool IsNumeric(const Variant& v);          // "" and Empty text are not numeric; Empty is
double Val(const QString& s);              // leading number, "." as decimal point, 0 when none
Currency CCur(const Variant& v);           // thousands separators allowed in text
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
uint8_t CByte(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
bool CBool(const Variant& v);              // "true"/"false" in any case, numbers non-zero
double Int(double d);                      // floor

// Half to even at the given number of decimals: the rounding of conversions. At 0
// decimals on the binary value itself (nearbyint); at more, on the shortest
// round-trip decimal text, as Currency::fromDouble.
double roundHalfEven(double d, int decimals = 0);
// Half away from zero: the rounding of number formats, on the value's 15 significant
// digits (the precision the runtime displays doubles with): 1.005 -> 1.01.
double roundHalfAway(double d, int decimals = 0);

QString Trim(const QString& s);            // blanks only; line breaks stay
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);

// Colours as 32-bit BGR values, red in the low byte; components are capped at 255.
uint32_t RGB(int red, int green, int blue);

}  // namespace core
