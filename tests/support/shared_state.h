// Puts the shared variables these tests touch back to their start values, and closes the
// shared connection and recordset when they are open, so each test starts alike.
#pragma once
#include "startup/engine_state.h"

inline void resetSharedState()
{
    if (engine::SharedRecordset.isOpen())
        engine::SharedRecordset.close();
    if (engine::DbConnection.isOpen())
        engine::DbConnection.close();
    engine::SqlText.clear();
    engine::ArabicMode = false;
    engine::LanguageCode.clear();
    engine::ConfirmPrompt.clear();
    engine::SavePrompt.clear();
    engine::UserFontName.clear();
    engine::UserFontSize = 0;
    engine::UserFontBold = false;
}
