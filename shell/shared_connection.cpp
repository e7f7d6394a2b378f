// The trial opening is a connection of its own, closed again at once: the shared
// connection is one object for the whole run and is only ever closed and reopened.
#include "shell/shared_connection.h"
#include "core/error.h"
#include "data/connection.h"
#include "forms/form.h"
#include "startup/engine_state.h"
#include <algorithm>
#include <vector>

namespace shell {

bool UnloadOtherForms(const forms::Form& mainWindow)
{
    const std::vector<forms::Form*> others(forms::loadedForms().begin(), forms::loadedForms().end());
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        const auto& still = forms::loadedForms();
        // An earlier form's unload may have taken this one with it.
        if (*it != &mainWindow && std::find(still.begin(), still.end(), *it) != still.end())
            (*it)->unload();
    }
    const auto& left = forms::loadedForms();
    return std::all_of(left.begin(), left.end(), [&](const forms::Form* f) { return f == &mainWindow; });
}

void SwitchSharedConnection(const QString& connectionString)
{
    {
        db::Connection trial;
        trial.open(connectionString);
        trial.close();
    }
    const QString previous = engine::DbConnection.connectionString();
    if (engine::DbConnection.isOpen())
        engine::DbConnection.close();
    try {
        engine::DbConnection.open(connectionString);
    } catch (const core::Error&) {
        // The file opened a moment ago: put the program back where it was and report.
        if (!previous.isEmpty()) {
            try {
                engine::DbConnection.open(previous);
            } catch (const core::Error&) {
            }
        }
        throw;
    }
}

}  // namespace shell
