// The substitution table. Latin text takes the faces whose advance widths are those of
// the named ones (Liberation Sans for Arial, Liberation Serif for Times New Roman), so
// an English caption measures as it did where the layouts were drawn. Arabic text takes
// Noto Naskh Arabic UI: a Naskh drawn to the Latin faces' size whose line stays within
// their height, so an Arabic caption fits the same label, button and grid heading that
// the Latin line sets; the plain Naskh and the traditional faces reach further above
// and below and are cut at the bottom of the designed labels, and their lines (over 480
// twips at 14.25 points) overflow the reports' 400-twip boxes, which this one (388)
// keeps to. The misspelt "New Roman Times", which no system carries, is the first
// start's font: it takes the Times metrics it was meant to have, under which every
// English caption of the first start fits.
#include "forms/font_substitutes.h"
#include <QFont>
#include <mutex>
#include <vector>

namespace forms {

namespace {

struct Substitute {
    const char* family;
    QStringList faces;
};

const std::vector<Substitute>& table()
{
    const QString arabic = QStringLiteral("Noto Naskh Arabic UI");
    static const std::vector<Substitute> t = {
        {"Arial", {QStringLiteral("Liberation Sans"), arabic}},
        {"Times New Roman", {QStringLiteral("Liberation Serif"), arabic}},
        {"New Roman Times", {QStringLiteral("Liberation Serif"), arabic}},
        // An Arabic face first, as the named one is, with Times-like Latin letters.
        {"Traditional Arabic", {arabic, QStringLiteral("Liberation Serif")}},
        // The forms' own face has no Arabic letters of its own.
        {"Noto Sans", {arabic}},
    };
    return t;
}

}  // namespace

QStringList fontSubstitutes(const QString& family)
{
    for (const Substitute& s : table())
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0)
            return s.faces;
    return {};
}

void useFontSubstitutes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Substitute& s : table())
            QFont::insertSubstitutions(QString::fromLatin1(s.family), s.faces);
    });
}

}  // namespace forms
