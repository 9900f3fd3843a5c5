/*
 * Runs the connection lifecycle end to end against in-process fake world servers. Each test starts
 * the shell with a site book through start(), connects worlds by name or through the Connect
 * window, then checks three things: the exact bytes each server received, the world slots in
 * program.state, and the captions and Worlds menu. Deadlines run on services.core.fakeClock,
 * stepped to just short of or past ConnectionLifecycle::kConnectWait. Meanwhile runEventsFor and
 * waitFor turn the real event loop so sockets can progress. The attemptFinished signal marks the
 * end of an attempt, whether it succeeded or failed.
 */
#include "worlds/ConnectionLifecycle.h"

#include "EventLoop.h"
#include "FakeWorldServer.h"
#include "WorldsTest.h"
#include "frame/MDILanthorn.h"
#include "frame/WorldWindows.h"
#include "frame/frmOpen.h"
#include "frame/frmTool.h"
#include "input/CommandActions.h"
#include "platform/TcpConnection.h"
#include "platform/TerminalDisplay.h"
#include "worlds/frmAdd.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace lanthorn;
using namespace lanthorn::testing;
using namespace std::chrono_literals;

namespace {

using Site = TestSite;

// Adds nothing; every helper used below (start, connectByName, world, worldsMenu, screen) comes
// from WorldsTest.
class ConnectionLifecycleTest : public WorldsTest { };

TEST_F(ConnectionLifecycleTest, LoginIsSentForEachWorldType)
{
    FakeWorldServer mush, mud, quiet;
    // Sites given only a name and port log in as Alice with alicepw, as the expected login line
    // shows. Quiet's user is nothing but spaces, which must count as blank.
    start({ { "Mush", mush.port() }, { "Mud", mud.port(), "Bob", "bob pw", kSiteTypeMud },
        { "Quiet", quiet.port(), "   ", "x" } });

    ASSERT_TRUE(connectByName("mush"));
    ASSERT_TRUE(mush.waitForReceived("connect Alice alicepw\r\n"));
    // The wait alone would pass on a repeated login, so the whole received text is compared to
    // prove it arrived exactly once.
    EXPECT_EQ(mush.received(), "connect Alice alicepw\r\n") << "one line, sent once";

    ASSERT_TRUE(connectByName("mud"));
    ASSERT_TRUE(mud.waitForReceived("bob pw\r\n"));
    EXPECT_EQ(mud.received(), "Bob\r\nbob pw\r\n") << "user and password as two lines, as stored";

    ASSERT_TRUE(connectByName("quiet"));
    // With no bytes to wait for, the test waits for the socket and then turns the loop for 100 ms
    // to give a stray login time to arrive.
    ASSERT_TRUE(quiet.waitForClients(1));
    runEventsFor(100);
    EXPECT_TRUE(quiet.received().isEmpty()) << "a blank user sends nothing";
}

TEST_F(ConnectionLifecycleTest, TheFirstWorldTakesSlotZeroAndIsListedAndCurrent)
{
    FakeWorldServer server;
    start({ { "Home", server.port() } });
    // Captured before connecting so the test can prove the connect reuses the window already shown
    // instead of making another.
    frmOpen* slotZero = world(0);
    ASSERT_TRUE(connectByName("home"));

    EXPECT_EQ(world(0), slotZero) << "the window that was already shown is used";
    EXPECT_TRUE(slotZero->isVisible());
    // A caption is the slot number counted from one, then the site name.
    EXPECT_EQ(slotZero->caption(), "1 Home");
    EXPECT_EQ(shell->mainFrame()->windowTitle(), "1 Home");
    EXPECT_EQ(worldsMenu(), QStringList { "1. Home" });
    EXPECT_EQ(program.state.CurrentWorld, 0);
    EXPECT_TRUE(program.state.WorldStates[0].InUse);
    EXPECT_EQ(program.state.WorldMenuCount, 1);
    EXPECT_TRUE(shell->mainFrame()->mnuDisconnect->isEnabled());
    EXPECT_TRUE(slotZero->IPPort1->Connected());
}

TEST_F(ConnectionLifecycleTest, TwoWorldsAtOnceEachInItsOwnSlotAndWindow)
{
    FakeWorldServer a, b;
    start({ { "Alpha", a.port() }, { "Beta", b.port() } });
    ASSERT_TRUE(connectByName("alpha"));
    ASSERT_TRUE(connectByName("beta"));
    EXPECT_EQ(worldsMenu(), (QStringList { "1. Alpha", "2. Beta" }));
    EXPECT_NE(world(0), world(1));
    EXPECT_EQ(world(1)->caption(), "2 Beta");
    EXPECT_EQ(program.state.CurrentWorld, 1);
    EXPECT_EQ(program.state.LastWorldIndex, 1);

    // mnuArray[0] is the first entry of the Worlds menu, here Alpha.
    shell->mainFrame()->mnuArray[0]->trigger();
    EXPECT_EQ(program.state.CurrentWorld, 0) << "the Worlds menu switches worlds";
    EXPECT_EQ(shell->mainFrame()->windowTitle(), "1 Alpha");
    // With two worlds, toggling from world 0 lands on world 1.
    shell->worlds().ToggleWorld();
    EXPECT_EQ(program.state.CurrentWorld, 1);
}

TEST_F(ConnectionLifecycleTest, FailuresReleaseTheSlotWithTheirMessage)
{
    FakeWorldServer hangs(FakeWorldServer::Mode::NeverAnswers);
    struct Case {
        const char* name;
        Site site;
        const char* message;
        bool endsAtTheDeadline; // otherwise the answer comes while the clock stands still
    } cases[] = {
        { "refused", { "Refused", FakeWorldServer::refusedPort() }, "Connection refused.", false },
        { "no answer", { "Silent", hangs.port() }, "Sorry, unable to establish a connection.", true },
        { "port out of range", { "Wide", 0 },
            "Unable to establish a connection, check Host Name and Port Number Parameters.", false },
    };
    // All three failing sites go into one book so a single shell serves every case.
    QList<Site> sites;
    for (const Case& c : cases)
        sites.append(c.site);
    start(sites);
    // The stored port is overwritten with a number above 65535 after start, and the book is
    // reloaded so Wide carries it.
    program.WriteIniString("Wide", "Port", "70000");
    shell->ConnectWindow()->LoadSiteBook();
    FakeClock& clock = services.core.fakeClock;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so the single expected message belongs to this attempt only.
        services.core.messages.clear();
        bool finished = false;
        // The lambda refers to this iteration's local flag, so the connection is removed at the
        // end of each iteration.
        const auto watch = QObject::connect(
            &shell->lifecycle(), &ConnectionLifecycle::attemptFinished, [&](int, bool) { finished = true; });
        shell->lifecycle().ConnectByName(c.site.name.toLower());
        if (c.endsAtTheDeadline) {
            // Stops one tick short of the deadline; runEventsFor lets any early ending surface
            // before the check.
            clock.advance(ConnectionLifecycle::kConnectWait.count() - 1);
            runEventsFor(50);
            EXPECT_FALSE(finished) << "a world that does not answer gets the whole wait";
            // No event loop turn follows, so the deadline must fire inside advance itself.
            clock.advance(1);
            EXPECT_TRUE(finished) << "the wait ends at its deadline";
        } else {
            EXPECT_TRUE(waitFor([&] { return finished; }));
        }
        QObject::disconnect(watch);

        // Every failure, whatever its cause, leaves slot 0 free, the menu empty and world 0
        // current.
        ASSERT_EQ(services.core.messages.size(), 1);
        EXPECT_EQ(services.core.messages[0].text, c.message);
        EXPECT_FALSE(program.state.WorldStates[0].InUse);
        EXPECT_TRUE(worldsMenu().isEmpty());
        EXPECT_FALSE(world(0)->IPPort1->Connected());
        EXPECT_EQ(program.state.CurrentWorld, 0);
        // Two more whole waits would expose a deadline left running after the attempt ended.
        clock.advance(2 * ConnectionLifecycle::kConnectWait.count());
        EXPECT_EQ(services.core.messages.size(), 1) << "the ended attempt has no deadline left";
    }
}

