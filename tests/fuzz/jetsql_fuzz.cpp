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
    try {
        (void)db::sql::rewrite(sql);
    } catch (const core::Error&) {
    }
    return 0;
}
