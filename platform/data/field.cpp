// Fields: the current row's value of one column and the column's description in the
// type codes, sizes and attributes that callers read.
#include "data/field.h"
#include "recordset_p.h"
#include "core/error.h"

namespace db {

namespace {

// Attribute bits: may defer 2, updatable 4, unknown-updatable 8, fixed 16, nullable 32,
// may be null 64. Dates alone carry 122, which callers test to recognise a date column.
constexpr int DateAttributes = 2 | 8 | 16 | 32 | 64;

const ColumnInfo& info(RecordsetImpl* d, int i)
{
    d->requireOpen();
    return d->cols[size_t(i)];
}

Row* rowFor(RecordsetImpl* d)
{
    d->requireOpen();
    // A recordset whose rows are not loaded yet may have no current row simply because nothing was
    // read, so it is made ready first and the row is asked for again below. Only then does a
    // missing row mean BOF, EOF or an empty result.
    if (!d->loaded && !d->currentRow()) d->ensureReady();
    Row* r = d->currentRow();
    if (!r)
        throw core::Error(core::err::BofOrEof);
    return r;
}

}  // namespace

QString Field::name() const { return info(d_, index_).name; }

core::Variant Field::value() const { return rs::values(*d_, *rowFor(d_))[size_t(index_)]; }

void Field::setValue(const core::Variant& v) { d_->setValue(index_, v); }

core::Variant Field::originalValue() const
{
    Row* r = rowFor(d_);
    if (r->added) return core::Variant::null();
    return r->edit() ? r->edit()->original[size_t(index_)] : rs::values(*d_, *r)[size_t(index_)];
}

int Field::type() const
{
    const ColumnInfo& c = info(d_, index_);
    if (size_t(index_) < d_->declaredTypes.size() && d_->declaredTypes[size_t(index_)] != 0)
        return d_->declaredTypes[size_t(index_)];
    switch (c.kind) {
    case store::Kind::Boolean: return adBoolean;
    case store::Kind::Byte: return adUnsignedTinyInt;
    case store::Kind::Long: return adInteger;
    case store::Kind::Currency: return adCurrency;
    case store::Kind::Date: return adDate;
    case store::Kind::Text: return adVarWChar;
    case store::Kind::None: break;
    }
    // An expression has no column kind, so the type noted for its values is used, and text when
    // none was noted.
    return c.valueType ? c.valueType : adVarWChar;
}

int Field::definedSize() const
{
    const ColumnInfo& c = info(d_, index_);
    // Size in characters, from the column itself; the sizes below are bytes, except 255, which
    // also serves text expressions.
    if (c.kind == store::Kind::Text) return c.size;
    switch (type()) {
    case adBoolean: return 2;
    case adUnsignedTinyInt: return 1;
    case adSmallInt: return 2;
    case adInteger: return 4;
    case adCurrency:
    case adDate:
    case adDouble: return 8;
    default: return 255;
    }
}

// A date gives 122 whether or not it can be written, so bit 4 says nothing there; ask isUpdatable
// instead. Text lacks the fixed bit: 2+4+32+64 = 102 when updatable, 98 when not. Other types give
// 118 or 114.
int Field::attributes() const
{
    const ColumnInfo& c = info(d_, index_);
    const int t = type();
    if (t == adDate) return DateAttributes;
    const int updatable = c.updatable ? 4 : 0;
    if (t == adVarWChar) return 2 | updatable | 32 | 64;
    return 2 | updatable | 16 | 32 | 64;
}

bool Field::isUpdatable() const { return info(d_, index_).updatable; }

}  // namespace db
