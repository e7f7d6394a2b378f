// Translate: the Arabic caption for an English caption, column name or fixed word while
// the interface is Arabic; the text itself in English or when the dictionary lacks it.
#pragma once
#include <QString>

namespace engine {

QString Translate(const QString& text);

// The dictionary lookup alone, whatever the interface language: the Arabic text of the
// caption's key, or the caption exactly as given when no key equals it.
QString arabicCaption(const QString& text);

// The key a caption is looked up by: every ":" and then every "&" removed, lower case.
// Blanks stay, so "Totals : " keys as "totals  " and is not found.
QString captionKey(const QString& text);

}  // namespace engine
