// The connection text of a database file. It carries the password, so it is handed
// only to the data layer and never shown, logged or put into a message.
#pragma once
#include <QString>

namespace engine {

QString ConnectionStringFor(const QString& dbPath, const QString& password);

}  // namespace engine
