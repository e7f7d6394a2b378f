// The texts of the browser's changes (editing, soft delete, the details and the
// totals), exactly as the user sees them.
#pragma once

namespace browser::text {

// Supplies the fixed wording for editing, deleting, totalling and naming the kind of a change, as
// constexpr arrays with no code of their own. A caller picks the En or Ar member of a pair by
// language, or takes a name without that ending, which holds both languages in one string.
inline constexpr char ChangesNowEn[] = "You can make changes now";
inline constexpr char ChangesNowAr[] = "تستطيع الآن القيام بتعديلات على المعلومات";
inline constexpr char SortingNowEn[] = "You can do column sorting now";
inline constexpr char SortingNowAr[] = "تستطيع الآن القيام بترتيب الأعمده المعلومات";
// The blank at the end belongs to the text, as in DeleteQuestion.
inline constexpr char CannotChangeHere[] = "You CANNOT make changes here! لا تستطيع التغيير في هذا السجل ";
inline constexpr char CannotChangeThisColumn[] = "You CANNOT change this column! لا تستطيع تغيير هذا العمود";
inline constexpr char UpdateSuccessful[] = "Update successful  تمت عملية التحديث بنجاح";
inline constexpr char UpdateError[] = "Error حدث خطأ";
inline constexpr char UpdateCancelledEn[] = "An error occurred and update was cancelled";
inline constexpr char UpdateCancelledAr[] = "حدث خطأ و ألغيت العمليه";
inline constexpr char DeleteQuestion[] = "Do you want to delete??  سوف يتم إلغاء هذه العمليه ";
inline constexpr char AlreadyDeletedEn[] = "Entry already deleted!";
inline constexpr char AlreadyDeletedAr[] = "هذه العمليه ملغيه أصلاً!";
inline constexpr char SelectFirstEn[] = "you have to select first!";
inline constexpr char SelectFirstAr[] = "يجب الإختيار أولاً";
inline constexpr char InvalidsLeftOutEn[] = "This total does NOT include the Invalids";
inline constexpr char InvalidsLeftOutAr[] = "هذا المجموع لا يحتوي على الملغيات";
inline constexpr char NoAuditTotalsEn[] = "You cannot total audits!";
inline constexpr char NoAuditTotalsAr[] = "لا يجوز إيجاد مجموع للتعديلات";
// The blank at the end separates the words from whatever is appended after them; the Arabic twin
// ends in one too.
inline constexpr char MemberTotalsEn[] = "Totals for ";
inline constexpr char MemberTotalsAr[] = "المجموع لــ ";

// The audit row's kind of change, by the interface language.
inline constexpr char ModifiedEn[] = "Modified";
// The word differs by language, so a search for one kind of change has to allow for both
// spellings.
inline constexpr char ModifiedAr[] = "تعديل";
inline constexpr char DeletedEn[] = "Deleted";
inline constexpr char DeletedAr[] = "حذف";
inline constexpr char AddedEn[] = "Added";
inline constexpr char AddedAr[] = "إضافة";
inline constexpr char UnknownEn[] = "Unknown";
inline constexpr char UnknownAr[] = "غير معروف";

// The words of a boolean in the totals box, by field and language.
inline constexpr char RevenuesAr[] = "عوائد";
// Each pair below gives the word for true first and the word for false second.
inline constexpr char ExpensesAr[] = "مصاريف";
inline constexpr char ValidAr[] = "ساري";
// The range query of frmExpenses writes this same word for valid=false, so a change of wording has
// to be made in both places.
inline constexpr char InvalidAr[] = "ملغي";
inline constexpr char TrueAr[] = "صحيح";
inline constexpr char FalseAr[] = "غيرصحيح";

}  // namespace browser::text
