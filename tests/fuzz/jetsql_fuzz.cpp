// The dialect rewriter must refuse what it cannot translate with the program's error,
// never crash or hang, and the tokenizer must give back the text it was given.
#include "core/error.h"
#include "data/jetsql.h"
#include "data/sqltokens.h"
#include "fuzz_input.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = fuzz::text(data, size);
    try {
        if (db::sql::join(db::sql::tokenize(sql)) != sql)
            std::abort();
    } catch (const core::Error&) {
    }
    // Without a catalogue and with one of the program's kinds of columns, which the
    // pass of mixed kinds reads by.
    static const db::sql::Catalog catalog = [] {
        db::sql::Catalog c;
        c.dates = {"ddate", "d"};
        c.booleans = {"valid", "paid"};
        c.numbers = {"id", "amount", "daynum"};
        c.texts = {"name", "note"};
        return c;
    }();
    for (const db::sql::Catalog* c : {static_cast<const db::sql::Catalog*>(nullptr), &catalog}) {
        try {
            (void)db::sql::rewrite(sql, c);
        } catch (const core::Error&) {
        }
    }
    return 0;
}
