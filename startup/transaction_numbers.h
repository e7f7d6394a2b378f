// The numbers transactions have already been given. The settings row keeps the last
// one; when that row has to be made again, its count must go on from what the file
// holds, or the next entry would share a number with an old transaction and its share
// rows would mix with the old one's.
#pragma once
#include <cstdint>

namespace db { class Connection; }

namespace engine {

// The highest transaction number in `general` and in every archive of it that exists:
// those the archives list names and those named as archives without a row there (both
// can be merged back). 0 when no transaction was ever recorded.
int32_t HighestTransactionNumber(db::Connection& cn);

}  // namespace engine
