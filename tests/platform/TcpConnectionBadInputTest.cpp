// What a broken or hostile world can send: nothing of it may crash the connection, hang it or
// make it hold more than a bounded amount of memory.
#include "ConnectionTest.h"
#include "core/KeptRoom.h"

#include <QTcpSocket>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// The most a connection may hold buffered at any time: one full line, four read chunks and the
// socket's own read buffer.
constexpr qsizetype kBufferBound
    = TcpConnection::kMaxLine + 4 * TcpConnection::kReadChunk + TcpConnection::kSocketReadBuffer;

} // namespace

// Records the most bytes the connection had buffered, sampled at each dataIn.
class TcpConnectionBadInput : public ConnectionTest {
protected:
    TcpConnectionBadInput()
    {
        QObject::connect(&connection, &TcpConnection::dataIn,
            [this](QByteArray&, bool) { mostBuffered = std::max(mostBuffered, connection.bufferedBytes()); });
    }
    qsizetype mostBuffered = 0;
};

// A 10,000,000-byte line without a line end is cut into pieces of kMaxLine bytes, none marked as a
// line end. The remainder then ends with \r at the CRLF, which is why its size is the leftover
// bytes plus one; "next\r" is the last unit, giving pieces + 2 units.
TEST_F(TcpConnectionBadInput, TenMegabyteLineWithoutLf)
{
    constexpr qsizetype kLength = 10'000'000;
    connectTo(world);
    world.sendRaw(QByteArray(kLength, 'x'));
    world.sendRaw("\r\nnext\r\n");
    ASSERT_TRUE(waitFor([this] { return !units.isEmpty() && units.last().text == "next\r"; }, 20000));
    const qsizetype pieces = kLength / TcpConnection::kMaxLine;
    ASSERT_EQ(units.size(), pieces + 2);
    for (qsizetype i = 0; i < pieces; ++i) {
        EXPECT_EQ(units[i].text.size(), TcpConnection::kMaxLine);
        EXPECT_FALSE(units[i].endOfLine);
    }
    EXPECT_EQ(units[pieces].text.size(), kLength - pieces * TcpConnection::kMaxLine + 1);
    EXPECT_TRUE(units[pieces].text.endsWith("x\r"));
    EXPECT_LE(mostBuffered, kBufferBound);
    // kKeptBufferRoom is the limit on memory the connection keeps after delivering the line; the
    // check allows up to twice that.
    EXPECT_LE(connection.keptRoom(), 2 * kKeptBufferRoom) << "the line's memory is given back once it is delivered";
}

// The flood alternates a 3-byte and a 4-byte sequence, 250,000 of each. Each 4-byte sequence
// leaves one 0xff byte in the text, so the single unit holds kCommands / 2 of them before
// "done\r". Each 3-byte one draws a 3-byte answer, 750,000 bytes in all, from the shown
// "\xff\xfc\x01" onwards.
TEST_F(TcpConnectionBadInput, TelnetFlood)
{
    constexpr int kCommands = 500'000;
    connectTo(world);
    QByteArray flood;
    for (int i = 0; i < kCommands; ++i)
        flood += (i % 2 ? "\xff\xfd\x01" : "\xff\xf1\xff\xff");
    world.sendRaw(flood + "done\r\n");
    ASSERT_TRUE(waitFor([this] { return !units.isEmpty(); }, 20000));
    EXPECT_EQ(units.size(), 1);
    EXPECT_EQ(units.first().text, QByteArray(kCommands / 2, '\xff') + "done\r");
    EXPECT_TRUE(world.waitForReceived("\xff\xfc\x01"));
    EXPECT_TRUE(waitFor([this] { return world.received().size() == 3 * kCommands / 2; }, 20000))
        << world.received().size();
    EXPECT_LE(mostBuffered, kBufferBound);
}

