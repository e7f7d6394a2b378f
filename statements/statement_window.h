// What the member and the family statement windows do alike: the date range behind
// their Dates button, the range text of their titles, the font menu, the message for
// an empty statement and the hand-over of a shown statement to its printed layout.
#pragma once
#include "statements/statement_queries.h"
#include <QString>
#include <optional>

namespace db { class Recordset; }
namespace forms { class CommonDialog; class Label; }
namespace report { class Report; }

namespace statements {

QString NoneToShowMessage();   // "Sorry! There is none to show.  ..." (one box, both languages)

// The date dialog, shown modally. A chosen range shows in the two labels as day/month/
// year and becomes `range`; a cancel after a range was chosen puts "-" back and clears
// it; a cancel with no range changes nothing. `range` holds a value exactly while a
// range is chosen.
void ChooseDateRange(std::optional<DateRange>& range, forms::Label& fromLabel, forms::Label& toLabel);

// " From <from> To <to>" (" من … إلى …" in Arabic) from the labels' texts; "" without a range.
QString RangeText(bool datesChosen, const forms::Label& fromLabel, const forms::Label& toLabel);

// The font dialog with colour; after OK the run's font for reports and later windows
// (the size rounded to a whole number, a half to the even one). Nothing is stored and
// the open window keeps its layout. Cancel does nothing; another failure shows its
// description alone.
void ChooseReportFont(forms::CommonDialog& dialog);

// Binds the shown statement to the layout in the order the layouts expect (data source,
// window caption, direction, title, font), formats it and shows the modal preview.
void PreviewStatement(report::Report& layout, db::Recordset& rows, const QString& caption, const QString& title);

// Closes the recordset when it is open.
void CloseIfOpen(db::Recordset& rs);

}  // namespace statements
