// LocalizeForm: how every form takes on the logged-in user's language and font as it
// loads. Each form calls it from its load handler, before it is shown.
#pragma once

namespace forms { class Form; }

namespace engine {

// Right to left as ArabicMode; in Arabic translated captions, the Arabic prompts, the
// layout mirrored (except frmRevenue, frmExpense and frmChanges) and LanguageCode "ar",
// in English the English prompts and "en"; the user's font on the form and on every
// control; the background gradient. Every step skips its errors; the caller is never told.
void LocalizeForm(forms::Form& form);

}  // namespace engine
