/*
 * Maps a run-time error number to the fixed English text that Error(long) stores as its
 * description, so code can throw by number alone. A number without a case of its own gets the
 * general text instead of failing.
 */
#include "core/error.h"

namespace core {

QString Error::standardDescription(long number) {
    switch (number) {
    case err::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case err::Overflow: return QStringLiteral("Overflow");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case err::DivisionByZero: return QStringLiteral("Division by zero");
    case err::TypeMismatch: return QStringLiteral("Type mismatch");
    case err::FileNotFound: return QStringLiteral("File not found");
    case err::FileAlreadyExists: return QStringLiteral("File already exists");
    case err::PermissionDenied: return QStringLiteral("Permission denied");
    case err::PathFileAccess: return QStringLiteral("Path/File access error");
    case err::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case err::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case err::BofOrEof:
        return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                              "Requested operation requires a current record.");
    case err::ObjectClosed: return QStringLiteral("Operation is not allowed when the object is closed.");
    // EngineRefused and FieldAssignFailed land here too, so throw them with a description of their
    // own if the user should see the cause.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

}  // namespace core