TEST_F(ConnectionLifecycleTest, ClosingOrDisconnectingAConnectingWorldEndsItsAttemptForGood)
{
    FakeWorldServer hangs(FakeWorldServer::Mode::NeverAnswers);
    FakeWorldServer home;
    start({ { "Silent", hangs.port() }, { "Home", home.port() } });
    // Member pointers let closing and disconnecting share one loop body.
    const struct {
        const char* name;
        void (CommandActions::*giveUp)();
    } ways[] = { { "close", &CommandActions::CloseWorld }, { "disconnect", &CommandActions::DisconnectWorld } };
    frmAdd* add = shell->ConnectWindow();
    auto* cmdConnect = add->findChild<QPushButton*>("cmdConnect");
    FakeClock& clock = services.core.fakeClock;

    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        shell->OpenConnectWindow();
        add->findChild<QLineEdit*>("txtName")->setText("Silent");
        // Starts the attempt from the Connect window, against the world that never answers.
        cmdConnect->click();
        ASSERT_EQ(shell->lifecycle().attemptsUnderWay(), 1);
        ASSERT_EQ(program.state.CurrentWorld, 0) << "the first world is connected in the window already shown";
        // Moves part way into the wait so the attempt is abandoned while its deadline is pending.
        clock.advance(5000);
        // Cleared here so any message caused by giving up would be caught.
        services.core.messages.clear();

        (shell->actions().*way.giveUp)();
        EXPECT_EQ(shell->lifecycle().attemptsUnderWay(), 0);
        EXPECT_FALSE(program.state.WorldStates[0].InUse);
        EXPECT_TRUE(cmdConnect->isEnabled());
        EXPECT_TRUE(shell->toolbar()->cmdConnect->isEnabled());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer goes with the attempt";
        EXPECT_TRUE(services.core.messages.isEmpty());

        // The slot is taken again while the abandoned attempt's wait would still run.
        ASSERT_TRUE(connectByName("home"));
        EXPECT_EQ(world(0)->caption(), "1 Home");
        // Each iteration connects Home anew, so the newest client, at clientCount() - 1, is the
        // one to watch.
        ASSERT_TRUE(home.waitForReceived("connect Alice alicepw\r\n", home.clientCount() - 1));
        // Past where the abandoned attempt's deadline would have fallen, had it been kept.
        clock.advance(2 * ConnectionLifecycle::kConnectWait.count());
        runEventsFor(50);
        EXPECT_TRUE(services.core.messages.isEmpty()) << "no deadline is left to report a false failure";
        EXPECT_TRUE(world(0)->IPPort1->Connected()) << "nor to drop the world that logged in";
        EXPECT_TRUE(program.state.WorldStates[0].InUse);
        EXPECT_EQ(worldsMenu(), QStringList { "1. Home" });

        // Answers the confirmation for closing a connected world, so slot 0 is free for the next
        // iteration.
        services.core.answer({ MessageAnswer::Yes });
        shell->actions().CloseWorld();
        ASSERT_FALSE(program.state.WorldStates[0].InUse);
    }
}

