// Qt's translation and default locale switched with the interface language.
#include "forms/qt_language.h"
#include "label_style.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <optional>

namespace forms {

namespace {
// Qt's Arabic texts with their access keys taken out: an "&" inside an Arabic word
// breaks the joining of its letters where Qt underlines the key ("احفظ" drawn in two
// parts), which costs more than the key is worth. The program's own captions lose
// theirs in translation too. A text that ends in a zero-width joiner loses it: the
// catalogue joins a one-letter word to what follows it ("ك‍" before a name), and at the
// end of a title such as "احفظ كَ‍" (Save As) nothing follows.
class ArabicQtTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!hasArabicLetter(text)) return text;
        while (text.endsWith(QChar(0x200D))) text.chop(1);
        if (!text.contains(u'&')) return text;
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&') {
                if (i + 1 < text.size() && text[i + 1] == u'&') out += text[++i];
                continue;
            }
            out += text[i];
        }
        return out;
    }

private:
    static bool hasArabicLetter(const QString& text) {
        for (QChar c : text)
            if (c.script() == QChar::Script_Arabic) return true;
        return false;
    }
};

QPointer<QTranslator> installed;
std::optional<bool> current;
QString currentFolder;

// Arabic with the Western digits the program shows and reads everywhere else, so that
// a date picker's text reads as the grids and reports write dates; its month and day
// names are the common Arabic ones.
QLocale arabicLocale() { return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates); }
QLocale englishLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }
}  // namespace

void setQtLanguage(bool arabic) { setQtLanguage(arabic, QLibraryInfo::path(QLibraryInfo::TranslationsPath)); }

void setQtLanguage(bool arabic, const QString& translationsFolder) {
    auto* app = QCoreApplication::instance();
    if (!app || (current == arabic && currentFolder == translationsFolder)) return;
    current = arabic;
    currentFolder = translationsFolder;
    LabelStyle::ensure();
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    if (arabic) {
        auto* translator = new ArabicQtTranslator(app);
        if (translator->load(QStringLiteral("qtbase_ar"), translationsFolder)) {
            QCoreApplication::installTranslator(translator);
            installed = translator;
        } else {
            delete translator;
        }
    }
    QLocale::setDefault(arabic ? arabicLocale() : englishLocale());
    // Set outright, so that Qt does not guess the direction from the translation; the
    // program's own windows keep the direction their forms give them.
    if (qobject_cast<QGuiApplication*>(app))
        QGuiApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
}

bool qtTranslationInstalled() { return !installed.isNull(); }

}  // namespace forms
