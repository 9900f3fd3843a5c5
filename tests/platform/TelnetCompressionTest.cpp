/*
 * Checks that a telnet session inflates a compressed stream begun by the world into the same text,
 * replies and failure, however the bytes are cut and fed. Each input is built by joining the byte
 * constants below around zlib output from Deflated. The input then goes to ExpectWhateverTheCuts
 * or RunSession, or straight to a TelnetSession that is read through a fixed room. The later tests
 * cover a stream flushed line by line, damage in mid-stream, and large outputs. Those large
 * outputs must come out in bounded slices, and pendingBytes is tracked to cap what the session
 * holds.
 */
#include "TelnetRun.h"
#include "platform/TelnetCodes.h"

#include <gtest/gtest.h>

using namespace lanthorn;
using namespace lanthorn::testing;
namespace T = lanthorn::Telnet;

namespace {

// Raw negotiation and subnegotiation sequences used to frame the compressed data; the expected
// replies reuse these same constants, so a reply is checked byte for byte.
const QByteArray kWillCompress = QByteArray("\xff\xfb\x56");
const QByteArray kDoCompress = QByteArray("\xff\xfd\x56");
const QByteArray kDontCompress = QByteArray("\xff\xfe\x56");
const QByteArray kStart = QByteArray("\xff\xfa\x56\xff\xf0");
const QByteArray kDoTtype = QByteArray("\xff\xfd\x18");
const QByteArray kWillTtype = QByteArray("\xff\xfb\x18");

// Every line is numbered, so the text still compresses well while any lost, doubled or reordered
// line shows up as a mismatch.
QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "Line " + QByteArray::number(i) + " of the flood, with some words to make it long.\r\n";
    return text;
}

} // namespace

TEST(TelnetCompression, CompressedTextJoinsThePlainText)
{
    // kDoTtype sits inside the compressed part and must still be acted on, which is why the first
    // case expects kWillTtype among the replies; the closing prompt end shows as <prompt>.
    const QByteArray inside = "compressed " + kDoTtype + "text\r\nprompt> \xff\xf9";
    // With compression off before any input, the offer is answered with kDontCompress and a later
    // start is ignored.
    const SessionSetup noCompression = [](TelnetSession& s) { s.setCompressionAllowed(false); };
    // In the second case the compressed bytes are cut short by five, yet the expected text is
    // still all 1000 bytes with no failure; an empty failure in expected means the stream must not
    // be reported as broken.
    struct Case {
        const char* name;
        QByteArray input;
        TelnetOutcome expected;
        SessionSetup setup = {};
    } cases[] = {
        { "the stream ends in the middle of an arrival and the rest is plain again",
            kWillCompress + "plain before\r\n" + kStart + Deflated(inside) + "plain after\r\n",
            { "plain before\r\ncompressed text\r\nprompt> <prompt>plain after\r\n", kDoCompress + kWillTtype, {} } },
        { "a long repeat at the end of what arrived, which zlib holds back while the room is full",
            kWillCompress + kStart + Deflated(QByteArray(1000, 'x'), false).chopped(5),
            { QByteArray(1000, 'x'), kDoCompress, {} } },
        { "a stream longer than a slice, whose end was read ahead while the slice was full",
            kWillCompress + kStart + Deflated(QByteArray(TelnetSession::kInflateSlice + 100, 'x')) + "plain after\r\n",
            { QByteArray(TelnetSession::kInflateSlice + 100, 'x') + "plain after\r\n", kDoCompress, {} } },
        { "compression started again after a stream ended",
            kWillCompress + kStart + Deflated("first\r\n") + "between\r\n" + kStart + Deflated("second\r\n") + "end",
            { "first\r\nbetween\r\nsecond\r\nend", kDoCompress, {} } },
        { "a start that was not agreed is ignored", kStart + "plain\r\n", { "plain\r\n", "", {} } },
        { "a start the site refused is ignored", kWillCompress + kStart + "plain\r\n",
            { "plain\r\n", kDontCompress, {} }, noCompression },
        { "text inflated before the damage is kept",
            kWillCompress + kStart + Deflated("one\r\n", false) + "&never read",
            { "one\r\n", kDoCompress, "invalid block type" } },
        { "a damaged stream stops the text there",
            kWillCompress + "before\r\n" + kStart + "this is not zlib" + "never read",
            { "before\r\n", kDoCompress, "incorrect header check" } },
    };
    // A case passes only if every feeding gives the same outcome, so any state the session keeps
    // between receive calls is tested at each byte boundary.
    for (const Case& c : cases)
        ExpectWhateverTheCuts(c.input, c.expected, c.name, c.setup);
}

