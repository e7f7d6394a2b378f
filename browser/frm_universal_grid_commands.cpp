// frmUniversalGrid: the commands whose work is not built yet. Their menu items and
// buttons exist with the availability each table gives them; choosing one does nothing
// for now, so that nothing half-done can touch the rows.
#include "browser/frm_universal_grid.h"

namespace browser {

void frmUniversalGrid::mnuArchive_Click() {}
void frmUniversalGrid::mnuDeArchive_Click() {}
void frmUniversalGrid::mnuTotals_Click() {}
void frmUniversalGrid::mnuTotal_Click() {}
void frmUniversalGrid::mnuDelete_Click() {}
void frmUniversalGrid::mnuDetails_Click() {}

// "Modify" switches between sorting and editing by its tick; while no cell editor
// exists the browser stays in sort mode.
void frmUniversalGrid::mnuModify_Click() {}

// No editor marks a row as changed yet, so there is never anything to save.
void frmUniversalGrid::ConfirmSaveChanges() {}

}  // namespace browser
