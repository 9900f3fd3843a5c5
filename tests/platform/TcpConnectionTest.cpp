/*
 * Tests TcpConnection against a fake world on loopback: how incoming bytes become units, how typed
 * data goes out, how delivery is paused and batched, and how a connection opens, fails and closes.
 * Each test uses the ConnectionTest fixture: connection is the object under test, world the fake
 * server, and units and events record what the connection's signals delivered, in order. connectTo
 * is called before any data is exchanged, and the world indexes its clients in the order they
 * connected, so a test that connects again addresses the newest client. The flow tests send more
 * than the kernel's buffers hold and check that the connection holds the sender back, delivers in
 * limited batches per event-loop turn and never re-enters a handler. The lifecycle tests check
 * that failures are reported after setConnected returns, that closing by the program is silent and
 * that bad settings raise errors.
 */
#include "ConnectionTest.h"
#include "ErrorNumberOf.h"
#include "core/LanthornError.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <numeric>
#include <sys/resource.h>
#include <unistd.h>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// "line 000000 ..." lines of about 80 bytes, each ending in CR LF.
QByteArray numberedLines(int first, int count)
{
    // Each line is 75 bytes: "line ", a seven-digit zero-padded number and the sentence, so
    // reserving 80 bytes per line covers them all.
    QByteArray lines;
    lines.reserve(qsizetype(count) * 80);
    for (int i = first; i < first + count; ++i)
        lines += QByteArray("line ") + QByteArray::number(i).rightJustified(7, '0')
            + " Somebody says, \"the quick brown fox jumps over the lazy dog\"\r\n";
    return lines;
}

QByteArray numberedLine(int i)
{
    // Removes the LF so the result equals a delivered unit, which drops the terminator but keeps
    // the CR.
    QByteArray line = numberedLines(i, 1);
    line.chop(1); // the LF is the terminator; the CR stays
    return line;
}

} // namespace

using TcpConnectionLines = ConnectionTest;

TEST_F(TcpConnectionLines, OneUnitPerLineWithCrsKeptAndPartialLineWaiting)
{
    connectTo(world);
    // "a\rb" shows that a lone CR does not end a line, and the final CR LF yields a unit made of
    // one CR.
    world.sendRaw("abc\r\na\rb\n\r\n");
    // A NUL byte passes through, and the doubled 0xFF is delivered as a single 0xFF.
    world.sendRaw(bytes("nul\0here \xff\xff\xe9\r\n"));
    world.sendRaw("partial");
    ASSERT_TRUE(waitForUnits(4));
    // The extra time proves that "partial" is not delivered without its LF.
    runEventsFor(100);
    ASSERT_EQ(units.size(), 4) << "a partial line must wait for its LF";
    // The CR and the LF arrive in separate sends, and the unit waits for the LF.
    world.sendRaw(" line\r");
    world.sendRaw("\n");
    ASSERT_TRUE(waitForUnits(5));
    EXPECT_EQ(texts(), (QList<QByteArray> { "abc\r", "a\rb", "\r", bytes("nul\0here \xff\xe9\r"), "partial line\r" }));
    for (const Unit& unit : units)
        EXPECT_TRUE(unit.endOfLine);
    EXPECT_EQ(events.first(), "connected");
}

TEST_F(TcpConnectionLines, LongRunsComeInPiecesOfOneMebibyte)
{
    // A line longer than kMaxLine is cut into pieces of at most kMaxLine bytes, and only the last
    // piece is marked as the line end.
    constexpr qsizetype M = TcpConnection::kMaxLine;
    struct Case {
        qsizetype length; // bytes before the LF
        QList<qsizetype> pieces;
    } cases[] = {
        { M, { M } },
        { M + 1, { M, 1 } },
        { 2 * M + M / 2, { M, M, M / 2 } },
        { 2 * M, { M, M } },
    };
    connectTo(world);
    for (const Case& c : cases) {
        units.clear();
        world.sendRaw(QByteArray(c.length, 'x') + "\nnext\n");
        ASSERT_TRUE(waitForUnits(c.pieces.size() + 1)) << c.length;
        ASSERT_EQ(units.size(), c.pieces.size() + 1) << c.length;
        for (qsizetype i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(units[i].text.size(), c.pieces[i]) << c.length << " piece " << i;
            EXPECT_EQ(units[i].endOfLine, i == c.pieces.size() - 1) << c.length << " piece " << i;
        }
        // The short line after each long one shows that splitting leaves the next line whole.
        EXPECT_EQ(units.last().text, "next");
    }
}

