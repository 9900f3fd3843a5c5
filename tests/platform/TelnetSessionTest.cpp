/*
 * Checks how a TelnetSession separates telnet commands from world text, answers option
 * negotiation, and runs the terminal-type and charset exchanges. It also checks window-size
 * reports, an overlong subnegotiation, and reset. Small helpers build each command or
 * subnegotiation from the Telnet constants. Most tests list cases of input, expected text and
 * expected replies, which expectCases hands to ExpectWhateverTheCuts with an optional setup run on
 * the fresh session. Other tests drive a session by hand, calling receive, DrainSession or read,
 * and takeReplies in turn. That way they check state an outcome does not carry, such as the
 * encoding, pendingBytes and compressing.
 */
#include "LiteralBytes.h"
#include "TelnetRun.h"
#include "platform/TelnetCodes.h"

#include <gtest/gtest.h>

using namespace lanthorn;
using namespace lanthorn::testing;
namespace T = lanthorn::Telnet;

namespace {

// Each int becomes one byte; callers pass values from 0 to 255, as char(v) keeps only the low
// eight bits.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}
// IAC, verb and option are given raw, with nothing doubled, so an option of 255 goes out as a
// plain last byte.
QByteArray command(unsigned char verb, unsigned char option)
{
    return bytesOf({ T::Iac, verb, option });
}
QByteArray will(unsigned char option)
{
    return command(T::Will, option);
}
QByteArray wont(unsigned char option)
{
    return command(T::Wont, option);
}
// Named doo because do is a C++ keyword.
QByteArray doo(unsigned char option)
{
    return command(T::Do, option);
}
QByteArray dont(unsigned char option)
{
    return command(T::Dont, option);
}
/// IAC SB option body IAC SE, with every 0xFF of the body doubled.
QByteArray sub(unsigned char option, const QByteArray& body = {})
{
    // Only the body goes through escape; the option byte and the IAC SB and IAC SE framing are
    // joined on raw.
    return bytesOf({ T::Iac, T::Sb, option }) + TelnetFilter::escape(body) + bytesOf({ T::Iac, T::Se });
}

// Once TTYPE is agreed, each of these SEND requests draws one ttypeIs reply, stepping through the
// cycle.
const QByteArray kTtypeSend = sub(T::TerminalType, bytesOf({ T::TerminalTypeSend }));
QByteArray ttypeIs(const QByteArray& name)
{
    return sub(T::TerminalType, bytesOf({ T::TerminalTypeIs }) + name);
}
// The offer is passed exactly as given, separator included, so cases can vary the separator and
// what comes before the first name.
QByteArray charsetRequest(const QByteArray& offer)
{
    return sub(T::Charset, bytesOf({ T::CharsetRequest }) + offer);
}
QByteArray charsetAccepted(const QByteArray& name)
{
    return sub(T::Charset, bytesOf({ T::CharsetAccepted }) + name);
}
const QByteArray kCharsetRejected = sub(T::Charset, bytesOf({ T::CharsetRejected }));
// Width and height each become a high byte then a low byte; sub then doubles any 0xFF, so
// naws(255, 511) carries two doubled 0xFF bytes.
QByteArray naws(int columns, int rows)
{
    return sub(T::WindowSize, bytesOf({ columns >> 8, columns & 0xFF, rows >> 8, rows & 0xFF }));
}

// The MTTS bits of a program that has not agreed on UTF-8: ANSI, 256 colours, truecolor.
constexpr int kPlainMtts = 1 + 8 + 256;

// The expected failure is always empty for these cases, and setup runs on the fresh session before
// any input.
struct Case {
    const char* name;
    QByteArray input;
    QByteArray text;
    QByteArray replies;
    SessionSetup setup = {};
};

void expectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        ExpectWhateverTheCuts(c.input, { c.text, c.replies, {} }, c.name, c.setup);
}

} // namespace

