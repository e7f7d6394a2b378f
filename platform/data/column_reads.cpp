// Whole columns of a query read in one pass, for filters, finds and a grid's sort over
// more rows than the pages held (a million rows are not read a page at a time), and the
// filtered view built over them: a column of few values keeps each value once and a
// number per row, and a filter over such columns is decided once per combination met.
#include "recordset_p.h"
#include "sqltokens.h"
#include <algorithm>
#include <string>
#include <unordered_map>

namespace db {

void ColumnCopy::set(size_t i, const core::Variant& v)
{
    if (!plain.empty()) {
        if (i < plain.size()) plain[i] = v;
        return;
    }
    if (i >= code.size()) return;
    for (size_t k = 0; k < distinct.size(); ++k)
        if (distinct[k].type() == v.type() && distinct[k].sameAs(v)) { code[i] = uint32_t(k); return; }
    distinct.push_back(v);
    code[i] = uint32_t(distinct.size() - 1);
}

namespace rs {

namespace {

// A filter over columns of few values is decided once for each combination of values
// met, not once for every row: a million rows then cost a lookup each. Rows with
// changes of their own are decided on their own values.
bool filterByCombinations(RecordsetImpl& d, std::vector<Row*>& out)
{
    RowStore& s = *d.store;
    std::vector<int> fs;
    for (int f : d.filterFields)
        if (std::find(fs.begin(), fs.end(), f) == fs.end()) fs.push_back(f);
    if (!s.keyed || fs.empty() || fs.size() > 4) return false;
    for (int f : fs)
        if (size_t(f) >= s.columns.size() || !s.columns[size_t(f)].read || !s.columns[size_t(f)].plain.empty()
            || s.columns[size_t(f)].distinct.size() > 0xFFFF)
            return false;
    std::unordered_map<uint64_t, bool> seen;
    for (Row* p : s.rows) {
        Row& r = *p;
        bool pass;
        const size_t i = size_t(r.index);
        if (r.added || r.dirty || r.edit() || i >= s.columns[size_t(fs[0])].code.size()) {
            pass = d.filter.matches([&](int f) { return cellValue(d, r, f); });
        } else {
            uint64_t key = 0;
            for (size_t k = 0; k < fs.size(); ++k) key |= uint64_t(s.columns[size_t(fs[k])].code[i]) << (16 * k);
            auto it = seen.find(key);
            if (it == seen.end())
                it = seen.emplace(key, d.filter.matches([&](int f) { return s.columns[size_t(f)].at(i); })).first;
            pass = it->second;
        }
        if (pass) out.push_back(&r);
    }
    return true;
}

}  // namespace

void rebuildView(RecordsetImpl& d)
{
    if (d.filter.isEmpty()) {
        d.view.follow(d.store);
        return;
    }
    const RowList& rows = rowsOf(d);
    std::vector<Row*> out;
    out.reserve(rows.size());
    readColumns(d, d.filterFields);
    if (!filterByCombinations(d, out))
        for (Row* r : rows)
            if (d.filter.matches([&](int f) { return cellValue(d, *r, f); })) out.push_back(r);
    d.view.assign(d.store, std::move(out));
}

core::Variant cellValue(RecordsetImpl& d, Row& r, int f)
{
    if (!r.values.empty()) return r.values[size_t(f)];
    const RowStore& s = *d.store;
    if (size_t(f) < s.columns.size() && s.columns[size_t(f)].read && size_t(r.index) < s.columns[size_t(f)].size())
        return s.columns[size_t(f)].at(size_t(r.index));
    return values(d, r)[size_t(f)];
}

namespace {

// A pass over the rowids and whole columns of the query's rows, its parameters bound.
// Columns of the table are read from the table (or a small index of it), in any order
// unless asked for by rowid.
sqlite3_stmt* columnPass(RecordsetImpl& d, const std::vector<int>& want, bool byRowid)
{
    Session& ss = liveSession(d);
    sqlite3_stmt* st = nullptr;
    const Clauses c = clausesOf(d.selectSql);
    const bool plain = std::all_of(want.begin(), want.end(), [&](int f) {
        const ColumnInfo& i = d.cols[size_t(f)];
        return !i.baseColumn.isEmpty() && i.baseTable.compare(d.baseTable, Qt::CaseInsensitive) == 0;
    });
    if (plain && !c.limited && !c.fromUnordered.isEmpty()) {
        QStringList names{QStringLiteral("rowid")};
        for (int f : want) names << sql::quoteName(d.cols[size_t(f)].baseColumn);
        st = tryPrepare(ss, QStringLiteral("SELECT %1 ").arg(names.join(',')) + c.fromUnordered
                                + (byRowid ? QStringLiteral(" ORDER BY rowid") : QString()),
                        d.tableSource ? 0 : int(d.params.size()));
    }
    if (!st) {
        const QString rowid = sql::quoteName(QLatin1String(sql::rowidColumn()));
        QStringList names{rowid};
        for (int f : want) names << sql::quoteName(d.cols[size_t(f)].name);
        st = ss.prepare(QStringLiteral("SELECT %1 FROM (%2)").arg(names.join(','), d.selectSql)
                        + (byRowid ? QStringLiteral(" ORDER BY ") + rowid : QString()));
    }
    if (!d.tableSource) bindAll(st, d.params);
    return st;
}

// Whether no other column of the query carries field f's name, so that a pass of its own
// can ask for it.
bool namedOnce(const RecordsetImpl& d, int f)
{
    const QString name = d.cols[size_t(f)].name.toLower();
    return std::count_if(d.cols.begin(), d.cols.end(), [&](const ColumnInfo& c) { return c.name.toLower() == name; }) == 1;
}

// The rows by rowid when they do not stand in that order, kept for the next column read.
const std::vector<std::pair<int64_t, int>>& rowsByRowid(RowStore& s)
{
    std::vector<std::pair<int64_t, int>>& held = s.byRowid;
    if (held.empty()) {
        held.reserve(s.rows.size());
        for (const auto& r : s.rows)
            if (!r->added) held.emplace_back(r->rowid, int(r->index));
        std::sort(held.begin(), held.end());
    }
    return held;
}

}  // namespace

// Reads whole columns in one pass of the query, for a filter or a search over more rows
// than the pages held: a million rows are not read a page at a time.
void readColumns(RecordsetImpl& d, const std::vector<int>& fields)
{
    RowStore& s = *d.store;
    if (!s.keyed || s.rows.size() <= size_t(PageRows) * size_t(HeldPages) / 2) return;
    if (s.columns.size() < d.cols.size()) s.columns.resize(d.cols.size());
    std::vector<int> want;
    for (int f : fields) {
        if (f < 0 || size_t(f) >= d.cols.size() || s.columns[size_t(f)].read) continue;
        if (std::find(want.begin(), want.end(), f) != want.end()) continue;
        // A name that two columns carry cannot be asked for alone: read it by pages.
        if (!namedOnce(d, f)) continue;
        want.push_back(f);
    }
    if (want.empty()) return;
    Session& ss = liveSession(d);
    sqlite3_stmt* st = columnPass(d, want, false);
    const size_t n = s.rows.size();
    // Values are gathered in the order the pass meets them (an index may give them in
    // its own order), then put in place by rowid in one merge.
    struct Build {
        std::unordered_map<std::string, uint32_t> seen;
        std::unordered_map<int64_t, uint32_t> seenNumbers;
        uint32_t nullCode = 0;
        std::vector<core::Variant> distinct{core::Variant()};   // 0: rows the pass does not meet
        std::vector<uint32_t> code;
        std::vector<core::Variant> plain;
    };
    std::vector<Build> builds(want.size());
    std::vector<int64_t> ids;
    ids.reserve(n);
    std::string key;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(st, 0));
        for (size_t k = 0; k < want.size(); ++k) {
            Build& c = builds[k];
            sqlite3_value* value = sqlite3_column_value(st, int(k) + 1);
            const store::Kind kind = d.cols[size_t(want[k])].kind;
            if (!c.plain.empty() || c.distinct.empty()) {
                c.plain.push_back(store::readValue(value, kind));
                continue;
            }
            // The stored form names the value: the same bytes, the same value.
            const int type = sqlite3_value_type(value);
            uint32_t code;
            if (type == SQLITE_NULL) {
                if (!c.nullCode) {
                    c.nullCode = uint32_t(c.distinct.size());
                    c.distinct.push_back(core::Variant::null());
                }
                code = c.nullCode;
            } else if (type == SQLITE_INTEGER) {
                auto [it, fresh] = c.seenNumbers.emplace(sqlite3_value_int64(value), uint32_t(c.distinct.size()));
                if (fresh) c.distinct.push_back(store::readValue(value, kind));
                code = it->second;
            } else {
                key.assign(1, char('0' + type));
                if (const void* b = sqlite3_value_blob(value)) key.append(static_cast<const char*>(b), size_t(sqlite3_value_bytes(value)));
                auto [it, fresh] = c.seen.emplace(key, uint32_t(c.distinct.size()));
                if (fresh) c.distinct.push_back(store::readValue(value, kind));
                code = it->second;
            }
            c.code.push_back(code);
            if (c.distinct.size() > 4096) {
                // Too many values to share: hold them one by one.
                c.plain.reserve(n);
                for (uint32_t x : c.code) c.plain.push_back(c.distinct[x]);
                std::vector<uint32_t>().swap(c.code);
                std::vector<core::Variant>().swap(c.distinct);
                c.seen.clear();
                c.seenNumbers.clear();
            }
        }
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) ss.fail(rc);
    // Where each value goes: the pass's order when it is the rows' own, else by rowid.
    std::vector<int> at(ids.size(), -1);
    bool same = ids.size() <= n;
    for (size_t i = 0; same && i < ids.size(); ++i) same = s.rows[i]->rowid == ids[i];
    if (same) {
        for (size_t i = 0; i < ids.size(); ++i) at[i] = int(i);
    } else {
        std::vector<std::pair<int64_t, int>> met(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) met[i] = {ids[i], int(i)};
        if (!std::is_sorted(met.begin(), met.end())) std::sort(met.begin(), met.end());
        // The rows by rowid: the rows themselves when they stand in that order, else a
        // list kept for the next column read.
        const std::vector<std::pair<int64_t, int>>& held = s.inRowidOrder ? s.byRowid : rowsByRowid(s);
        const size_t count = s.inRowidOrder ? n : held.size();
        auto idAt = [&](size_t h) { return s.inRowidOrder ? s.rows[h]->rowid : held[h].first; };
        size_t h = 0;
        for (const auto& [id, i] : met) {
            while (h < count && (idAt(h) < id || (s.inRowidOrder && s.rows[h]->added))) ++h;
            if (h < count && idAt(h) == id) at[size_t(i)] = s.inRowidOrder ? int(h) : held[h].second;
        }
    }
    for (size_t k = 0; k < want.size(); ++k) {
        Build& b = builds[k];
        ColumnCopy& c = s.columns[size_t(want[k])];
        c = ColumnCopy();
        if (!b.plain.empty()) {
            c.plain.resize(n);
            for (size_t i = 0; i < ids.size(); ++i)
                if (at[i] >= 0) c.plain[size_t(at[i])] = std::move(b.plain[i]);
        } else {
            c.code.assign(n, 0);
            for (size_t i = 0; i < ids.size(); ++i)
                if (at[i] >= 0) c.code[size_t(at[i])] = b.code[i];
            c.distinct = std::move(b.distinct);
        }
    }
    for (int f : want) s.columns[size_t(f)].read = true;
}

