// frmUniversalGrid: the commands whose work is not built yet. Their menu items and
// buttons exist with the availability each table gives them; choosing one does nothing
// for now, so that nothing half-done can touch the rows.
#include "browser/frm_universal_grid.h"

namespace browser {

void frmUniversalGrid::btnPrint_Click() {}
void frmUniversalGrid::cmdExcell_Click() {}

}  // namespace browser
