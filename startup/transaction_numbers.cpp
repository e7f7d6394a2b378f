// Reads the tables the schema lists, never a name as it stands in a row: an archives row
// whose table is gone, or that names something else, costs no query.
#include "startup/transaction_numbers.h"
#include "core/convert.h"
#include "data/connection.h"
#include "data/recordset.h"
#include <QStringList>
#include <algorithm>

namespace engine {

namespace {

const QString Base = QStringLiteral("general");

// An archive table's name: the base table's name followed by its number.
bool isArchiveName(const QString& name)
{
    if (!name.startsWith(Base, Qt::CaseInsensitive) || name.size() == Base.size())
        return false;
    return std::all_of(name.begin() + Base.size(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int32_t highestIn(db::Connection& cn, const QString& table)
{
    db::Recordset rs;
    rs.open("select max(transactionid) as highest from [" + table + "]", &cn, db::adOpenStatic,
            db::adLockReadOnly);
    const core::Variant highest = rs.eof() ? core::Variant::null() : rs.value("highest");
    rs.close();
    return highest.isNull() ? 0 : core::CLng(highest);
}

}  // namespace

int32_t HighestTransactionNumber(db::Connection& cn)
{
    QStringList tables;
    for (const db::TableInfo& t : cn.tables())
        if (t.type == "TABLE")
            tables << t.name;
    const auto stored = [&](const QString& name) {
        const auto at = std::find_if(tables.begin(), tables.end(),
                                     [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
        return at == tables.end() ? QString() : *at;
    };

    QStringList sources;
    for (const QString& t : tables)
        if (t.compare(Base, Qt::CaseInsensitive) == 0 || isArchiveName(t))
            sources << t;
    if (!stored(QStringLiteral("archives")).isEmpty()) {
        db::Recordset rs;
        rs.open("select archive from archives where [table]=?", &cn, db::adOpenStatic, db::adLockReadOnly, -1,
                {db::Param::text(core::Variant(Base))});
        for (; !rs.eof(); rs.moveNext()) {
            const core::Variant archive = rs.value("archive");
            const QString table = archive.isText() ? stored(archive.asString()) : QString();
            if (!table.isEmpty() && !table.contains(u']') && !sources.contains(table))
                sources << table;
        }
        rs.close();
    }

    int32_t highest = 0;
    for (const QString& table : sources)
        highest = std::max(highest, highestIn(cn, table));
    return highest;
}

}  // namespace engine
