// The share tables of the open database: `ledger` and every archive of it, that is each
// table whose name begins with "ledger" (letter case counting), in the database's order.
#pragma once
#include <QStringList>

namespace browser {

QStringList shareTables();

}  // namespace browser
