// Reading rows: describing a query's columns, holding its rows (texts shared down a
// column) or their keys and the pages of values read by them, streaming forward-only
// reads, and opening a query or a table. Whole columns and the filtered view are in
// column_reads.cpp.
#include "jetsql_catalog.h"
#include "recordset_p.h"
#include "sqltokens.h"
#include "core/error.h"
#include <algorithm>
#include <climits>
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

RecordsetImpl::~RecordsetImpl()
{
    if (stream) sqlite3_finalize(stream);
}

void RecordsetImpl::requireOpen() const
{
    if (!open)
        throw core::Error(core::err::ObjectClosed);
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

RowList& rowsOf(RecordsetImpl& d) { return d.store->rows; }

void renumber(RowStore& s)
{
    for (size_t i = 0; i < s.rows.size(); ++i) s.rows[i]->index = int(i);
    s.byRowid.clear();
    s.pages.clear();
    s.columns.clear();
}

int viewIndexOf(const RecordsetImpl& d, const Row* r)
{
    if (!r) return -1;
    if (d.pos >= 0 && d.pos < long(d.view.size()) && d.view[size_t(d.pos)] == r) return int(d.pos);
    return int(d.view.indexOf(r));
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
    d.asciiNames.clear();
    d.nextAsciiName = 0;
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
        for (int j = 0; j < i && c.updatable; ++j)
            if (d.cols[size_t(j)].updatable && d.cols[size_t(j)].baseColumn.compare(c.baseColumn, Qt::CaseInsensitive) == 0) {
                c.sameColumnAs = d.cols[size_t(j)].sameColumnAs >= 0 ? d.cols[size_t(j)].sameColumnAs : j;
                break;
            }
        d.cols.push_back(c);
        d.fields.push_back(RecordsetImpl::makeField(&d, i));
        const QString key = c.name.toLower();
        if (d.byName.contains(key)) continue;
        d.byName.insert(key, i);
        if (std::all_of(key.begin(), key.end(), [](QChar ch) { return ch.unicode() < 0x80; }))
            d.asciiNames.push_back({key.toStdString(), i});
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
        // Rows in date order repeat the text of the row before more often than not.
        if (last_ && last_->first == key) return last_->second;
        auto it = map_.find(key);
        if (it != map_.end()) {
            last_ = &*it;
            return it->second;
        }
        QString text = QString::fromUtf8(s, n);
        if (map_.size() < 4096) last_ = &*map_.emplace(std::string(key), text).first;
        return text;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> map_;
    const std::pair<const std::string, QString>* last_ = nullptr;   // nodes stay where they are
};

void readValues(RecordsetImpl& d, sqlite3_stmt* st, Row& r, std::vector<TextPool>* pools = nullptr)
{
    const size_t n = d.cols.size();
    std::vector<core::Variant> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        sqlite3_value* v = sqlite3_column_value(st, int(i));
        // Expressions (captions, month names) are shared too, unless the text may be a
        // stored date or a large total, which readValue turns into its value.
        const store::Kind kind = d.cols[i].kind;
        if (pools && (kind == store::Kind::Text || kind == store::Kind::None) && sqlite3_value_type(v) == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int bytes = sqlite3_value_bytes(v);
            if (kind == store::Kind::Text || bytes < 17) {
                out.emplace_back((*pools)[i].get(text, bytes));
                continue;
            }
        }
        out.push_back(store::readValue(v, d.cols[i].kind));
    }
    r.values.take(std::move(out));
}

// The next row of a result read whole. Rows are made a block at a time, with the places
// of their values, the store holding the blocks (from 16 rows, doubling up to 1024): one
// allocation for many rows and their places, and still little for the many one-row
// lookups. next and end bound the rows left in the last block, held the places of their
// values.
Row* readRow(RecordsetImpl& d, sqlite3_stmt* st, std::vector<TextPool>& pools, Row*& next, Row*& end,
             HeldValues::Held*& held)
{
    RowStore& s = *d.store;
    if (next == end) {
        const size_t n = std::clamp<size_t>(s.rows.size(), 16, 1024);
        s.blocks.emplace_back(new Row[n]);
        s.heldBlocks.emplace_back(new HeldValues::Held[n]);
        next = s.blocks.back().get();
        end = next + n;
        held = s.heldBlocks.back().get();
    }
    Row* r = next++;
    r->inBlock = true;
    r->values.holdIn(held++);
    readValues(d, st, *r, &pools);
    if (d.hasRowid) r->rowid = sqlite3_column_int64(st, int(d.cols.size()));
    r->bookmark = s.nextBookmark++;
    return r;
}