TEST_F(TcpConnectionLines, EmptyTerminatorDeliversEachArrivalAsItCame)
{
    // With an empty terminator, each arrival is delivered as it came, with its CR LF kept and no
    // unit marked as a line end.
    connectTo(world, "");
    world.sendRaw("You see\r\na room");
    ASSERT_TRUE(waitFor([this] { return joined() == "You see\r\na room"; }));
    const qsizetype firstArrival = units.size();
    // The option request at the head of this arrival is removed from the text and answered, as the
    // last check shows.
    world.sendRaw("\xff\xfd\x01"
                  " and more\n");
    ASSERT_TRUE(waitFor([this] { return joined() == "You see\r\na room and more\n"; }));
    EXPECT_GT(units.size(), firstArrival) << "a later arrival is a unit of its own";
    for (const Unit& unit : units)
        EXPECT_FALSE(unit.endOfLine);
    EXPECT_TRUE(world.waitForReceived("\xff\xfc\x01"));
}

// Only 0xFF is doubled on the way out; the NUL, the byte 0xE9 and the CR LF leave unchanged.
TEST_F(TcpConnectionLines, SendDataGoesOutWithOnlyFfDoubled)
{
    connectTo(world);
    connection.sendData(bytes("say caf\xe9 \xff\0!\r\n"));
    connection.sendData("WHO\r\n");
    EXPECT_TRUE(world.waitForReceived("WHO\r\n"));
    EXPECT_EQ(world.received(), bytes("say caf\xe9 \xff\xff\0!\r\nWHO\r\n"));
}

TEST_F(TcpConnectionLines, TwoWorldsOnOneServerStayApart)
{
    connectTo(world);
    // A second connection to the same server gets its own client index, 1, with its own text and
    // its own received bytes.
    TcpConnection second;
    QList<QByteArray> secondTexts;
    QObject::connect(&second, &TcpConnection::dataIn, [&](QByteArray& text, bool) { secondTexts << text; });
    second.setRemoteHost(FakeWorldServer::host());
    second.setRemotePort(world.port());
    second.setLineTerminator("\n");
    second.setConnected(true);
    ASSERT_TRUE(world.waitForClients(2));
    ASSERT_TRUE(waitFor([&] { return second.Connected(); }));

    world.sendLine("to the first", 0);
    world.sendLine("to the second", 1);
    connection.sendData("from the first\r\n");
    second.sendData("from the second\r\n");
    ASSERT_TRUE(waitForUnits(1));
    ASSERT_TRUE(waitFor([&] { return !secondTexts.isEmpty(); }));
    EXPECT_EQ(texts(), QList<QByteArray> { "to the first\r" });
    EXPECT_EQ(secondTexts, QList<QByteArray> { "to the second\r" });
    EXPECT_TRUE(world.waitForReceived("from the first\r\n", 0));
    EXPECT_TRUE(world.waitForReceived("from the second\r\n", 1));
    // No byte sent by the second connection reaches the first client.
    EXPECT_FALSE(world.received(0).contains("second"));
}

TEST_F(TcpConnectionLines, Switch4TurnsOnKeepAlive)
{
    // The connection is closed and reopened for each setting, so the option is applied to each new
    // socket.
    for (const bool on : { false, true }) {
        connection.setConnected(false);
        connection.setRemoteHost(FakeWorldServer::host());
        connection.setRemotePort(world.port());
        connection.setSwitch4(on);
        connection.setConnected(true);
        ASSERT_TRUE(waitFor([this] { return connection.Connected(); }));
        // The connection may own more than one socket, so the one in the connected state is the
        // one checked.
        const auto sockets = connection.findChildren<QTcpSocket*>();
        const auto live = std::find_if(sockets.begin(), sockets.end(),
            [](QTcpSocket* socket) { return socket->state() == QAbstractSocket::ConnectedState; });
        ASSERT_NE(live, sockets.end());
        EXPECT_EQ((*live)->socketOption(QAbstractSocket::KeepAliveOption).toInt(), on ? 1 : 0);
    }
}

using TcpConnectionFlow = ConnectionTest;

