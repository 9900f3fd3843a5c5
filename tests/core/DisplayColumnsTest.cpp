#include "core/DisplayColumns.h"

#include <gtest/gtest.h>

using namespace lanthorn;

namespace {

TEST(DisplayColumns, WideCharactersTakeTwoColumns)
{
    const struct {
        char32_t code;
        int columns;
    } cases[] = {
        { U'a', 1 },
        { U'\u00e9', 1 },
        { U'\u0301', 1 }, // a combining mark keeps its own cell
        { U'\u20ac', 1 },
        { U'\u1100', 2 }, // Hangul leading consonants
        { U'\u115f', 2 },
        { U'\u1160', 1 },
        { U'\u231a', 2 }, // a watch, drawn as a picture
        { U'\u2600', 1 }, // a sun, drawn as text
        { U'\u3000', 2 }, // ideographic space
        { U'\u303f', 1 },
        { U'\u3042', 2 }, // hiragana
        { U'\u4dc0', 1 }, // hexagram symbols
        { U'\u4e2d', 2 },
        { U'\uac00', 2 }, // Hangul syllables
        { U'\ud7a3', 2 },
        { U'\ud7b0', 1 },
        { U'\uff21', 2 }, // fullwidth A
        { U'\uff61', 1 }, // halfwidth katakana
        { U'\uffe6', 2 },
        { U'\uffe8', 1 },
        { U'\U0001F600', 2 },
        { U'\U00020000', 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayColumns(c.code), c.columns) << std::hex << unsigned(c.code);
}

} // namespace
