// The telnet side of a connection against a world on loopback: the exchanges byte for byte,
// the encodings, prompts and compressed text.
#include "ConnectionTest.h"
#include "TelnetRun.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

const QByteArray kWillCompress = QByteArray("\xff\xfb\x56");
// Everything sent after this marker is read as a zlib stream until that stream ends, after which
// plain text is read again, as CompressedBurstArrivesWholeAndInOrder checks.
const QByteArray kStart = QByteArray("\xff\xfa\x56\xff\xf0");

} // namespace

using TcpConnectionTelnet = ConnectionTest;

TEST_F(TcpConnectionTelnet, TinyMuxExchangeByteForByte)
{
    // The size is set before connecting so the first size report already carries it: 100 and 37
    // appear in the answers as the byte pairs 0x00 0x64 and 0x00 0x25.
    connection.setWindowSize(100, 37);
    connectTo(world);
    world.sendRaw(TinyMuxFixture("a1-connect-screen-noreply-alice.bin"));
    // DO EOR, WONT EOR, WILL SGA, WILL TTYPE, WILL NAWS and the size, WONT NEW-ENVIRON, DO and
    // WILL CHARSET.
    const QByteArray answers = bytes("\xff\xfd\x19\xff\xfc\x19\xff\xfb\x03\xff\xfb\x18\xff\xfb\x1f"
                                     "\xff\xfa\x1f\x00\x64\x00\x25\xff\xf0"
                                     "\xff\xfc\x27\xff\xfd\x2a\xff\xfb\x2a");
    // Waiting first and then comparing for equality also catches any extra bytes sent beyond the
    // expected answers.
    ASSERT_TRUE(world.waitForReceived(answers));
    EXPECT_EQ(world.received(), answers);
    // The recorded screen ends with a dashed rule, so waiting for it ensures the whole screen has
    // been split into units before the first unit is checked.
    ASSERT_TRUE(waitFor([this] { return !units.isEmpty() && units.last().text.startsWith("-----"); }));
    EXPECT_EQ(units.first().text, "Welcome to TinyMUX\r");

    world.clearReceived();
    // Only the tail of the recorded session is replayed; the connection must answer its requests
    // with exactly the terminal-type and charset subnegotiations, and the charset agreement
    // switches the connection's own encoding to UTF-8.
    const QByteArray requests = TinyMuxFixture("a3-connect-screen-accept-acceptor.bin").mid(665);
    world.sendRaw(requests);
    const QByteArray ttype = bytes("\xff\xfa\x18\x00LANTHORN\xff\xf0");
    const QByteArray charset = "\xff\xfa\x2a\x02UTF-8\xff\xf0";
    ASSERT_TRUE(world.waitForReceived(ttype + charset));
    EXPECT_EQ(world.received(), ttype + charset);
    EXPECT_EQ(connection.encoding(), WorldEncoding::Utf8);

    world.clearReceived();
    // The world's option pair is answered with the mirrored pair, and the text behind it in the
    // same send is delivered with its UTF-8 bytes unchanged.
    world.sendRaw(bytes("\xff\xfb\x00\xff\xfd\x00") + TinyMuxFixture("a4c-think-nonascii-utf8-acceptor.bin"));
    ASSERT_TRUE(world.waitForReceived(bytes("\xff\xfd\x00\xff\xfb\x00")));
    ASSERT_TRUE(waitFor([this] { return units.last().text == "caf\xc3\xa9 \xc3\xbf \xe2\x82\xac\r"; }));

    world.clearReceived();
    // Once UTF-8 is agreed, typed UTF-8 goes out byte for byte, with nothing translated.
    connection.sendData("say caf\xc3\xa9 \xe2\x98\x83 \xe2\x80\x9cquoted\xe2\x80\x9d\r\n");
    EXPECT_TRUE(world.waitForReceived("say caf\xc3\xa9 \xe2\x98\x83 \xe2\x80\x9cquoted\xe2\x80\x9d\r\n"));
    // No 0xFF byte from any of the telnet commands above may leak into the delivered text.
    EXPECT_FALSE(joined().contains('\xff'));
}

TEST_F(TcpConnectionTelnet, NawsIsSentWhenTheSizeChanges)
{
    connectTo(world);
    world.sendRaw("\xff\xfd\x1f");
    // Before any size has been set, the report carries a width and height of zero.
    ASSERT_TRUE(world.waitForReceived(bytes("\xff\xfb\x1f\xff\xfa\x1f\x00\x00\x00\x00\xff\xf0")));
    world.clearReceived();
    // Setting the same size twice yields one report, and a width of 255 is sent with its 0xFF byte
    // doubled, as the expected bytes show.
    connection.setWindowSize(80, 24);
    connection.setWindowSize(80, 24);
    connection.setWindowSize(255, 24);
    const QByteArray expected = bytes("\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0"
                                      "\xff\xfa\x1f\x00\xff\xff\x00\x18\xff\xf0");
    ASSERT_TRUE(world.waitForReceived(expected));
    // The extra time gives a duplicate report the chance to arrive before the exact comparison.
    runEventsFor(50);
    EXPECT_EQ(world.received(), expected);
}