// Expression columns report the kind of their first value that is not Null, among the
// values held.
void settleValueTypes(RecordsetImpl& d)
{
    for (size_t c = 0; c < d.cols.size(); ++c) {
        if (d.cols[c].kind != store::Kind::None) continue;
        d.cols[c].valueType = 0;
        // Rows read by key hold values only in their first pages: look no further.
        const auto& rows = rowsOf(d);
        const size_t n = d.store->keyed ? std::min(rows.size(), size_t(PageRows) * size_t(HeldPages)) : rows.size();
        for (size_t i = 0; i < n; ++i) {
            const Row& r = *rows[i];
            if (!r.values.empty() && !r.values[c].isNull()) { d.cols[c].valueType = typeOfValue(r.values[c]); break; }
        }
    }
}

Clauses clausesOf(const QString& sqliteText)
{
    Clauses c;
    QList<sql::Token> t;
    try {
        t = sql::tokenize(sqliteText);
    } catch (const core::Error&) {
        c.ordered = c.limited = true;
        return c;
    }
    int depth = 0, from = -1, order = -1;
    int last = -1;
    for (int i = 0; i < t.size(); ++i) {
        const sql::Token& k = t[i];
        if (!k.significant()) continue;
        if (k.kind == sql::Tok::LParen) ++depth;
        else if (k.kind == sql::Tok::RParen) --depth;
        else if (depth == 0) {
            if (from < 0 && k.isWord("from")) from = i;
            if (last >= 0 && t[last].isWord("order") && k.isWord("by") && order < 0) order = last;
            if (k.isWord("limit")) c.limited = true;
        }
        last = i;
    }
    c.ordered = order >= 0;
    if (from >= 0) {
        for (int i = from; i < t.size(); ++i) {
            c.from += t[i].text;
            if (order < 0 || i < order) c.fromUnordered += t[i].text;
        }
    }
    return c;
}

sqlite3_stmt* tryPrepare(Session& s, const QString& text, int params)
{
    try {
        sqlite3_stmt* st = s.prepare(text);
        return sqlite3_bind_parameter_count(st) == params ? st : nullptr;
    } catch (const core::Error&) {
        return nullptr;
    }
}

// Reads the values of the rows of one page that are not held, and lets the oldest pages go.
void loadPage(RecordsetImpl& d, int page)
{
    RowStore& s = *d.store;
    const size_t lo = size_t(page) * size_t(PageRows), hi = std::min(s.rows.size(), lo + size_t(PageRows));
    std::vector<Row*> want;
    for (size_t i = lo; i < hi; ++i) {
        Row* r = s.rows[i];
        if (!r->added && (r->values.empty() || r->stale)) want.push_back(r);
    }
    if (!want.empty()) {
        Session& ss = liveSession(d);
        int64_t lo = want.front()->rowid, hi = lo;
        for (Row* r : want) {
            lo = std::min(lo, r->rowid);
            hi = std::max(hi, r->rowid);
        }
        const bool asRange = !s.rangeSql.isEmpty() && uint64_t(hi - lo) < 4 * uint64_t(PageRows);
        sqlite3_stmt* st = ss.prepare(asRange ? s.rangeSql : s.pageSql);
        int b = 1;
        if (!d.tableSource)
            for (const Param& p : d.params) store::bindParam(st, b++, p);
        if (asRange) {
            sqlite3_bind_int64(st, b, lo);
            sqlite3_bind_int64(st, b + 1, hi);
        } else {
            for (int k = 0; k < PageRows; ++k) {
                if (size_t(k) < want.size()) sqlite3_bind_int64(st, b + k, want[size_t(k)]->rowid);
                else sqlite3_bind_null(st, b + k);
            }
        }
        std::unordered_map<int64_t, Row*> byId;
        for (Row* r : want) byId.emplace(r->rowid, r);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto it = byId.find(sqlite3_column_int64(st, int(d.cols.size())));
            if (it == byId.end()) continue;
            readValues(d, st, *it->second);
            it->second->stale = false;
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) ss.fail(rc);
        // A row gone from the file, or no longer among the query's rows, shows empty; one
        // written by this recordset keeps what it wrote.
        for (Row* r : want) {
            if (r->values.empty()) r->values.assign(d.cols.size(), core::Variant::null());
            r->stale = false;
        }
    }
    if (std::find(s.pages.begin(), s.pages.end(), page) == s.pages.end()) s.pages.push_back(page);
    while (int(s.pages.size()) > HeldPages) {
        const int old = s.pages.front();
        s.pages.pop_front();
        const size_t a = size_t(old) * size_t(PageRows), z = std::min(s.rows.size(), a + size_t(PageRows));
        for (size_t i = a; i < z; ++i) {
            Row* r = s.rows[i];
            if (r->added || r->dirty || r->edit() || r == d.editRow) continue;
            r->values.release();
        }
    }
}

