// GetDetailId: the `details` id of an entry kind from the caption the user picked, in
// the interface language; what the entry forms and the browser store in `gtype`.
#pragma once
#include <QString>
#include <cstdint>

namespace engine {

// The id of the first `details` row whose caption in the current language equals text,
// letter case ignored; 10 ("Other") when none does. Database errors reach the caller.
int16_t GetDetailId(const QString& text);

}  // namespace engine