TEST_F(TcpConnectionTelnet, SiteEncodingTurnsTextBothWays)
{
    // received is what the world sends, text is the UTF-8 that dataIn hands over with the LF
    // dropped and the CR kept, typed is the UTF-8 given to sendData and sent is what the world
    // must see.
    struct Case {
        WorldEncoding encoding;
        QByteArray received; // as the world sends it
        QByteArray text; // as the program gets it
        QByteArray typed;
        QByteArray sent;
    } cases[] = {
        { WorldEncoding::Utf8, "caf\xc3\xa9 \xe9\r\n", "caf\xc3\xa9 \xe9\r", "caf\xc3\xa9 \xe2\x98\x83\r\n",
            "caf\xc3\xa9 \xe2\x98\x83\r\n" },
        { WorldEncoding::Latin1, "caf\xe9 \xff\xff\r\n", "caf\xc3\xa9 \xc3\xbf\r",
            "caf\xc3\xa9 \xe2\x98\x83 \xc3\xbf\r\n", "caf\xe9 ? \xff\xff\r\n" },
        { WorldEncoding::Cp437, "\xc9\xcd\xbb \x82\r\n", "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 \xc3\xa9\r",
            "\xe2\x95\x94 caf\xc3\xa9 \xe2\x82\xac\r\n", "\xc9 caf\x82 ?\r\n" },
    };
    // In the Latin-1 case the doubled 0xFF arrives as one character and goes out doubled again; in
    // the Latin-1 and CP437 cases a typed character the encoding lacks goes out as '?'; under
    // UTF-8 a stray byte that is not valid UTF-8 is passed on as it came.
    for (const Case& c : cases) {
        units.clear();
        connection.setEncoding(c.encoding);
        connectTo(world);
        // Each case opens a new client on the same server, so the newest client is the last index.
        const int client = world.clientCount() - 1;
        world.sendRaw(c.received, client);
        ASSERT_TRUE(waitForUnits(1)) << int(c.encoding);
        EXPECT_EQ(units.first().text, c.text) << int(c.encoding);
        connection.sendData(c.typed);
        EXPECT_TRUE(world.waitForReceived(c.sent, client)) << int(c.encoding);
        EXPECT_EQ(world.received(client), c.sent) << int(c.encoding);
        // Disconnecting lets the next case change the encoding and connect again from a closed
        // connection.
        connection.setConnected(false);
    }
}

TEST_F(TcpConnectionTelnet, TextBeforeAgreeingOnUtf8KeepsTheSitesEncoding)
{
    // A CP437 greeting and the agreement on UTF-8 arrive together: the greeting is still CP437.
    connection.setEncoding(WorldEncoding::Cp437);
    connectTo(world);
    // The charset agreement sits in the middle of a single send, so the text before it and the
    // text after it must each be decoded with the encoding in force when it arrived.
    world.sendRaw(bytes("\xc9\xcd\xbb caf\x82\r\n"
                        "\xff\xfb\x2a\xff\xfa\x2a\x01;UTF-8\xff\xf0"
                        "caf\xc3\xa9\r\n"));
    ASSERT_TRUE(waitForUnits(2));
    EXPECT_EQ(texts(), (QList<QByteArray> { "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 caf\xc3\xa9\r", "caf\xc3\xa9\r" }));
    EXPECT_EQ(connection.encoding(), WorldEncoding::Utf8);
}

TEST_F(TcpConnectionTelnet, PromptIsAUnitOfItsOwn)
{
    struct Case {
        // terminator is the line terminator given to connectTo; texts and endOfLine hold, unit by
        // unit, what must be delivered.
        QByteArray terminator;
        QByteArray sent;
        QList<QByteArray> texts;
        QList<bool> endOfLine;
    } cases[] = {
        { "\n", "Line\r\nHP 10> \xff\xf9", { "Line\r", "HP 10> " }, { true, true } },
        { "\n", "Enter name: \xff\xef", { "Enter name: " }, { true } },
        { "\n",
            "Line\r\n\xff\xf9"
            "after\r\n",
            { "Line\r", "after\r" }, { true, true } },
        { "",
            "Line\r\nHP 10> \xff\xf9"
            "after",
            { "Line\r\nHP 10> ", "after" }, { false, false } },
    };
    // With an LF terminator, the text before a prompt marker becomes a unit of its own marked as a
    // line end, and a marker with nothing before it adds no empty unit; with an empty terminator
    // the marker still splits the arrival, but no unit is marked as a line end.
    for (const Case& c : cases) {
        units.clear();
        connectTo(world, c.terminator);
        world.sendRaw(c.sent, world.clientCount() - 1);
        ASSERT_TRUE(waitForUnits(c.texts.size())) << c.sent.toStdString();
        // The extra time lets any unwanted extra unit arrive before the texts are compared.
        runEventsFor(50);
        EXPECT_EQ(texts(), c.texts) << c.sent.toStdString();
        // The loop is bounded by both sizes so that a wrong unit count, already reported by the
        // check above, cannot index past either list.
        for (qsizetype i = 0; i < units.size() && i < c.endOfLine.size(); ++i)
            EXPECT_EQ(units[i].endOfLine, c.endOfLine[i]) << c.sent.toStdString() << ' ' << i;
        connection.setConnected(false);
    }
}

