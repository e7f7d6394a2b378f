// Archive names are read back from the schema, never kept elsewhere: the table list is
// the only record of which numbers are taken.
#include "common/archive_names.h"
#include "core/convert.h"
#include "data/recordset.h"
#include "forms/combobox.h"
#include "startup/engine_state.h"

namespace engine {

QString nextArchiveName(const QString& base, const QStringList& tableNames)
{
    if (base.isEmpty())
        return QString();
    int16_t highest = 0;
    for (const QString& name : tableNames) {
        if (!name.startsWith(base, Qt::CaseSensitive) || core::Trim(name).size() <= base.size())
            continue;
        const double n = core::Val(name.mid(base.size()));
        // The count is a 16-bit Integer: a tail beyond its range raises Overflow.
        if (n > highest)
            highest = core::CInt(core::Variant(n));
    }
    return base + QString::number(int(highest) + 1);
}

bool isListedArchive(const QString& name, const QString& base)
{
    if (name.compare(base, Qt::CaseInsensitive) == 0)
        return true;
    return name.startsWith(base, Qt::CaseSensitive) && name.size() > base.size() &&
           core::IsNumeric(core::Variant(name.mid(base.size())));
}

QString NewArchiveName(const core::Variant& base)
{
    const QString name = base.isEmpty() ? QString() : core::CStr(base);   // a Null base raises: a caller fault
    if (name.isEmpty())
        return QString();
    QStringList tables;
    for (const db::TableInfo& t : DbConnection.tables())
        tables << t.name;
    return nextArchiveName(name, tables);
}

void FillArchivesList(const QString& base, forms::ComboBox& cbo)
{
    cbo.clear();
    if (base.isEmpty())
        return;
    const QList<db::TableInfo> tables = DbConnection.tables();
    cbo.clear();
    for (const db::TableInfo& t : tables)
        if (t.type == "TABLE" && isListedArchive(t.name, base))
            cbo.addItem(t.name);

    db::Recordset rs;
    rs.open("select archive,[interval] from archives where [table]=?", &DbConnection, db::adOpenStatic,
            db::adLockReadOnly, -1, {db::Param::text(core::Variant(base))});
    for (; !rs.eof(); rs.moveNext()) {
        const core::Variant archive = rs.value("archive");
        const core::Variant interval = rs.value("interval");
        // A Null range joins as nothing, as text joining does.
        const QString range = interval.isNull() ? QString() : core::CStr(interval);
        for (int i = 0; i < cbo.listCount(); ++i)
            if (archive.isText() && cbo.list(i) == archive.asString())
                cbo.setList(i, cbo.list(i) + " : " + range);
    }
    rs.close();
    if (cbo.listCount() > 0)
        cbo.setText(cbo.list(0));
}

}  // namespace engine
