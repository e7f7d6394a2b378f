// frmMembers: the deceased's name, kept in the settings row and in DeceasedName. A name
// the file refuses (longer than its column) is reported and changes nothing.
#include "members/frm_members.h"
#include "core/convert.h"
#include "startup/engine_state.h"

namespace members {

using namespace forms;

void frmMembers::mnuDesceased_Click()
{
    const core::Variant& current = engine::DeceasedName;
    const QString start = current.isNull() || current.isEmpty() ? QString() : core::CStr(current);
    const QString text = InputBox(QStringLiteral("فضلاً أدخل إسم المورٍث"),
                                  QStringLiteral("تسجيل إسم الأب الذي إنتقل إلى رحمة الله"), start);
    if (MsgBox(engine::ConfirmPrompt, vbYesNo) != vbYes)
        return;
    if (text.isEmpty())
        return;
    if (current.isText() && current.asString() == text)
        return;
    try {
        engine::DbConnection.execute("update settings set desceased = ?", {db::Param::text(core::Variant(text))});
        engine::DeceasedName = core::Variant(text);
    } catch (const core::Error& e) {
        MsgBox(e.description());
    }
}

}  // namespace members