const std::vector<core::Variant>& values(RecordsetImpl& d, Row& r)
{
    if (!r.values.empty() && !r.stale) return r.values;
    if (r.stale && (!d.session || !d.session->isOpen())) {
        r.stale = false;   // nothing to read it from: what was written stands
        return r.values;
    }
    if (d.store->keyed && !r.added) loadPage(d, r.index / PageRows);
    else if (r.stale) reread(d, &r);
    r.stale = false;
    if (r.values.empty()) r.values.assign(d.cols.size(), core::Variant::null());
    return r.values;
}

// Rowids are mostly dense: a map of the range puts them in order at once; scattered
// ones are sorted.
void sortKeys(std::vector<int64_t>& keys)
{
    if (keys.empty() || std::is_sorted(keys.begin(), keys.end())) return;
    const auto [lo, hi] = std::minmax_element(keys.begin(), keys.end());
    const uint64_t span = uint64_t(*hi - *lo) + 1;
    if (span > 8 * uint64_t(keys.size())) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    const int64_t base = *lo;
    std::vector<uint32_t> seen(size_t(span), 0);   // rowids are unique, but count anyway
    for (int64_t k : keys) ++seen[size_t(k - base)];
    size_t at = 0;
    for (size_t i = 0; i < seen.size(); ++i)
        for (uint32_t c = 0; c < seen[i]; ++c) keys[at++] = base + int64_t(i);
}

// Gives the recordset a new store and puts the one it had back unless the new rows were
// all read and shown: a query that fails part way (a value its functions refuse, say)
// leaves the recordset on the rows it held, its view over them as it was.
class StoreSwap {
public:
    StoreSwap(RecordsetImpl& d, std::shared_ptr<RowStore> fresh) : d_(d), before_(std::move(d.store))
    {
        d.store = std::move(fresh);
    }
    StoreSwap(const StoreSwap&) = delete;
    StoreSwap& operator=(const StoreSwap&) = delete;
    ~StoreSwap()
    {
        if (!kept_) d_.store = std::move(before_);
    }
    void keep() { kept_ = true; }

private:
    RecordsetImpl& d_;
    std::shared_ptr<RowStore> before_;
    bool kept_ = false;
};

// Runs the query and holds its rows: their keys, or every value when the rows cannot be
// found again by key. The rows go into a new store, so clones keep the rows they had.
void loadRows(RecordsetImpl& d)
{
    Session& s = liveSession(d);
    auto fresh = std::make_shared<RowStore>();
    fresh->nextBookmark = d.store->nextBookmark;
    fresh->keyed = d.store->keyed;
    fresh->pageSql = d.store->pageSql;
    fresh->rangeSql = d.store->rangeSql;
    if (fresh->keyed) {
        // Without an order of its own the query gives its rows as stored, by rowid: the
        // keys may then come from any index and are put in that order here.
        const Clauses c = clausesOf(d.selectSql);
        fresh->inRowidOrder = !c.ordered;
        sqlite3_stmt* st = nullptr;
        if (!c.ordered && !c.limited && !c.from.isEmpty())
            st = tryPrepare(s, QStringLiteral("SELECT rowid ") + c.from, d.tableSource ? 0 : int(d.params.size()));
        if (!st) st = s.prepare(QStringLiteral("SELECT %1 FROM (%2)").arg(sql::quoteName(QLatin1String(sql::rowidColumn())), d.selectSql));
        if (!d.tableSource) bindAll(st, d.params);
        std::vector<int64_t> keys;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) keys.push_back(sqlite3_column_int64(st, 0));
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) s.fail(rc);
        if (fresh->inRowidOrder) sortKeys(keys);
        Row* block = fresh->blocks.emplace_back(new Row[keys.size()]).get();
        for (size_t i = 0; i < keys.size(); ++i) {
            Row* r = &block[i];
            r->rowid = keys[i];
            r->index = int(i);
            r->bookmark = fresh->nextBookmark++;
            r->inBlock = true;
        }
        fresh->rows.count(block, keys.size());
        StoreSwap swap(d, fresh);
        rebuildView(d);
        swap.keep();
        d.loaded = true;
        if (!d.view.empty()) values(d, *d.view.front());
        settleValueTypes(d);
        return;
    }
    sqlite3_stmt* st = s.prepare(d.selectSql);
    bindAll(st, d.params);
    StoreSwap swap(d, fresh);
    {
        const ResetOnExit reset{st};
        std::vector<TextPool> pools(d.cols.size());
        Row* next = nullptr;
        Row* end = nullptr;
        HeldValues::Held* held = nullptr;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Row* r = readRow(d, st, pools, next, end, held);
            r->index = int(fresh->rows.size());
            fresh->rows.emplace_back(r);
        }
        if (rc != SQLITE_DONE) s.fail(rc);
    }
    settleValueTypes(d);
    rebuildView(d);
    swap.keep();
    d.loaded = true;
}