TEST_F(TcpConnectionFlow, PausedConnectionHoldsTheSenderBackAndResumesInOrder)
{
    constexpr int kLines = 400'000; // about 32 MB, more than the kernel buffers hold
    connectTo(world);
    connection.setAcceptData(false);
    world.sendRaw(numberedLines(0, kLines));
    // While paused nothing is delivered, and the world still has bytes unsent because the socket
    // stops being read.
    runEventsFor(500);
    EXPECT_TRUE(units.isEmpty());
    EXPECT_GT(world.unsentBytes(), 0) << "the world must be held back, not our memory filled";
    // Memory stays bounded by one longest line, one read chunk and the socket's read buffer while
    // the kernel holds the rest.
    EXPECT_LE(connection.bufferedBytes(),
        TcpConnection::kMaxLine + TcpConnection::kReadChunk + TcpConnection::kSocketReadBuffer);

    connection.setAcceptData(true);
    ASSERT_TRUE(waitForUnits(kLines, 20000));
    // Checking every 997th line, and the last, confirms order across the whole 400,000 without
    // comparing each line.
    for (int i = 0; i < kLines; i += 997)
        ASSERT_EQ(units[i].text, numberedLine(i)) << i;
    EXPECT_EQ(units.last().text, numberedLine(kLines - 1));
}

TEST_F(TcpConnectionFlow, PauseFromTheHandlerStopsAtOnce)
{
    connectTo(world);
    // Pausing inside the handler must stop the very next unit, even though "two" and "three"
    // arrived in the same read.
    QObject::connect(&connection, &TcpConnection::dataIn, [this](QByteArray& text, bool) {
        if (text.startsWith("pause"))
            connection.setAcceptData(false);
    });
    world.sendRaw("one\npause\ntwo\nthree\n");
    ASSERT_TRUE(waitForUnits(2));
    runEventsFor(100);
    EXPECT_EQ(texts(), (QList<QByteArray> { "one", "pause" }));
    connection.setAcceptData(true);
    ASSERT_TRUE(waitForUnits(4));
    EXPECT_EQ(texts(), (QList<QByteArray> { "one", "pause", "two", "three" }));
}

TEST_F(TcpConnectionFlow, ALongFloodYieldsToOtherEvents)
{
    constexpr int kLines = 100'000;
    connectTo(world);
    connection.setAcceptData(false);
    world.sendRaw(numberedLines(0, kLines));
    // The socket fills while paused, so that resuming meets a backlog of many batches.
    runEventsFor(200); // let the socket fill up
    // A timer that fires on every turn of the event loop counts the units delivered in between.
    int ticks = 0;
    qsizetype unitsAtLastTick = 0;
    qsizetype mostUnitsInOneTurn = 0;
    QTimer everyTurn;
    // A zero-interval timer fires once per turn of the event loop, so the count of units between
    // ticks is the count delivered in one turn.
    QObject::connect(&everyTurn, &QTimer::timeout, [&] {
        ++ticks;
        mostUnitsInOneTurn = std::max(mostUnitsInOneTurn, units.size() - unitsAtLastTick);
        unitsAtLastTick = units.size();
    });
    everyTurn.start(0);
    connection.setAcceptData(true);
    ASSERT_TRUE(waitForUnits(kLines, 20000));
    // More ticks than kLines / kBatchUnits means delivery was spread over many turns, and no turn
    // may deliver more than kBatchUnits units.
    EXPECT_GT(ticks, kLines / TcpConnection::kBatchUnits);
    EXPECT_LE(mostUnitsInOneTurn, TcpConnection::kBatchUnits);
}

