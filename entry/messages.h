// The texts of the two entry forms: their messages exactly as users know them, the
// payment words that are stored whatever the interface language, and the default
// texts of the note and detail boxes.
#pragma once
#include <QString>

namespace entry::text {

inline const QString LineBreak = QStringLiteral("\r\n");

inline const QString DefaultNote = QStringLiteral("شرح العمليه") + LineBreak;
inline const QString DefaultDetail = QStringLiteral("تفاصيل الدفع") + LineBreak;

inline const QString Cash = QStringLiteral("نقداً");
inline const QString Cheque = QStringLiteral("شيك");
inline const QString CreditCard = QStringLiteral("بطاقة إئتمان");

// Shown by both forms.
inline const QString AmountNotNumeric = QStringLiteral("لا يمكن أن يكون المبلغ خاليا أو غير رقمي ");
// An amount beyond what the database keeps exactly, in the interface language.
inline const QString AmountTooLargeAr =
    QStringLiteral("المبلغ أكبر مما تحفظه قاعدة البيانات بدقه، الحد الأعلى 100,000,000,000");
inline const QString AmountTooLargeEn =
    QStringLiteral("The amount is too large: the database keeps amounts exactly up to 100,000,000,000.");
inline const QString NoteMissing = QStringLiteral("يجب صياغة شرح لهذا الإدخال ");
inline const QString ChequeMissing = QStringLiteral("يجب إدخال معلومات الشيك");
inline const QString NotADate = QStringLiteral(" is not a valid date.");
inline const QString EnterAmountThenEnter =
    QStringLiteral("Please enter the amount then Enter  فضلاً أدخل المبلغ ثم إضغط إدخال");
inline const QString EntrySucceeded = QStringLiteral("Successful Entry تم إدخال المبلغ بنجاح");
inline const QString EntryAborted = QStringLiteral("transaction aborted..  حصل خطأ وألغيت العمليه");

// The revenue form.
inline const QString SelectSomeAr = QStringLiteral("يجب عليك إختيار شخص واحد على الأقل للقسمه");
inline const QString SelectSomeEn = QStringLiteral("You have to select some members..");
inline const QString SelectAllAr = QStringLiteral("لا بد من إختيار جميع الورثه عند إدخال عوائد!");
inline const QString SelectAllEn = QStringLiteral("You have to select all when entering Tolvane!");
inline const QString RelationInvalid =
    QStringLiteral("Error!!  relation in database is invalid خطأ فادح في القرابه");
inline const QString SuccessionModeAr = QStringLiteral("المبالغ المدخله الآن ستقسم حسب الطريقه الإسلاميه");
inline const QString SuccessionModeEn = QStringLiteral("The amount will be divided islamically");
inline const QString EqualModeAr = QStringLiteral("المبالغ المدخله الآن ستقسم بالتساوي");
inline const QString EqualModeEn = QStringLiteral("The amount will be divided equally");
// A register without sons and daughters has no children's units to divide by.
inline const QString NoChildrenAr =
    QStringLiteral("لا يمكن قسمة المبلغ بالطريقه الإسلاميه لعدم وجود أبناء أو بنات في السجل، "
                   "إختر القسمه بالتساوي");
inline const QString NoChildrenEn =
    QStringLiteral("The amount cannot be divided islamically: the register holds no son and no "
                   "daughter. Choose the equal division instead.");

// The expense form.
inline const QString EnterAmountFirst = QStringLiteral("Please enter the amount first") + LineBreak + AmountNotNumeric;
inline const QString SelectOneToDivide = QStringLiteral("لا بد من إختيار على الأقل فرد واحد لإتمام التجزئه");
inline const QString SelectOneToEnter = QStringLiteral("لا بد من إختيار على الأقل فرد واحد لإتمام الإدخال");

}  // namespace entry::text
