/*
 * Tests how a trigger's reaction is built and sent, and how the filter lists handle bad patterns.
 * TriggerReaction is checked on its own: each "|" becomes the chosen word of the received text.
 * RunTriggers is run against a FilterMatchers and a TriggerLoopGuard built on the fixture's
 * program and clock, with a FakeWorldWindow that records what gets sent. The tests cover which
 * trigger sends, how a failed send is reported, a world that is not connected, and reporting
 * invalid gag, omission and trigger patterns once per change of a list.
 */
#include "incoming/Triggers.h"

#include "FakeWorldWindow.h"
#include "ProgramTest.h"
#include "QtPrinters.h"
#include "incoming/FilterMatchers.h"
#include "incoming/TriggerLoopGuard.h"

using namespace lanthorn;
using lanthorn::testing::FakeWorldWindow;
using lanthorn::testing::ProgramTest;

namespace {

struct ReactionCase {
    const char* reaction;
    // Which space-separated word of the text fills each "|".
    int stackWord;
    const char* text;
    const char* sent;
};

TEST(TriggerReaction, PutsTheStackWordIntoEveryPlaceholder)
{
    // Word 2 of "Bob has arrived." keeps its trailing space ("has "). Word 7 is past the last
    // word, so the whole text is used, and 0 leaves "|" as it is. CR, LF and ESC are dropped from
    // the word, but the other bytes of an escape sequence remain.
    const ReactionCase cases[] = {
        { "wave |", 1, "Bob has arrived.", "wave Bob" },
        { "wave |", 2, "Bob has arrived.", "wave has " },
        { "wave |", 7, "Bob has arrived.", "wave Bob has arrived." },
        { "say |, hi |", 1, "Ann has arrived.", "say Ann, hi Ann" },
        { "a|b", 0, "Ann has arrived.", "a|b" },
        { "x|y", 1, "a|b c", "xa|by" }, // a "|" the word brings is no placeholder
        { "bench-done |", 2, "BENCH-END token", "bench-done token" },
        // The world cannot add a line of its own: control characters leave the word.
        { "say |", 2, "x evil\r\nquit", "say evilquit" },
        { "say |", 1, "\x1b[32mBob\x1b[0m has arrived.\r\n", "say [32mBob[0m" },
    };
    for (const ReactionCase& c : cases) {
        // The "*" pattern plays no part here; TriggerReaction only reads the reaction and the word
        // number.
        const TriggerEntry trigger { "*", c.reaction, c.stackWord };
        EXPECT_EQ(TriggerReaction(trigger, QByteArray(c.text)), QByteArray(c.sent)) << c.reaction << " / " << c.text;
    }
}

class RunTriggersTest : public ProgramTest {
protected:
    // Matches the program's gag, omission and trigger lists; the lists are read from program.state
    // at the time of each test.
    FilterMatchers filters { program };
    // The guard runs on the fixture's clock, so the rate limit cannot pause these few reactions.
    TriggerLoopGuard guard { services.clock() };
    FakeWorldWindow world;

    void run(const QByteArray& text) { RunTriggers(program, filters, guard, text, world); }
};

TEST_F(RunTriggersTest, OnlyTheFirstMatchingTriggerSends)
{
    program.state.TriggerList
        = { { "* pages: *", "page first", 0 }, { "* has arrived.", "wave |", 1 }, { "Bob *", "second", 0 } };
    run("Bob has arrived.");
    run("Nobody home");
    run("Bob pages: hi");
    EXPECT_EQ(world.sent, (QList<QByteArray> { "wave Bob\r\n", "page first\r\n" }));
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(RunTriggersTest, AFailedSendIsReportedWithTheTriggerMessage)
{
    program.state.TriggerList = { { "*", "hello", 0 } };
    world.sendFailure = LanthornError(ErrorNumber::NotConnected, "Not connected");
    run("x");
    ASSERT_EQ(services.messages.size(), 1);
    // The report joins the trigger message, the error's number and its text with nothing between
    // them.
    EXPECT_EQ(services.messages[0].text,
        "An error occured when performing a trigger: You may have incorrect syntax.25058Not connected");
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);
}

TEST_F(RunTriggersTest, AWorldThatIsNotConnectedSendsNothingAndShowsNothing)
{
    program.state.TriggerList = { { "* pages: *", "page | Back soon.", 1 } };
    // Three runs, and not one reports an error, so being disconnected is not treated as a failed
    // send.
    world.isConnected = false;
    for (int i = 0; i < 3; ++i)
        run("Bob pages: are you there?");
    EXPECT_TRUE(world.sent.isEmpty());
    EXPECT_TRUE(services.messages.isEmpty()) << services.texts().join(" / ").toStdString();
}

// Invalid patterns are reported once per change of their list, and left out meanwhile.
TEST_F(RunTriggersTest, InvalidPatternsAreReportedOncePerListChange)
{
    struct ListCase {
        const char* name;
        std::function<void(const QByteArray&)> setList;
        std::function<bool(const QByteArray&)> test;
        QString message;
    };
    const ListCase lists[] = {
        { "gags",
            [&](const QByteArray& p) {
                // The invalid "[abc" comes first, so the valid pattern after it must still be
                // tried.
                program.state.GagList = { { "[abc" }, { p } };
            },
            [&](const QByteArray& t) { return filters.IsGagged(t); }, kGagErrorMessage },
        { "omissions",
            [&](const QByteArray& p) {
                program.state.LogOmissions = { { "[abc" }, { p } };
            },
            [&](const QByteArray& t) { return filters.IsOmitted(t); }, kOmissionErrorMessage },
        { "triggers",
            [&](const QByteArray& p) {
                program.state.TriggerList = { { "[abc", "no", 0 }, { p, "yes", 0 } };
            },
            [&](const QByteArray& t) { return filters.FindTrigger(t).has_value(); }, kTriggerErrorMessage },
    };
    for (const ListCase& list : lists) {
        services.messages.clear();
        list.setList("*x*");
        EXPECT_TRUE(list.test("a x")) << list.name << ": the valid entry still works";
        // Neither "abc" nor the literal "[abc" matches: the invalid entry is left out rather than
        // being read loosely.
        EXPECT_FALSE(list.test("abc")) << list.name;
        EXPECT_FALSE(list.test("[abc")) << list.name;
        ASSERT_EQ(services.messages.size(), 1) << list.name;
        // The message is the list's own prefix, then the error number and text joined with nothing
        // between them.
        EXPECT_EQ(services.messages[0].text, list.message + "93Invalid pattern string") << list.name;

        // Reloading identical contents counts as no change, so the error is not reported a second
        // time.
        list.setList("*x*"); // loaded again with the same contents
        list.test("x");
        EXPECT_EQ(services.messages.size(), 1) << list.name;

        list.setList("*y*");
        EXPECT_TRUE(list.test("y")) << list.name;
        // The invalid "[abc" is still there, so the changed list leads to a second report.
        EXPECT_EQ(services.messages.size(), 2) << list.name << ": a changed list is checked again";
    }
}

} // namespace
