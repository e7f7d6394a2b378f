// The texts of the main window's messages exactly as users know them, and the texts
// of the refusals that keep a compaction from pulling the database from under an open
// window or from ending on a database that cannot be opened again.
#pragma once
#include <QString>

namespace shell::text {

inline const QString LineBreak = QStringLiteral("\r\n");

inline const QString MembersInvalidAr = QStringLiteral("معلومات أفراد العائله غير صحيحه أو ناقصه.  يجب إصلاح ذلك أولاً!ً");
inline const QString MembersInvalidEn = QStringLiteral("The family members information is not valid, please correct the problem!");

inline const QString CompactWait = QStringLiteral("Please wait..  database is being maintained") + LineBreak + LineBreak +
                                   QStringLiteral("فضلا إنتظر قليلا حتى تتم صيانة قاعدة البيانات");
inline const QString CompactSucceeded = QStringLiteral("Successful") + LineBreak + QStringLiteral("تمت العمليه بنجاح");
inline const QString CompactFailed = QStringLiteral("Failed") + LineBreak + QStringLiteral("لم تتم العمليه بنجاح");
inline const QString CloseOtherWindows =
    QStringLiteral("Please close the other windows before the database is maintained") + LineBreak +
    QStringLiteral("فضلاً أغلق النوافذ الأخرى قبل صيانة قاعدة البيانات");
// Followed by the file's path on a line of its own.
inline const QString ReopenFailed =
    QStringLiteral("The database could not be opened again after its maintenance. Retry, or Cancel to close the program.") +
    LineBreak + QStringLiteral("تعذر فتح قاعدة البيانات بعد صيانتها. أعد المحاوله، أو إضغط إلغاء لإغلاق البرنامج") + LineBreak;

inline const QString FontTooLarge = QStringLiteral("You have chosen a font size that is too large! 12 is good") + LineBreak +
                                    QStringLiteral("لقد إخترت مقاساً كبيراً جداً للحرف وسيصعٍب القرآه أي مقاس أكبر من 12");

}  // namespace shell::text
