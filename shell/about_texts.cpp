// The brief description of the About box, twenty lines in each language; the box shows
// the first nineteen, so the twentieth is a closing rule that only the list keeps. The
// headings keep their designed spacing.
#include "shell/about_texts.h"

namespace shell::text {

// frmAbout reads this array by index, decodes the elements as UTF-8 and joins them with line
// breaks, so one element is one line of the message box, and the three-space elements at 1, 9 and
// 14 part its paragraphs. A comma left out between two literals still compiles: the two lines
// merge, the later ones move up by one and the last element becomes a null pointer. The extern
// declaration in the header gives this const array external linkage; without it the definition
// would stay private to this file.
const std::array<const char*, 20> BriefIntroEn = {
    "             ***          Brief Description        ***            ",
    "   ",
    "  Tolvane keeps the accounts of an estate left to a family:",
    "  the register of the heirs, every revenue and every expense,",
    "  each divided among the heirs by their shares.",
    "  It prints and exports every transaction in detail.",
    "  Only authorised users may use its functions,",
    "  and every change is copied into an audit table first.",
    "  Statements, reports and the export to Excel are available.",
    "   ",
    "  Practise with the tutorial (Tour menu) to learn its functions",
    "  before you record the real accounts of the family.",
    "  The program is free of charge: it serves to protect the funds",
    "  of orphans and to prevent disputes among heirs.",
    "   ",
    "  For help, or to report a mistake, ask the person who set up",
    "  the program for your family, or its first user, who manages",
    "  the users and their ranks (Changes, then Users).",
    "  Thank you for keeping the family's accounts with care.",
    "             ***          Tolvane          ***            "};

// The type and size equal those of the English array, so frmAbout can bind either one to the same
// reference. Index 18, the last the box shows, holds the line of thanks in both languages.
const std::array<const char*, 20> BriefIntroAr = {
    "                 ***          شرح موجز          ***                ",
    "   ",
    "  يحفظ برنامج تولفان حسابات التركة التي تركها المتوفى لعائلته:",
    "  سجل الورثة وكل العوائد وكل المصاريف،",
    "  ويقسم كل عملية على الورثة بحسب أنصبتهم،",
    "  ويطبع العمليات ويصدرها بالتفصيل.",
    "  لا يستخدم وظائفه إلا المستخدمون المصرح لهم،",
    "  وتُنسخ كل عملية تغيير إلى جدول المراجعة قبل تنفيذها.",
    "  وتتوفر الكشوفات والتقارير والتصدير إلى إكسل.",
    "   ",
    "  ننصح بالتدرب على البرنامج (قائمة تدريب) لمعرفة وظائفه",
    "  قبل تسجيل حسابات العائلة الحقيقية.",
    "  البرنامج مجاني، فهو يهدف إلى حفظ أموال الأيتام",
    "  ومنع الخلاف بين الورثة.",
    "   ",
    "  للمساعدة أو للإبلاغ عن خطأ، راجع من أعدّ البرنامج لعائلتك،",
    "  أو المستخدم الأول الذي يدير المستخدمين وصلاحياتهم",
    "  (تعديلات، ثم المستخدمين).",
    "  شكراً لحرصك على حفظ حسابات العائلة بأمانة.",
    "                 ***          تولفان          ***                "};

}  // namespace shell::text