TEST(TelnetSession, TakesCommandsOutOfTheText)
{
    // A raw IAC before a byte that is no command drops both bytes. A subnegotiation cut short by a
    // command is dropped unread, but the command itself is still answered; the closing kTtypeSend
    // gets no reply because TTYPE was never agreed.
    expectCases({
        { "plain text, NUL, ESC and high bytes pass", bytes("a\0b\x80\x1b[31mc\xfe\r\n"),
            bytes("a\0b\x80\x1b[31mc\xfe\r\n"), "" },
        { "IAC IAC is one 0xFF of text", "caf\xe9 \xff\xff ?\r\n", "caf\xe9 \xff ?\r\n", "" },
        { "two doubled IACs in a row", "\xff\xff\xff\xff", "\xff\xff", "" },
        { "a subnegotiation is removed whole", "a" + sub(200, "xyz") + "b", "ab", "" },
        { "IAC IAC inside a subnegotiation is its data",
            "a\xff\xfa\xc8\x01x\xff\xffy\xff\xf0"
            "b",
            "ab", "" },
        { "commands inside a subnegotiation are its data",
            "\xff\xfa\xc8\xfd\x01\xff\xf0"
            "t",
            "t", "" },
        { "NOP, DM, BRK, IP, AO, AYT, EC, EL",
            "1\xff\xf1"
            "2\xff\xf2"
            "3\xff\xf3"
            "4\xff\xf4"
            "5\xff\xf5"
            "6\xff\xf6"
            "7\xff\xf7"
            "8\xff\xf8"
            "9",
            "123456789", "" },
        { "a stray SE",
            "a\xff\xf0"
            "b",
            "ab", "" },
        { "IAC before a byte that is no command takes both",
            "a\xff"
            "xb",
            "ab", "" },
        { "a subnegotiation broken by a command ends there, unread",
            "a" + sub(T::TerminalType).chopped(2) + doo(T::Echo) + "b" + kTtypeSend, "ab", wont(T::Echo) },
        { "GA ends a prompt", "> \xff\xf9", "> <prompt>", "" },
        { "EOR ends a prompt", "> \xff\xef", "> <prompt>", "" },
        { "text after a prompt comes after its end",
            "Line\r\nHP 10> \xff\xf9"
            "more\r\n",
            "Line\r\nHP 10> <prompt>more\r\n", "" },
        { "an empty prompt is still marked", "\r\n\xff\xf9\xff\xef", "\r\n<prompt><prompt>", "" },
        { "TinyMUX latin-1 line", TinyMuxFixture("x4-nonascii-latin1-alice.bin"), "caf\xe9 \xff ?\r\n", "" },
        { "TinyMUX prompt with GA", TinyMuxFixture("x7-prog-start-alice.bin"), "\x1b[1m>\x1b[0m <prompt>", "" },
        { "TinyMUX prompt with EOR", TinyMuxFixture("a4f-prog-prompt-eor-acceptor.bin"), "> <prompt>", "" },
    });
}