TEST_F(TcpConnectionFlow, EachTurnsUnitsEndWithTheirBatchBeforeAnythingElseRuns)
{
    // What the handlers gather from a turn's units (a log's lines) is finished when the batch
    // ends, before the event loop can paint the units.
    constexpr int kLines = 5000;
    connectTo(world);
    // An application-wide filter that counts every event and never consumes one.
    struct EventCounter : QObject {
        int events = 0;
        bool eventFilter(QObject*, QEvent*) override
        {
            ++events;
            return false;
        }
    } counter;
    QList<int> batches; // the units of each batch
    int unitsInBatch = 0;
    int eventsAtFirstUnit = 0;
    int eventsInsideBatches = 0;
    // The event count at a batch's first unit is compared with the count at batchDelivered; any
    // difference means an event ran in the middle of the batch.
    QObject::connect(&connection, &TcpConnection::dataIn, [&](QByteArray&, bool) {
        if (unitsInBatch++ == 0)
            eventsAtFirstUnit = counter.events;
    });
    QObject::connect(&connection, &TcpConnection::batchDelivered, [&] {
        events << QStringLiteral("batch");
        // The batch's unit count is stored and reset to zero at the same time, ready for the next
        // batch.
        batches << std::exchange(unitsInBatch, 0);
        eventsInsideBatches += counter.events - eventsAtFirstUnit;
    });
    QCoreApplication::instance()->installEventFilter(&counter);
    world.sendRaw(numberedLines(0, kLines) + "prompt> ");
    // The world closes right after sending, so the final unterminated "prompt> " must still be
    // delivered in a batch before disconnected.
    world.closeClient();
    const bool closed = waitForEvent("disconnected", 20000);
    QCoreApplication::instance()->removeEventFilter(&counter);
    ASSERT_TRUE(closed);

    // 5,000 lines and the prompt make kLines + 1 units, and the batches together hold exactly that
    // many.
    EXPECT_EQ(std::accumulate(batches.begin(), batches.end(), 0), kLines + 1);
    EXPECT_EQ(unitsInBatch, 0) << "every unit's batch ended";
    EXPECT_FALSE(batches.contains(0)) << "a batch has units";
    EXPECT_LE(*std::max_element(batches.begin(), batches.end()), TcpConnection::kBatchUnits);
    EXPECT_EQ(eventsInsideBatches, 0) << "no event ran between a batch's first unit and its end";
    EXPECT_EQ(events.mid(events.size() - 3), (QStringList { "data", "batch", "disconnected" }));
}

TEST_F(TcpConnectionFlow, HandlerInANestedEventLoopIsNotEnteredAgain)
{
    connectTo(world);
    int depth = 0;
    int deepest = 0;
    qsizetype unitsAfterNestedLoop = -1;
    // depth counts the handlers active at once; above 1 would mean the handler was entered again
    // from inside its own nested loop.
    QObject::connect(&connection, &TcpConnection::dataIn, [&](QByteArray& text, bool) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (text == "ask") {
            // What a modal message box does: the event loop runs while the handler waits.
            QEventLoop modal;
            QTimer::singleShot(100, [&] { world.sendLine("late"); });
            QTimer::singleShot(400, &modal, &QEventLoop::quit);
            modal.exec();
            unitsAfterNestedLoop = units.size();
        }
        --depth;
    });
    world.sendRaw("before\nask\nafter\n");
    ASSERT_TRUE(waitForUnits(4));
    EXPECT_EQ(deepest, 1);
    // Only "before" and "ask" were delivered when the nested loop ended, so "after", already
    // buffered, waited for the handler to return.
    EXPECT_EQ(unitsAfterNestedLoop, 2);
    EXPECT_EQ(texts(), (QList<QByteArray> { "before", "ask", "after", "late\r" }));
}

using TcpConnectionLifecycle = ConnectionTest;

TEST_F(TcpConnectionLifecycle, WorldClosingDeliversLinesThenPartialThenDisconnected)
{
    connectTo(world);
    // The lines come before the unterminated prompt, so the close must deliver all 3,000 lines,
    // then the prompt as a unit not marked as a line end, then one disconnected.
    world.sendRaw(numberedLines(0, 3000) + "prompt> ");
    world.closeClient();
    ASSERT_TRUE(waitForEvent("disconnected"));
    ASSERT_EQ(units.size(), 3001);
    EXPECT_EQ(units[2999].text, numberedLine(2999));
    EXPECT_TRUE(units[2999].endOfLine);
    EXPECT_EQ(units.last().text, "prompt> ");
    EXPECT_FALSE(units.last().endOfLine);
    EXPECT_EQ(events.last(), "disconnected");
    EXPECT_EQ(events.count("disconnected"), 1);
    EXPECT_FALSE(connection.Connected());
}

TEST_F(TcpConnectionLifecycle, WorldClosingWhilePausedWaitsForResume)
{
    connectTo(world);
    connection.setAcceptData(false);
    world.sendRaw("one\ntwo");
    world.closeClient();
    runEventsFor(200);
    // Connected reads false at once, but the disconnected event and the buffered text wait for
    // delivery to resume.
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(events, QStringList { "connected" });
    connection.setAcceptData(true);
    ASSERT_TRUE(waitForEvent("disconnected"));
    // "two" has no LF and is delivered as the last unit when the connection resumes after the
    // world closed.
    EXPECT_EQ(events, (QStringList { "connected", "data", "data", "disconnected" }));
    EXPECT_EQ(texts(), (QList<QByteArray> { "one", "two" }));
}

