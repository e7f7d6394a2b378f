// The fixed English-to-Arabic caption dictionary: lower-case keys in their order, each
// with its Arabic text (UTF-8). Translate looks captions up in it.
#pragma once
#include <array>

namespace engine {

struct DictionaryEntry {
    const char* key;
    const char* arabic;
};

extern const std::array<DictionaryEntry, 174> kDictionary;

}  // namespace engine