namespace {

// Builds lines numbered from zero, each ending in CR LF, so that the order of delivery can be
// checked through each line's prefix.
QByteArray burst(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "line " + QByteArray::number(i) + " of a burst that a world compressed for us\r\n";
    return text;
}

} // namespace

TEST_F(TcpConnectionTelnet, CompressedBurstArrivesWholeAndInOrder)
{
    // 60,000 lines in one compressed burst, then plain text after the stream's end.
    constexpr int kLines = 60000;
    const QByteArray text = burst(kLines);
    connectTo(world);
    qsizetype mostBuffered = 0;
    // Records the largest buffer seen at each delivery, to show that the decompressed text is
    // handed on in bounded pieces rather than held whole.
    QObject::connect(&connection, &TcpConnection::dataIn,
        [&](QByteArray&, bool) { mostBuffered = std::max(mostBuffered, connection.bufferedBytes()); });
    world.sendRaw(kWillCompress);
    ASSERT_TRUE(world.waitForReceived("\xff\xfd\x56"));
    world.sendRaw("before\r\n" + kStart + Deflated(text) + "plain again\r\n");
    ASSERT_TRUE(waitForUnits(kLines + 2, 20000));
    ASSERT_EQ(units.size(), kLines + 2);
    EXPECT_EQ(units.first().text, "before\r");
    for (int i = 0; i < kLines; ++i) {
        // Unit 0 is "before", so line i is unit i + 1; the loop stops at the first mismatch so a
        // shift cannot report 60,000 failures.
        if (!units[i + 1].text.startsWith("line " + QByteArray::number(i) + ' ')) {
            ADD_FAILURE() << "line " << i << " is " << units[i + 1].text.toStdString();
            break;
        }
    }
    EXPECT_EQ(units.last().text, "plain again\r");
    // The bound is one longest line, four read chunks and the socket's read buffer, no matter how
    // much text the burst decompresses to.
    EXPECT_LE(mostBuffered, TcpConnection::kMaxLine + 4 * TcpConnection::kReadChunk + TcpConnection::kSocketReadBuffer);
}

TEST_F(TcpConnectionTelnet, FlushedStreamFromAWorldThatClosesRightAfterArrivesWhole)
{
    // A server flushes its stream after every burst; this one closes as soon as it has sent.
    constexpr int kLines = 60000;
    const QByteArray text = burst(kLines);
    connectTo(world);
    // The stream is flushed every 8 KiB and the world closes right after sending, so everything
    // still queued must be decompressed and delivered before disconnected.
    world.sendRaw(kWillCompress + kStart + DeflatedInFlushes(text, 8 * 1024));
    world.closeClient();
    ASSERT_TRUE(waitForEvent("disconnected", 20000));
    ASSERT_EQ(units.size(), kLines);
    // Each unit drops its LF but keeps its CR, so the joined units equal the burst with every CR
    // LF turned into CR.
    EXPECT_EQ(joined(), QByteArray(text).replace("\r\n", "\r"));
}

TEST_F(TcpConnectionTelnet, DamagedStreamEndsTheConnectionAndSaysWhy)
{
    connectTo(world);
    world.sendRaw(kWillCompress);
    ASSERT_TRUE(world.waitForReceived("\xff\xfd\x56"));
    // The bytes after the start marker are not a zlib stream, so decompression fails on their
    // header.
    world.sendRaw("before\r\n" + kStart + "this is not zlib at all\r\n");
    ASSERT_TRUE(waitForEvent("disconnected"));
    // Text that arrived before the start marker is still delivered.
    EXPECT_EQ(texts(), QList<QByteArray> { "before\r" });
    // The reason carries zlib's own message in parentheses.
    EXPECT_EQ(connection.disconnectReason(),
        "The world's compressed text could not be read (incorrect header check), so the connection was closed.");
    EXPECT_FALSE(connection.Connected());
    EXPECT_TRUE(world.waitForClientGone());

    // The next connection starts without a reason.
    connectTo(world);
    // The reason from the damaged stream does not carry over to the next connection.
    EXPECT_EQ(connection.disconnectReason(), "");
}
