// The guard of every change of a users row: the check of the row against the acting
// user's rank, and its copy into the audit table before the change reaches users.
// The audit row never holds a password, a hash, the language or the font: only the
// columns the list shows, who, when and the kind of change.
#include "access/frm_users.h"
#include "access/user_texts.h"
#include "core/clock.h"
#include "core/convert.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"

using useraccess::kLineBreak;

namespace {

// The kind of change as stored, the same words in both languages.
QString updateTypeOf(const QString& pendingAction)
{
    if (pendingAction == QLatin1String("update"))
        return QString::fromUtf8("تعديل");
    if (pendingAction == QLatin1String("delete"))
        return QString::fromUtf8("حذف");
    if (pendingAction == QLatin1String("add"))
        return QString::fromUtf8("إضافة");
    return QString::fromUtf8("غير معروف");
}

// The table named after " from " in a query text.
QString sourceTableOf(const QString& query)
{
    const int at = query.indexOf(QLatin1String(" from "), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const QString rest = query.mid(at + 6);
    const int blank = rest.indexOf(QLatin1Char(' '));
    return blank < 0 ? rest : rest.left(blank);
}

bool rankAbove(const core::Variant& rank, const core::Variant& limit)
{
    return core::lessThan(limit, rank);
}

}  // namespace

frmUsers::Verdict frmUsers::ValidateUserRecord()
{
    Verdict verdict;
    const core::Variant own = engine::CurrentUserRank;
    const bool ownTooLow = core::lessThan(own, core::Variant::integer(2));
    for (int i = 0; i < adoPrimaryRS.fieldCount() && !verdict.refused; ++i) {
        db::Field& field = adoPrimaryRS.field(i);
        verdict.field = field.name();
        const QString name = field.name().toLower();
        const core::Variant value = field.value();
        if (name == QLatin1String("rank")) {
            bool inList = false;
            if (auto* combo = dynamic_cast<forms::ComboBox*>(controlNamed(QStringLiteral("COMBO") + name.toUpper()))) {
                const QString text = value.isNull() ? QString() : core::CStr(value).toUpper();
                for (int k = 0; k < combo->listCount() && !value.isNull(); ++k)
                    inList = inList || combo->list(k).toUpper() == text;
            }
            const core::Variant stored = field.originalValue();
            verdict.refused = !inList || value.isNull() || core::lessThan(value, core::Variant::integer(1)) ||
                              rankAbove(value, core::Variant::integer(3)) || rankAbove(value, own) || ownTooLow ||
                              // No demotion, nor any change, of a row ranked above the editor.
                              (!stored.isNull() && rankAbove(stored, own));
        } else if (name == QLatin1String("name")) {
            verdict.refused = value.isNull() || (value.isText() && value.asString().isEmpty());
        }
    }
    if (!verdict.refused && ownTooLow)
        verdict.refused = true;
    if (ownTooLow)
        forms::MsgBox(engine::ArabicMode ? QString::fromUtf8("لا تملك الصلاحيات الكافيه لإتمام هذه العمليه")
                                         : QStringLiteral("You do not have enough permission to perform this task!"));
    return verdict;
}

void frmUsers::showRefusal(const QString& field)
{
    forms::MsgBox(QStringLiteral("Invalid entry..  update cancelled  ") + kLineBreak +
                  QString::fromUtf8("هذه القيمه غير مناسبه فضلا قم بإدخال شئ مناسب") + kLineBreak +
                  engine::Translate(field));
}

bool frmUsers::WriteAuditRecord()
{
    SourceTable = sourceTableOf(adoPrimaryRS.source());
    AuditTable = QStringLiteral("audit_") + SourceTable;
    if (PendingAction != QLatin1String("delete")) {
        const Verdict verdict = ValidateUserRecord();
        if (verdict.refused) {
            if (adoPrimaryRS.editMode() != db::adEditNone)
                adoPrimaryRS.cancelUpdate();
            grdDataGrid.refreshCells();
            showRefusal(verdict.field);
            return true;
        }
    }

    db::Recordset audit;
    audit.open(AuditTable, &usersDb_, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    audit.addNew();
    const bool before = PendingAction == QLatin1String("update");
    const bool current = PendingAction == QLatin1String("delete");
    if (before || current) {
        for (int i = 0; i < adoPrimaryRS.fieldCount(); ++i) {
            db::Field& field = adoPrimaryRS.field(i);
            if (audit.hasField(field.name()))
                audit.setValue(field.name(), before ? field.originalValue() : field.value());
        }
    }
    // The file gives a yes/no column left out of a new row the value false; the audit
    // row leaves valid empty, as it leaves every other column the list does not show.
    audit.setValue("valid", core::Variant::null());
    audit.setValue("updatedby", engine::CurrentUserId);
    audit.setValue("updatedon", core::now());
    audit.setValue("updatetype", updateTypeOf(PendingAction));
    audit.update();
    audit.close();
    PendingAction.clear();
    return false;
}
