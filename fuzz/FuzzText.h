#pragma once

// Turns the fuzzer's bytes into a UTF-16 text. The bytes are read as UTF-8, so
// that corpus files stay readable, yet every byte sequence gives a text: an
// encoded surrogate (ED A0 80 to ED BF BF) gives a lone surrogate, which a
// pasted text can hold, and a byte that starts no valid sequence stands for the
// code unit of its own value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TDecodedChar
{
    char32_t codePoint = 0;
    std::size_t length = 1;
};

inline TDecodedChar DecodeOneChar(std::string_view bytes)
{
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    TDecodedChar fallback{lead, 1};
    std::size_t trailing = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        lowest = 0x10000;
    } else {
        return fallback;
    }
    if (bytes.size() <= trailing)
        return fallback;

    char32_t codePoint = lead & (0x3F >> trailing);
    for (std::size_t k = 1; k <= trailing; ++k) {
        const auto next = static_cast<std::uint8_t>(bytes[k]);
        if ((next & 0xC0) != 0x80)
            return fallback;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < lowest || codePoint > 0x10FFFF)
        return fallback;
    return {codePoint, trailing + 1};
}

inline std::u16string DecodeText(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const TDecodedChar c = DecodeOneChar(bytes);
        if (c.codePoint < 0x10000) {
            text += static_cast<char16_t>(c.codePoint);
        } else {
            const char32_t offset = c.codePoint - 0x10000;
            text += static_cast<char16_t>(0xD800 + (offset >> 10));
            text += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
        bytes.remove_prefix(c.length);
    }
    return text;
}
