// Texts the users forms share: the bilingual message (English, a line break, Arabic)
// and the question asked before an empty password is accepted.
#pragma once
#include <QString>

namespace useraccess {

extern const QString kLineBreak;

QString Bilingual(const char* english, const char* arabic);
// True when the user answers Yes to using a blank password.
bool ConfirmBlankPassword();

}  // namespace useraccess
