// The fixed texts of the browser's printed report and of its advice boxes, exactly as
// the user sees them. The heading and subtitles are Arabic in both interface languages.
#pragma once

namespace browser::print_text {

// The box when no row is shown; both languages.
inline constexpr char NoneToShow[] = "Sorry! There is none to show.  المعذره ولكن لا يوجد أي معلومات للإظهار";
// The advice for the audit of the transaction table.
inline constexpr char UseExportGeneralAr[] = "فضلاً إستخدم تصديرإلى إكسل وقم بالطباعة من هناك";
inline constexpr char UseExportGeneralEn[] = "Plese consider using Export to Excel and print from there..";
// The advice for the other audit tables.
inline constexpr char UseExportAr[] = "فضلاً قم بتصدير المعلومات إلى اكسل وأطبع من هناك";
inline constexpr char UseExportEn[] = "Please Export to Excel and print from there";
// The heading: these, the deceased's name between them.
inline constexpr char HeadingStart[] = "تولفان الشيخ/ ";
inline constexpr char HeadingEnd[] = " رحمه الله ";
// The subtitles: every row of the share table, of the transaction table.
inline constexpr char SubtitleLedgerAll[] = " كشف حساب جميع مواد السجٍل ";
inline constexpr char SubtitleGeneralAll[] = " كشف حساب جميع مواد العًام ";
// Every revenue, every expense (either table).
inline constexpr char SubtitleRevenues[] = " كشف حساب جميع العوائد ";
inline constexpr char SubtitleExpenses[] = " كشف حساب جميع المصروفات ";
// The range line's words.
inline constexpr char RangeFromAr[] = " من ";
inline constexpr char RangeToAr[] = " إلى ";
inline constexpr char RangeFromEn[] = " from ";
inline constexpr char RangeToEn[] = " to ";
// The printed texts of `valid` and `creditordebit`.
inline constexpr char ValidAr[] = "ساري";
inline constexpr char InvalidAr[] = "ملغي";
inline constexpr char ValidEn[] = "Valid";
inline constexpr char InvalidEn[] = "Invalid";
inline constexpr char RevenueAr[] = "له";
inline constexpr char ExpenseAr[] = "عليه";
inline constexpr char RevenueEn[] = "Revenue";
inline constexpr char ExpenseEn[] = "Expense";

}  // namespace browser::print_text