TEST_F(ConnectionLifecycleTest, AWorldIsListedOnceAndOnlyWhenItHasConnected)
{
    FakeWorldServer a, b, c;
    // The Confirm setting of 0 lets closing Beta go ahead without asking.
    start({ { "Alpha", a.port() }, { "Beta", b.port() }, { "Gamma", c.port() } }, { { "Confirm", "0" } });
    ASSERT_TRUE(connectByName("alpha"));
    ASSERT_TRUE(connectByName("beta"));
    ASSERT_EQ(program.state.CurrentWorld, 1);

    bool finished = false;
    QObject::connect(&shell->lifecycle(), &ConnectionLifecycle::attemptFinished, [&] { finished = true; });
    shell->lifecycle().ConnectByName("gamma"); // its world answers on a later turn of the event loop
    // The slot is taken as soon as the attempt starts, before the world has answered.
    ASSERT_TRUE(program.state.WorldStates[2].InUse);
    shell->actions().CloseWorld(); // Beta: the Worlds menu is rebuilt while Gamma is being connected
    EXPECT_EQ(worldsMenu(), QStringList { "1. Alpha" });
    EXPECT_EQ(program.state.WorldMenuCount, 1);
    EXPECT_EQ(program.state.CurrentWorld, 0) << "a world still being connected is not made current";
    shell->worlds().ToggleWorld();
    EXPECT_EQ(program.state.CurrentWorld, 0);

    ASSERT_TRUE(waitFor([&] { return finished; }));
    // Gamma keeps its slot number 3 in the menu even though only two worlds are listed.
    EXPECT_EQ(worldsMenu(), (QStringList { "1. Alpha", "3. Gamma" }));
    EXPECT_EQ(program.state.WorldMenuCount, 2);
    EXPECT_EQ(program.state.CurrentWorld, 2);
}

