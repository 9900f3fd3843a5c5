/*
 * Tests conversion between a world's bytes and the program's UTF-8 text for the three world
 * encodings. AppendFromWorld adds the converted bytes to an existing buffer, and ToWorldEncoding
 * turns UTF-8 text back into world bytes. WorldEncodingName and WorldEncodingFromName map an
 * encoding to its stored name and back.
 */
#include "core/WorldEncoding.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace lanthorn;

namespace {

// The buffer starts with a five-byte prefix that is cut off afterwards. If AppendFromWorld
// overwrote the buffer instead of appending, the result would come out short and the check would
// fail.
QByteArray fromWorld(WorldEncoding encoding, const QByteArray& bytes)
{
    QByteArray out = "kept:";
    AppendFromWorld(encoding, bytes.constData(), bytes.size(), out);
    return out.mid(5);
}

} // namespace

// In UTF-8 mode the received bytes come through unchanged. Escape sequences and line ends pass
// through in every encoding, and empty input gives empty text.
TEST(WorldEncoding, ReceivedTextBecomesUtf8)
{
    struct Case {
        WorldEncoding encoding;
        QByteArray received;
        QByteArray text;
    } cases[] = {
        { WorldEncoding::Utf8, "caf\xc3\xa9 \xe9 \x1b[31m\r\n", "caf\xc3\xa9 \xe9 \x1b[31m\r\n" },
        { WorldEncoding::Latin1, "caf\xe9 \xff \x80\x1b[1m\r\n", "caf\xc3\xa9 \xc3\xbf \xc2\x80\x1b[1m\r\n" },
        { WorldEncoding::Cp437, "\xc9\xcd\xbb\xb0\xdb caf\x82 \xff\x1b[0m\r\n",
            "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97\xe2\x96\x91\xe2\x96\x88 caf\xc3\xa9 \xc2\xa0\x1b[0m\r\n" },
        { WorldEncoding::Latin1, "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromWorld(c.encoding, c.received), c.text) << WorldEncodingName(c.encoding).toStdString();
}

// Every one of the 256 CP437 bytes must become exactly one valid UTF-8 character and convert back
// to the same byte. The same single-byte round trip is checked for Latin-1.
TEST(WorldEncoding, EveryCp437ByteRoundTrips)
{
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray one(1, char(byte));
        const QByteArray text = fromWorld(WorldEncoding::Cp437, one);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString character = utf8(text);
        EXPECT_EQ(character.size(), 1) << byte;
        EXPECT_FALSE(utf8.hasError()) << byte;
        EXPECT_EQ(ToWorldEncoding(WorldEncoding::Cp437, text), one) << byte;
        EXPECT_EQ(ToWorldEncoding(WorldEncoding::Latin1, fromWorld(WorldEncoding::Latin1, one)), one) << byte;
    }
}

// A character the encoding cannot carry becomes one '?' in its place, even the four-byte one. In
// UTF-8 mode the typed bytes are sent unchanged.
TEST(WorldEncoding, SentTextKeepsWhatTheEncodingCarriesAndMarksTheRest)
{
    // "café ☃ “quoted” 😀" and a byte that is no UTF-8 (a Latin-1 é from a file).
    const QByteArray typed = "caf\xc3\xa9 \xe2\x98\x83 \xe2\x80\x9cquoted\xe2\x80\x9d \xf0\x9f\x98\x80 \xe9\r\n";
    struct Case {
        WorldEncoding encoding;
        QByteArray sent;
    } cases[] = {
        { WorldEncoding::Utf8, typed },
        { WorldEncoding::Latin1, "caf\xe9 ? ?quoted? ? \xe9\r\n" },
        { WorldEncoding::Cp437, "caf\x82 ? ?quoted? ? \xe9\r\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToWorldEncoding(c.encoding, typed), c.sent) << WorldEncodingName(c.encoding).toStdString();
}

TEST(WorldEncoding, StoredNames)
{
    for (const WorldEncoding encoding : { WorldEncoding::Utf8, WorldEncoding::Latin1, WorldEncoding::Cp437 })
        EXPECT_EQ(WorldEncodingFromName(WorldEncodingName(encoding)), encoding);
    EXPECT_EQ(WorldEncodingName(WorldEncoding::Latin1), "Latin-1");
    // Names are matched after trimming and without regard to case. A blank or unknown name falls
    // back to UTF-8.
    EXPECT_EQ(WorldEncodingFromName(" cp437 "), WorldEncoding::Cp437);
    EXPECT_EQ(WorldEncodingFromName(" "), WorldEncoding::Utf8);
    EXPECT_EQ(WorldEncodingFromName("EBCDIC"), WorldEncoding::Utf8);
}
