// The collation and the functions registered on every connection.
#include "sqlfunctions.h"
#include "storage.h"
#include "core/error.h"
#include "core/format.h"
#include <QCollator>
#include <QLocale>
#include <cstring>

namespace db {

namespace {

const QCollator& collator()
{
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        k.setIgnorePunctuation(false);
        return k;
    }();
    return c;
}

int collate(void*, int n1, const void* p1, int n2, const void* p2)
{
    if (n1 == n2 && std::memcmp(p1, p2, size_t(n1)) == 0) return 0;
    return compareText(QString::fromUtf8(static_cast<const char*>(p1), n1),
                       QString::fromUtf8(static_cast<const char*>(p2), n2));
}

// A value of a function argument as the program's Variant (dates from their stored text).
core::Variant argument(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return core::Variant::null();
    case SQLITE_INTEGER: {
        const int64_t n = sqlite3_value_int64(v);
        if (n >= INT32_MIN && n <= INT32_MAX) return core::Variant::lng(int32_t(n));
        return core::Variant(double(n));
    }
    case SQLITE_FLOAT: return core::Variant(sqlite3_value_double(v));
    default: break;
    }
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    core::DateTime d;
    if (store::parseCanonicalDate(s, n, &d)) return core::Variant(d);
    return core::Variant(QString::fromUtf8(s, n));
}

void iifFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Null and zero are false, as in a WHERE clause.
    const bool cond = sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0.0;
    sqlite3_result_value(ctx, cond ? argv[1] : argv[2]);
}

void formatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    try {
        const QString pattern = argc > 1 ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])))
                                         : QString();
        const QByteArray out = core::Format(argument(argv[0]), pattern).toUtf8();
        sqlite3_result_text(ctx, out.constData(), out.size(), SQLITE_TRANSIENT);
    } catch (const core::Error& e) {
        const QByteArray m = e.description().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
    }
}

void datePartFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const core::Variant v = argument(argv[0]);
    if (v.type() != core::VarType::Date) {
        sqlite3_result_error(ctx, "Data type mismatch in criteria expression.", -1);
        return;
    }
    const bool year = *static_cast<const char*>(sqlite3_user_data(ctx)) == 'y';
    sqlite3_result_int(ctx, year ? v.asDate().year() : v.asDate().month());
}

// sum(): integers add as integers; as soon as a REAL takes part the total is kept as
// whole ten-thousandths, so currency totals are exact and never drift with halves.
struct SumState {
    int64_t total = 0;        // integer units, or ten-thousandths once scaled
    bool scaled = false;
    bool any = false;
    bool overflow = false;
};

bool addChecked(int64_t& acc, int64_t v)
{
    return !__builtin_add_overflow(acc, v, &acc);
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s) { sqlite3_result_error_nomem(ctx); return; }
    sqlite3_value* v = argv[0];
    int type = sqlite3_value_numeric_type(v);
    if (type == SQLITE_NULL) return;
    s->any = true;
    if (type == SQLITE_FLOAT && !s->scaled) {
        if (__builtin_mul_overflow(s->total, core::Currency::Scale, &s->total)) s->overflow = true;
        s->scaled = true;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        int64_t add;
        if (type == SQLITE_INTEGER) {
            add = sqlite3_value_int64(v);
            if (s->scaled && __builtin_mul_overflow(add, core::Currency::Scale, &add)) s->overflow = true;
        } else {
            add = store::realToCurrency(sqlite3_value_double(v)).raw();
        }
        if (!addChecked(s->total, add)) s->overflow = true;
    }
}

void sumFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any) { sqlite3_result_null(ctx); return; }
    if (s->overflow || (s->scaled && (s->total > store::MaxCurrencyRaw || s->total < -store::MaxCurrencyRaw))) {
        sqlite3_result_error(ctx, "Overflow: the total is larger than the database can hold exactly.", -1);
        return;
    }
    if (s->scaled) sqlite3_result_double(ctx, double(s->total) / double(core::Currency::Scale));
    else sqlite3_result_int64(ctx, s->total);
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throw core::Error(core::err::EngineRefused,
                          QStringLiteral("Cannot register the database functions: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

}  // namespace

int compareText(const QString& a, const QString& b)
{
    const int c = collator().compare(a, b);
    if (c != 0) return c;
    return QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive);
}

void registerFunctions(sqlite3* db)
{
    static const char yearTag = 'y', monthTag = 'm';
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    check(db, sqlite3_create_collation(db, textCollation(), SQLITE_UTF8, nullptr, collate));
    check(db, sqlite3_create_function(db, "iif", 3, flags, nullptr, iifFn, nullptr, nullptr));
    check(db, sqlite3_create_function(db, "format", 2, flags, nullptr, formatFn, nullptr, nullptr));
    check(db, sqlite3_create_function(db, "format", 1, flags, nullptr, formatFn, nullptr, nullptr));
    check(db, sqlite3_create_function(db, "year", 1, flags, const_cast<char*>(&yearTag), datePartFn, nullptr, nullptr));
    check(db, sqlite3_create_function(db, "month", 1, flags, const_cast<char*>(&monthTag), datePartFn, nullptr, nullptr));
    check(db, sqlite3_create_function(db, "sum", 1, flags, nullptr, nullptr, sumStep, sumFinal));
}

}  // namespace db
