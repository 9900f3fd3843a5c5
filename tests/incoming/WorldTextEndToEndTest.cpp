// Text from a fake world through the connection, the line chain and into the real displays.
#include "WorldsTest.h"
#include "frame/WorldWindows.h"
#include "frame/frmTool.h"
#include "input/CommandActions.h"
#include "platform/TerminalModel.h"

#include <QLabel>
#include <QListWidget>
#include <QSet>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Adds to the shared world fixture a way to read the style of a cell in a displayed row.
class WorldTextEndToEndTest : public WorldsTest {
protected:
    /// The style of the first cell of the shown row that starts with the given text.
    TerminalStyle styleOfRowStarting(int slot, const QString& start, int column = 0)
    {
        const TerminalModel& model = world(slot)->Term->model();
        // Rows are scanned from firstRow up to, but not including, lastRow, and the first row
        // whose text starts with start wins. If no row matches, the test gets a failure and a
        // default style, so the caller's checks fail instead of crashing.
        for (qint64 row = model.firstRow(); row < model.lastRow(); ++row) {
            if (model.line(row).text().startsWith(start))
                return model.line(row).styleAt(column);
        }
        ADD_FAILURE() << "no row starts with " << start.toStdString();
        return {};
    }
};

TEST_F(WorldTextEndToEndTest, AMushWorldsColouredLinesAreWrappedWithTheirIndentAndBright)
{
    FakeWorldServer server;
    // WrapAt and Indent drive the word wrap. TFColor 7 and TBColor 0 are the world's own colours,
    // checked below as kPalette[7] and kPalette[0].
    start({ { "Home", server.port(), " ", "x", kSiteTypeMush,
        { { "WordWrap", "True" }, { "WrapAt", "20" }, { "Indent", "2" }, { "TFColor", "7" }, { "TBColor", "0" } } } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));
    server.sendLine("\x1b[31mRed\x1b[0m words that go on well past the wrap column");
    server.sendLine("plain\ttab");
    // Waiting for the second line also shows that the first one has been handled. The tab shows as
    // four blanks in the text being waited for.
    ASSERT_TRUE(waitForScreen(0, "plain    tab"));

    const QStringList rows = screen(0).split("\r\n");
    // The break comes at the last blank within the width; the escape sequences take no room.
    const qsizetype first = rows.indexOf("Red words that go");
    ASSERT_GE(first, 0) << screen(0).toStdString();
    // The shown text "Red words that go on" fills the 20 columns, and its last blank before index
    // 20 is at index 17, giving "Red words that go". The 18 columns after the indent then hold "on
    // well past the w", which breaks at its blank at index 16.
    EXPECT_EQ(rows[first + 1], "  on well past the");
    EXPECT_EQ(rows[first + 2], "  wrap column");
    const TerminalStyle red = styleOfRowStarting(0, "Red words");
    EXPECT_EQ(red.colours().fore, kPalette[12]) << "bold colours: red shows bright";
    // Column 4 is the "w" of "words", the first cell after the reset sequence.
    const TerminalStyle after = styleOfRowStarting(0, "Red words", 4);
    EXPECT_EQ(after.colours().fore, kPalette[7]) << "after the reset the world's own colour";
    EXPECT_EQ(after.colours().back, kPalette[0]);
}

TEST_F(WorldTextEndToEndTest, AMudWorldsChunksAreShownAsTheyCome)
{
    FakeWorldServer server;
    start({ { "Mud", server.port(), " ", "x", kSiteTypeMud } });
    ASSERT_TRUE(connectByName("mud"));
    ASSERT_TRUE(server.waitForClients(1));
    // The prompt has no line end, yet a MUD world shows it before any more text comes.
    server.sendRaw("What is your name? ");
    ASSERT_TRUE(waitForScreen(0, "What is your name? "));
    server.sendRaw("\r\nI carry 37m of rope\r\n");
    ASSERT_TRUE(waitForScreen(0, "I carry 37m of rope"));
}

