// The caption dictionary through Translate: key normalisation, misses returned as given,
// and the English interface passing every text through.
#include "localisation/translate.h"
#include "localisation/dictionary.h"
#include "startup/engine_state.h"
#include <gtest/gtest.h>
#include <QSet>

namespace {

struct ArabicInterface : ::testing::Test {
    void SetUp() override { engine::ArabicMode = true; }
    void TearDown() override { engine::ArabicMode = false; }
};

TEST_F(ArabicInterface, CaptionsFindTheirArabicText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Save", "حفظ"},
        {"&Delete", "حذف"},
        {"name:", "الإسم"},
        {"Exit", "خروج"},
        {"Cancel", "إلغاء"},
        {"Totals", "المجموع"},
        {"Details", "تفاصيل"},
        {"details", "تفاصيل"},
        {"Modifications", "تعديلات"},
        {"valid", "ساري"},
        {"lastupdate", "آخر تحديث"},
        {"id", "الرقم"},
        {"idkey", "التسلسل"},
        {"IDkey", "التسلسل"},
        {"creditordebit", "له أو عليه"},
        {"gtype", "شرح"},
        {"cash", "نقداً"},
        {"check", "شيك"},
        {"note", "ملاحظه"},
        {"amount", "المبلغ"},
        {"Entry", "إدخـــال"},
        {"Redivision", "إعـــــــادة تجــــــزئه"},
        {"updatedby", "مَحدث من قٍبل"},
        {"general", "العًام"},
        {"Ledger", "السجٍل"},
        {"Cr/Dr", "له:عليه"},
        {"dd/mm/yyyy", "سنه/شهر/يوم"},
        {"&From:", "من"},
    };
    for (const auto& [english, arabic] : cases)
        EXPECT_EQ(engine::Translate(QString::fromUtf8(english)), QString::fromUtf8(arabic)) << english;
}

TEST_F(ArabicInterface, MissesComeBackExactlyAsGiven)
{
    const char* cases[] = {
        "Totals : ",                          // the blanks around the colon stay in the key
        " save",                              // a leading blank is part of the key too
        "Statement of Revenues & Expenses",
        "Other",
        "Unknown",
        "حفظ",                                // Arabic passes through
        "&Save it",
    };
    for (const char* text : cases)
        EXPECT_EQ(engine::Translate(QString::fromUtf8(text)), QString::fromUtf8(text)) << text;
}

TEST_F(ArabicInterface, EmptyTextStaysEmpty)
{
    EXPECT_EQ(engine::Translate(QString()), QString());
    EXPECT_EQ(engine::Translate(""), "");
}

TEST(EnglishInterface, EveryTextComesBackUnchanged)
{
    engine::ArabicMode = false;
    for (const char* text : {"&Save", "Cancel", "", "name:"})
        EXPECT_EQ(engine::Translate(text), text);
}

TEST(Dictionary, EveryEntryIsReachableByItsOwnKey)
{
    // A key that normalisation could not produce, or a second entry hiding behind an equal
    // key, would be a dead entry.
    QSet<QString> seen;
    for (const auto& e : engine::kDictionary) {
        const QString key = QString::fromUtf8(e.key);
        EXPECT_EQ(engine::captionKey(key), key) << e.key;
        EXPECT_FALSE(seen.contains(key)) << e.key;
        seen.insert(key);
        EXPECT_EQ(engine::arabicCaption(key.toUpper()), QString::fromUtf8(e.arabic)) << e.key;
    }
}

}  // namespace