TEST_F(ConnectionLifecycleTest, AServerCloseShowsTheNoticeAndKeepsTheWorldListed)
{
    FakeWorldServer server;
    start({ { "Home", server.port() } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));
    // The world side hangs up; the client learns of it only through the event loop.
    server.closeClient();
    ASSERT_TRUE(waitFor([&] { return world(0)->caption().endsWith("[Disconnected]"); }));
    EXPECT_EQ(world(0)->caption(), "1 Home[Disconnected]");
    // Its result is not checked; the next line reports a screen that never showed the notice.
    waitFor([&] { return screen(0).contains("Disconnected from this world."); }, 1000);
    EXPECT_TRUE(screen(0).contains("Disconnected from this world."));
    EXPECT_TRUE(program.state.WorldStates[0].InUse) << "the slot stays in use until the player closes it";
    EXPECT_EQ(worldsMenu(), QStringList { "1. Home" });
    EXPECT_FALSE(world(0)->IPPort1->Connected());
}

TEST_F(ConnectionLifecycleTest, AReleasedSlotAndItsWindowAreReused)
{
    FakeWorldServer a, b;
    start({ { "Alpha", a.port() }, { "Beta", b.port() } });
    ASSERT_TRUE(connectByName("alpha"));
    ASSERT_TRUE(connectByName("beta"));
    frmOpen* first = world(0);

    // Frees slot 0 directly in state, then rebuilds the list, which must hide and reset that
    // slot's window.
    program.state.WorldStates[0].InUse = false;
    shell->worlds().RebuildWorldList();
    EXPECT_FALSE(first->isVisible());
    // A released window falls back to the bare program title.
    EXPECT_EQ(first->caption(), "Lanthorn");
    EXPECT_EQ(worldsMenu(), QStringList { "2. Beta" });
    EXPECT_EQ(program.state.CurrentWorld, 1);

    ASSERT_TRUE(connectByName("alpha"));
    EXPECT_EQ(world(0), first);
    EXPECT_EQ(program.state.WorldStates.size(), 2) << "no new slot was needed";
    // The reused slot is listed after Beta, so the menu follows the order of connecting, not slot
    // number.
    EXPECT_EQ(worldsMenu(), (QStringList { "2. Beta", "1. Alpha" }));
    EXPECT_TRUE(first->isVisible());
}

