/*
 * Checks UTF-8 and converts between UTF-8 and byte strings, a byte standing for the code point of
 * the same number. is_valid_utf8() goes from one lead byte to the next, with fast paths for ASCII
 * and plain three-byte forms before the general case; the two converters undo each other.
 */
#include "io/utf8.h"

#include <cstdint>
#include <cstring>

bool is_valid_utf8(QByteArrayView bytes) noexcept
{
    auto p = reinterpret_cast<const std::uint8_t *>(bytes.data());
    const auto end = p + bytes.size();
    while (p < end) {
        const std::uint8_t lead = *p;
        if (lead < 0x80) {
            // Attribute names and colours are ASCII: eight bytes at a time.
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                // Tests the top bits of eight bytes at once. On a hit, the loop below finds where
                // the ASCII run ends.
                if (word & 0x8080808080808080ull)
                    break;
                p += 8;
            }
            while (p < end && *p < 0x80)
                ++p;
            continue;
        }
        // Japanese text is mostly three-byte forms without special cases.
        if (((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) && end - p >= 3) {
            if ((p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
                return false;
            p += 3;
            continue;
        }
        std::size_t length;
        // The special cases show in the second byte, so that one gets its own bounds; later bytes
        // need just the top bits 10.
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            else if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        // Comes before the reads below, so a sequence cut short by the end fails without reading
        // past it.
        if (std::size_t(end - p) < length)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (std::size_t i = 2; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += length;
    }
    return true;
}

bool utf8_to_latin1(QByteArrayView utf8, QByteArray &bytes)
{
    // The result is no longer than the input, and success cuts off the rest. After a return of
    // false, `bytes` holds a partial result.
    bytes.resize(utf8.size());
    auto out = reinterpret_cast<std::uint8_t *>(bytes.data());
    auto p = reinterpret_cast<const std::uint8_t *>(utf8.data());
    const auto end = p + utf8.size();
    while (p < end) {
        // Lead bytes C2 and C3 cover the code points 80 to FF. In hex, C3 A9 gives (3 << 6) | 29 =
        // E9.
        if (*p < 0x80) {
            *out++ = *p++;
        } else if ((*p == 0xC2 || *p == 0xC3) && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            *out++ = std::uint8_t(((*p & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else {
            return false;
        }
    }
    bytes.truncate(out - reinterpret_cast<std::uint8_t *>(bytes.data()));
    return true;
}

QByteArray latin1_to_utf8(QByteArrayView bytes)
{
    // One byte gives at most two. In hex, E9 becomes C0 | 3 = C3 and 80 | 29 = A9.
    QByteArray utf8(bytes.size() * 2, Qt::Uninitialized);
    auto out = reinterpret_cast<std::uint8_t *>(utf8.data());
    for (const char c : bytes) {
        const auto b = std::uint8_t(c);
        if (b < 0x80) {
            *out++ = b;
        } else {
            *out++ = std::uint8_t(0xC0 | (b >> 6));
            *out++ = std::uint8_t(0x80 | (b & 0x3F));
        }
    }
    utf8.truncate(out - reinterpret_cast<std::uint8_t *>(utf8.data()));
    return utf8;
}