TEST_F(TcpConnectionLifecycle, WorldClosingDuringANestedLoopWaitsForTheHandler)
{
    connectTo(world);
    // The handler runs a 300 ms nested loop on "ask", during which the world's close must not cut
    // delivery short or report disconnected early.
    QObject::connect(&connection, &TcpConnection::dataIn, [&](QByteArray& text, bool) {
        if (text != "ask")
            return;
        QEventLoop modal;
        QTimer::singleShot(300, &modal, &QEventLoop::quit);
        modal.exec();
    });
    world.sendRaw("ask\nafter\nrest");
    world.closeClient();
    ASSERT_TRUE(waitForEvent("disconnected"));
    EXPECT_EQ(events, (QStringList { "connected", "data", "data", "data", "disconnected" }));
    EXPECT_EQ(texts(), (QList<QByteArray> { "ask", "after", "rest" }));
}

TEST_F(TcpConnectionLifecycle, ProgramClosingIsQuiet)
{
    connectTo(world);
    world.sendRaw("one\ntwo\n");
    ASSERT_TRUE(waitForUnits(1));
    // Closing from the program raises no disconnected event, and text the world sends after that
    // is never delivered.
    connection.setConnected(false);
    EXPECT_FALSE(connection.Connected());
    world.sendRaw("three\n");
    EXPECT_TRUE(world.waitForClientGone());
    runEventsFor(100);
    EXPECT_FALSE(events.contains("disconnected"));
    EXPECT_FALSE(texts().contains("three"));
    connection.setConnected(false); // closing twice is harmless
}

TEST_F(TcpConnectionLifecycle, ClosingFromTheHandlerStopsDelivery)
{
    connectTo(world);
    // Closing from inside the handler stops delivery before "two", even though it arrived in the
    // same read.
    QObject::connect(&connection, &TcpConnection::dataIn, [this](QByteArray& text, bool) {
        if (text == "quit")
            connection.setConnected(false);
    });
    connection.sendData("last words\r\n");
    world.sendRaw("one\nquit\ntwo\n");
    ASSERT_TRUE(world.waitForClientGone());
    runEventsFor(100);
    EXPECT_EQ(texts(), (QList<QByteArray> { "one", "quit" }));
    EXPECT_EQ(events.count("disconnected"), 0);
    // Data sent before the close still reaches the world.
    EXPECT_EQ(world.received(), "last words\r\n");
}

TEST_F(TcpConnectionLifecycle, ReconnectStartsAFreshSession)
{
    connectTo(world);
    // A half subnegotiation and a half line are left behind when the world closes; the second
    // session must start clean rather than finish them.
    world.sendRaw("bye\n\xff\xfa\x18 half a subnegotiation and half a line");
    world.closeClient();
    ASSERT_TRUE(waitForEvent("disconnected"));
    units.clear();
    events.clear();

    connectTo(world);
    // Client 1 is the second connection on the same server.
    world.sendRaw("hello again\n", 1);
    ASSERT_TRUE(waitForUnits(1));
    EXPECT_EQ(texts(), QList<QByteArray> { "hello again" });
    EXPECT_EQ(events, (QStringList { "connected", "data" }));
}

TEST_F(TcpConnectionLifecycle, SendWithoutAConnectionRaisesNotConnected)
{
    const auto send = [this] { connection.sendData("look\r\n"); };
    EXPECT_EQ(ErrorNumberOf(send), ErrorNumber::NotConnected) << "never connected";

    FakeWorldServer silent(FakeWorldServer::Mode::NeverAnswers);
    connection.setRemoteHost(FakeWorldServer::host());
    connection.setRemotePort(silent.port());
    connection.setConnected(true);
    // A connection that is still connecting counts as not connected for sending.
    EXPECT_EQ(ErrorNumberOf(send), ErrorNumber::NotConnected) << "still connecting";
    connection.setConnected(false);

    connectTo(world);
    world.closeClient();
    ASSERT_TRUE(waitForEvent("disconnected"));
    EXPECT_EQ(ErrorNumberOf(send), ErrorNumber::NotConnected) << "closed by the world";
}

