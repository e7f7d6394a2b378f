// frmUniversalGrid: saving the edited cells of a transaction's row. One database
// transaction holds all of it: the audit row with the row as it was, the lastupdate
// stamp, the UPDATE of the shown table and the same assignments on every share table;
// an error anywhere, the audit row's included, takes all of it back. Only the cells an
// editor changed are compared, against the stored row read afresh by its transaction
// number, and every value travels as a parameter.
#include "browser/change_fault.h"
#include "browser/change_texts.h"
#include "browser/frm_universal_grid.h"
#include "browser/hourglass.h"
#include "browser/share_tables.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include "core/two_languages.h"
#include "common/detail_id.h"
#include "startup/engine_state.h"
#include <limits>

namespace browser {

using namespace forms;
using engine::ArabicMode;
using engine::DbConnection;

std::function<void(const QString& stage)>& changeFault()
{
    static std::function<void(const QString&)> fault;
    return fault;
}

namespace {

// The error that sends a save to its failure step.
[[noreturn]] void refuse(const QString& why)
{
    throw core::Error(5, why);
}

// A soft delete shows this text itself, in either interface.
[[noreturn]] void rowNoLongerStored()
{
    refuse(core::inBothLanguages(QStringLiteral("The transaction's row is no longer stored."),
                                 QStringLiteral("لم يعد صف هذه العملية محفوظا.")));
}

}  // namespace

QStringList shareTables()
{
    QStringList names;
    for (const db::TableInfo& t : DbConnection.tables())
        if (t.type == QLatin1String("TABLE") && t.name.startsWith(QLatin1String("ledger")))
            names << t.name;
    return names;
}

bool frmUniversalGrid::IsGeneralTable(const QString& tableName)
{
    return tableName == QLatin1String("general");
}

bool frmUniversalGrid::GetRowTransactionId(int gridRow)
{
    if (gridRow < FGrid.fixedRows() || gridRow >= FGrid.rows())
        return false;
    for (int c = FGrid.fixedCols(); c < FGrid.cols(); ++c) {
        if (FGrid.fieldName(c) != QLatin1String("transactionid"))
            continue;
        const core::Variant v(FGrid.textMatrix(gridRow, c));
        if (!core::IsNumeric(v))
            return false;
        try {
            TransactionId = core::CLng(v);
        } catch (const core::Error&) {
            return false;
        }
        return true;
    }
    return false;
}

QString frmUniversalGrid::GetCellByHeader(int gridRow, const QString& fieldName) const
{
    if (gridRow < 0 || gridRow >= FGrid.rows())
        return {};
    for (int c = FGrid.fixedCols(); c < FGrid.cols(); ++c)
        if (FGrid.fieldName(c) == fieldName)
            return FGrid.textMatrix(gridRow, c);
    return {};
}

bool frmUniversalGrid::FieldValueChanged(const QString& cellText, const QString& fieldName, db::Recordset& stored)
{
    try {
        db::Field& f = stored.field(fieldName);
        const core::Variant v = f.value();
        // An empty stored text is Null: it is changed by any text but an empty one.
        if (v.isNull())
            return !cellText.isEmpty();
        const core::Variant typed(cellText);
        switch (f.type()) {
        case db::adSmallInt:
        case db::adInteger:
            return core::CInt(v) != core::CInt(typed);
        case 4:    // single
            return core::CSng(v) != core::CSng(typed);
        case db::adDouble:
        case 14:   // decimal
            return core::CDbl(v) != core::CDbl(typed);
        case db::adCurrency:
            return core::CCur(v) != core::CCur(typed);
        case db::adDate:
            return core::CDate(v) != core::CDate(typed);
        case db::adUnsignedTinyInt:
            return core::CByte(v) != core::CByte(typed);
        default:
            return core::CStr(v) != cellText;
        }
    } catch (const core::Error&) {
        return true;
    }
}

namespace {

QString auditWord(const QString& updateType)
{
    struct Word { const char* type; const char* en; const char* ar; };
    static const Word words[] = {
        {"delete", text::DeletedEn, text::DeletedAr},
        {"add", text::AddedEn, text::AddedAr},
        {"update", text::ModifiedEn, text::ModifiedAr},
    };
    for (const Word& w : words)
        if (updateType == QLatin1String(w.type))
            return QString::fromUtf8(ArabicMode ? w.ar : w.en);
    return QString::fromUtf8(ArabicMode ? text::UnknownAr : text::UnknownEn);
}

db::Recordset transactionRow(const QString& table, int32_t id)
{
    db::Recordset row;
    row.open("select * from [" + table + "] where transactionid = ?", &DbConnection, db::adOpenStatic,
             db::adLockReadOnly, -1, {db::Param::lng(id)});
    return row;
}

}  // namespace

void frmUniversalGrid::WriteAuditRecord()
{
    // The row as it was: from the base table, or, for a transaction shown from an
    // archive, from the archive, so that no change is made without its audit row.
    QString source = BaseTable;
    db::Recordset row = transactionRow(source, TransactionId);
    if (row.eof() && ShownTable != BaseTable) {
        source = ShownTable;
        row = transactionRow(source, TransactionId);
    }
    if (row.eof())
        rowNoLongerStored();
    db::Recordset audit;
    audit.open("audit_" + BaseTable, &DbConnection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    audit.addNew();
    for (int f = 0; f < row.fieldCount(); ++f) {
        const QString name = row.field(f).name();
        if (name.compare(QLatin1String("idkey"), Qt::CaseInsensitive) != 0 && audit.hasField(name))
            audit.setValue(name, row.field(f).value());
    }
    engine::LastUpdateTime = core::now();
    DbConnection.execute("update [" + source + "] set lastupdate = ? where transactionid = ?",
                         {db::Param::date(core::Variant(engine::LastUpdateTime)), db::Param::lng(TransactionId)});
    audit.setValue("updatedby", engine::CurrentUserId);
    audit.setValue("updatedon", core::generalDate(core::now()));
    audit.setValue("updatetype", auditWord(UpdateType));
    audit.update();
    audit.close();
}

bool frmUniversalGrid::UpdateLedgerTables(const QString& assignments, const db::Params& values)
{
    try {
        Hourglass busy;
        const db::Params params = values + db::Params{db::Param::lng(TransactionId)};
        for (const QString& table : shareTables()) {
            DbConnection.execute("update [" + table + "] set " + assignments + " where transactionid = ?", params);
            reachChangeStage("ledger");
        }
        return true;
    } catch (const core::Error& e) {
        MsgBox(e.description(), vbOKOnly);
        return false;
    }
}

bool frmUniversalGrid::UpdateRow()
{
    TransactionLevel = 0;
    try {
        TransactionLevel = DbConnection.beginTrans();
        if (!GetRowTransactionId(SelectedRow))
            refuse(QStringLiteral("The row shows no transaction number."));
        // The stored values of the editable columns, read afresh: the rows held by the
        // grid may be older than the last save or another browser's.
        db::Recordset stored;
        stored.open("select transactiondetail,paymentdetail,paymentmethod,ddate,(select detail" +
                        engine::LanguageCode + " from details where gtype=details.id) as gtype from [" + ShownTable +
                        "] where transactionid = ?",
                    &DbConnection, db::adOpenStatic, db::adLockReadOnly, -1, {db::Param::lng(TransactionId)});
        if (stored.eof())
            rowNoLongerStored();

        QStringList assignments;
        db::Params values;
        InvalidValue = false;
        for (int c = FGrid.fixedCols(); c < FGrid.cols() && !InvalidValue; ++c) {
            const QString field = FGrid.fieldName(c);
            if (!IsEditableColumn(field) || !EditedFields.count(field) || !stored.hasField(field))
                continue;
            const QString cell = FGrid.textMatrix(SelectedRow, c);
            if (!FieldValueChanged(cell, field, stored))
                continue;
            db::Field& f = stored.field(field);
            const int size = f.definedSize() > 0 ? f.definedSize() : std::numeric_limits<int>::max();
            if (DeCodedColumn(field)) {
                InvalidValue = cell.isEmpty() || cell.size() > size;
                if (!InvalidValue)
                    values << db::Param::lng(engine::GetDetailId(cell));
            } else if (f.type() == db::adDate) {
                const core::Variant typed(cell);
                InvalidValue = cell.isEmpty() || cell.size() > size + 2 ||
                               (f.attributes() == 122 && !core::IsDate(typed));
                // The day alone: a date written by the picker carries no time of day.
                if (!InvalidValue)
                    values << db::Param::date(core::Variant(core::CDate(typed).dateOnly()));
            } else {
                InvalidValue = cell.isEmpty() || cell.size() > size;
                values << db::Param::text(cell);
            }
            assignments << field + " = ?";
        }
        if (InvalidValue || assignments.isEmpty())
            refuse(QStringLiteral("No value to save."));

        UpdateType = QStringLiteral("update");
        WriteAuditRecord();
        reachChangeStage("audit");
        const QString set = assignments.join(QStringLiteral(", "));
        DbConnection.execute("update [" + ShownTable + "] set " + set + " where transactionid = ?",
                             values + db::Params{db::Param::lng(TransactionId)});
        reachChangeStage("shown");
        if (UpdateLedgerTables(set, values)) {
            DbConnection.commitTrans();
            return true;
        }
        // The share table's error has been shown; it stays the one told.
        DbConnection.rollbackAfterError();
        return false;
    } catch (const core::Error&) {
        // The grid keeps its rows, the filter the menus show and the edited texts
        // until the next refresh: emptying the filter here would bring back rows the
        // menus hide and redraw every cell from the stored values.
        if (TransactionLevel > 0)
            DbConnection.rollbackAfterError();
        MsgBox(QString::fromUtf8(ArabicMode ? text::UpdateCancelledAr : text::UpdateCancelledEn), vbOKOnly);
        return false;
    }
}

}  // namespace browser