TEST(TelnetSession, AgreesToWhatTheProgramSupportsAndRefusesTheRest)
{
    // With sized, agreeing to NAWS sends the 100 by 40 size straight after the WILL.
    const SessionSetup sized = [](TelnetSession& s) { s.setWindowSize(100, 40); };
    const SessionSetup noCompression = [](TelnetSession& s) { s.setCompressionAllowed(false); };
    // Replies come in the order of the requests. A refusal is sent every time an unsupported
    // option is asked for. An option already on, or a DONT or WONT for one already off, gets no
    // reply. BINARY is refused here because UTF-8 has not been agreed.
    expectCases({
        { "an option we do not know is refused both ways", doo(200) + will(200), "", wont(200) + dont(200) },
        { "ECHO, NEW-ENVIRON and MCCP1 are refused",
            will(T::Echo) + doo(T::NewEnviron) + will(T::Compress) + doo(T::Echo), "",
            dont(T::Echo) + wont(T::NewEnviron) + dont(T::Compress) + wont(T::Echo) },
        { "option 255 and option 0", doo(255) + will(0) + "z", "z", wont(255) + dont(0) },
        { "DONT and WONT of an option that is off get no answer",
            "a" + dont(T::Echo) + "b" + wont(T::Echo) + "c" + dont(T::WindowSize), "abc", "" },
        { "SGA both ways", will(T::SuppressGoAhead) + doo(T::SuppressGoAhead), "",
            doo(T::SuppressGoAhead) + will(T::SuppressGoAhead) },
        { "EOR from the world, none from us", will(T::EndOfRecord) + doo(T::EndOfRecord), "",
            doo(T::EndOfRecord) + wont(T::EndOfRecord) },
        { "NAWS tells the size at once", doo(T::WindowSize), "", will(T::WindowSize) + naws(100, 40), sized },
        { "NAWS doubles a 255 in the size", doo(T::WindowSize), "", will(T::WindowSize) + naws(255, 511),
            [](TelnetSession& s) { s.setWindowSize(255, 511); } },
        { "TTYPE", doo(T::TerminalType), "", will(T::TerminalType) },
        { "CHARSET both ways", will(T::Charset) + doo(T::Charset), "", doo(T::Charset) + will(T::Charset) },
        { "BINARY only after UTF-8", will(T::Binary) + doo(T::Binary), "", dont(T::Binary) + wont(T::Binary) },
        { "MCCP2 from the world, none from us", will(T::Compress2) + doo(T::Compress2), "",
            doo(T::Compress2) + wont(T::Compress2) },
        { "MCCP2 refused when the site says so", will(T::Compress2), "", dont(T::Compress2), noCompression },
        { "a repeated request for an option that is on gets no second answer",
            will(T::SuppressGoAhead) + will(T::SuppressGoAhead) + doo(T::WindowSize) + doo(T::WindowSize), "",
            doo(T::SuppressGoAhead) + will(T::WindowSize) + naws(100, 40), sized },
        { "an option switched off is answered once, and may come back",
            doo(T::WindowSize) + dont(T::WindowSize) + dont(T::WindowSize) + doo(T::WindowSize)
                + will(T::SuppressGoAhead) + wont(T::SuppressGoAhead) + wont(T::SuppressGoAhead),
            "",
            will(T::WindowSize) + naws(100, 40) + wont(T::WindowSize) + will(T::WindowSize) + naws(100, 40)
                + doo(T::SuppressGoAhead) + dont(T::SuppressGoAhead),
            sized },
        { "a refusal is repeated for each request", doo(T::Echo) + doo(T::Echo), "", wont(T::Echo) + wont(T::Echo) },
    });
}

TEST(TelnetSession, TerminalTypeCycleEndsInMttsAndRepeatsIt)
{
    // The last name is MTTS followed by the bit sum in decimal, 265 for kPlainMtts.
    const QByteArray mtts = "MTTS " + QByteArray::number(kPlainMtts);
    // Each SEND moves one step, from LANTHORN to XTERM-256COLOR to the MTTS line, and the MTTS
    // line repeats for every SEND after that; a DONT of TTYPE sets the cycle back to its first
    // name.
    expectCases({
        { "the cycle", doo(T::TerminalType) + kTtypeSend + kTtypeSend + kTtypeSend + kTtypeSend, "",
            will(T::TerminalType) + ttypeIs("LANTHORN") + ttypeIs("XTERM-256COLOR") + ttypeIs(mtts) + ttypeIs(mtts) },
        { "no answer before TTYPE is agreed", kTtypeSend + "x", "x", "" },
        { "the cycle starts again after TTYPE was switched off",
            doo(T::TerminalType) + kTtypeSend + kTtypeSend + dont(T::TerminalType) + doo(T::TerminalType) + kTtypeSend,
            "",
            will(T::TerminalType) + ttypeIs("LANTHORN") + ttypeIs("XTERM-256COLOR") + wont(T::TerminalType)
                + will(T::TerminalType) + ttypeIs("LANTHORN") },
    });
}

