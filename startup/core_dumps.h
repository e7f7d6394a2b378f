// The program holds the database password, and whatever a user types, in its memory:
// a crash must never leave them in a core file, and no other process of the same user
// may read them through the debugging interface. Called first thing in main.
#pragma once

namespace engine {

// The core file size limit goes to zero (soft and hard, so nothing in the process can
// raise it again) and the process is marked not dumpable. Failures are ignored: the
// program runs on a system that lacks either the same as before.
void ForbidCoreDumps();

}  // namespace engine