TEST_F(WorldTextEndToEndTest, EveryLineLeavesTheConnectionsBufferForTheNext)
{
    // A flood costs no allocation per line: the chain works on the line where the connection
    // put it, and the connection fills the same buffer with the next one.
    FakeWorldServer server;
    start({ { "Home", server.port() } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));
    int lines = 0;
    int freed = 0;
    QSet<const char*> buffers;
    // The lambda sees each line handed out by the connection. It counts the lines and the null
    // buffers, and it records each buffer's data pointer.
    QObject::connect(world(0)->IPPort1, &TcpConnection::dataIn, [&](QByteArray& text, bool) {
        ++lines;
        freed += text.isNull();
        buffers.insert(text.constData());
    });
    QByteArray flood;
    for (int i = 0; i < 200; ++i)
        flood += "line " + QByteArray::number(1000 + i) + "\r\n";
    server.sendRaw(flood);
    ASSERT_TRUE(waitForScreen(0, "line 1199"));
    EXPECT_EQ(lines, 200);
    EXPECT_EQ(freed, 0);
    // A single distinct pointer across 200 lines means that every line was handed out in the same
    // buffer.
    EXPECT_EQ(buffers.size(), 1);
}

TEST_F(WorldTextEndToEndTest, GagsHideTriggersAnswerAndHilitesColour)
{
    FakeWorldServer server;
    setUpAsReturningPlayer();
    // These settings load one gag, one trigger whose reaction is sent back to the world, and one
    // highlight of "Bob" in colour 3.
    for (const auto& [section, key, value] : std::initializer_list<std::tuple<const char*, const char*, const char*>> {
             { "Settings", "LoadGags", "1" },
             { "Settings", "LoadTrigs", "1" },
             { "Gags", "Lines", "1" },
             { "Gags", "Gag1", "* has arrived." },
             { "Trigs", "Lines", "1" },
             { "Trigs", "Trig1", "* pages: *" },
             { "Trigs", "React1", "page | Back soon." },
             { "Trigs", "Stack1", "1" },
             { "Hili", "Lines", "1" },
             { "Hili", "Hili1", "Bob" },
             { "Hili", "CHili1", "3" },
         })
        program.WriteIniString(section, key, value);
    start({ { "Home", server.port(), " ", "x", kSiteTypeMush, { { "TFColor", "7" }, { "TBColor", "0" } } } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));

    server.sendLine("Bob has arrived.");
    server.sendLine("Bob pages: are you there?");
    server.sendLine("Carol waves to Bob.");
    ASSERT_TRUE(waitForScreen(0, "Carol waves to Bob."));
    EXPECT_FALSE(screen(0).contains("has arrived")) << "gagged";
    // The reaction is checked by what the world receives, not by what is shown.
    EXPECT_TRUE(server.waitForReceived("page Bob Back soon.\r\n"));
    // Column 15 of "Carol waves to Bob." is the "B" of "Bob": five letters, a blank, "waves", a
    // blank, "to" and a blank come before it.
    EXPECT_EQ(styleOfRowStarting(0, "Carol waves", 15).colours().fore, kPalette[14]) << "Bob in bright yellow";
    EXPECT_EQ(styleOfRowStarting(0, "Carol waves", 0).colours().fore, kPalette[7]);
}

// The lines a world sent before it closed the connection are shown, but its triggers no longer
// answer, and no message box is shown for them.
TEST_F(WorldTextEndToEndTest, LinesThatArriveAfterTheWorldClosedFireNoTriggers)
{
    FakeWorldServer server;
    setUpAsReturningPlayer();
    for (const auto& [section, key, value] : std::initializer_list<std::tuple<const char*, const char*, const char*>> {
             { "Settings", "LoadTrigs", "1" },
             { "Trigs", "Lines", "1" },
             { "Trigs", "Trig1", "* pages: *" },
             { "Trigs", "React1", "page | Back soon." },
             { "Trigs", "Stack1", "1" },
         })
        program.WriteIniString(section, key, value);
    start({ { "Home", server.port(), " " } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));

    // Paused, the lines wait in the connection until the world has closed it.
    shell->actions().TogglePause();
    for (int i = 0; i < 3; ++i)
        server.sendLine("Bob pages: are you there?");
    server.closeClient();
    // Unpausing only after the close has been seen means the three lines reach the chain after the
    // world has gone.
    ASSERT_TRUE(waitFor([&] { return !world(0)->IPPort1->Connected(); }));
    shell->actions().TogglePause();
    ASSERT_TRUE(waitForScreen(0, "Disconnected from this world."));
    EXPECT_EQ(screen(0).count("Bob pages: are you there?"), 3);
    // The trigger is loaded, but no message is recorded for any of the three lines.
    EXPECT_TRUE(services.core.messages.isEmpty()) << services.core.texts().join(" / ").toStdString();
}

