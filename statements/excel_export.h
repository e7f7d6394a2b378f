// The export of a recordset to an Excel workbook, shared by the two statements and the
// table browser, and the checks the statements make before it.
#pragma once
#include <QString>

namespace db { class Recordset; }
namespace forms { class CommonDialog; class Control; }

namespace statements {

// The texts of the checks, in the order the statements make them.
QString NoStatementTypeMessage();     // "You have to select statement type ..."
QString NotShownMessage();            // "You have to chose first. ..."
QString NoneToExportMessage();        // the statements' "... للتصدير"
QString NoneToExportBrowserMessage(); // the browser's "... لللتصدير"
QString ExportCompleteMessage();      // "Export complete..   تم التصدير بنجاح"
QString ExportCancelledMessage();     // "Cancelled.. تم الإلغاء"

// Each check shows its message and moves the focus to the given control (when one is
// given) when it refuses; true when the export may go on.
bool CheckStatementType(const QString& statementType, forms::Control* focusOnRefusal);
bool CheckStatementShown(db::Recordset& recordset, forms::Control* focusOnRefusal);
bool CheckHasRowsToExport(db::Recordset& recordset, const QString& message = NoneToExportMessage());

// The member statement's three checks, and the family statement's two, in order.
bool MemberExportAllowed(const QString& statementType, db::Recordset& recordset,
                         forms::Control* typeOption, forms::Control* showButton);
bool FamilyExportAllowed(db::Recordset& recordset, forms::Control* showButton);

// The proposed name with path separators, control characters and direction overrides
// and isolates replaced by "_".
QString SafeFileName(const QString& name);

struct ExportOptions {
    // The browser keeps the hourglass while its save dialog is open.
    bool hourglassDuringDialog = false;
};

// Row 1: the field names in bold; then every row of the recordset (from the first,
// whatever its current row, which it leaves where it was), one typed cell per field.
// The save dialog offers defaultFileName (made safe) as an .xlsx file; Cancel saves
// nothing and says nothing; an existing file is replaced only after a Yes; success is
// reported only when the workbook was written; any failure shows its number, " -> "
// and its description. The mouse pointer of the dialog's form is the hourglass while
// the workbook is made.
void ExportRecordsetToExcel(db::Recordset& recordset, const QString& defaultFileName,
                            forms::CommonDialog& dialog, const ExportOptions& options = {});

}  // namespace statements
