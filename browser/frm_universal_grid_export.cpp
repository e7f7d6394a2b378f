// frmUniversalGrid: "Export". Every row the browser shows, as its filters and date view
// leave them and from the first whatever row a search made current, goes to a workbook
// through the statements' export, proposed under the name of the table or archive shown.
#include "browser/frm_universal_grid.h"
#include "statements/excel_export.h"

namespace browser {

void frmUniversalGrid::cmdExcell_Click()
{
    if (!statements::CheckHasRowsToExport(datPrimaryRS, statements::NoneToExportBrowserMessage()))
        return;
    statements::ExportOptions options;
    // The browser keeps the hourglass while its save dialog is open.
    options.hourglassDuringDialog = true;
    statements::ExportRecordsetToExcel(datPrimaryRS, ShownTable + ".xlsx", CommonDialog1, options);
}

}  // namespace browser
