// The numeric codes that callers pass to and read from connections and recordsets.
// They keep the values of the database-access library the program was written
// against, so code that stores or compares them (type codes, reasons) stays right.
#pragma once

namespace db {

enum CursorType : int { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1,
                        adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType : int { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2,
                      adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum CommandType : int { adCmdUnspecified = -1, adCmdText = 1, adCmdTable = 2,
                         adCmdUnknown = 8, adCmdTableDirect = 512 };
enum CursorLocation : int { adUseServer = 2, adUseClient = 3 };
enum ObjectState : int { adStateClosed = 0, adStateOpen = 1 };
enum EditMode : int { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };

// Why a record is about to change or a move has happened.
enum EventReason : int {
    adRsnAddNew = 1, adRsnDelete = 2, adRsnUpdate = 3, adRsnUndoUpdate = 4, adRsnUndoAddNew = 5,
    adRsnUndoDelete = 6, adRsnRequery = 7, adRsnResynch = 8, adRsnClose = 9, adRsnMove = 10,
    adRsnFirstChange = 11, adRsnMoveFirst = 12, adRsnMoveNext = 13, adRsnMovePrevious = 14,
    adRsnMoveLast = 15
};
// A will-… handler sets status to adStatusCancel to refuse the change.
enum EventStatus : int { adStatusOK = 1, adStatusErrorsOccurred = 2, adStatusCantDeny = 3,
                         adStatusCancel = 4, adStatusUnwantedEvent = 5 };

// Field.Type as reported for each stored kind.
enum FieldType : int { adEmpty = 0, adSmallInt = 2, adInteger = 3, adDouble = 5, adCurrency = 6,
                       adDate = 7, adBoolean = 11, adUnsignedTinyInt = 17, adVarWChar = 202 };

// AbsolutePosition when there is no current row.
enum Position : int { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };

// Error numbers raised only by this layer (the shared ones live in core/error.h).
namespace err {
constexpr long OperationCancelled = -2147217842;   // a will-… handler answered adStatusCancel
constexpr long NoTransaction = -2147168242;        // commit or rollback with none open
constexpr long NotAllowed = 3219;                  // operation not allowed in this context
constexpr long ItemNotFound = 3265;                // no field of that name or number
constexpr long ReadOnly = 3251;                    // the recordset or field cannot be updated
constexpr long RowChanged = -2147217864;           // the row changed in the file since it was read
}  // namespace err

}  // namespace db