TEST_F(TcpConnectionLifecycle, FailedAttemptsReportTheirNumbers)
{
    struct Case {
        QString host;
        quint16 port;
        int number;
    } cases[] = {
        { FakeWorldServer::host(), FakeWorldServer::refusedPort(), ErrorNumber::ConnectionRefused },
        // Qt rejects a name with blanks before asking any resolver, so this cannot wait on DNS.
        { QStringLiteral("no such host"), 4201, ErrorNumber::HostNotFound },
    };
    for (const Case& c : cases) {
        events.clear();
        connection.setRemoteHost(c.host);
        connection.setRemotePort(c.port);
        connection.setConnected(true);
        // Failures, even ones known at once, are reported only through the event loop, never from
        // inside setConnected.
        EXPECT_TRUE(events.isEmpty()) << "the attempt must finish after setConnected returns";
        ASSERT_TRUE(waitFor([this] { return !events.isEmpty(); })) << c.host.toStdString();
        EXPECT_EQ(events, QStringList { QStringLiteral("failed %1").arg(c.number) }) << c.host.toStdString();
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_FALSE(connection.Connected());
    }
    // The connection is usable again after a failure.
    events.clear();
    connectTo(world);
    EXPECT_EQ(events, QStringList { "connected" });
}

TEST_F(TcpConnectionLifecycle, FailureKnownAtOnceStillComesAfterSetConnectedReturns)
{
    // With no descriptor left, the socket cannot even be made: Qt knows the failure inside
    // connectToHost.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit exhausted = saved;
    exhausted.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    connection.setRemoteHost(FakeWorldServer::host());
    connection.setRemotePort(world.port());
    connection.setConnected(true);
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_TRUE(events.isEmpty());
    ASSERT_TRUE(waitFor([this] { return !events.isEmpty(); }));
    // The reported number is the Qt socket error offset by 30000.
    EXPECT_EQ(events, QStringList { QStringLiteral("failed %1").arg(30000 + QAbstractSocket::SocketResourceError) });
    EXPECT_FALSE(connection.Connected());
}

TEST_F(TcpConnectionLifecycle, UnansweredConnectHangsUntilTheWorldAccepts)
{
    FakeWorldServer silent(FakeWorldServer::Mode::NeverAnswers);
    connection.setRemoteHost(FakeWorldServer::host());
    connection.setRemotePort(silent.port());
    connection.setLineTerminator("\n");
    connection.setConnected(true);
    // A world that never accepts leaves the attempt pending with no event and no timeout during
    // these 1.5 seconds.
    runEventsFor(1500);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(connection.Connected());
    // A second connect while one is pending raises ConnectInProgress.
    EXPECT_EQ(ErrorNumberOf([this] { connection.setConnected(true); }), ErrorNumber::ConnectInProgress);

    silent.acceptConnections();
    ASSERT_TRUE(waitForEvent("connected", 15000));
    ASSERT_TRUE(silent.waitForClients(1));
    silent.sendLine("at last");
    ASSERT_TRUE(waitForUnits(1));
    EXPECT_EQ(units.first().text, "at last\r");
}

TEST_F(TcpConnectionLifecycle, AbandonedAttemptRaisesNothing)
{
    FakeWorldServer silent(FakeWorldServer::Mode::NeverAnswers);
    connection.setRemoteHost(FakeWorldServer::host());
    connection.setRemotePort(silent.port());
    connection.setConnected(true);
    runEventsFor(200);
    // Abandoning the pending attempt must stop it from raising connected once the world later
    // accepts.
    connection.setConnected(false);
    silent.acceptConnections();
    runEventsFor(1500);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TcpConnectionLifecycle, BadSettingsAreRefused)
{
    // Ports outside 1 to 65535 are refused, and connecting without a valid port is refused too;
    // "\r\n" is refused as a terminator, while 1 and 65535 are accepted.
    for (const int port : { 0, -1, 65536 })
        EXPECT_EQ(ErrorNumberOf([&] { connection.setRemotePort(port); }), ErrorNumber::TypeMismatch) << port;
    EXPECT_EQ(ErrorNumberOf([&] { connection.setConnected(true); }), ErrorNumber::TypeMismatch) << "no port yet";
    EXPECT_EQ(ErrorNumberOf([&] { connection.setLineTerminator("\r\n"); }), ErrorNumber::InvalidPropertyValue);
    EXPECT_EQ(ErrorNumberOf([&] { connection.setRemotePort(65535); }), 0);
    EXPECT_EQ(ErrorNumberOf([&] { connection.setRemotePort(1); }), 0);
}
