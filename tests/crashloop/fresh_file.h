// The file every kill starts from: a new database as start-up makes it, with the
// family the worker divides among.
#pragma once
#include "file_checks.h"
#include <QString>

namespace crashloop {

// Makes <folder>/tolvane.mdb and notes its first transaction number; false when the
// database could not be made.
bool MakeFreshFile(const QString& folder, const QString& password, Baseline& base);

}  // namespace crashloop
