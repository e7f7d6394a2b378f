// The dialect rewriter's view of an open file's columns (which are Boolean, which are
// text), read from the file and kept with the session until its schema changes.
#pragma once
#include "jetsql.h"

namespace db {

struct Session;

const sql::Catalog& catalogOf(Session& s);

}  // namespace db
