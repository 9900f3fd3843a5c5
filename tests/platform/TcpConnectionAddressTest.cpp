/*
 * Checks how TcpConnection reaches a world named by address or by host name: the order in which
 * resolved addresses are tried, moving on from one that hangs or refuses, failing once when none
 * answers, stopping everything when the player disconnects mid-attempt, and the keep-alive options
 * set on the socket. Each test drives the fixture's `connection` with setRemoteHost, setRemotePort
 * and setConnected, then waits on the event loop for the events and units it records. The host
 * lookup is replaced so a name resolves to chosen loopback addresses, with FakeWorldServer
 * instances listening on some of them.
 */
#include "ConnectionTest.h"
#include "core/LanthornError.h"
#include "platform/AddressOrder.h"

#include <QTimer>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Parses each text into a QHostAddress in the same order.
QList<QHostAddress> Addresses(const QStringList& texts)
{
    QList<QHostAddress> addresses;
    for (const QString& text : texts)
        addresses.append(QHostAddress(text));
    return addresses;
}

TEST(InterleavedAddresses, FamiliesTakeTurnsStartingWithTheResolversFirst)
{
    const struct {
        QStringList given;
        QStringList tried;
    } cases[] = {
        { {}, {} },
        { { "127.0.0.1" }, { "127.0.0.1" } },
        { { "::1", "::2", "127.0.0.1", "127.0.0.2" }, { "::1", "127.0.0.1", "::2", "127.0.0.2" } },
        { { "127.0.0.1", "::1", "::2", "::3" }, { "127.0.0.1", "::1", "::2", "::3" } },
        { { "127.0.0.1", "127.0.0.2", "::1" }, { "127.0.0.1", "::1", "127.0.0.2" } },
        { { "::1", "127.0.0.1", "::1", "127.0.0.1" }, { "::1", "127.0.0.1" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(InterleavedAddresses(Addresses(c.given)), Addresses(c.tried)) << c.given.join(' ').toStdString();
}

/// A connection whose host name the test's resolver answers, with every world it needs.
class TcpConnectionAddresses : public ConnectionTest {
protected:
    /// The name "world.test" has these addresses; the answer comes from the event loop, as the
    /// system's resolver's does.
    void resolveTo(const QStringList& addresses)
    {
        // The replacement lookup answers on a later turn of the event loop, bound to `context` so
        // the answer is dropped if that object is gone. An empty list comes with a "Host not
        // found" error. lookupsAnswered is counted after `done` returns, so a test that waits on
        // it knows the connection already has the answer.
        connection.setHostLookup([this, addresses](const QString& name, QObject* context, auto done) {
            EXPECT_EQ(name, "world.test");
            QTimer::singleShot(0, context, [this, addresses, done] {
                done(Addresses(addresses), addresses.isEmpty() ? QStringLiteral("Host not found") : QString());
                ++lookupsAnswered;
            });
        });
        connection.setRemoteHost(QStringLiteral("world.test"));
    }

    /// A world on `address` at the port of `first` (a test's worlds share one port, as a host's
    /// addresses do), or none when that port is taken there.
    static std::unique_ptr<FakeWorldServer> besideOf(
        const FakeWorldServer& first, const char* address, FakeWorldServer::Mode mode = FakeWorldServer::Mode::Answers)
    {
        // Binds a second world to another address on the first one's port; it returns null when
        // the port is already taken there, and callers then skip the test.
        auto world = std::make_unique<FakeWorldServer>(mode, QHostAddress(address), first.port());
        return world->listening() ? std::move(world) : nullptr;
    }

    int lookupsAnswered = 0;

    static bool hasIpv6() { return FakeWorldServer::canListenOn(QHostAddress::LocalHostIPv6); }

    // Reads an integer socket option from the connected socket; -1 means no socket is connected or
    // getsockopt failed.
    int optionOf(int level, int option)
    {
        // Sockets of earlier connections may still be closing beside the one in use.
        QAbstractSocket* socket = nullptr;
        // If several children are connected, the last one found is used.
        for (QAbstractSocket* child : connection.findChildren<QAbstractSocket*>()) {
            if (child->state() == QAbstractSocket::ConnectedState)
                socket = child;
        }
        if (!socket)
            return -1;
        int value = -1;
        socklen_t size = sizeof value;
        if (::getsockopt(int(socket->socketDescriptor()), level, option, &value, &size) != 0)
            return -1;
        return value;
    }
};

TEST_F(TcpConnectionAddresses, AnIpv6OnlyWorldIsReachedByItsAddress)
{
    if (!hasIpv6())
        GTEST_SKIP() << "this machine cannot listen on ::1 (IPv6 is switched off)";
    FakeWorldServer v6(FakeWorldServer::Mode::Answers, QHostAddress::LocalHostIPv6);
    ASSERT_TRUE(v6.listening());
    // Literal addresses must bypass the lookup, so any call to it fails the test.
    connection.setHostLookup([](const QString&, QObject*, auto) { ADD_FAILURE() << "an address is not looked up"; });
    for (const QString& written :
        { QStringLiteral("::1"), QStringLiteral("0:0:0:0:0:0:0:1"), QStringLiteral("[::1]") }) {
        SCOPED_TRACE(written.toStdString());
        events.clear();
        units.clear();
        // Clients accumulate on the server across iterations, so the count before connecting is
        // the index of the new client.
        const int before = v6.clientCount();
        connection.setRemoteHost(written);
        connection.setRemotePort(v6.port());
        connection.setLineTerminator("\n");
        connection.setConnected(true);
        ASSERT_TRUE(waitForEvent("connected"));
        ASSERT_TRUE(v6.waitForClients(before + 1));
        v6.sendLine("over six", before);
        connection.sendData("look\r\n");
        ASSERT_TRUE(waitForUnits(1));
        // With \n as the terminator, the unit ends at \n and the \r before it stays in its text.
        EXPECT_EQ(units.front().text, "over six\r");
        EXPECT_TRUE(v6.waitForReceived("look\r\n", before));
        connection.setConnected(false);
    }
}

TEST_F(TcpConnectionAddresses, ANameConnectsThroughItsFirstAddressThatAnswers)
{
    using Mode = FakeWorldServer::Mode;
    // The hanging world's listen queue is full, so a connect to it is neither accepted nor
    // refused: only the next address can end the wait. 127.0.0.3 has nothing on the port and
    // refuses at once.
    FakeWorldServer hangs(Mode::NeverAnswers, QHostAddress("127.0.0.2"));
    ASSERT_TRUE(hangs.listening());
    const std::unique_ptr<FakeWorldServer> answers = besideOf(hangs, "127.0.0.1");
    if (!answers)
        GTEST_SKIP() << "the port of the hanging world is taken on 127.0.0.1";
    const struct {
        const char* name;
        QStringList addresses;
    } cases[] = {
        { "the first hangs", { "127.0.0.2", "127.0.0.1" } },
        { "the first is refused", { "127.0.0.3", "127.0.0.1" } },
        { "two fail before", { "127.0.0.3", "127.0.0.2", "127.0.0.4", "127.0.0.1" } },
    };
    // Every address of the name is tried on this one port, the one the hanging and answering
    // worlds share.
    connection.setRemotePort(hangs.port());
    connection.setLineTerminator("\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const int before = answers->clientCount();
        resolveTo(c.addresses);
        connection.setConnected(true);
        ASSERT_TRUE(waitForEvent("connected"));
        ASSERT_TRUE(answers->waitForClients(before + 1));
        answers->sendLine("through the answering address", before);
        // Units accumulate across cases, so the wait is for one more than are already there.
        ASSERT_TRUE(waitForUnits(units.size() + 1));
        EXPECT_EQ(units.back().text, "through the answering address\r");
        // Waiting twice the next-address delay gives any further try time to happen, so the two
        // checks below would see it.
        runEventsFor(2 * TcpConnection::kNextAddressMs);
        EXPECT_EQ(events, (QStringList { "connected", "data" })) << "one outcome, however many addresses were tried";
        EXPECT_EQ(answers->clientCount(), before + 1) << "no address is tried after one has connected";
        connection.setConnected(false);
        // Lets the disconnect settle before the next case sets a new lookup.
        runEventsFor(20);
    }
}

TEST_F(TcpConnectionAddresses, ANameWithNoAddressThatAnswersFailsOnce)
{
    // A port that refuses on loopback, so each address in the first case is refused at once.
    const quint16 port = FakeWorldServer::refusedPort();
    const struct {
        const char* name;
        QStringList addresses;
        int number;
    } cases[] = {
        { "every address refuses", { "127.0.0.3", "127.0.0.4", "127.0.0.1" }, ErrorNumber::ConnectionRefused },
        { "the name has no address", {}, ErrorNumber::HostNotFound },
    };
    connection.setRemotePort(port);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        resolveTo(c.addresses);
        connection.setConnected(true);
        // Waits for the first event of any kind; the following wait then shows that no second
        // event comes.
        ASSERT_TRUE(waitFor([this] { return !events.isEmpty(); }));
        runEventsFor(2 * TcpConnection::kNextAddressMs);
        // Exactly one failure with the case's error number, whether every address refused or the
        // name had none.
        EXPECT_EQ(events, QStringList { QStringLiteral("failed %1").arg(c.number) });
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_FALSE(connection.Connected());
    }
}

TEST_F(TcpConnectionAddresses, GivingUpWhileTheNameIsLookedUpOrTriedEndsEverything)
{
    FakeWorldServer hangs(FakeWorldServer::Mode::NeverAnswers, QHostAddress("127.0.0.2"));
    ASSERT_TRUE(hangs.listening());
    const std::unique_ptr<FakeWorldServer> answers = besideOf(hangs, "127.0.0.1");
    if (!answers)
        GTEST_SKIP() << "the port of the hanging world is taken on 127.0.0.1";
    connection.setRemotePort(hangs.port());
    // The same two addresses both times; only the moment of giving up changes.
    for (const bool whileLookingUp : { true, false }) {
        SCOPED_TRACE(whileLookingUp ? "while the name is looked up" : "while the first address is tried");
        resolveTo({ "127.0.0.2", "127.0.0.1" });
        const int answered = lookupsAnswered;
        connection.setConnected(true);
        // The first address is tried as soon as the name is answered.
        if (!whileLookingUp) {
            ASSERT_TRUE(waitFor([&] { return lookupsAnswered > answered; }));
        }
        connection.setConnected(false);
        runEventsFor(3 * TcpConnection::kNextAddressMs);
        EXPECT_TRUE(events.isEmpty());
        EXPECT_EQ(answers->clientCount(), 0) << "no address is tried after the attempt ended";
    }
}

// Switch 4 turns TCP keep-alive on; when it is on, the idle time, probe interval and probe count
// must equal the connection's constants.
TEST_F(TcpConnectionAddresses, KeepAliveProbesALinkWithinMinutes)
{
    for (const bool on : { true, false }) {
        SCOPED_TRACE(on ? "switch 4 on" : "switch 4 off");
        // Connects and disconnects first so the switch is changed between connections and applies
        // to the socket of the next one.
        connectTo(world);
        connection.setConnected(false);
        runEventsFor(20);
        connection.setSwitch4(on);
        connection.setConnected(true);
        ASSERT_TRUE(waitFor([this] { return connection.Connected(); }));
        EXPECT_EQ(optionOf(SOL_SOCKET, SO_KEEPALIVE) != 0, on);
        if (on) {
            EXPECT_EQ(optionOf(IPPROTO_TCP, TCP_KEEPIDLE), TcpConnection::kKeepAliveIdleSeconds);
            EXPECT_EQ(optionOf(IPPROTO_TCP, TCP_KEEPINTVL), TcpConnection::kKeepAliveIntervalSeconds);
            EXPECT_EQ(optionOf(IPPROTO_TCP, TCP_KEEPCNT), TcpConnection::kKeepAliveProbes);
        }
        connection.setConnected(false);
        runEventsFor(20);
    }
}

TEST_F(TcpConnectionAddresses, TheSystemsResolverFindsLocalhost)
{
    // Whatever addresses the machine gives localhost (127.0.0.1, and ::1 where it has IPv6), the
    // world on 127.0.0.1 is reached.
    connection.setRemoteHost(QStringLiteral("localhost"));
    connection.setRemotePort(world.port());
    connection.setConnected(true);
    // Right after setConnected no event has come yet, which shows the name is looked up without
    // blocking.
    EXPECT_TRUE(events.isEmpty()) << "the name is looked up without blocking";
    ASSERT_TRUE(waitForEvent("connected"));
    EXPECT_TRUE(world.waitForClients(1));
}

} // namespace
