// How the entry forms report a database error outside the recording: the number, " -> "
// and the description in one box, after which the form stays open as it was. A failed
// query must not end the program while the family's figures are on the screen.
#pragma once
#include "core/error.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include <QString>
#include <utility>

namespace entry {

inline void ShowError(const core::Error& e)
{
    forms::MsgBox(QString::number(e.number()) + " -> " + e.description(), forms::vbOKOnly | forms::vbCritical);
}

// A user action's handler, with its errors shown instead of left to end the program.
// Only the events the user raises are wrapped: a handler that another one calls (the
// division inside Entry) still raises to its caller's own error trap.
template <class Handler>
auto Reported(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const core::Error& e) {
            ShowError(e);
        }
    };
}

}  // namespace entry
