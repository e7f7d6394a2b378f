// The dialect rewriter's view of an open file's columns (which are Boolean, text or
// dates), read from the file and kept with the session until its schema changes.
#pragma once
#include "jetsql.h"

namespace db {

struct Session;

const sql::Catalog& catalogOf(Session& s);

// The text in SQLite's dialect under the session's present view, rewritten once per
// text and view; the result stays valid until the next call on the session.
const sql::Statement& rewrittenFor(Session& s, const QString& jetSql);

}  // namespace db