TEST(TelnetSession, MttsTellsWhatThePlayerAndTheLinkHave)
{
    struct MttsCase {
        const char* name;
        SessionSetup setup;
        QByteArray before;
        int bits;
    } cases[] = {
        { "nothing agreed", {}, "", kPlainMtts },
        { "UTF-8 agreed", {}, doo(T::Charset) + charsetRequest(";UTF-8"), kPlainMtts + 4 },
        { "screen reader", [](TelnetSession& s) { s.setScreenReader(true); }, "", kPlainMtts + 64 },
        { "secure link", [](TelnetSession& s) { s.setSecure(true); }, "", kPlainMtts + 2048 },
    };
    // Three SENDs after the DO reach the MTTS step, and each setting adds its own bit to 265:
    // UTF-8 gives 269, a screen reader 329, a secure link 2313.
    for (const MttsCase& c : cases) {
        const QByteArray input = c.before + doo(T::TerminalType) + kTtypeSend + kTtypeSend + kTtypeSend;
        const TelnetOutcome outcome = RunSession(input, {}, c.setup);
        EXPECT_TRUE(outcome.replies.endsWith(ttypeIs("MTTS " + QByteArray::number(c.bits)))) << c.name;
    }
}

TEST(TelnetSession, CharsetAcceptsUtf8WhenOfferedAndRejectsTheRest)
{
    struct CharsetCase {
        const char* name;
        QByteArray offer;
        QByteArray answer;
        WorldEncoding encoding;
    } cases[] = {
        { "TinyMUX's offer", ";UTF-8;ISO-8859-1;ISO-8859-2;US-ASCII;CP437", charsetAccepted("UTF-8"),
            WorldEncoding::Utf8 },
        { "later in the list, other letter case, other separator", " US-ASCII utf-8", charsetAccepted("utf-8"),
            WorldEncoding::Utf8 },
        { "UTF8 without the dash", ",latin1,UTF8", charsetAccepted("UTF8"), WorldEncoding::Utf8 },
        { "with a translation table version first", "[TTABLE]\x01;UTF-8", charsetAccepted("UTF-8"),
            WorldEncoding::Utf8 },
        { "no UTF-8 offered", ";ISO-8859-1;US-ASCII", kCharsetRejected, WorldEncoding::Cp437 },
        { "UTF-16 is not UTF-8", ";UTF-16", kCharsetRejected, WorldEncoding::Cp437 },
        { "an empty offer", "", kCharsetRejected, WorldEncoding::Cp437 },
        { "a separator alone", ";", kCharsetRejected, WorldEncoding::Cp437 },
    };
    // Every case starts from CP437, so a rejected offer can be seen to leave that encoding as it
    // was.
    const SessionSetup cp437 = [](TelnetSession& s) { s.setEncoding(WorldEncoding::Cp437); };
    // Names match regardless of letter case, separator and earlier entries, and the accept echoes
    // the name as the world spelled it, as with utf-8 and UTF8.
    for (const CharsetCase& c : cases) {
        const QByteArray input = will(T::Charset) + charsetRequest(c.offer) + "text";
        ExpectWhateverTheCuts(input, { "text", doo(T::Charset) + c.answer, {} }, c.name, cp437);

        // A second run by hand, because the encoding after the exchange is not part of
        // TelnetOutcome.
        TelnetSession session;
        cp437(session);
        session.receive(input);
        TelnetOutcome outcome;
        DrainSession(session, 100, outcome);
        EXPECT_EQ(session.encoding(), c.encoding) << c.name;
    }

    // A read ends where UTF-8 is agreed, so the text before it can still be read as the site's.
    {
        TelnetSession session;
        session.setEncoding(WorldEncoding::Latin1);
        session.receive(will(T::Charset) + "caf\xe9 " + charsetRequest(";UTF-8") + "caf\xc3\xa9");
        char out[64];
        // Although the room could hold everything, the first read stops before the request and
        // returns only the Latin-1 bytes; the switch to UTF-8 happens as that read ends.
        EXPECT_EQ(QByteArray(out, session.read(out, sizeof out)), "caf\xe9 ");
        EXPECT_EQ(session.encoding(), WorldEncoding::Utf8);
        EXPECT_EQ(QByteArray(out, session.read(out, sizeof out)), "caf\xc3\xa9");
    }

    // A request for an option that was never agreed gets no answer and changes nothing.
    TelnetSession session;
    session.setEncoding(WorldEncoding::Latin1);
    session.receive(charsetRequest(";UTF-8"));
    TelnetOutcome outcome;
    DrainSession(session, 100, outcome);
    // With no agreement, the request is simply removed from the text, with no reject sent back.
    EXPECT_EQ(outcome.replies, "");
    EXPECT_EQ(session.encoding(), WorldEncoding::Latin1);
}

