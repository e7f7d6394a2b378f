// The messages this program raises of its own below the forms, where the interface
// language is not known: the English sentence, then the Arabic one, each on a line of
// its own, so that a user of either interface reads the whole of it.
#pragma once
#include <QString>

namespace core {

QString inBothLanguages(const QString& english, const QString& arabic);

// A path is kept out of the Arabic sentence, where its slashes and Latin letters break
// it apart: the sentence ends before it and the path stands on a line of its own.
QString inBothLanguages(const QString& english, const QString& arabic, const QString& path);

// The English line and the Arabic line of such a message; the Arabic is empty for a
// message in one language only, such as the runtime's own descriptions.
QString englishPart(const QString& message);
QString arabicPart(const QString& message);

}  // namespace core
