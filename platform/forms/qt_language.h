// Qt's own texts and formats in the interface language: the buttons of its boxes, its
// save, font and preview dialogs and the calendar's month and day names. Arabic takes
// Qt's Arabic translation, an Arabic default locale and right to left for the windows
// Qt lays out by itself; English takes none of these.
#pragma once
#include <QString>

namespace forms {

// Does nothing when the language is already the one in use. A missing translation
// file leaves Qt's English texts, without a message. The first call also gives the
// application the style that draws labels in their widget's direction (label_style.h).
void setQtLanguage(bool arabic);
// The same, looking for the translation in the given folder (tests).
void setQtLanguage(bool arabic, const QString& translationsFolder);
// True while Qt's Arabic translation is installed.
bool qtTranslationInstalled();

}  // namespace forms