TEST(TelnetSession, NawsFollowsTheWindowOncePerChange)
{
    TelnetSession session;
    session.setWindowSize(80, 24);
    TelnetOutcome outcome;
    auto replies = [&] { return session.takeReplies(); };

    // A size set before NAWS is agreed sends nothing but is kept, so the DO below reports the
    // latest size, 90 by 30.
    session.setWindowSize(90, 30);
    EXPECT_EQ(replies(), "") << "not agreed yet";

    session.receive(doo(T::WindowSize));
    DrainSession(session, 100, outcome);
    EXPECT_EQ(outcome.replies, will(T::WindowSize) + naws(90, 30));

    // A size equal to the last one sent is not sent again.
    session.setWindowSize(90, 30);
    EXPECT_EQ(replies(), "") << "the same size again";
    session.setWindowSize(132, 50);
    EXPECT_EQ(replies(), naws(132, 50));
    // Each value is held to 0 to 65535, so -5 is sent as 0 and 100000 as 65535.
    session.setWindowSize(-5, 100000);
    EXPECT_EQ(replies(), naws(0, 65535)) << "clamped to what NAWS carries";

    // DrainSession takes the WONT answer into outcome, so replies() afterwards holds only what
    // setWindowSize produced.
    session.receive(dont(T::WindowSize));
    DrainSession(session, 100, outcome);
    session.setWindowSize(10, 10);
    EXPECT_EQ(replies(), "") << "switched off";
}

TEST(TelnetSession, TinyMuxConversation)
{
    // What TinyMUX sent to a client that agreed to everything: the greeting with its requests,
    // then BINARY once UTF-8 was agreed, then a line in UTF-8.
    const QByteArray greeting = TinyMuxFixture("a1-connect-screen-noreply-alice.bin");
    const QByteArray requests = TinyMuxFixture("a3-connect-screen-accept-acceptor.bin");
    // The first 24 bytes of the greeting are its requests; the asserts below check that the rest
    // is plain text with no 0xFF, so it must come through unchanged.
    ASSERT_EQ(greeting.size(), 665);
    ASSERT_TRUE(requests.startsWith(greeting));
    const QByteArray binary = will(T::Binary) + doo(T::Binary);
    const QByteArray utf8Line = "caf\xc3\xa9 \xc3\xbf \xe2\x82\xac\r\n";

    // Answers follow the order of the greeting's requests, and the size carried is the 120 by 35
    // set by sized.
    const QByteArray answers = doo(T::EndOfRecord) + wont(T::EndOfRecord) + will(T::SuppressGoAhead)
        + will(T::TerminalType) + will(T::WindowSize) + naws(120, 35) + wont(T::NewEnviron) + doo(T::Charset)
        + will(T::Charset);
    const QByteArray text = greeting.mid(24);
    ASSERT_TRUE(text.startsWith("Welcome to TinyMUX\r\n"));
    ASSERT_FALSE(text.contains('\xff'));

    const SessionSetup sized = [](TelnetSession& s) { s.setWindowSize(120, 35); };
    ExpectWhateverTheCuts(greeting, { text, answers, {} }, "greeting", sized);
    // Beyond the greeting, the replies gain one terminal type and the UTF-8 accept; BINARY, sent
    // after UTF-8 is agreed, is now taken both ways instead of refused.
    ExpectWhateverTheCuts(requests + binary + utf8Line,
        { text + utf8Line, answers + ttypeIs("LANTHORN") + charsetAccepted("UTF-8") + doo(T::Binary) + will(T::Binary),
            {} },
        "the whole conversation", sized);
}

