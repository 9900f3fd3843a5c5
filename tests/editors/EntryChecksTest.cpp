/*
 * Checks the two refusals the editors share. LineBreakRefusal refuses any text holding a carriage
 * return or a line feed and gives a non-empty warning. PatternRefusal gives nothing for a pattern
 * the matchers accept; otherwise it gives the caller's prefix followed by the matcher's own number
 * and description.
 */
#include "editors/EntryChecks.h"

#include "QtPrinters.h"
#include "incoming/FilterMatchers.h"

#include <gtest/gtest.h>

using namespace lanthorn;

namespace {

TEST(EntryChecks, ALineBreakAnywhereIsRefused)
{
    // Each case pairs a text with whether it must be refused; a lone "\r" counts as a break just
    // as "\n" does.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {
        { "page |=got it", false }, { "", false }, { "say hi\r\nquit", true }, { "say hi\nquit", true },
        { "say hi\r", true }, { "\n", true },
        { "tab\tand form\ffeed", false }, // other control characters reach the world as typed
    };
    for (const auto& c : cases) {
        const auto refusal = LineBreakRefusal(QString::fromLatin1(c.text));
        EXPECT_EQ(refusal.has_value(), c.refused) << c.text;
        if (refusal) {
            EXPECT_FALSE(refusal->isEmpty());
        }
    }
}

TEST(EntryChecks, AnInvalidPatternIsRefusedWithTheMatchersSentenceNumberAndDescription)
{
    for (const char* valid : { "* has connected.", "[[]OOC[]] *", "Room ##", "[!a-z]*", "[]]", "caf\u00e9 ?" })
        EXPECT_EQ(PatternRefusal(QString::fromUtf8(valid), kGagErrorMessage), std::nullopt) << valid;
    // Unclosed brackets and a reversed range all give the same description after the prefix the
    // caller passed.
    for (const char* invalid : { "[abc", "*[z-a]*", "[" }) {
        EXPECT_EQ(PatternRefusal(QString::fromUtf8(invalid), kTriggerErrorMessage),
            kTriggerErrorMessage + QStringLiteral("93Invalid pattern string"))
            << invalid;
    }
}

} // namespace
