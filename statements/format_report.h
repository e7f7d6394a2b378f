// The report formatter of the statements: just before a preview it gives a layout the
// user's font and colour and the interface language, and gives the date and yes/no
// fields their display formats by the types of the recordset's fields.
#pragma once
#include "report/layout.h"

namespace db { class Recordset; }

namespace statements {

// Never fails: a step that cannot be done (a field the recordset lacks, a closed
// recordset) is passed over and the next one runs.
void FormatReport(report::Report& layout, db::Recordset& recordset);

// The shared start of both formatters (this one and the table browser's): font, size,
// bold and colour of the layout and of every label, text box and function; labels'
// captions translated in Arabic; every label, box and function may grow.
void ApplyUserFontAndCaptions(report::Report& layout);

// The display format both formatters give a date field: the time first for the time of
// entry `enteredon`, the day alone for any other.
report::DataFormat DateFieldFormat(const QString& field);

}  // namespace statements
