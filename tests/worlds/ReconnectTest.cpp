/*
 * Runs a whole program against FakeWorldServer to check automatic reconnection. After a drop the
 * player did not ask for, a site with Reconnect on shows a notice, waits out ReconnectRules'
 * delays on the fake clock, connects, logs in again and reports Reconnected. The fixture's helpers
 * read what a world's display has shown, scrollback included, drop the newest client and step the
 * clock to the exact millisecond a try is due. Other tests show the wait growing after refused or
 * short-lived links, QUIT, Disconnect, Close or a new connection stopping the tries, and a TLS
 * site coming back with its pin.
 */
#include "WorldsTest.h"
#include "frame/WorldWindows.h"
#include "input/CommandActions.h"
#include "platform/TerminalModel.h"
#include "worlds/ReconnectRules.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Extra site keys handed to start(); each test site that should reconnect gets them.
const QList<QPair<QString, QString>> kReconnectOn = { { QStringLiteral("Reconnect"), QStringLiteral("True") } };

/// A program playing a site with Reconnect on, whose world the test closes, takes away and
/// brings back; time moves only on the fake clock.
class ReconnectTest : public WorldsTest {
protected:
    FakeClock& clock() { return services.core.fakeClock; }

    /// Everything the slot's main display has shown, the scrolled-off part too.
    QString shown(int slot) { return world(slot)->Term->ScrollbackText() + world(slot)->Term->ScreenText(); }
    /// The style of the first cell of the last shown row that starts with the text.
    TerminalStyle styleOfRowStarting(int slot, const QString& start)
    {
        const TerminalModel& model = world(slot)->Term->model();
        // Searches from the newest row backwards, so a text shown several times yields its latest
        // row.
        for (qint64 row = model.lastRow(); row >= model.firstRow(); --row) {
            if (model.line(row).text().startsWith(start))
                return model.line(row).styleAt(0);
        }
        // Fails the test but still returns a default style, so the caller gets a value.
        ADD_FAILURE() << "no row starts with " << start.toStdString();
        return {};
    }

    int timesShown(int slot, const QString& text) { return int(shown(slot).count(text)); }
    bool waitForShown(int slot, const QString& text, int times = 1)
    {
        return waitFor([&] { return timesShown(slot, text) >= times; });
    }

    /// Closes the world's newest client (or resets it, as a failing link does) and waits until
    /// the window has said what comes next.
    bool dropWorld(FakeWorldServer& server, int slot = 0, bool reset = false)
    {
        // The notices are counted before the drop so the wait looks for one more notice, not one
        // that an earlier drop left in the scrollback.
        const int disconnects = timesShown(slot, "Disconnected from this world.");
        if (reset)
            server.resetClient(server.clientCount() - 1);
        else
            server.closeClient(server.clientCount() - 1);
        return waitForShown(slot, "Disconnected from this world.", disconnects + 1);
    }

    /// Moves the clock just short of `ms` and checks that no try has started, then on to it.
    void expectTryAfter(qint64 ms, int slot = 0)
    {
        const int tries = timesShown(slot, "Reconnecting...");
        // Stepping to one millisecond before the due time and running events shows the try does
        // not start early.
        clock().advance(ms - 1);
        runEventsFor(20);
        EXPECT_EQ(timesShown(slot, "Reconnecting..."), tries) << "no try before " << ms << " ms";
        // The count is read right after the last millisecond, with no events run in between. So
        // the test needs the try to start as soon as the clock reaches its due time.
        clock().advance(1);
        EXPECT_EQ(timesShown(slot, "Reconnecting..."), tries + 1) << "a try at " << ms << " ms";
    }
};

