// Reading rows: describing a query's columns, holding its rows (texts shared down a
// column), streaming forward-only reads, and the filtered view over the rows held.
#include "jetsql_catalog.h"
#include "recordset_p.h"
#include "sqltokens.h"
#include "core/error.h"
#include <string>
#include <string_view>
#include <unordered_map>

namespace db {

namespace {

int typeOfValue(const core::Variant& v)
{
    switch (v.type()) {
    case core::VarType::Boolean: return adBoolean;
    case core::VarType::Byte: return adUnsignedTinyInt;
    case core::VarType::Integer: return adSmallInt;
    case core::VarType::Long: return adInteger;
    case core::VarType::Single:
    case core::VarType::Double: return adDouble;
    case core::VarType::Currency: return adCurrency;
    case core::VarType::Date: return adDate;
    default: return adVarWChar;
    }
}

}  // namespace

std::unique_ptr<Row> Row::copy() const
{
    auto r = std::make_unique<Row>();
    r->values = values;
    if (edit) r->edit = std::make_unique<RowEdit>(*edit);
    r->rowid = rowid;
    r->bookmark = bookmark;
    r->added = added;
    r->dirty = dirty;
    return r;
}

RecordsetImpl::~RecordsetImpl()
{
    if (stream) sqlite3_finalize(stream);
}

void RecordsetImpl::requireOpen() const
{
    if (!open)
        throw core::Error(core::err::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

Row* RecordsetImpl::currentRow()
{
    if (streaming) return streamHasRow ? &streamRow : nullptr;
    if (pos < 0 || pos >= long(view.size())) return nullptr;
    return view[size_t(pos)];
}

void RecordsetImpl::ensureReady() { rs::ensureLoaded(*this); }

std::unique_ptr<Field> RecordsetImpl::makeField(RecordsetImpl* d, int index)
{
    return std::unique_ptr<Field>(new Field(d, index));
}

namespace rs {

void rebuildView(RecordsetImpl& d)
{
    d.view.clear();
    d.view.reserve(d.rows.size());
    for (auto& r : d.rows) {
        r->viewIndex = -1;
        const bool pass = d.filter.isEmpty() || d.filter.matches([&](int f) { return r->values[size_t(f)]; });
        if (pass) {
            r->viewIndex = int(d.view.size());
            d.view.push_back(r.get());
        }
    }
}

Session& liveSession(RecordsetImpl& d)
{
    if (!d.session || !d.session->isOpen())
        throw core::Error(core::err::ObjectClosed,
                          QStringLiteral("Operation is not allowed when the object is closed (the connection is closed)."));
    return *d.session;
}

void bindAll(sqlite3_stmt* st, const Params& params)
{
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != params.size())
        throw core::Error(core::err::EngineRefused,
                          QStringLiteral("The query takes %1 parameters; %2 were given.").arg(expected).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) store::bindParam(st, i + 1, params[i]);
}

// Reads the column descriptions of a prepared query.
void describe(RecordsetImpl& d, sqlite3_stmt* st, const sql::Statement& parsed)
{
    const int total = sqlite3_column_count(st);
    const int n = d.hasRowid ? total - 1 : total;
    d.cols.clear();
    d.fields.clear();
    d.byName.clear();
    d.writeTexts.clear();
    const bool namesMatch = parsed.writtenNames.size() == n && !parsed.selectStar;
    for (int i = 0; i < n; ++i) {
        ColumnInfo c;
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        if (namesMatch && !parsed.writtenNames[i].isEmpty()
            && parsed.writtenNames[i].compare(c.name, Qt::CaseInsensitive) == 0)
            c.name = parsed.writtenNames[i];
        const store::ColumnKind k = store::fromDeclType(sqlite3_column_decltype(st, i));
        c.kind = k.kind;
        c.size = k.size;
        c.autoIncrement = k.autoIncrement;
        if (const char* t = sqlite3_column_table_name(st, i)) c.baseTable = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(st, i)) c.baseColumn = QString::fromUtf8(o);
        c.updatable = d.hasRowid && !c.baseColumn.isEmpty()
                      && c.baseTable.compare(d.baseTable, Qt::CaseInsensitive) == 0;
        d.cols.push_back(c);
        d.fields.push_back(RecordsetImpl::makeField(&d, i));
        const QString key = c.name.toLower();
        if (!d.byName.contains(key)) d.byName.insert(key, i);
    }
}

// Texts that repeat down a column (names, users, payment words) are held once and
// shared by every row that has them, which keeps a large recordset small.
class TextPool {
public:
    QString get(const char* s, int n)
    {
        if (n > 48) return QString::fromUtf8(s, n);
        const std::string_view key(s, size_t(n));
        auto it = map_.find(key);
        if (it != map_.end()) return it->second;
        QString text = QString::fromUtf8(s, n);
        if (map_.size() < 4096) map_.emplace(std::string(key), text);
        return text;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> map_;
};

std::unique_ptr<Row> readRow(RecordsetImpl& d, sqlite3_stmt* st, std::vector<TextPool>* pools = nullptr)
{
    auto r = std::make_unique<Row>();
    const size_t n = d.cols.size();
    r->values.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (pools && d.cols[i].kind == store::Kind::Text && sqlite3_column_type(st, int(i)) == SQLITE_TEXT) {
            r->values.push_back(core::Variant((*pools)[i].get(reinterpret_cast<const char*>(sqlite3_column_text(st, int(i))),
                                                                sqlite3_column_bytes(st, int(i)))));
            continue;
        }
        r->values.push_back(store::readValue(st, int(i), d.cols[i].kind));
    }
    if (d.hasRowid) r->rowid = sqlite3_column_int64(st, int(n));
    r->bookmark = d.nextBookmark++;
    return r;
}

void settleValueTypes(RecordsetImpl& d)
{
    for (size_t c = 0; c < d.cols.size(); ++c) {
        if (d.cols[c].kind != store::Kind::None) continue;
        d.cols[c].valueType = 0;
        for (const auto& r : d.rows)
            if (!r->values[c].isNull()) { d.cols[c].valueType = typeOfValue(r->values[c]); break; }
    }
}

// Runs the query and holds every row it returns.
void loadRows(RecordsetImpl& d)
{
    Session& s = liveSession(d);
    sqlite3_stmt* st = s.prepare(d.selectSql);
    bindAll(st, d.params);
    std::vector<std::unique_ptr<Row>> rows;
    std::vector<TextPool> pools(d.cols.size());
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows.push_back(readRow(d, st, &pools));
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) s.fail(rc);
    d.rows = std::move(rows);
    d.loaded = true;
    settleValueTypes(d);
    rebuildView(d);
}

void stepStream(RecordsetImpl& d)
{
    const int rc = sqlite3_step(d.stream);
    if (rc == SQLITE_ROW) {
        d.streamRow.values.clear();
        for (size_t i = 0; i < d.cols.size(); ++i)
            d.streamRow.values.push_back(store::readValue(d.stream, int(i), d.cols[i].kind));
        d.streamHasRow = true;
        return;
    }
    d.streamHasRow = false;
    // The read lock goes as soon as the last row has been read.
    sqlite3_reset(d.stream);
    if (rc != SQLITE_DONE) liveSession(d).fail(rc);
}


// A table opened by name reads its rows only when something other than adding asks.
void ensureLoaded(RecordsetImpl& d)
{
    d.requireOpen();
    if (d.loaded || d.streaming) return;
    if (d.editMode != adEditNone) saveEdit(d);
    // Rows added in batch mode go to the file before the table is read, or they would
    // be lost under the rows read.
    std::vector<Row*> pending;
    for (auto& r : d.rows)
        if (r->dirty) pending.push_back(r.get());
    writeRows(d, pending);
    loadRows(d);
    d.pos = 0;
    d.editRow = nullptr;
    d.beforeAdd = nullptr;
}


void reread(RecordsetImpl& d, Row* r)
{
    if (!d.hasRowid || d.rereadSql.isEmpty()) return;
    Session& s = liveSession(d);
    sqlite3_stmt* st = s.prepare(d.rereadSql);
    const int expected = sqlite3_bind_parameter_count(st);
    if (!d.tableSource)
        for (int i = 0; i < d.params.size() && i + 1 < expected; ++i) store::bindParam(st, i + 1, d.params[i]);
    sqlite3_bind_int64(st, expected, r->rowid);
    if (sqlite3_step(st) == SQLITE_ROW)
        for (size_t i = 0; i < d.cols.size(); ++i) r->values[i] = store::readValue(st, int(i), d.cols[i].kind);
    sqlite3_reset(st);
}

void openQuery(RecordsetImpl& d, const QString& source, int options)
{
    Session& s = liveSession(d);
    const QString table = (options == adCmdTable || options == adCmdTableDirect || options < 0 || options == adCmdUnknown)
                              ? sql::tableNameSource(source) : QString();
    sql::Statement parsed;
    if (!table.isEmpty()) {
        d.tableSource = true;
        d.baseTable = table;
        d.hasRowid = true;
        d.selectSql = QStringLiteral("SELECT *, rowid AS %1 FROM %2").arg(QLatin1String(sql::rowidColumn()), sql::quoteName(table));
        d.rereadSql = d.selectSql + QStringLiteral(" WHERE rowid = ?");
        if (!d.params.isEmpty())
            throw core::Error(core::err::EngineRefused, QStringLiteral("A table opened by name takes no parameters."));
    } else {
        parsed = sql::rewrite(source, &catalogOf(s));
        if (!parsed.isSelect || !parsed.intoTable.isEmpty())
            throw core::Error(core::err::EngineRefused,
                              QStringLiteral("A recordset opens a SELECT or a table; run other statements on the connection."));
        d.hasRowid = !parsed.sqlWithRowid.isEmpty();
        d.baseTable = parsed.baseTable;
        d.selectSql = d.hasRowid ? parsed.sqlWithRowid : parsed.sql;
        if (d.hasRowid)
            d.rereadSql = QStringLiteral("SELECT * FROM (%1) WHERE %2 = ?").arg(d.selectSql, QLatin1String(sql::rowidColumn()));
    }
    if (d.streaming) {
        const QByteArray text = d.selectSql.toUtf8();
        const int rc = sqlite3_prepare_v2(s.db, text.constData(), text.size(), &d.stream, nullptr);
        if (rc != SQLITE_OK) s.fail(rc);
        describe(d, d.stream, parsed);
        bindAll(d.stream, d.params);
        stepStream(d);
        d.loaded = true;
        return;
    }
    describe(d, s.prepare(d.selectSql), parsed);
    if (!d.tableSource) loadRows(d);
}

void resetState(RecordsetImpl& d)
{
    if (d.stream) sqlite3_finalize(d.stream);
    d.stream = nullptr;
    d.streamHasRow = false;
    d.streamRow = Row();
    d.session.reset();
    d.connection = nullptr;
    d.source.clear();
    d.params.clear();
    d.open = false;
    d.selectSql.clear();
    d.rereadSql.clear();
    d.baseTable.clear();
    d.hasRowid = d.tableSource = d.loaded = d.streaming = false;
    d.cols.clear();
    d.fields.clear();
    d.byName.clear();
    d.writeTexts.clear();
    d.rows.clear();
    d.view.clear();
    d.pos = 0;
    d.nextBookmark = 1;
    d.filterText.clear();
    d.filter = Criteria();
    d.editMode = adEditNone;
    d.editRow = d.beforeAdd = nullptr;
    d.inSaveEvent = false;
}

}  // namespace rs

}  // namespace db
