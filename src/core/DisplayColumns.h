#pragma once

#include <QtGlobal>

namespace lanthorn {

namespace detail {
bool IsWideInBasicPlane(char32_t code);
} // namespace detail

/// How many columns a character takes on a world's display, and so in the word wrap that
/// prepares lines for it: two for the wide characters of East Asian scripts (ideographs, kana,
/// Hangul syllables, fullwidth forms), the emoji drawn as pictures, and every character
/// outside the basic plane (the display gives each of those two cells); one for all others.
inline int DisplayColumns(char32_t code)
{
    if (code < 0x1100)
        return 1;
    if (code > 0xFFFF)
        return 2;
    return detail::IsWideInBasicPlane(code) ? 2 : 1;
}

} // namespace lanthorn
