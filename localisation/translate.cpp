// The caption dictionary, hashed by key once on first use; lookups happen for every
// caption of every form loaded in Arabic and for every grid heading.
#include "localisation/translate.h"
#include "localisation/dictionary.h"
#include "startup/engine_state.h"
#include <QHash>

namespace engine {

namespace {

const QHash<QString, QString>& dictionary()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        t.reserve(int(kDictionary.size()));
        // Keys are unique, so keeping the first of equal keys matches an ordered search.
        for (const auto& e : kDictionary) {
            const QString key = QString::fromUtf8(e.key);
            if (!t.contains(key))
                t.insert(key, QString::fromUtf8(e.arabic));
        }
        return t;
    }();
    return table;
}

}  // namespace

QString captionKey(const QString& text)
{
    QString key = text;
    key.remove(QLatin1Char(':'));
    key.remove(QLatin1Char('&'));
    return key.toLower();
}

QString arabicCaption(const QString& text)
{
    if (text.isEmpty())
        return text;
    const auto& t = dictionary();
    const auto it = t.constFind(captionKey(text));
    return it == t.constEnd() ? text : *it;
}

QString Translate(const QString& text)
{
    if (text.isEmpty() || !ArabicMode)
        return text;
    return arabicCaption(text);
}

}  // namespace engine
