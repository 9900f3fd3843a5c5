#include "EventLoop.h"
#include "LineChainFixture.h"
#include "incoming/AnsiText.h"
#include "incoming/TriggerLoopGuard.h"
#include "platform/TerminalModel.h"

using namespace lanthorn;
using lanthorn::testing::FakeWorldWindow;
using lanthorn::testing::LineChainTest;
using lanthorn::testing::RecordedMessage;
using lanthorn::testing::waitFor;

namespace {

struct AssemblyCase {
    const char* received;
    const char* shown; // everything written, colour settings left out
    const char* plain;
    int beeps;
};

TEST_F(LineChainTest, MushLinesLoseCarriageReturnsBellsAndTabsAndEscapesInTheirPlainText)
{
    const AssemblyCase cases[] = {
        { "abc\r", "abc\r\n", "abc", 0 },
        { "a\rb\r", "ab\r\n", "ab", 0 },
        { "a\tb", "a    b\r\n", "a    b", 0 },
        { "\a\a\ax\a", "x\r\n", "x", 1 },
        { "\x1b[1;31mRed\x1b[0m text", "\x1b[1;31mRed text\r\n", "Red text", 0 },
        { "\x1bx", "\x1bx\r\n", "x", 0 },
        { "\x1b[2JHello more", "\x1b[2JHello more\r\n", "Hello more", 0 },
        { "", "\r\n", "", 0 },
    };
    for (const AssemblyCase& c : cases) {
        mush.Term.clear();
        buffer(0).clear();
        services.beeps = 0;
        receive(mush, c.received);
        EXPECT_EQ(mush.Term.written(), QByteArray(c.shown)) << c.received;
        EXPECT_EQ(buffer(0), "\r\n" + QByteArray(c.plain)) << c.received;
        EXPECT_EQ(services.beeps, c.beeps) << c.received;
    }
}

TEST_F(LineChainTest, MudChunksKeepLineEndsAndTreatTabsOnlyWithABell)
{
    const AssemblyCase cases[] = {
        { "a\tb\r\n", "a\tb\r\n", "a\tb\r\n", 0 },
        { "\aa\tb\r\n", "a    b\r\n", "a    b\r\n", 1 },
        { "x\r\ny\r\n", "x\r\ny\r\n", "x\r\ny\r\n", 0 },
        { "1234 me/note x", "1234 me/note x", "1234 me/note x", 0 },
        { "\x1b[32mgreen\r\n", "\x1b[32mgreen\r\n", "green\r\n", 0 },
    };
    for (const AssemblyCase& c : cases) {
        mud.Term.clear();
        buffer(1).clear();
        services.beeps = 0;
        receive(mud, c.received);
        EXPECT_EQ(mud.Term.written(), QByteArray(c.shown)) << c.received;
        EXPECT_EQ(buffer(1), QByteArray(c.plain)) << c.received;
        EXPECT_EQ(services.beeps, c.beeps) << c.received;
    }
    EXPECT_TRUE(frame.grabs.isEmpty());
}

// A hostile world cannot make the program beep without end: one beep per unit at most, and
// only a few a second for each world.
TEST_F(LineChainTest, BellsBeepOncePerUnitAndOnlyAFewTimesASecondPerWorld)
{
    receive(mud, QByteArray(100000, '\a') + "x\r\n");
    EXPECT_EQ(services.beeps, 1);
    EXPECT_EQ(mud.Term.written(), "x\r\n");
    receive(mush, "ding\a");
    EXPECT_EQ(services.beeps, 2) << "each world beeps on its own";

    // A second of a line with a BEL every 10 ms.
    services.fakeClock.advance(1000);
    services.beeps = 0;
    for (int i = 0; i < 100; ++i) {
        receive(mush, "ding\a");
        services.fakeClock.advance(10);
    }
    EXPECT_GE(services.beeps, 1);
    EXPECT_LE(services.beeps, 5);
    EXPECT_EQ(mush.Term.written().count("ding\r\n"), 101) << "every line is shown";

    // After a quiet second the next BEL beeps at once.
    services.fakeClock.advance(1000);
    services.beeps = 0;
    receive(mush, "\adong");
    EXPECT_EQ(services.beeps, 1);
}

TEST_F(LineChainTest, MushPiecesWithoutLineEndAreDroppedAndGrabAnswersGoToTheInputBox)
{
    program.state.WorldStates[0].Logging = true;
    chain.DataIn(mush, "no line end", false);
    receive(mush, "1234 me/note Some text.\r");
    EXPECT_EQ(frame.grabs, QList<QByteArray> { "1234 me/note Some text." });
    EXPECT_TRUE(mush.Term.events.isEmpty());
    EXPECT_TRUE(frame.logged.isEmpty());
    EXPECT_TRUE(buffer(0).isEmpty());

    chain.DataIn(mud, "no line end", false);
    EXPECT_EQ(mud.Term.written(), "no line end");
}

// Received text split at every byte over two units shows and buffers as the whole does: an
// escape sequence cut at the end of one unit is carried to the next, and shown once.
TEST_F(LineChainTest, SequencesCutBetweenUnitsAreCarriedAndShownOnce)
{
    program.state.Sites[0].BoldANSI = 1;
    const QByteArray inputs[] = {
        "Red \x1b[1;31mbold\x1b[0m plain\r\n",
        "\x1b[0;32mgreen\x1b[37mwhite\r\n",
        "a\x1b"
        "b\x1b[2Jc",
        "\x1b[38;5;208mX\x1b[m",
    };
    for (const QByteArray& input : inputs) {
        for (FakeWorldWindow* world : { &mush, &mud }) {
            const int slot = world->slot();
            const bool isMush = world == &mush;
            const QByteArray text = isMush ? QByteArray(input).replace("\r\n", "") : input;
            world->Term.clear();
            buffer(slot).clear();
            receive(*world, text);
            const QList<QByteArray> whole = joined(world->Term.events);
            const QByteArray wholePlain = buffer(slot);

            for (qsizetype cut = 0; cut <= text.size(); ++cut) {
                world->Term.clear();
                buffer(slot).clear();
                receive(*world, text.first(cut));
                if (isMush) {
                    // The first line's end is the only difference a MUSH world shows.
                    ASSERT_FALSE(world->Term.events.isEmpty());
                    ASSERT_TRUE(world->Term.events.last().endsWith("\r\n"));
                    world->Term.events.last().chop(2);
                }
                receive(*world, text.sliced(cut));
                ASSERT_EQ(joined(world->Term.events), whole) << text.constData() << " cut at " << cut;
                ASSERT_EQ(buffer(slot).replace("\r\n", ""), QByteArray(wholePlain).replace("\r\n", ""))
                    << text.constData() << " cut at " << cut;
            }
        }
    }
}

// A malformed sequence ends at the first byte that cannot belong to it: only its own bytes are
// lost, and the display shows what the plain text (buffer, log, triggers) holds.
TEST_F(LineChainTest, AMalformedSequenceLosesOnlyItsOwnBytesOnTheDisplayAndInThePlainText)
{
    const QByteArray tail = QByteArray(64 * 1024, 'x') + "\r\n";
    const struct {
        QByteArray received;
        QByteArray plain;
    } cases[] = {
        { "a\x1b[3\xc3\xa9 rest of the line\r\n", "a\xc3\xa9 rest of the line\r\n" },
        { "one\x1b[1;\r\ntwo\r\n", "one\r\ntwo\r\n" },
        { "x\x1b[12\x1b[32my\r\n", "xy\r\n" },
        { "\x1b[\xe9t\xe9\r\n", "\xe9t\xe9\r\n" },
        { "\x1b[1\xe2\x82\xac" + tail, "\xe2\x82\xac" + tail },
    };
    for (const auto& c : cases) {
        for (FakeWorldWindow* world : { &mush, &mud }) {
            // A MUSH world gets the cases that are one line.
            const bool isMush = world == &mush;
            if (isMush && c.received.count("\r\n") > 1)
                continue;
            const QByteArray received = isMush ? c.received.chopped(2) : c.received;
            const QByteArray plain = isMush ? c.plain.chopped(2) : c.plain;
            world->Term.clear();
            buffer(world->slot()).clear();
            receive(*world, received);
            EXPECT_EQ(buffer(world->slot()), (isMush ? "\r\n" : "") + plain) << received.left(40).constData();

            TerminalModel shown;
            shown.Disp(world->Term.written());
            TerminalModel expected;
            expected.Disp(isMush ? plain + "\r\n" : plain);
            EXPECT_EQ(shown.ScreenText(), expected.ScreenText()) << received.left(40).constData();
        }
    }
}

TEST_F(LineChainTest, EachWorldKeepsItsOwnEscapeFragment)
{
    receive(mud, "one \x1b[3");
    receive(otherMud, "two\r\n");
    receive(mud, "1mthree");
    EXPECT_EQ(mud.Term.written(), "one \x1b[31mthree");
    EXPECT_EQ(otherMud.Term.written(), "two\r\n");
    EXPECT_EQ(buffer(2), "two\r\n");

    receive(mud, "x\x1b[3");
    chain.ResetWorld(1);
    receive(mud, "1my");
    EXPECT_EQ(mud.Term.written(), "one \x1b[31mthreex1my") << "a reset slot forgets its fragment";
}

TEST_F(LineChainTest, AnOverlongUnfinishedSequenceIsDroppedNotCarried)
{
    receive(mud, "a\x1b[" + QByteArray(300, '1'));
    receive(mud, "mb");
    EXPECT_EQ(mud.Term.written(), "amb");
}

TEST_F(LineChainTest, AGaggedLineIsLoggedAndBufferedButNeitherTriggersNorShows)
{
    program.state.Features.GagsEnabled = 1;
    program.state.Features.TriggersEnabled = 1;
    program.state.WorldStates[0].Logging = true;
    program.state.GagList = { { "*has arrived.*" } };
    program.state.TriggerList = { { "*", "wave", 0 } };
    receive(mush, "\x1b[32mBob has arrived.\x1b[0m");
    EXPECT_EQ(frame.logged, (QList<std::pair<QByteArray, int>> { { "Bob has arrived.", 0 } }));
    EXPECT_EQ(buffer(0), "\r\nBob has arrived.");
    EXPECT_TRUE(mush.sent.isEmpty());
    EXPECT_TRUE(mush.Term.events.isEmpty());

    // The gag test sees the escapes: this pattern misses the coloured line.
    program.state.GagList = { { "* has arrived." } };
    receive(mush, "\x1b[32mBob has arrived.\x1b[0m");
    EXPECT_EQ(mush.sent, QList<QByteArray> { "wave\r\n" });
    EXPECT_EQ(mush.Term.written(), "\x1b[32mBob has arrived.\r\n");

    program.state.Features.GagsEnabled = 0;
    program.state.GagList = { { "*" } };
    receive(mush, "shown");
    EXPECT_TRUE(mush.Term.written().endsWith("shown\r\n"));
}

TEST_F(LineChainTest, MushTriggersSeeThePlainTextMudTriggersTheReceivedChunk)
{
    program.state.Features.TriggersEnabled = 1;
    program.state.TriggerList = { { "* has arrived.", "wave |", 1 } };
    receive(mush, "\x1b[32mBob has arrived.\x1b[0m");
    EXPECT_EQ(mush.sent, QList<QByteArray> { "wave Bob\r\n" });
    receive(mud, "\x1b[32mBob has arrived.\x1b[0m\r\n");
    EXPECT_TRUE(mud.sent.isEmpty());
    // Without a line end only the escapes tell the received chunk from its plain text.
    receive(mud, "\x1b[32mBob has arrived.\x1b[0m");
    EXPECT_TRUE(mud.sent.isEmpty()) << "a MUD world's triggers see the escapes";
    receive(mud, "Ann has arrived.");
    EXPECT_EQ(mud.sent, QList<QByteArray> { "wave Ann\r\n" });

    program.state.Features.TriggersEnabled = 0;
    receive(mush, "Bob has arrived.");
    EXPECT_EQ(mush.sent.size(), 1);
}

TEST_F(LineChainTest, AWorldWhoseTriggersLoopIsPausedAndToldOnceInItsDisplay)
{
    program.state.Features.TriggersEnabled = 1;
    program.state.TriggerList = { { "* pages: *", "page |=got it", 1 } };
    for (int i = 0; i <= TriggerLoopGuard::kMostReactions; ++i)
        receive(mush, "Bob pages: got it");
    EXPECT_EQ(mush.sent.size(), TriggerLoopGuard::kMostReactions);
    EXPECT_EQ(mush.sent.last(), "page Bob=got it\r\n");
    const QByteArray notice(kTriggersPausedNotice);
    EXPECT_EQ(mush.Term.written().count(notice), 1);
    // The notice is followed by the world's colours, then the line itself is shown.
    const qsizetype at = mush.Term.events.indexOf(notice);
    ASSERT_GE(at, 0);
    EXPECT_EQ(mush.Term.events.mid(at + 1, 3), (QList<QByteArray> { "<fore 7>", "<back 1>", "Bob pages: got it\r\n" }));

    receive(mush, "Bob pages: got it");
    receive(mud, "Ann pages: hi");
    EXPECT_EQ(mush.sent.size(), TriggerLoopGuard::kMostReactions) << "paused";
    EXPECT_EQ(mush.Term.written().count(notice), 1) << "told once";
    EXPECT_EQ(mud.sent, QList<QByteArray> { "page Ann=got it\r\n" }) << "another world's triggers go on";

    chain.triggerGuard().resumeAll();
    receive(mush, "Bob pages: got it");
    EXPECT_EQ(mush.sent.size(), TriggerLoopGuard::kMostReactions + 1);

    // Released and reused, the slot starts afresh.
    for (int i = 0; i <= TriggerLoopGuard::kMostReactions; ++i)
        receive(mush, "Bob pages: got it");
    ASSERT_TRUE(chain.triggerGuard().isPaused(0));
    chain.ResetWorld(0);
    EXPECT_FALSE(chain.triggerGuard().isPaused(0));
}

TEST_F(LineChainTest, AUnitForASlotOrSiteThatIsGoneRebuildsTheWorldList)
{
    FakeWorldWindow noSlot(7, 0);
    receive(noSlot, "x");
    FakeWorldWindow noSite(0, 9);
    receive(noSite, "x");
    EXPECT_EQ(frame.rebuilds, 2);

    // Another failure ends the unit quietly; the next one starts afresh.
    program.state.WorldStates[0].Logging = true;
    frame.logFailure = LanthornError(5, "Invalid procedure call");
    receive(mush, "lost");
    frame.logFailure.reset();
    receive(mush, "next");
    EXPECT_EQ(mush.Term.written(), "next\r\n");
    EXPECT_EQ(frame.rebuilds, 2);
}

TEST_F(LineChainTest, UnitsArrivingWhileAUnitIsProcessedWaitTheirTurn)
{
    frame.minimized = true;
    frame.notify = true;
    QByteArray shownWhileWaiting;
    bool arrived = false;
    services.whileShown = [&](const RecordedMessage&) {
        if (std::exchange(arrived, true))
            return;
        receive(mush, "second");
        receive(mud, "chunk");
        receive(mush, "third");
        shownWhileWaiting = mush.Term.written() + mud.Term.written();
    };
    receive(mush, "first");
    EXPECT_EQ(services.texts(), QStringList { "Activity in 1 Mush" });
    EXPECT_TRUE(shownWhileWaiting.isEmpty()) << "the chain is not entered again";
    EXPECT_EQ(mush.Term.written(), "first\r\nsecond\r\nthird\r\n");
    EXPECT_EQ(mud.Term.written(), "chunk");
    EXPECT_EQ(buffer(0), "\r\nfirst\r\nsecond\r\nthird");

    // A slot reset while units wait drops them.
    services.whileShown = [&](const RecordedMessage&) {
        receive(mud, "dropped");
        chain.ResetWorld(1);
    };
    program.state.NotifyPending = 0;
    receive(mush, "fourth");
    EXPECT_EQ(mud.Term.written(), "chunk");
    EXPECT_TRUE(mud.acceptingData) << "a reset slot is not held";
}

// While the chain is busy (here a box waits for the player), every world that delivers to it
// is held: it stops reading after one unit, which waits its turn. Once free, the chain works
// through what waits in slices, letting the event loop run between them, and only then lets
// the worlds read again; a world the player paused meanwhile stays paused.
TEST_F(LineChainTest, WorldsDeliveringWhileTheChainIsBusyAreHeldAndTheBacklogGoesInSlices)
{
    frame.minimized = true;
    frame.notify = true;
    services.whileShown = [&](const RecordedMessage&) {
        receive(mud, "m1");
        receive(otherMud, "o1");
        EXPECT_FALSE(mud.acceptingData);
        EXPECT_FALSE(otherMud.acceptingData);
    };
    // A slow display: every write takes a whole slice.
    for (FakeWorldWindow* world : { &mush, &mud, &otherMud })
        world->Term.onWrite = [&] { services.fakeClock.advance(LineChain::kSliceMs); };
    receive(mush, "first");
    services.whileShown = nullptr;
    EXPECT_EQ(mush.Term.written(), "first\r\n");
    EXPECT_EQ(mud.Term.written(), "m1") << "the first slice";
    EXPECT_TRUE(otherMud.Term.written().isEmpty()) << "the rest waits for the next turn of the event loop";

    // What arrives meanwhile waits behind the backlog.
    receive(mush, "second");
    EXPECT_FALSE(mush.acceptingData);
    // The player ends a pause of a held world, and pauses another, between two slices.
    mush.acceptingData = true;
    receive(mush, "third");
    EXPECT_FALSE(mush.acceptingData) << "held again";
    program.state.WorldStates[2].Paused = true;
    ASSERT_TRUE(waitFor([&] { return mush.Term.written().endsWith("third\r\n"); }, 2000));
    EXPECT_EQ(otherMud.Term.written(), "o1");
    EXPECT_EQ(buffer(0), "\r\nfirst\r\nsecond\r\nthird");
    EXPECT_TRUE(mush.acceptingData);
    EXPECT_TRUE(mud.acceptingData);
    EXPECT_FALSE(otherMud.acceptingData) << "a paused world stays paused";
}

} // namespace
