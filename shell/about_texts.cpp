// The brief description of the About box, twenty lines in each language; the box shows
// the first nineteen. The headings keep their designed spacing.
#include "shell/about_texts.h"

namespace shell::text {

// Holds two fixed tables of display lines, one per language, with the same number of elements so
// that a reader can treat them alike. The header's extern declarations give these constants
// external linkage, so it must stay included here. Short texts are filled up with blank strings:
// an element left out would compile but be a null pointer.
const std::array<const char*, 20> BriefIntroEn = {
    "             ***          Brief Description        ***            ",
    "   ",
    "  Tolvane keeps the accounts of an estate left to a family:",
    "  the register of the heirs, every revenue and every expense,",
    "  each divided among the heirs by their shares.",
    "  It prints and exports every transaction in detail.",
    "  Only authorised users may use its functions,",
    "  and every change to a transaction is audited.",
    "  Statements, reports and the export to Excel are available.",
    "   ",
    "  Practise with the tutorial (Tour menu) to learn its functions",
    "  before you record the real accounts of the family.",
    "   ",
    "  The program is free of charge: it serves to protect the funds",
    "  of orphans and to prevent disputes among heirs.",
    "   ",
    "   ",
    "   ",
    "   ",
    "   "};

// Has fewer lines of text than the English table, hence more blank ones at the end. The two do not
// match line by line.
const std::array<const char*, 20> BriefIntroAr = {
    "                 ***          شرح موجز          ***                ",
    "   ",
    "  يسجل برنامج تولفان عمليات العوائد والمصاريف لتركة العائلة،",
    "  ويقسم كل عملية على الورثة بحسب أنصبتهم،",
    "  ويطبع العمليات ويصدرها بالتفصيل.",
    "   ",
    "  ننصح بالتدرب على البرنامج (قائمة التدريب) لمعرفة وظائفه",
    "  قبل تسجيل حسابات العائلة الحقيقية.",
    "   ",
    "  البرنامج مجاني، فهو يهدف إلى حفظ أموال الأيتام",
    "  ومنع الخلاف بين الورثة.",
    "   ",
    "   ",
    "   ",
    "   ",
    "   ",
    "   ",
    "   ",
    "   ",
    "   "};

}  // namespace shell::text