TEST_F(ReconnectTest, ADroppedWorldComesBackLogsInAndStartsTheDelaysAnew)
{
    FakeWorldServer server;
    start({ { "Home", server.port(), "Alice", "alicepw", kSiteTypeMush, kReconnectOn } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForReceived("connect Alice alicepw\r\n"));
    server.sendLine("Welcome.");
    ASSERT_TRUE(waitForScreen(0, "Welcome."));
    // The style of the world's own text, taken before any notice, for the check at the end of each
    // round.
    const TerminalStyle worldsOwn = styleOfRowStarting(0, "Welcome.");

    for (int round = 1; round <= 2; ++round) {
        // Round 1 closes the client cleanly and round 2 resets it, as a broken link would. Both
        // must reconnect the same way.
        const bool linkFails = round == 2;
        SCOPED_TRACE(linkFails ? "the link fails" : "the world closes");
        clock().advance(ReconnectRules::kSteadyLinkMs); // the link lasted
        ASSERT_TRUE(dropWorld(server, 0, linkFails));
        // The notices pile up in the scrollback, so round n has shown n of them. Each says 5
        // seconds because the link lasted kSteadyLinkMs first.
        EXPECT_EQ(timesShown(0, "Reconnecting in 5 seconds."), round) << "the window says when";
        EXPECT_EQ(world(0)->caption(), "1 Home[Disconnected]");
        EXPECT_EQ(worldsMenu(), QStringList { "1. Home" }) << "the world stays listed while it waits";
        EXPECT_TRUE(shell->lifecycle().reconnecting(0));

        expectTryAfter(5000);
        // The first connection is client 0, so round n leaves n + 1 clients on the server.
        ASSERT_TRUE(server.waitForClients(round + 1));
        ASSERT_TRUE(server.waitForReceived("connect Alice alicepw\r\n", round)) << "logged in again";
        ASSERT_TRUE(waitForShown(0, "Reconnected.", round));
        EXPECT_EQ(world(0)->caption(), "1 Home");
        EXPECT_EQ(shell->mainFrame()->windowTitle(), "1 Home");
        EXPECT_TRUE(shell->mainFrame()->mnuDisconnect->isEnabled());
        EXPECT_FALSE(shell->lifecycle().reconnecting(0));
        EXPECT_EQ(worldsMenu(), QStringList { "1. Home" }) << "listed once";
        server.sendLine("Welcome back.", round);
        ASSERT_TRUE(waitForScreen(0, "Welcome back."));
        EXPECT_EQ(styleOfRowStarting(0, "Welcome back."), worldsOwn) << "the notices' colour ends with them";
    }
}

TEST_F(ReconnectTest, TheWaitGrowsWhileTheWorldStaysAwayAndEachTryEndsBeforeTheNext)
{
    auto server = std::make_unique<FakeWorldServer>();
    const quint16 port = server->port();
    start({ { "Home", port, "Alice", "alicepw", kSiteTypeMush, kReconnectOn } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(dropWorld(*server));
    server.reset(); // nothing listens: each try is refused

    // After each refused try the wait doubles: 5, 10, 20 and 40 seconds, then the 60-second cap.
    expectTryAfter(5000);
    ASSERT_TRUE(waitForShown(0, "Connection refused. Reconnecting in 10 seconds."));
    expectTryAfter(10000);
    ASSERT_TRUE(waitForShown(0, "Connection refused. Reconnecting in 20 seconds."));
    expectTryAfter(20000);
    ASSERT_TRUE(waitForShown(0, "Connection refused. Reconnecting in 40 seconds."));
    expectTryAfter(40000);
    ASSERT_TRUE(waitForShown(0, "Connection refused. Reconnecting in 60 seconds."));

    // A world that takes the connection but never answers holds one try for the whole connect
    // wait; no second try starts beside it.
    FakeWorldServer hangs(FakeWorldServer::Mode::NeverAnswers, QHostAddress::LocalHost, port);
    ASSERT_TRUE(hangs.listening());
    expectTryAfter(60000);
    // Tries have started at 5, 10, 20, 40 and 60 seconds, so five notices. One millisecond short
    // of kConnectWait, the pending try must still be the only one.
    clock().advance(ConnectionLifecycle::kConnectWait.count() - 1);
    runEventsFor(20);
    EXPECT_EQ(timesShown(0, "Reconnecting..."), 5) << "one try at a time";
    clock().advance(1);
    // The timed-out try announces the capped 60-second wait, and the slot stays in use while it
    // waits.
    EXPECT_EQ(timesShown(0, "Connection timed out. Reconnecting in 60 seconds."), 1);
    EXPECT_TRUE(program.state.WorldStates[0].InUse);
    EXPECT_TRUE(services.core.messages.isEmpty()) << "the tries ask the player nothing";
}

TEST_F(ReconnectTest, AWorldThatClosesRightAfterEachReconnectIsTriedLessOftenUntilALinkLasts)
{
    FakeWorldServer server;
    start({ { "Home", server.port(), "Alice", "alicepw", kSiteTypeMush, kReconnectOn } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(dropWorld(server));
    // Counts the server's clients: the first connection plus one per try.
    int clients = 1;
    // Each link is dropped at once, before kSteadyLinkMs passes. So the waits keep growing to the
    // cap, and a 5-second wait is announced only once, after the first drop.
    for (const qint64 wait : { 5000, 10000, 20000, 40000, 60000, 60000 }) {
        SCOPED_TRACE(wait);
        expectTryAfter(wait);
        ASSERT_TRUE(server.waitForClients(++clients));
        ASSERT_TRUE(waitForShown(0, "Reconnected.", clients - 1));
        ASSERT_TRUE(dropWorld(server)) << "the world closes at once";
    }
    EXPECT_EQ(timesShown(0, "Reconnecting in 5 seconds."), 1);
    expectTryAfter(60000);
    ASSERT_TRUE(server.waitForClients(++clients));
    ASSERT_TRUE(waitForShown(0, "Reconnected.", clients - 1));
    // This time the link lasts, so the next drop starts again from 5 seconds.
    clock().advance(ReconnectRules::kSteadyLinkMs);
    ASSERT_TRUE(dropWorld(server));
    EXPECT_EQ(timesShown(0, "Reconnecting in 5 seconds."), 2) << "a link that lasted starts the waits anew";
}

TEST_F(ReconnectTest, OnlyADropThePlayerDidNotAskForIsReconnected)
{
    const struct {
        const char* name;
        bool reconnectOn;
        QByteArray sent; // what the player sent before the world closed
        qint64 sentBeforeCloseMs;
        bool reconnects;
    } cases[] = {
        { "the world closed", true, "look", 0, true },
        { "the site does not reconnect", false, "look", 0, false },
        { "the player sent QUIT", true, "QUIT", 0, false },
        { "... in lower case, with blanks", true, "  quit ", 9000, false },
        { "QUIT was long ago", true, "QUIT", ReconnectRules::kQuitGraceMs + 1, true },
        { "QUIT was not the command", true, "say QUIT", 0, true },
    };
    // Each case starts a fresh program. The shell reset and the cleared ProgramState at the end
    // keep one case's world out of the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWorldServer server;
        start({ { "Home", server.port(), "Alice", "alicepw", kSiteTypeMush,
            { { "Reconnect", c.reconnectOn ? "True" : "False" } } } });
        ASSERT_TRUE(connectByName("home"));
        world(0)->send(c.sent + "\r\n");
        ASSERT_TRUE(server.waitForReceived(c.sent + "\r\n"));
        // The clock moves between the send and the drop. 9000 ms must still fall inside the QUIT
        // grace, while kQuitGraceMs + 1 is past it, so that drop is reconnected.
        clock().advance(c.sentBeforeCloseMs);
        ASSERT_TRUE(dropWorld(server));
        EXPECT_EQ(timesShown(0, "Reconnecting in 5 seconds."), c.reconnects ? 1 : 0);
        clock().advance(5000);
        if (c.reconnects) {
            EXPECT_TRUE(waitForShown(0, "Reconnected."));
        }
        // Five more minutes leave room for any further tries. Only a reconnected case gets a
        // second client, and no case gets a third.
        clock().advance(5 * 60 * 1000);
        runEventsFor(50);
        EXPECT_EQ(server.clientCount(), c.reconnects ? 2 : 1);
        shell.reset();
        program.state = ProgramState {};
    }
}

TEST_F(ReconnectTest, DisconnectingClosingOrConnectingTheSiteAnewStopsTheTries)
{
    FakeWorldServer server, other;
    const struct {
        const char* name;
        std::function<void()> stop;
        int slotTried; // the slot whose window says it stopped, if any
    } ways[] = {
        { "disconnect", [&] { shell->actions().DisconnectWorld(); }, 0 },
        { "close", [&] { shell->actions().CloseWorld(); }, -1 },
        { "the slot is released and reused",
            [&] {
                // Slot 0 is released by hand and Other is connected into that same slot. From then
                // on, Home's pending reconnect must not touch it.
                program.state.WorldStates[0].InUse = false;
                shell->worlds().RebuildWorldList();
                ASSERT_TRUE(connectByName("other"));
                ASSERT_EQ(program.state.CurrentWorld, 0) << "the released slot is taken again";
            },
            -1 },
        { "the site is connected anew", [&] { ASSERT_TRUE(connectByName("home")); }, 0 },
    };
    // Each way starts a fresh program with Home dropped and waiting, then stops the tries.
    // slotTried is -1 where no window is checked for the stop notice.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        start(
            { { "Home", server.port(), "Alice", "alicepw", kSiteTypeMush, kReconnectOn }, { "Other", other.port() } });
        ASSERT_TRUE(connectByName("home"));
        ASSERT_TRUE(dropWorld(server));
        const int clients = server.clientCount();
        way.stop();
        if (way.slotTried >= 0) {
            EXPECT_EQ(timesShown(way.slotTried, "Stopped reconnecting."), 1);
        }
        EXPECT_FALSE(shell->lifecycle().reconnecting(0));
        // Only connecting the site anew adds a client, so there is at most one more client than
        // before the stop.
        const int expected = server.clientCount(); // the site connected anew has one more
        EXPECT_LE(expected - clients, 1);
        clock().advance(5 * 60 * 1000);
        runEventsFor(50);
        EXPECT_EQ(server.clientCount(), expected) << "no try after the stop";
        // The stop comes before the first 5-second wait runs out, so no try was ever announced.
        EXPECT_EQ(timesShown(0, "Reconnecting..."), 0);
        shell.reset();
        program.state = ProgramState {};
    }
}

TEST_F(ReconnectTest, DisconnectingDuringATryEndsIt)
{
    auto server = std::make_unique<FakeWorldServer>();
    const quint16 port = server->port();
    start({ { "Home", port, "Alice", "alicepw", kSiteTypeMush, kReconnectOn } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(dropWorld(*server));
    // With the first server gone and a never-answering listener on its port, the try started at
    // 5000 ms hangs, and reconnecting(0) stays true during it.
    server.reset();
    FakeWorldServer hangs(FakeWorldServer::Mode::NeverAnswers, QHostAddress::LocalHost, port);
    ASSERT_TRUE(hangs.listening());
    clock().advance(5000);
    ASSERT_TRUE(shell->lifecycle().reconnecting(0));

    shell->actions().DisconnectWorld();
    EXPECT_EQ(timesShown(0, "Stopped reconnecting."), 1);
    // After acceptConnections and five more minutes, the world must still be disconnected, with
    // one try shown and no Reconnected.
    hangs.acceptConnections();
    clock().advance(5 * 60 * 1000);
    runEventsFor(500);
    EXPECT_FALSE(world(0)->IPPort1->Connected()) << "the abandoned try does not connect later";
    EXPECT_EQ(timesShown(0, "Reconnected."), 0);
    EXPECT_EQ(timesShown(0, "Reconnecting..."), 1);
}

TEST_F(ReconnectTest, TheDisconnectMenuStaysOfferedForAWorldWaitingToReconnect)
{
    FakeWorldServer server, other;
    start({ { "Home", server.port(), "Alice", "alicepw", kSiteTypeMush, kReconnectOn }, { "Other", other.port() } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(dropWorld(server));
    // Connecting Other makes it the current world, moving away from the waiting Home.
    ASSERT_TRUE(connectByName("other"));
    QAction* disconnect = shell->mainFrame()->mnuDisconnect;

    shell->mainFrame()->mnuArray[0]->trigger(); // back to the waiting world
    ASSERT_EQ(program.state.CurrentWorld, 0);
    EXPECT_TRUE(disconnect->isEnabled()) << "it is the way to stop the tries";
    disconnect->trigger();
    EXPECT_EQ(timesShown(0, "Stopped reconnecting."), 1);
    // Once the tries stop, slot 0 has nothing connected or pending. Switching away and back must
    // not enable the item again.
    EXPECT_FALSE(disconnect->isEnabled());
    shell->mainFrame()->mnuArray[1]->trigger();
    shell->mainFrame()->mnuArray[0]->trigger();
    EXPECT_FALSE(disconnect->isEnabled()) << "nothing is left to disconnect";
}

TEST_F(ReconnectTest, ASecureWorldComesBackSecureWithTheCertificateItTrusts)
{
    FakeWorldServer server;
    server.serveTls("world");
    // The pin is the fingerprint of the certificate the fake server presents, so the first
    // connection and the reconnect can both match it.
    const QString pin = CertificateFingerprint(FakeWorldServer::testCertificate("world"));
    start({ { "Vault", server.port(), "Alice", "alicepw", kSiteTypeMush,
        { { "TLS", "True" }, { "TLSPin", pin }, { "Reconnect", "True" } } } });
    ASSERT_TRUE(connectByName("vault"));
    const QString caption = world(0)->caption();
    ASSERT_TRUE(dropWorld(server));

    expectTryAfter(5000);
    ASSERT_TRUE(waitForShown(0, "Reconnected."));
    ASSERT_TRUE(server.waitForReceived("connect Alice alicepw\r\n", 1)) << "logged in again, over TLS";
    EXPECT_EQ(world(0)->caption(), caption) << "the lock comes back with the world";
    // Neither a certificate question nor a message may appear: the reconnect must use the stored
    // TLS and pin settings on its own.
    EXPECT_TRUE(services.certificateQuestions.isEmpty());
    EXPECT_TRUE(services.core.messages.isEmpty());
}

} // namespace
