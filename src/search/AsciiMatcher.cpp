#include "search/AsciiMatcher.h"

#include <cstdint>
#include <cstring>

namespace qd::search {
namespace {

constexpr char asciiLower(unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); }

}  // namespace

AsciiMatcher::AsciiMatcher(QByteArray folded)
    : piece_(std::move(folded)), first_(piece_[0]),
      firstUpper_(first_ >= 'a' && first_ <= 'z' ? char(first_ - ('a' - 'A')) : first_)
{
}

// The places of the first letter are found by memchr, which reads many
// bytes at a step; a place is then compared with the rest of the piece.
qsizetype AsciiMatcher::indexIn(QByteArrayView text, qsizetype from) const
{
    const qsizetype length = piece_.size();
    const qsizetype lastStart = text.size() - length;
    const char* bytes = text.data();
    const auto next = [&](char c, qsizetype at) -> qsizetype {
        if (at > lastStart)
            return -1;
        const void* found = std::memchr(bytes + at, c, std::size_t(lastStart - at + 1));
        return found ? static_cast<const char*>(found) - bytes : -1;
    };
    qsizetype lower = next(first_, from);
    qsizetype upper = firstUpper_ == first_ ? -1 : next(firstUpper_, from);
    while (lower >= 0 || upper >= 0) {
        const bool fromLower = upper < 0 || (lower >= 0 && lower < upper);
        const qsizetype at = fromLower ? lower : upper;
        qsizetype i = 1;
        while (i < length && asciiLower(static_cast<unsigned char>(bytes[at + i])) == piece_[i])
            ++i;
        if (i == length)
            return at;
        if (fromLower)
            lower = next(first_, at + 1);
        else
            upper = next(firstUpper_, at + 1);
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
