// The tutorial's and the sample-data generator's messages exactly as users know them
// (their odd spellings and trailing blanks included), and the texts of the refusals
// that keep the switch of the shared connection from pulling a database away from an
// open window and keep generated rows out of the real accounts.
#pragma once
#include "shell/main_texts.h"
#include <QString>
#include <QStringList>

namespace shell::text {

// Holds user-facing wording as constants, mostly in pairs whose names end in Ar and En, so a
// change of meaning has to be made in both halves. Pieces joined with + are put together before
// main runs, with LineBreak marking where a new line starts. Another static object may read these
// texts in its initialiser only if this header is included above it.
inline const QString IntroAr = QStringLiteral("بإمكانك التدرًب على هذا البرنامج قبل الإستخدام الفعلي له عن طريق تكوين") + LineBreak +
                                 QStringLiteral("معلومات وهميه سوف يقوم البرنامج بتكوينها لك بعد إدخال أفراد العائله ");
// Unlike the Arabic text, this one ends with a LineBreak, so anything appended to it starts on a
// new line.
inline const QString IntroEn = QStringLiteral("This tool will enable you to create automatically generated transactions that ") + LineBreak +
                                 QStringLiteral("will enable you to examine this program and all of its functions.  You can  ") + LineBreak +
                                 QStringLiteral("use this exercise to generate several hundreds of transactions after you have ") + LineBreak +
                                 QStringLiteral("entered the family members information and when you have decided to enter valid") + LineBreak +
                                 QStringLiteral("transactions, you can stop the Tutorial.                                      ") + LineBreak;

inline const QString NoMembersAr = QStringLiteral("يتوجًب عليك إدخال أفراد العائله لكي تبدأ هذا التمرين");
inline const QString NoMembersEn = QStringLiteral("You have to create family members in order to use this exercise");
// Names the members table and its valid column as the schema in startup/database_schema.cpp spells
// them, so a rename there must be repeated here. There is no order by, so the order of the rows is
// not promised. The blank at the end lets a further clause be joined on directly.
inline const QString TutorialMembersSql = QStringLiteral("select * from members where valid=true ");
inline const QString DeleteTutorialAr =
    QStringLiteral("هل تريد حذف قاعدة البيانات التدريبيه الموجوده الآن وإنشاء قاعدة بيانات جديده بالكامل؟");
inline const QString DeleteTutorialEn =
    QStringLiteral("Do you want to delete the existing Tutorial database and creaet a new one from scratch?");
// Gives no cause. CreateDb shows the description of a failure in its own box, but returns False
// without one when the user chooses to keep the old backup.
inline const QString CreationFailedAr = QStringLiteral("فشل البرنامج في إنشاء قاعدة البيانات!");
inline const QString CreationFailedEn = QStringLiteral("db creation failed.. try again later");
inline const QString OfferAr = QStringLiteral("تستطيع الآن تكوين معلومات وههميه بمساعدة البرنامج لكي تتعود على إستخدامه,") + LineBreak +
                                 QStringLiteral("هل تريد القيام بذلك الآن؟                                              ");
// The two pieces form one line, since no LineBreak stands between them; the blank ending the first
// keeps "automatically" and "to" apart.
inline const QString OfferEn = QStringLiteral("You can now generate data automatically ") +
                                 QStringLiteral("to practice the program, do you want to do it now?");
inline const QString StartFirstAr = QStringLiteral("يجب أن تبدأ التمرين أولاً!");
inline const QString StartFirstEn = QStringLiteral("You have to Start the tutorial first!");

// The generator's own check at its opening and at Start, one mark shorter than the main
// window's.
inline const QString GeneratorMembersInvalidAr = QStringLiteral("معلومات أفراد العائله غير صحيحه أو ناقصه.  يجب إصلاح ذلك أولاً!");
inline const QString FinishedAr = QStringLiteral(" تم إدخال ");   // before and after the count
inline const QString FinishedArEnd = QStringLiteral(" عمليه ");
// The blanks around the count belong to the two constants: 250 between them reads "finished
// creating 250 records..", so the number goes in bare.
inline const QString FinishedEn = QStringLiteral("finished creating ");
inline const QString FinishedEnEnd = QStringLiteral(" records..");
inline const QString SaleOfBuilding = QStringLiteral("Sale of building");
inline const QString AgreedToWait = QStringLiteral("Agreed to wait on payment");
// Runs parallel to the English list: index 0 is the check, 1 cash and 2 the credit card. Add or
// reorder words in both lists together. The schema's paymentmethod columns are 15 wide, and the
// longest words here take 13 characters in Arabic and 11 in English.
inline const QStringList PaymentWordsAr{QStringLiteral("شيك"), QStringLiteral("نقداً"), QStringLiteral("بطاقة إئتمانً")};
inline const QStringList PaymentWordsEn{QStringLiteral("Check"), QStringLiteral("Cash"), QStringLiteral("Credit Card")};

// Refusals and reports of this system's own.
inline const QString OtherWindowsOpen =
    QStringLiteral("Please close the other windows before the tutorial starts or stops") + LineBreak +
    QStringLiteral("فضلاً أغلق النوافذ الأخرى قبل بدء التدريب أو إنهائه");
// Followed by the error's description.
inline const QString MainReopenFailed =
    QStringLiteral("The main database could not be opened, so the tutorial goes on. Retry, or Cancel to stay in the tutorial.") +
    LineBreak + QStringLiteral("تعذر فتح قاعدة البيانات الرئيسيه، والتدريب مستمر. أعد المحاوله، أو إضغط إلغاء للبقاء في التدريب") +
    LineBreak;
inline const QString OnlyDuringTutorialAr = QStringLiteral("لا يمكن تكوين المعلومات إلا أثناء التدريب");
inline const QString OnlyDuringTutorialEn = QStringLiteral("Sample data can only be generated while the tutorial runs");
// The limits 0 and 100000 are written into both languages as plain text, so a change of the
// accepted range has to be made by hand in each.
inline const QString BadCountAr = QStringLiteral("أدخل عدداً صحيحاً للعمليات من 0 إلى 100000");
inline const QString BadCountEn = QStringLiteral("Type a whole number of transactions from 0 to 100000");
inline const QString WivesOnlyAr = QStringLiteral("لا يمكن تكوين عوائد لعائله فيها زوجات بلا أبناء");
inline const QString WivesOnlyEn = QStringLiteral("Revenues cannot be generated for a family of wives without children");
// %1: the number of transactions rolled back.
inline const QString FailedCountAr = QStringLiteral("لم تحفظ %1 عمليه بسبب خطأ");
// The count goes in through QString::arg, not by joining pieces as the finished message does: 3
// gives "3 transactions failed and were not saved". Each language needs its own %1, or the number
// is lost.
inline const QString FailedCountEn = QStringLiteral("%1 transactions failed and were not saved");

}  // namespace shell::text
