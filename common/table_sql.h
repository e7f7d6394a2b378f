// GetStrSql: the SELECT text with which the table browser opens a base table or one of its
// numbered archives, with the kind and relation numbers shown as captions in the current
// interface language.
#pragma once
#include "core/variant.h"
#include <QString>
#include <optional>

namespace engine {

// kind names the base table whose layout is wanted ("ledger", "general", "audit_general",
// "audit_users", "audit_members", and "expenses" for the expenses browser), compared exactly;
// table is the program's own table name.
// An unknown kind is reported in a message box and gives "select * from [table]".
QString GetStrSql(const core::Variant& kind, const QString& table);

// The text for a known kind in the given language ("ar" or "en"); nullopt for any other kind.
std::optional<QString> tableSelectText(const QString& kind, const QString& table,
                                       const QString& languageCode);

}  // namespace engine
