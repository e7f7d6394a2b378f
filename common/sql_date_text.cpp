// Written digit by digit rather than through the date formats, whose separators follow
// the regional settings; this text must keep its "/" and ":".
#include "common/sql_date_text.h"

namespace engine {

QString SqlDateText(const core::DateTime& d)
{
    const QString date = QString::asprintf("%04d/%02d/%02d", d.year(), d.month(), d.day());
    if (d.hour() > 0)
        return date + QString::asprintf(" %02d:%02d:%02d", d.hour(), d.minute(), d.second());
    return date;
}

}  // namespace engine
