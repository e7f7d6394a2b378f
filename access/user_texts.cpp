// The shared texts of the users forms; see user_texts.h.
#include "access/user_texts.h"
#include "forms/constants.h"
#include "forms/uihost.h"

namespace useraccess {

const QString kLineBreak = QStringLiteral("\r\n");

QString Bilingual(const char* english, const char* arabic)
{
    // Both literals are decoded as UTF-8, which the Arabic text needs.
    return QString::fromUtf8(english) + kLineBreak + QString::fromUtf8(arabic);
}

bool ConfirmBlankPassword()
{
    // Only vbYes gives true; whatever else the box returns counts as a refusal of the blank
    // password.
    return forms::MsgBox(Bilingual("Are you sure you want to use a blank password?",
                                   "هل أنت متأكد بأنك تريد إستخدام كلمة سر فارغه؟؟"),
                         forms::vbYesNo) == forms::vbYes;
}

}  // namespace useraccess
