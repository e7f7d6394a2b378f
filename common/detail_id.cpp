// The caption travels as a parameter: it comes from a combo box the user can type into.
// Only the column name is chosen here, and only between the two language columns.
#include "common/detail_id.h"
#include "core/convert.h"
#include "data/recordset.h"
#include "startup/engine_state.h"

namespace engine {

int16_t GetDetailId(const QString& text)
{
    const QString column = LanguageCode == "ar" ? "detailar" : "detailen";
    SqlText = "select id from details where " + column + "=?";
    SharedRecordset = db::Recordset();
    SharedRecordset.open(SqlText, &DbConnection, db::adOpenKeyset, db::adLockReadOnly, -1,
                         {db::Param::text(core::Variant(text))});
    int16_t id = 10;
    if (SharedRecordset.recordCount() > 0)
        id = core::CInt(SharedRecordset.value("id"));
    SharedRecordset.close();
    SharedRecordset = db::Recordset();
    return id;
}

}  // namespace engine