TEST_F(ConnectionLifecycleTest, ConnectByNameIgnoresLetterCaseAndTheLastOfTwoNamesWins)
{
    FakeWorldServer first, second;
    // Two sites share one name; only the second server should be contacted.
    start({ { "Twin", first.port() }, { "Twin", second.port() } });
    services.core.messages.clear();
    shell->lifecycle().ConnectByName("nowhere");
    ASSERT_EQ(services.core.messages.size(), 1);
    // The message repeats the name as it was asked for.
    EXPECT_EQ(services.core.messages[0].text, "Couldn't find nowhere in your defined list.");

    ASSERT_TRUE(connectByName("twin"));
    EXPECT_TRUE(second.waitForClients(1));
    EXPECT_EQ(first.clientCount(), 0);
}

TEST_F(ConnectionLifecycleTest, TheConnectButtonConnectsAndPutsTheWindowBack)
{
    FakeWorldServer server;
    start({ { "Home", server.port() } });
    frmAdd* add = shell->ConnectWindow();
    shell->OpenConnectWindow();
    add->findChild<QLineEdit*>("txtName")->setText("Home");
    bool finished = false;
    QObject::connect(&shell->lifecycle(), &ConnectionLifecycle::attemptFinished, [&] { finished = true; });
    add->findChild<QPushButton*>("cmdConnect")->click();
    // The window hides at the click, before the attempt has finished.
    EXPECT_FALSE(add->isVisible());
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_TRUE(server.waitForReceived("connect Alice alicepw\r\n"));
    EXPECT_TRUE(add->findChild<QPushButton*>("cmdConnect")->isEnabled());
    EXPECT_FALSE(add->isExpanded());
    EXPECT_EQ(worldsMenu(), QStringList { "1. Home" });
}

TEST_F(ConnectionLifecycleTest, ADeletedSiteKeepsPlayingWithItsOwnSettings)
{
    FakeWorldServer a, b;
    start({ { "Alpha", a.port() }, { "Beta", b.port() } });
    ASSERT_TRUE(connectByName("beta"));
    // Deleting Alpha moves Beta to index 0 of the book; the open world must follow it.
    frmAdd* add = shell->ConnectWindow();
    add->findChild<QLineEdit*>("txtName")->setText("Alpha");
    services.core.answer({ MessageAnswer::Yes });
    add->DeleteSite();
    // Slot 0's SiteIndex must have been moved to Beta's new place in the book.
    const int site = program.state.WorldStates[0].SiteIndex;
    ASSERT_GE(site, 0);
    EXPECT_EQ(program.state.Sites[site].Name, "Beta");

    add->findChild<QLineEdit*>("txtName")->setText("Beta");
    services.core.answer({ MessageAnswer::Yes });
    // Deleting the site being played takes it off the list shown, yet the slot still reaches its
    // record.
    add->DeleteSite();
    EXPECT_EQ(program.state.Sites[program.state.WorldStates[0].SiteIndex].Name, "Beta")
        << "a deleted site still being played keeps its record";
    EXPECT_EQ(add->findChild<QListWidget*>("cmbWorlds")->count(), 0);
}

TEST_F(ConnectionLifecycleTest, ASiteBookChangedWhileConnectingLogsInWithTheSiteBeingConnected)
{
    FakeWorldServer a, b;
    start({ { "Alpha", a.port() }, { "Beta", b.port(), "Bob", "bobpw" } });
    // Returns before the world answers, leaving time to change the book mid-attempt.
    shell->lifecycle().ConnectByName("beta");
    // Before the world answers, deleting Alpha moves Beta to index 0 of the book.
    frmAdd* add = shell->ConnectWindow();
    add->findChild<QLineEdit*>("txtName")->setText("Alpha");
    services.core.answer({ MessageAnswer::Yes });
    add->DeleteSite();

    ASSERT_TRUE(b.waitForClients(1));
    // Beta's own user and password are sent, not those of whatever now sits at Beta's old index.
    ASSERT_TRUE(b.waitForReceived("connect Bob bobpw\r\n"));
    EXPECT_EQ(worldsMenu(), QStringList { "1. Beta" });
    // The window and its slot must agree on the site's new index.
    EXPECT_EQ(world(0)->siteIndex(), program.state.WorldStates[0].SiteIndex);
}

