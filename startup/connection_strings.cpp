// Builds the connection text in the one form the data layer reads. A value that would
// change how the text splits (a ';', a quote, a blank at either end) is quoted, so a
// program folder or a password holding one still names the file and the key it is.
#include "startup/connection_strings.h"

namespace engine {

namespace {

QString value(const QString& text)
{
    const bool plain = !text.contains(';') && !text.contains('"') && !text.contains('\'') &&
                       !text.startsWith(' ') && !text.endsWith(' ');
    if (plain)
        return text;
    return '"' + QString(text).replace("\"", "\"\"") + '"';
}

}  // namespace

QString ConnectionStringFor(const QString& dbPath, const QString& password)
{
    return "Provider=Microsoft.Jet.OLEDB.4.0" + QString(";Data Source=") + value(dbPath) +
           ";Jet OLEDB:Database Password=" + value(password);
}

}  // namespace engine