TEST(TelnetCompression, StreamThatStaysOpenAcrossManyFlushes)
{
    // One deflate stream flushed after every line, as a server sends while it goes on.
    z_stream z {};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    QByteArray stream;
    QByteArray text;
    for (int i = 0; i < 50; ++i) {
        const QByteArray line = "line " + QByteArray::number(i) + "\r\n";
        text += line;
        // The bytes written for each line are the buffer size minus what avail_out says was left
        // unused.
        QByteArray out(256, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(line.constData()));
        z.avail_in = uInt(line.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        // Z_SYNC_FLUSH writes out all pending output without ending the stream, so the session
        // sees many flush points and never a stream end.
        deflate(&z, Z_SYNC_FLUSH);
        stream += out.first(out.size() - qsizetype(z.avail_out));
    }
    deflateEnd(&z);
    // The stream is never finished, so the expected outcome has no failure and all 50 lines.
    ExpectWhateverTheCuts(kWillCompress + kStart + stream, { text, kDoCompress, {} }, "flushed stream");
}

TEST(TelnetCompression, DamageInTheMiddleKeepsWhatCameBefore)
{
    // The text up to the damage is read (the damage itself may inflate to some wrong bytes
    // before the inflater finds it), the connection's text ends there, and every feeding agrees.
    const QByteArray text = numberedLines(200);
    QByteArray stream = Deflated(text);
    // Two bytes at the middle of the compressed data are flipped; the checks below rely on the
    // first quarter of the text inflating before the damage is reached.
    stream[stream.size() / 2] = char(stream[stream.size() / 2] ^ 0x55);
    stream[stream.size() / 2 + 1] = char(stream[stream.size() / 2 + 1] ^ 0xAA);
    const QByteArray input = kWillCompress + kStart + stream + "after";
    // One unbroken feeding is the reference that the cut feedings must equal.
    const TelnetOutcome whole = RunSession(input, {});
    EXPECT_FALSE(whole.failure.isEmpty());
    EXPECT_TRUE(whole.text.startsWith(text.first(text.size() / 4)));
    EXPECT_LT(whole.text.size(), text.size());
    EXPECT_FALSE(whole.text.contains("after"));
    // kWillCompress and kStart take 8 bytes together, so the cut at 5 splits kStart and 8 + cut
    // lands cut bytes into the compressed data.
    for (const qsizetype cut : { qsizetype(1), qsizetype(7), stream.size() / 2 })
        EXPECT_EQ(RunSession(input, { 5, 8 + cut }), whole) << cut;
}

TEST(TelnetCompression, BombIsReadInBoundedSlicesWithoutLoss)
{
    // 60,000 lines (about 4 MB) in one compressed burst: every line arrives, in order, while the
    // session never holds more than the compressed bytes and one slice of text.
    const int lines = 60000;
    const QByteArray text = numberedLines(lines);
    const QByteArray compressed = Deflated(text);
    // This holds the premise: unless the text shrinks at least tenfold, the bound below could not
    // show that inflating is done in slices.
    ASSERT_LT(compressed.size(), text.size() / 10);

    TelnetSession session;
    session.receive(kWillCompress + kStart + compressed + "plain\r\n");
    QByteArray out;
    // A 16 KB room forces many reads; after each read, pendingBytes shows what the session still
    // holds.
    QByteArray room(16 * 1024, '\0');
    qsizetype mostHeld = 0;
    while (session.hasPending()) {
        const qsizetype n = session.read(room.data(), room.size());
        ASSERT_GT(n, 0);
        out += room.first(n);
        mostHeld = std::max(mostHeld, session.pendingBytes());
    }
    EXPECT_FALSE(session.failed());
    EXPECT_EQ(out, text + "plain\r\n");
    // The whole compressed input may sit in the session, plus at most one kInflateSlice of
    // inflated text.
    EXPECT_LE(mostHeld, compressed.size() + TelnetSession::kInflateSlice);

    // A bomb proper: 50 MB of one byte inflates from about 50 KB, read out a slice at a time.
    const QByteArray zeros(50 * 1024 * 1024, 'a');
    const QByteArray bomb = Deflated(zeros);
    TelnetSession bombed;
    bombed.receive(kWillCompress + kStart + bomb);
    qsizetype total = 0;
    mostHeld = 0;
    while (bombed.hasPending()) {
        const qsizetype n = bombed.read(room.data(), room.size());
        ASSERT_GT(n, 0);
        // Every byte read must be 'a', so no slice boundary adds or drops bytes.
        ASSERT_TRUE(std::all_of(room.cbegin(), room.cbegin() + n, [](char c) { return c == 'a'; }));
        total += n;
        mostHeld = std::max(mostHeld, bombed.pendingBytes());
    }
    // The total across all reads must equal the 50 MB exactly, so no slice is lost.
    EXPECT_EQ(total, zeros.size());
    EXPECT_LE(mostHeld, bomb.size() + TelnetSession::kInflateSlice);
}
