// The texts of archiving and de-archiving, exactly as the user sees them (English and
// Arabic side by side where one box serves both languages).
#pragma once

namespace browser::text {

// Supplies the fixed wording for archiving and de-archiving as constexpr arrays, so no set-up is
// needed before a message uses them. Names ending in En and Ar keep the two languages apart for
// boxes that show one of them, while names without such an ending carry both in one string. The
// arrays hold plain bytes, so the Arabic has to be decoded as UTF-8 text and not as Latin-1.
inline constexpr char NotPermittedAr[] = "المعذره ولكنك الصلاحيات المسجله لك تجعلك غير مخول للقيام بهذه العمليه الدقيقه";
inline constexpr char NotPermittedEn[] = "Sorry!  You are not permitted to perform this function.";
inline constexpr char SelectRangeEn[] = "You have to select a date range before you can start archiving";
inline constexpr char SelectRangeAr[] = "يجب عليك تحديد تواريخ قبل القيام بهذه العمليه وعليك تجنبها أصلاً";
inline constexpr char NothingToArchiveEn[] = "There is nothing to Archive! Please go back to main table";
inline constexpr char NothingToArchiveAr[] = "لا يوجد ما يمكنك أرشفته!  فضلاً قم بإختيار الملف الأساسي";
inline constexpr char ArchiveSure[] = "Are you sure you want to do it?  هل أنت متأكد من أنك تريد إتمام الإختزال؟";
inline constexpr char PatienceEn[] = "This may take some time..  Please be patient..";
// The sentence runs on into ArchiveWarningAr2, which begins with "and", so the two have to be
// shown in this order.
inline constexpr char ArchiveWarningAr1[] = "تحذير .. هذه العمليه دقيقه جداًوضروريه فقط عندما يكون فتح الصفحه بطيء جداً";
inline constexpr char ArchiveWarningAr2[] = "وتعتمد على القيام بإختزال السجل إلى العمليات الحديثه فقط ونقل القديمه إلى ملفات آخرى حسب التواريخ اللتي تحددها";
// Only the Arabic half says "still"; the English half equals that of ArchiveSure, so the two
// questions cannot be told apart by their English.
inline constexpr char ArchiveStillSure[] = "Are you sure you want to do it?  هل أنت متأكد من أنك لا تزال تريد إتمام الإختزال؟";
inline constexpr char ArchiveDone[] = "Archiving Finished sucessfully..  تمت عملية الأرشفه بنجاح";
inline constexpr char KnowDetailsEn[] = "You have to know the details before you can start dearchiving";
inline constexpr char KnowDetailsAr[] = "يجب عليك معرفة التفاصيل لهذه الخطوه قبل القيام بها وعليك تفاديها أصلاً";
inline constexpr char NothingToDeArchiveEn[] = "There is nothing to DeArchive! Please go back to the tables list";
inline constexpr char NothingToDeArchiveAr[] = "لا يوجد ما يمكنك دمجه!  فضلاً قم بإختيار الملف المطلوب";
inline constexpr char DeArchiveSure[] = "Are you sure you want to do it?  هل أنت متأكد من أنك تريد دمج هذا الإرشيف؟";
inline constexpr char DeArchiveWarningAr1[] = "تحذير ..  هذه العمليه دقيقه جداً";
// Continues DeArchiveWarningAr1 and likewise begins with "and", so it makes no sense alone.
inline constexpr char DeArchiveWarningAr2[] = "وتعتمد على القيام بدمج هذا الإرشيف مع الدفتر الأصلي وعليك الإنتظار حتى تنتهي تماماً";
inline constexpr char DeArchiveStillSure[] = "Are you sure you want to do it?  هل أنت متأكد من أنك لا تزال تريد دمج وإستعادة هذا الإرشيف؟";
inline constexpr char DeArchiveDone[] = "DeArchiving Finished sucessfully..  تمت عملية الدمج بنجاح";
inline constexpr char ArchiveCancelled[] = "Archiving was cancelled..  تم إلغاء الأرشفه";
inline constexpr char DeArchiveCancelled[] = "DeArchiving was cancelled..  تم إلغاء الدمج";

}  // namespace browser::text
