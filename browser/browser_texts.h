// The browser's fixed texts, exactly as the user sees them (Arabic and English side by
// side where one box serves both languages).
#pragma once

namespace browser::text {

// The count label in Arabic after a load, filter, date view or archive switch.
inline constexpr char CountAr[] = "المجموع ";
// The count label in Arabic after Refresh: a blank before the word too.
inline constexpr char RefreshCountAr[] = " المجموع ";
// The count label in English.
inline constexpr char CountEn[] = "Totals : ";
inline constexpr char UseNumbers[] = "Use numbers please..   فضلاُ أدخل الرقم المطلوب";
inline constexpr char NotFound[] = "Not Found لا أستطيع العثور على هذا الرقم";
inline constexpr char CannotChangeColumn[] = "You cannot change this column التغيير في هذا العمود هنا غير ممكن";
inline constexpr char DateViewHintEn[] = "You can Select Dates and cancel to get back the unarchived items..";
inline constexpr char DateViewHintAr[] = "تستطيع ضغط تحديد تواريخ ثم الإلغاء للعوده للمواد اللتي لم تَأرشف";
inline constexpr char LoadArchiveQuestion[] = "Are you sure you want to load this archive?  هل أنت متأكد بأنك تريد مراجعة هذا الإرشيف؟";
inline constexpr char PickFromListEn[] = "You are not supposed to change the archive name, just make a selection from the damn list!!";
inline constexpr char PickFromListAr[] = "لا تقم بتغيير إسم الإرشيف!!  فقط قم بإختيار المطلوب من القائمه";
inline constexpr char ArchivesListFailed[] = "archives list changes ";

}  // namespace browser::text
