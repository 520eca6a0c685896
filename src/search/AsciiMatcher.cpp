#include "search/AsciiMatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qd::search {
namespace {

constexpr unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

// Horspool's skip table, with both cases of each letter: a long text is
// passed in steps of up to the piece's length.
AsciiMatcher::AsciiMatcher(QByteArray folded) : piece_(std::move(folded))
{
    const qsizetype last = piece_.size() - 1;
    const auto longest = static_cast<unsigned char>(std::min<qsizetype>(piece_.size(), 255));
    skip_.fill(longest);
    for (qsizetype i = 0; i < last; ++i) {
        const auto c = static_cast<unsigned char>(piece_[i]);
        const auto step = static_cast<unsigned char>(std::min<qsizetype>(last - i, 255));
        skip_[c] = step;
        if (c >= 'a' && c <= 'z')
            skip_[c - ('a' - 'A')] = step;
    }
}

qsizetype AsciiMatcher::indexIn(QByteArrayView text, qsizetype from) const
{
    const qsizetype length = piece_.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto* piece = reinterpret_cast<const unsigned char*>(piece_.constData());
    for (qsizetype at = from; at + length <= text.size();) {
        const unsigned char last = bytes[at + length - 1];
        if (lower(last) == piece[length - 1]) {
            qsizetype i = 0;
            while (i < length - 1 && lower(bytes[at + i]) == piece[i])
                ++i;
            if (i == length - 1)
                return at;
        }
        at += skip_[last];
    }
    return -1;
}

// Eight bytes at a time: a high bit anywhere marks a character beyond ASCII.
bool isAscii(QByteArrayView text)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    const char* at = text.data();
    const char* end = at + text.size();
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        if (word & HighBits)
            return false;
    }
    for (; at < end; ++at)
        if (static_cast<unsigned char>(*at) & 0x80)
            return false;
    return true;
}

}  // namespace qd::search
