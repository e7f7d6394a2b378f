// The number a user typed into a browser's search box, read as the runtime reads numbers.
#pragma once
#include <QString>
#include <optional>

namespace browser {

// nullopt for a text that is no number, and for one written as a number but beyond any
// double ("1e309"), which no row can carry either. The text never reaches a query.
std::optional<double> TypedNumber(const QString& text);

}  // namespace browser
