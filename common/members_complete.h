// MembersComplete: the gate in front of everything that divides money among the family.
// True when the register holds at least two valid members and each is complete.
#pragma once

namespace engine {

// A valid member is complete with a name that is neither Null nor "", a relation of 1, 2
// or 3, a sex of 1 or 2, and a group that is not Null (0 passes). Database errors reach
// the caller.
bool MembersComplete();

}  // namespace engine
