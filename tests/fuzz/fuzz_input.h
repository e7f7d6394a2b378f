// What every fuzz target shares: the input bytes read as UTF-8 text (invalid sequences
// become replacement characters, as a pasted text would), split once where a target
// needs two parts.
#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace fuzz {

inline QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The text before the first newline and the text after it.
inline std::pair<QString, QString> twoParts(const uint8_t* data, size_t size)
{
    const QString all = text(data, size);
    const qsizetype nl = all.indexOf(u'\n');
    if (nl < 0)
        return {all, QString()};
    return {all.left(nl), all.mid(nl + 1)};
}

}  // namespace fuzz