// Each pair is one character followed by a 2-byte sequence that ends a unit with endOfLine set, so
// there are 500,000 one-character units and then "done\r".
TEST_F(TcpConnectionBadInput, PromptFlood)
{
    // Half a million prompts of one character each: every one is a unit, and nothing piles up.
    constexpr int kPrompts = 500'000;
    connectTo(world);
    QByteArray flood;
    for (int i = 0; i < kPrompts; ++i)
        flood += (i % 2 ? "b\xff\xf9" : "a\xff\xef");
    world.sendRaw(flood + "done\r\n");
    ASSERT_TRUE(waitForUnits(kPrompts + 1, 20000));
    EXPECT_EQ(units.size(), kPrompts + 1);
    EXPECT_EQ(units[kPrompts - 1].text, "b");
    EXPECT_TRUE(units[kPrompts - 1].endOfLine);
    EXPECT_EQ(units.last().text, "done\r");
    EXPECT_LE(mostBuffered, kBufferBound);
}

// The world stops reading, so the connection's answers cannot leave. The checks after one second
// show that no unit has come, the world still has bytes it could not send, and the socket holds no
// more than kMaxUnsentBytes plus three read chunks waiting to be written. Once reading resumes,
// "done\r" arrives and all 30,000,000 answer bytes reach the world.
TEST_F(TcpConnectionBadInput, TelnetFloodFromAWorldThatDoesNotReadItsAnswers)
{
    constexpr int kRequests = 10'000'000; // 30 MB of requests, 30 MB of answers
    connectTo(world);
    world.setReading(false);
    QByteArray flood;
    for (int i = 0; i < kRequests; ++i)
        flood += "\xff\xfd\x01";
    world.sendRaw(flood + "done\r\n");
    runEventsFor(1000);
    EXPECT_TRUE(units.isEmpty());
    EXPECT_GT(world.unsentBytes(), 0) << "the world must be held back while its answers wait";
    const auto* socket = connection.findChild<QTcpSocket*>();
    ASSERT_NE(socket, nullptr);
    EXPECT_LE(socket->bytesToWrite(), TcpConnection::kMaxUnsentBytes + 3 * TcpConnection::kReadChunk);

    world.setReading(true);
    ASSERT_TRUE(waitForUnits(1, 20000));
    EXPECT_EQ(units.first().text, "done\r");
    EXPECT_TRUE(waitFor([this] { return world.received().size() == 3 * kRequests; }, 20000)) << world.received().size();
}

TEST_F(TcpConnectionBadInput, TruncatedCommandAtTheEnd)
{
    // Each ending stops partway through a sequence; on close the text before it is delivered as an
    // unfinished unit and the cut bytes are dropped.
    const QByteArray endings[] = { "partial\xff", "partial\xff\xfd", "partial\xff\xfa\x18\x01", "partial\xff\xfa\xff" };
    for (const QByteArray& ending : endings) {
        units.clear();
        events.clear();
        connectTo(world);
        // Each connectTo adds a client, so the newest one is at clientCount() - 1.
        world.sendRaw("last line\r\n" + ending, world.clientCount() - 1);
        world.closeClient(world.clientCount() - 1);
        ASSERT_TRUE(waitForEvent("disconnected")) << ending.toHex().toStdString();
        EXPECT_EQ(events, (QStringList { "connected", "data", "data", "disconnected" }));
        ASSERT_EQ(units.size(), 2);
        EXPECT_EQ(units[0].text, "last line\r");
        EXPECT_EQ(units[1].text, "partial");
        EXPECT_FALSE(units[1].endOfLine);
    }
}

// Escape bytes pass through as text: the first 100,000 end a line, and the second 100,000, with no
// line end, are delivered when the world closes.
TEST_F(TcpConnectionBadInput, HundredThousandEscapes)
{
    const QByteArray escapes(100'000, '\x1b');
    connectTo(world);
    world.sendRaw(escapes + "\r\n" + escapes);
    world.closeClient();
    ASSERT_TRUE(waitForEvent("disconnected"));
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[0].text, escapes + "\r");
    EXPECT_EQ(units[1].text, escapes);
}
