// A point where tests interrupt a save or a soft delete of the browser halfway, to see
// that the database transaction takes all of it back; empty in the program. Called with
// "audit" once the audit row is written, "shown" once the shown table is changed and
// "ledger" after each share table.
#pragma once
#include <QString>
#include <functional>

namespace browser {

std::function<void(const QString& stage)>& changeFault();

inline void reachChangeStage(const char* stage)
{
    if (changeFault())
        changeFault()(QString::fromLatin1(stage));
}

}  // namespace browser
