// English first, as the runtime's own descriptions are English, so the first line of every
// error box reads alike; the Arabic line stands right to left on its own below it.
#include "core/two_languages.h"

namespace core {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

}  // namespace

QString inBothLanguages(const QString& english, const QString& arabic)
{
    return english + LineBreak + arabic;
}

QString inBothLanguages(const QString& english, const QString& arabic, const QString& path)
{
    return english + LineBreak + arabic + LineBreak + path;
}

QString englishPart(const QString& message)
{
    const qsizetype end = message.indexOf(LineBreak);
    return end < 0 ? message : message.left(end);
}

QString arabicPart(const QString& message)
{
    const qsizetype start = message.indexOf(LineBreak);
    if (start < 0)
        return QString();
    const qsizetype end = message.indexOf(LineBreak, start + LineBreak.size());
    const qsizetype from = start + LineBreak.size();
    return end < 0 ? message.mid(from) : message.mid(from, end - from);
}

}  // namespace core
