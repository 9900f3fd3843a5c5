/*
 * Checks the two pure rules behind reconnecting: how long to wait before a try, and whether sent
 * text holds a QUIT command.
 */
#include "worlds/ReconnectRules.h"

#include <gtest/gtest.h>

using namespace lanthorn;

namespace {

TEST(ReconnectRules, TheWaitDoublesFromFiveSecondsToAMinute)
{
    const struct {
        int failedTries;
        qint64 ms;
    } cases[]
        = { { 0, 5000 }, { 1, 10000 }, { 2, 20000 }, { 3, 40000 }, { 4, 60000 }, { 5, 60000 }, { 1000000, 60000 } };
    // The wait is 5000 ms doubled per failed try and capped at 60000 ms. Four tries would give
    // 80000, so the cap applies from there on, and a count of 1000000 still gives 60000.
    for (const auto& c : cases)
        EXPECT_EQ(ReconnectRules::delayMs(c.failedTries), c.ms) << c.failedTries;
}

TEST(ReconnectRules, QuitCountsOnlyAsAWholeCommand)
{
    const struct {
        const char* sent;
        bool quit;
    } cases[] = {
        { "QUIT\r\n", true },
        { "quit\r\n", true },
        { "  Quit \r\n", true },
        { "QUIT", true },
        { "look\r\nQUIT\r\n", true },
        { "QUIT\r\nlook\r\n", true },
        { "quit now\r\n", false },
        { "say QUIT\r\n", false },
        { "QUITE\r\n", false },
        { "@quit\r\n", false },
        { "\r\n", false },
        { "", false },
    };
    // QUIT counts in any letter case, with surrounding blanks, on any line of the text and with or
    // without a line end. It does not count with other words on its line, as part of a longer word
    // or after a prefix.
    for (const auto& c : cases)
        EXPECT_EQ(ReconnectRules::holdsQuit(c.sent), c.quit) << c.sent;
}

} // namespace
