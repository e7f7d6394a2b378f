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
// 16- and 32-bit results of integer arithmetic: overflow -> Error 6 (added by core).
int16_t checkedInt16(int64_t n);
int32_t checkedInt32(int64_t n);
// DateDiff("d", a, b) on variants: texts are read by CDate first (added by core).
int64_t dateDiffDays(const Variant& a, const Variant& b);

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
QString LCase(const QString& s);
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
QString Mid(const QString& s, int start1, int length = -1);   // 1-based start
int Len(const QString& s);
QString Replace(const QString& s, const QString& find, const QString& with);
enum class Compare { Binary, Text };
int InStr(const QString& s, const QString& find, Compare cmp = Compare::Binary);           // 1-based, 0 when absent
int InStr(int start1, const QString& s, const QString& find, Compare cmp = Compare::Binary);
int ansiByteLength(const QString& s);      // bytes in the Arabic Windows code page (one per character there)

// Colours as 32-bit BGR values, red in the low byte; components are capped at 255.
uint32_t RGB(int red, int green, int blue);

}  // namespace core