TEST_F(ConnectionLifecycleTest, ATwentySecondWorldIsRefusedPlainly)
{
    FakeWorldServer server;
    QList<Site> sites;
    // Each user is a single space, so no login is sent and the server sees only connections.
    for (int i = 1; i <= 22; ++i)
        sites.append({ QStringLiteral("World%1").arg(i), server.port(), QStringLiteral(" ") });
    start(sites);
    for (int i = 1; i <= 21; ++i)
        ASSERT_TRUE(connectByName(QStringLiteral("world%1").arg(i))) << i;
    services.core.messages.clear();
    // The 22nd world is refused before any socket is opened.
    EXPECT_FALSE(connectByName("world22"));
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_TRUE(services.core.messages[0].text.startsWith("Lanthorn can have at most 21 worlds open at once."));
    EXPECT_EQ(server.clientCount(), 21) << "the refused world was never connected";
    // Slot 21, tried for the 22nd world, must not be left taken.
    EXPECT_FALSE(program.state.WorldStates[21].InUse);
    EXPECT_EQ(worldsMenu().size(), 21);
    EXPECT_EQ(worldsMenu().last(), "21. World21");
}

TEST_F(ConnectionLifecycleTest, AnIpv6AddressConnectsFromTheConnectWindowAndTheCommandLine)
{
    // Skipped rather than failed where no IPv6 loopback can be bound.
    if (!FakeWorldServer::canListenOn(QHostAddress::LocalHostIPv6))
        GTEST_SKIP() << "this machine cannot listen on ::1 (IPv6 is switched off)";
    FakeWorldServer v6(FakeWorldServer::Mode::Answers, QHostAddress::LocalHostIPv6);
    ASSERT_TRUE(v6.listening());
    const QString port = QString::number(v6.port());
    const struct {
        const char* name;
        QString arguments; // on the command line; empty: typed into a new site
    } cases[] = {
        { "Typed", {} },
        { "HostAndPort", QStringLiteral("::1 ") + port },
        { "Link", QStringLiteral("telnet://[::1]:") + port },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a fresh shell over empty state, so sites saved in an earlier case do
        // not carry over.
        shell.reset();
        program.state = ProgramState {};
        setUpAsReturningPlayer();
        startShell(c.arguments);
        services.core.messages.clear();
        frmAdd* add = shell->ConnectWindow();
        const auto field = [add](const char* name) { return add->findChild<QLineEdit*>(name); };
        // The typed case fills a new site by hand. The command-line cases expect the Connect
        // window already open with the host filled from the arguments.
        if (c.arguments.isEmpty()) {
            shell->OpenConnectWindow();
            add->findChild<QPushButton*>("cmdNew")->click();
            field("txtHost")->setText("::1");
            field("txtPort")->setText(port);
        }
        ASSERT_TRUE(add->isVisible());
        EXPECT_EQ(field("txtHost")->text(), "::1");
        field("txtName")->setText(c.name);
        field("txtUserId")->setText("Alice");
        field("txtPass")->setText("alicepw");
        add->findChild<QPushButton*>("cmdSave")->click();
        EXPECT_TRUE(services.core.messages.isEmpty());

        // The count before connecting is the index the new client will have on the server.
        const int before = v6.clientCount();
        bool finished = false;
        QObject::connect(&shell->lifecycle(), &ConnectionLifecycle::attemptFinished, [&] { finished = true; });
        add->findChild<QPushButton*>("cmdConnect")->click();
        ASSERT_TRUE(waitFor([&] { return finished; }));
        EXPECT_TRUE(world(0)->IPPort1->Connected());
        ASSERT_TRUE(v6.waitForReceived("connect Alice alicepw\r\n", before));
        // Sends to the client opened in this case, whose output must reach world 0's screen.
        v6.sendLine("Over IPv6.", before);
        EXPECT_TRUE(waitForScreen(0, "Over IPv6."));
    }
}

} // namespace