// A box from the chain waits for the player while another world keeps sending: that world's
// text waits in its connection (where the network holds the world back) instead of piling up
// in the program, and is shown, all of it and in order, once the box is answered.
TEST_F(WorldTextEndToEndTest, AWorldSendingWhileAMessageBoxWaitsIsHeldBackAndLosesNothing)
{
    FakeWorldServer home, other;
    setUpAsReturningPlayer();
    // An invalid trigger pattern: the first line to reach the triggers shows a box.
    for (const auto& [section, key, value] : std::initializer_list<std::tuple<const char*, const char*, const char*>> {
             { "Settings", "LoadTrigs", "1" },
             { "Trigs", "Lines", "1" },
             { "Trigs", "Trig1", "[abc" },
             { "Trigs", "React1", "x" },
             { "Trigs", "Stack1", "0" },
             { "Setup", "ScrollRows", "1000" },
         })
        program.WriteIniString(section, key, value);
    // Both worlds use the same bad trigger list; only the first line to reach it is expected to
    // show a box.
    start({ { "Home", home.port(), " " }, { "Other", other.port(), " " } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(connectByName("other"));
    ASSERT_TRUE(home.waitForClients(1));
    ASSERT_TRUE(other.waitForClients(1));
    // Clearing the messages here lets the count below see only the box raised by the bad pattern.
    services.core.messages.clear();

    bool held = false;
    qsizetype waiting = 0;
    // This runs while the box is up. It floods the other world and sends one more home line, then
    // lets events run for 300 ms and records whether the other connection still accepts data and
    // how many bytes it holds.
    services.core.whileShown = [&](const RecordedMessage&) {
        for (int i = 1; i <= 300; ++i)
            other.sendLine("line " + QByteArray::number(i));
        other.sendLine("other done");
        home.sendLine("home two");
        runEventsFor(300);
        held = !world(1)->IPPort1->acceptData();
        waiting = world(1)->IPPort1->bufferedBytes();
    };
    home.sendLine("home one");
    ASSERT_TRUE(waitForScreen(1, "other done"));
    ASSERT_TRUE(waitForScreen(0, "home two"));
    // Exactly one box is expected, though later lines reach the same bad pattern.
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_TRUE(held);
    EXPECT_GT(waiting, 0) << "the rest waited in the connection";
    // Once the box is answered, the other connection takes data again.
    EXPECT_TRUE(world(1)->IPPort1->acceptData());

    // With ScrollRows at 1000, all 300 lines stay in the scrollback and on the screen.
    const QString shown = world(1)->Term->ScrollbackText() + screen(1);
    qsizetype at = 0;
    for (int i = 1; i <= 300; ++i) {
        const qsizetype next = shown.indexOf(QStringLiteral("line %1\r\n").arg(i), at);
        ASSERT_GE(next, at) << "line " << i;
        at = next;
    }
}

// A world closed while paused leaves no pause behind: the next world played in its slot shows
// its text.
TEST_F(WorldTextEndToEndTest, TheNextWorldInTheSlotOfAWorldClosedWhilePausedShowsItsText)
{
    FakeWorldServer server;
    start({ { "Home", server.port(), " " } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));
    shell->actions().TogglePause();
    // The Yes answer is queued for the confirmation that CloseWorld asks, since confirmation is on
    // by default.
    services.core.answer({ MessageAnswer::Yes });
    shell->actions().CloseWorld();
    ASSERT_FALSE(program.state.WorldStates[0].InUse);

    ASSERT_TRUE(connectByName("home"));
    // The server counts both connections it has seen, so the greeting goes to client 1, the new
    // one.
    ASSERT_TRUE(server.waitForClients(2));
    server.sendLine("welcome back", 1);
    EXPECT_TRUE(waitForScreen(0, "welcome back"));
}

TEST_F(WorldTextEndToEndTest, BackgroundWorldsGetTheSeparatorOnceAndAnActivityEntry)
{
    FakeWorldServer alpha, beta;
    // The separator and the activity entry are expected for Alpha, so its lines arrive while Alpha
    // is not the world in front.
    start({ { "Alpha", alpha.port(), " " }, { "Beta", beta.port(), " " } });
    ASSERT_TRUE(connectByName("alpha"));
    ASSERT_TRUE(connectByName("beta"));
    ASSERT_TRUE(alpha.waitForClients(1));
    alpha.sendLine("first");
    alpha.sendLine("second");
    ASSERT_TRUE(waitForScreen(0, "second"));
    EXPECT_EQ(screen(0).count("---------New Activity---------"), 1);
    QListWidget* activity = shell->toolbar()->lworlds;
    ASSERT_EQ(activity->count(), 1);
    EXPECT_EQ(activity->item(0)->text(), "1 Alpha");

    // Double-clicking the entry brings slot 0 to the front and clears its entry.
    Q_EMIT activity->itemDoubleClicked(activity->item(0));
    EXPECT_EQ(program.state.CurrentWorld, 0);
    EXPECT_EQ(activity->count(), 0) << "looking at the world clears its entry";
    // Moving to Beta again makes Alpha's next line unseen text, which opens a second separator.
    shell->worlds().showWorld(1);
    alpha.sendLine("third");
    ASSERT_TRUE(waitForScreen(0, "third"));
    EXPECT_EQ(screen(0).count("---------New Activity---------"), 2) << "a new stretch of unseen text";
}

TEST_F(WorldTextEndToEndTest, TheChatPaneTakesChannelLinesAndPagesWhenAsked)
{
    FakeWorldServer server;
    start({ { "Home", server.port(), " " } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));
    // With pages routed to the chat pane, the pane opens at once.
    shell->actions().togglePages();
    EXPECT_TRUE(world(0)->Chat->isVisible());
    server.sendLine("<Public> Bob: hi");
    server.sendLine("Bob pages: hello");
    server.sendLine("You see a door.");
    ASSERT_TRUE(waitForScreen(0, "You see a door."));
    // The page reaches the chat pane, and the channel line goes there too, while the plain line
    // stays in the main display.
    ASSERT_TRUE(waitFor([&] { return chatScreen(0).contains("Bob pages: hello"); }));
    EXPECT_TRUE(chatScreen(0).contains("<Public> Bob: hi"));
    EXPECT_FALSE(screen(0).contains("Bob pages"));
    // The main display is shorter than its window because the pane takes part of it.
    EXPECT_LT(world(0)->Term->height(), world(0)->widget()->height()) << "the pane shares the window";
}

TEST_F(WorldTextEndToEndTest, BellsBeepAndPauseHoldsTextBackInOrder)
{
    FakeWorldServer server;
    start({ { "Home", server.port(), " " } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));
    // The line carries two bell characters but should sound only one beep.
    server.sendLine("ding\a\a");
    ASSERT_TRUE(waitForScreen(0, "ding"));
    EXPECT_EQ(services.core.beeps, 1) << "one beep for the line";

    shell->actions().TogglePause();
    EXPECT_EQ(shell->toolbar()->lblPause->text(), "1 Home is Paused!");
    for (int i = 1; i <= 50; ++i)
        server.sendLine(QByteArray("held ") + QByteArray::number(i));
    // The 200 ms give the held lines time to arrive, so their absence shows that the pause held
    // them back.
    runEventsFor(200);
    EXPECT_FALSE(screen(0).contains("held 1"));
    shell->actions().TogglePause();
    EXPECT_TRUE(shell->toolbar()->lblPause->text().isEmpty());
    ASSERT_TRUE(waitForScreen(0, "held 50"));
    // The earlier lines may have scrolled off the screen, so the scrollback is searched as well
    // when checking their order.
    const QString shown = screen(0) + world(0)->Term->ScrollbackText();
    EXPECT_LT(shown.indexOf("held 49\r\n"), shown.indexOf("held 50\r\n"));
}

} // namespace