TEST(TelnetSession, SubnegotiationThatRunsOnKeepsOnlyItsStart)
{
    // A CHARSET offer far beyond the cap: what is kept of it is read, the rest dropped, and the
    // text after it is intact.
    QByteArray endless = "before" + doo(T::Charset) + "\xff\xfa\x2a\x01;";
    endless += QByteArray(3 * 1024 * 1024, 'x');
    endless += ";UTF-8\xff\xff";
    endless += QByteArray(1024, 'y');
    endless += "\xff\xf0"
               "after";

    // Fed whole, in 4 KB pieces and 7 bytes at a time, the text, the replies and the emptied
    // session must all be the same.
    for (const qsizetype piece : { qsizetype(1) << 30, qsizetype(4096), qsizetype(7) }) {
        TelnetSession session;
        TelnetOutcome outcome;
        for (qsizetype at = 0; at < endless.size(); at += piece) {
            session.receive(QByteArrayView(endless).sliced(at, std::min(piece, endless.size() - at)));
            DrainSession(session, 64 * 1024, outcome);
        }
        EXPECT_EQ(outcome.text, "beforeafter") << piece;
        EXPECT_EQ(outcome.replies, will(T::Charset) + kCharsetRejected) << piece;
        // Nothing of the dropped offer may stay held once the session is drained.
        EXPECT_LE(session.pendingBytes(), 0) << piece;
    }
}

TEST(TelnetSession, ResetForgetsTheConnection)
{
    // Each input leaves the session mid-state. The states are a lone IAC, half a command, an
    // unfinished subnegotiation, and a TTYPE cycle already advanced with Deflated data following.
    for (const QByteArray& half : { QByteArray("\xff"), QByteArray("\xff\xfd"),
             QByteArray("\xff\xfa\x18"
                        "abc"),
             doo(T::TerminalType) + kTtypeSend + "\xff\xfb\x56\xff\xfa\x56\xff\xf0" + Deflated("x", false) }) {
        TelnetSession session;
        session.setEncoding(WorldEncoding::Latin1);
        session.receive(half);
        TelnetOutcome ignored;
        DrainSession(session, 100, ignored);
        session.reset();
        TelnetOutcome outcome;
        // The byte after hello must come out as text, so any half-read command kept past reset
        // would show as a lost byte.
        session.receive("hello\xfd");
        DrainSession(session, 100, outcome);
        EXPECT_EQ(outcome, (TelnetOutcome { "hello\xfd", "", {} })) << half.toHex().toStdString();
        EXPECT_FALSE(session.compressing());
        EXPECT_EQ(session.encoding(), WorldEncoding::Latin1) << "the site's encoding is kept";
        // A fresh DO and SEND must draw the first name again, so the cycle position was cleared by
        // reset.
        session.receive(doo(T::TerminalType) + kTtypeSend);
        DrainSession(session, 100, outcome);
        EXPECT_EQ(outcome.replies, will(T::TerminalType) + ttypeIs("LANTHORN")) << "the cycle starts again";
    }
}

TEST(TelnetSession, EscapeDoublesEveryFfAndTheSessionUndoesIt)
{
    struct EscapeCase {
        QByteArray text;
        QByteArray escaped;
    } cases[] = {
        { "", "" },
        { "say hello\r\n", "say hello\r\n" },
        { "\xff", "\xff\xff" },
        { "a\xff\xff"
          "b",
            "a\xff\xff\xff\xff"
            "b" },
        { bytes("\0\xff\0"), bytes("\0\xff\xff\0") },
    };
    // Only 0xFF is doubled, so bytes such as NUL pass through escape unchanged.
    for (const EscapeCase& c : cases)
        EXPECT_EQ(TelnetFilter::escape(c.text), c.escaped) << c.text.toHex().toStdString();

    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(char(i));
    // All 256 byte values, escaped and fed as one piece, must come back unchanged with no reply,
    // so every command value inside the text is read back as text.
    EXPECT_EQ(RunSession(TelnetFilter::escape(everyByte), {}), (TelnetOutcome { everyByte, "", {} }));
}