void scanColumn(RecordsetImpl& d, int f, const std::function<void(int, const core::Variant&)>& visit)
{
    RowStore& s = *d.store;
    const size_t n = s.rows.size();
    const bool copied = size_t(f) < s.columns.size() && s.columns[size_t(f)].read;
    if (!s.keyed || copied || !namedOnce(d, f) || n <= size_t(PageRows) * size_t(HeldPages) / 2 || d.view.empty()) {
        if (!d.view.empty()) readColumns(d, {f});
        for (size_t i = 0; i < d.view.size(); ++i) visit(int(i), cellValue(d, *d.view[i], f));
        return;
    }
    // Each row's place in the view; a row met by the pass, or one that holds values of
    // its own, is told once.
    std::vector<int> viewOf(n, -1);
    for (size_t i = 0; i < d.view.size(); ++i) viewOf[size_t(d.view[i]->index)] = int(i);
    const std::vector<std::pair<int64_t, int>>* byRowid = s.inRowidOrder ? nullptr : &rowsByRowid(s);
    const size_t count = byRowid ? byRowid->size() : n;
    auto idAt = [&](size_t h) { return byRowid ? (*byRowid)[h].first : s.rows[h]->rowid; };
    Session& ss = liveSession(d);
    sqlite3_stmt* st = columnPass(d, {f}, true);
    const ResetOnExit reset{st};
    const store::Kind kind = d.cols[size_t(f)].kind;
    size_t h = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int64_t id = sqlite3_column_int64(st, 0);
        while (h < count && (idAt(h) < id || (!byRowid && s.rows[h]->added))) ++h;
        if (h >= count || idAt(h) != id) continue;
        const size_t at = byRowid ? size_t((*byRowid)[h].second) : h;
        const int v = viewOf[at];
        if (v < 0 || !s.rows[at]->values.empty()) continue;
        viewOf[at] = -1;
        visit(v, store::readValue(st, 1, kind));
    }
    if (rc != SQLITE_DONE) ss.fail(rc);
    // Rows that hold values of their own show those; rows the pass did not meet are
    // Empty, as a column read leaves them.
    for (size_t i = 0; i < d.view.size(); ++i) {
        Row& r = *d.view[i];
        if (viewOf[size_t(r.index)] >= 0) visit(int(i), r.values.empty() ? core::Variant() : r.values[size_t(f)]);
    }
}

}  // namespace rs

}  // namespace db