void stepStream(RecordsetImpl& d)
{
    const int rc = sqlite3_step(d.stream);
    if (rc == SQLITE_ROW) {
        // The row's values take the places of the last row's, read as the file holds
        // them: every row of a long walk would otherwise build its list anew.
        const size_t n = d.cols.size();
        HeldValues& values = d.streamRow.values;
        values.resize(n);
        for (size_t i = 0; i < n; ++i) values[i] = store::readValue(sqlite3_column_value(d.stream, int(i)), d.cols[i].kind);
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
    for (Row* r : rowsOf(d))
        if (r->dirty) pending.push_back(r);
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
    if (sqlite3_step(st) == SQLITE_ROW) readValues(d, st, *r);
    sqlite3_reset(st);
    r->stale = false;
}

// Rows are held by key when the engine finds a page of them by rowid, not by reading the
// whole query again (a query with TOP, say, cannot be searched). Worked out once per
// query text and schema: every table opened to add an entry would otherwise ask again.
const KeyedReads& keyedReadsFor(Session& s, const QString& selectSql, const QString& baseTable)
{
    catalogOf(s);   // a schema changed by any connection forgets what was worked out
    auto known = s.keyedReads.constFind(selectSql);
    if (known != s.keyedReads.constEnd()) return *known;

    static const QString marks = [] {
        QStringList m;
        for (int k = 0; k < PageRows; ++k) m << QStringLiteral("?");
        return m.join(',');
    }();
    const QString rowid = sql::quoteName(QLatin1String(sql::rowidColumn()));
    const QString page = QStringLiteral("SELECT * FROM (%1) WHERE %2 IN (%3)").arg(selectSql, rowid, marks);
    // A page whose rowids lie close together is read as one range of the table.
    const QString range = QStringLiteral("SELECT * FROM (%1) WHERE %2 BETWEEN ? AND ?").arg(selectSql, rowid);
    auto searches = [&](const QString& text, const char* how) {
        sqlite3_stmt* plan = s.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + text);
        bool byKey = false, scans = false;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            if (detail.contains(QLatin1String(how))) byKey = true;
            if (detail.startsWith(QLatin1String("SCAN")) && !detail.contains(QLatin1String("CONSTANT"))
                && detail.contains(baseTable, Qt::CaseInsensitive))
                scans = true;
            if (detail.startsWith(QLatin1String("CO-ROUTINE")) || detail.startsWith(QLatin1String("MATERIALIZE"))
                || detail.contains(QLatin1String("(subquery")))
                scans = true;
        }
        sqlite3_reset(plan);
        return byKey && !scans;
    };
    KeyedReads reads;
    if (searches(page, "(rowid=?)")) {
        reads.pageSql = page;
        if (searches(range, "(rowid>? AND rowid<?)")) reads.rangeSql = range;
    }
    if (s.keyedReads.size() >= 512) s.keyedReads.clear();
    return *s.keyedReads.insert(selectSql, reads);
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
        parsed = rewrittenFor(s, source);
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
    if (d.hasRowid) {
        const KeyedReads& reads = keyedReadsFor(s, d.selectSql, d.baseTable);
        d.store->keyed = !reads.pageSql.isEmpty();
        d.store->pageSql = reads.pageSql;
        d.store->rangeSql = reads.rangeSql;
    }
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
    d.asciiNames.clear();
    d.nextAsciiName = 0;
    d.writeTexts.clear();
    d.store = std::make_shared<RowStore>();
    d.declaredTypes.clear();
    d.view.clear();
    d.pos = 0;
    d.filterText.clear();
    d.filter = Criteria();
    d.filterFields.clear();
    d.editMode = adEditNone;
    d.editRow = d.beforeAdd = nullptr;
    d.inSaveEvent = false;
}

}  // namespace rs

}  // namespace db
