// The run-time error that every layer raises: a number and a description, shown by
// the forms as "number -> description" and its siblings.
#pragma once
#include <QString>
#include <stdexcept>

namespace core {

class Error : public std::runtime_error {
public:
    Error(long number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    // The error with the runtime's own description of its number ("Overflow", ...).
    explicit Error(long number) : Error(number, standardDescription(number)) {}
    // The runtime's description of a run-time error number; "Application-defined or
    // object-defined error" for a number it does not know.
    static QString standardDescription(long number);
    long number() const { return number_; }
    const QString& description() const { return description_; }

private:
    long number_;
    QString description_;
};

// Numbers the program shows or tests, kept in one place.
namespace err {
constexpr long TypeMismatch = 13;
constexpr long Overflow = 6;
constexpr long DivisionByZero = 11;
constexpr long SubscriptOutOfRange = 9;
constexpr long InvalidUseOfNull = 94;
constexpr long InvalidProcedureCall = 5;
constexpr long FileNotFound = 53;
constexpr long FileAlreadyExists = 58;
constexpr long PathFileAccess = 75;
constexpr long PermissionDenied = 70;
constexpr long InvalidPropertyValue = 380;
constexpr long BofOrEof = 3021;
constexpr long ObjectClosed = 3704;
constexpr long EngineRefused = -2147467259;      // any refusal by the storage engine
constexpr long FieldAssignFailed = -2147217887;  // a value a field cannot take
}  // namespace err

}  // namespace core
