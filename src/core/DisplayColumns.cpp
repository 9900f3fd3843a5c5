#include "core/DisplayColumns.h"

#include <algorithm>
#include <iterator>

namespace lanthorn::detail {

namespace {

struct Range {
    char16_t first;
    char16_t last;
};

// The characters of the basic plane that Unicode gives East Asian Width W or F, in order.
constexpr Range kWide[] = {
    { 0x1100, 0x115F }, // Hangul leading consonants
    { 0x231A, 0x231B }, // emoji: watch, hourglass
    { 0x2329, 0x232A },
    { 0x23E9, 0x23EC },
    { 0x23F0, 0x23F0 },
    { 0x23F3, 0x23F3 },
    { 0x25FD, 0x25FE },
    { 0x2614, 0x2615 },
    { 0x2648, 0x2653 },
    { 0x267F, 0x267F },
    { 0x2693, 0x2693 },
    { 0x26A1, 0x26A1 },
    { 0x26AA, 0x26AB },
    { 0x26BD, 0x26BE },
    { 0x26C4, 0x26C5 },
    { 0x26CE, 0x26CE },
    { 0x26D4, 0x26D4 },
    { 0x26EA, 0x26EA },
    { 0x26F2, 0x26F3 },
    { 0x26F5, 0x26F5 },
    { 0x26FA, 0x26FA },
    { 0x26FD, 0x26FD },
    { 0x2705, 0x2705 },
    { 0x270A, 0x270B },
    { 0x2728, 0x2728 },
    { 0x274C, 0x274C },
    { 0x274E, 0x274E },
    { 0x2753, 0x2755 },
    { 0x2757, 0x2757 },
    { 0x2795, 0x2797 },
    { 0x27B0, 0x27B0 },
    { 0x27BF, 0x27BF },
    { 0x2B1B, 0x2B1C },
    { 0x2B50, 0x2B50 },
    { 0x2B55, 0x2B55 },
    { 0x2E80, 0x303E }, // CJK radicals, ideographic description, CJK symbols and punctuation
    { 0x3041, 0x33FF }, // kana, bopomofo, Hangul compatibility jamo, CJK strokes and squared forms
    { 0x3400, 0x4DBF }, // CJK extension A
    { 0x4E00, 0xA4CF }, // CJK unified ideographs, Yi
    { 0xA960, 0xA97F }, // Hangul jamo extended A
    { 0xAC00, 0xD7A3 }, // Hangul syllables
    { 0xF900, 0xFAFF }, // CJK compatibility ideographs
    { 0xFE10, 0xFE19 }, // vertical forms
    { 0xFE30, 0xFE6F }, // CJK compatibility forms, small form variants
    { 0xFF00, 0xFF60 }, // fullwidth forms
    { 0xFFE0, 0xFFE6 },
};

} // namespace

bool IsWideInBasicPlane(char32_t code)
{
    const auto after = std::upper_bound(std::begin(kWide), std::end(kWide), code,
        [](char32_t value, const Range& range) { return value < range.first; });
    return after != std::begin(kWide) && code <= std::prev(after)->last;
}

} // namespace lanthorn::detail
