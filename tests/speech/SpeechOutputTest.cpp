#include "speech/SpeechOutput.h"

#include "../incoming/LineChainFixture.h"

#include <gtest/gtest.h>

namespace lanthorn::testing {
namespace {

/// The line chain with speech listening: world 1 "Mush" (slot 0) is the current world, world 2
/// is the MUSH "Bob's" in the background, world 3 the MUD "Other" in the background.
class SpeechOutputTest : public LineChainTest {
protected:
    RecordingSpeaker& speaker = services.fakeSpeaker;
    SpeechOutput speech { program, speaker };
    FakeWorldWindow bobs { 1, 1, QStringLiteral("2 Bob's") };

    SpeechOutputTest()
    {
        program.state.Sites[1] = site("Bob's", kSiteTypeMush);
        chain.setListener(&speech);
        speech.setOn(true);
    }

    QStringList heard() { return speaker.finishAll(); }
};

TEST_F(SpeechOutputTest, TheCurrentWorldIsSpokenInArrivalOrderAfterGagsAndSpeechFilters)
{
    program.state.Features.GagsEnabled = 1;
    program.state.GagList = { { "*spam*" } };
    program.state.SpeechFilters = { { "* has connected." }, { "[[]OOC]*" } };
    const QByteArray arriving[] = {
        "Bob says, \"Hi.\"",
        "some spam here", // gagged: neither shown nor spoken
        "Ann has connected.", // shown, not spoken
        "\x1b[32mBob waves.\x1b[0m", // spoken without its colours
        "[OOC] Ann: brb", // shown, not spoken
        "   ", // nothing to say
        "-----------------------", // nor in a rule
        "Bob leaves.",
    };
    for (const QByteArray& line : arriving)
        receive(mush, line);
    EXPECT_EQ(heard(), (QStringList { "Bob says, \"Hi.\"", "Bob waves.", "Bob leaves." }));
    EXPECT_TRUE(mush.Term.written().contains("Ann has connected.")); // filtered lines are still shown
    EXPECT_FALSE(mush.Term.written().contains("spam"));
}

TEST_F(SpeechOutputTest, BackgroundWorldsSpeakOnlyPagesAndChatLinesWithTheWorldsName)
{
    receive(bobs, "Bob says, \"Hi.\""); // not the current world: shown, not spoken
    receive(bobs, "Bob pages: Are you there?");
    receive(bobs, "<Public> Bob: hello all");
    receive(otherMud, "You are in a dark room.\r\nFrom afar, Eve waves.\r\n");
    receive(mush, "Alice smiles.");
    EXPECT_EQ(heard(),
        (QStringList { "Bob's: Bob pages: Are you there?", "Bob's: <Public> Bob: hello all",
            "Other: From afar, Eve waves.", "Alice smiles." }));
}

TEST_F(SpeechOutputTest, ASilentSiteAndSpeechSwitchedOffSayNothing)
{
    program.state.Sites[1].Silent = true;
    receive(bobs, "Bob pages: Are you there?");
    speech.setOn(false);
    receive(mush, "Alice smiles.");
    program.ShowMessage(QStringLiteral("Logging cancelled."), MessageKind::Information);
    EXPECT_EQ(heard(), QStringList {});

    // Switching off stops what was being said, and drops what waited.
    speech.setOn(true);
    receive(mush, "one");
    receive(mush, "two");
    speech.setOn(false);
    EXPECT_EQ(speaker.stops, 1);
    EXPECT_EQ(heard(), QStringList { "one" });
}

TEST_F(SpeechOutputTest, TheProgramsOwnMessagesAreSpokenInTurn)
{
    receive(mush, "Alice smiles.");
    program.ShowMessage(QStringLiteral("Sorry, unable to establish a connection."), MessageKind::Information);
    program.AskYesNo(QStringLiteral("Use WordWrap formatting in log?"), 1);
    program.PlainMessage(QStringLiteral("Disconnected."));
    EXPECT_EQ(heard(),
        (QStringList { "Alice smiles.", "Sorry, unable to establish a connection.", "Use WordWrap formatting in log?",
            "Disconnected." }));
}

TEST_F(SpeechOutputTest, AFloodIsHeardInOrderUpToTheBoundThenSummarised)
{
    for (int i = 1; i <= 200; ++i)
        receive(mush, QByteArray("flood ") + QByteArray::number(i));
    const QStringList said = heard();
    ASSERT_EQ(said.size(), 52);
    for (int i = 0; i < 51; ++i)
        EXPECT_EQ(said[i], QStringLiteral("flood %1").arg(i + 1));
    EXPECT_EQ(said.last(), "149 more lines");
}

TEST_F(SpeechOutputTest, StopRepeatAndReview)
{
    for (const char* line : { "first", "second", "third", "fourth" })
        receive(mush, line);
    receive(bobs, "Bob says, \"Not for review here.\"");
    speech.StopSpeaking();
    EXPECT_EQ(heard(), QStringList { "first" }); // stopped at once; the rest is dropped

    speech.RepeatLastLine();
    EXPECT_EQ(heard().last(), "fourth");

    // Back through the newest three lines of the current world, then forward again.
    speaker.said.clear();
    speech.ReviewBack();
    speech.ReviewBack();
    speech.ReviewBack();
    speech.ReviewForward();
    EXPECT_EQ(heard(), (QStringList { "fourth", "third", "second", "third" }));

    speaker.said.clear();
    speech.ReviewBack();
    speech.ReviewBack();
    speech.ReviewBack(); // before the first line there is none
    speech.ReviewForward();
    EXPECT_EQ(heard(), (QStringList { "second", "first", "No earlier line.", "second" }));

    // A world made current starts its review at its newest line; at the end there is no later one.
    speaker.said.clear();
    program.state.CurrentWorld = 1;
    speech.ReviewForward();
    speech.ReviewBack();
    program.state.CurrentWorld = 0;
    speech.ReviewBack();
    EXPECT_EQ(heard(), (QStringList { "No later line.", "Bob says, \"Not for review here.\"", "fourth" }));
}

TEST_F(SpeechOutputTest, ActivityNamesTheWorldsInTheOrderOfTheActivityList)
{
    speech.SayActivity();
    receive(otherMud, "Something happens.\r\n");
    receive(bobs, "Bob says, \"Hi.\"");
    speech.SayActivity();
    EXPECT_EQ(heard(), (QStringList { "No new activity.", "New activity in 3 Other, 2 Bob's." }));
}

} // namespace
} // namespace lanthorn::testing
