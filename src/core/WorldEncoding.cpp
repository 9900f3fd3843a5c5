/*
 * Converts between the program's UTF-8 text and a world's byte encoding. Incoming Latin-1 or CP437
 * text is copied in ASCII runs, and each high byte is expanded to the UTF-8 of its character: by
 * value for Latin-1, or through kCp437High at index byte minus 0x80 for CP437. Outgoing text is
 * decoded with Utf8SequenceAt, and each character is mapped back by worldByte, directly for
 * Latin-1 or by searching the same table for CP437. UTF-8 passes unchanged both ways, and the name
 * functions map to and from the stored Encoding key.
 */
#include "core/WorldEncoding.h"

#include "core/Utf8Sequence.h"

#include <algorithm>
#include <array>

namespace lanthorn {

namespace {

// The characters of bytes 0x80 to 0xFF in code page 437.
constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00EC,
    0x00C4,
    0x00C5,
    0x00C9,
    0x00E6,
    0x00C6,
    0x00F4,
    0x00F6,
    0x00F2,
    0x00FB,
    0x00F9,
    0x00FF,
    0x00D6,
    0x00DC,
    0x00A2,
    0x00A3,
    0x00A5,
    0x20A7,
    0x0192,
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x00BA,
    0x00BF,
    0x2310,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,
    0x03B1,
    0x00DF,
    0x0393,
    0x03C0,
    0x03A3,
    0x03C3,
    0x00B5,
    0x03C4,
    0x03A6,
    0x0398,
    0x03A9,
    0x03B4,
    0x221E,
    0x03C6,
    0x03B5,
    0x2229,
    0x2261,
    0x00B1,
    0x2265,
    0x2264,
    0x2320,
    0x2321,
    0x00F7,
    0x2248,
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x207F,
    0x00B2,
    0x25A0,
    0x00A0,
};

// Encodes one character as UTF-8 in one to three bytes. Callers pass only Latin-1 bytes and the
// table's 16-bit entries, all below 0x10000. E.g. Latin-1 0xE9 gives 0xC3 0xA9.
void appendUtf8(char32_t c, QByteArray& out)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

/// The byte of a character in the encoding, or '?' when it has none.
char worldByte(WorldEncoding encoding, char32_t c)
{
    // For Latin-1 the byte equals the code point for 0 to 0xFF; anything above has no byte.
    if (encoding == WorldEncoding::Latin1)
        return c <= 0xFF ? char(c) : '?';
    // Linear search of the 128 entries; an entry at index i becomes byte 0x80 + i. ASCII never
    // reaches this point, because ToWorldEncoding copies bytes below 0x80 directly.
    const auto* found = std::find(kCp437High.begin(), kCp437High.end(), c);
    return found == kCp437High.end() ? '?' : char(0x80 + (found - kCp437High.begin()));
}

} // namespace

QString WorldEncodingName(WorldEncoding encoding)
{
    // Utf8 breaks out so that the return after the switch also answers for any value outside the
    // listed enumerators.
    switch (encoding) {
    case WorldEncoding::Latin1:
        return QStringLiteral("Latin-1");
    case WorldEncoding::Cp437:
        return QStringLiteral("CP437");
    case WorldEncoding::Utf8:
        break;
    }
    return QStringLiteral("UTF-8");
}

WorldEncoding WorldEncodingFromName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // Only the two named encodings are matched, ignoring case after trimming, e.g. " cp437 " gives
    // Cp437; any other text gives Utf8.
    for (const WorldEncoding encoding : { WorldEncoding::Latin1, WorldEncoding::Cp437 }) {
        if (trimmed.compare(WorldEncodingName(encoding), Qt::CaseInsensitive) == 0)
            return encoding;
    }
    return WorldEncoding::Utf8;
}

void AppendFromWorld(WorldEncoding encoding, const char* bytes, qsizetype size, QByteArray& out)
{
    if (encoding == WorldEncoding::Utf8) {
        out.append(bytes, size);
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* const end = p + size;
    // Reserves for the worst case: each high byte grows to at most three bytes, two more than it
    // took. E.g. 10 bytes with 4 high ones reserve 18 more.
    out.reserve(out.size() + size + std::count_if(p, end, [](unsigned char b) { return b >= 0x80; }) * 2);
    while (p < end) {
        const auto* run = p;
        // A run of ASCII bytes is copied with one append.
        while (p < end && *p < 0x80)
            ++p;
        out.append(reinterpret_cast<const char*>(run), p - run);
        if (p == end)
            break;
        // A Latin-1 byte is its own code point; a CP437 byte indexes the table from 0x80.
        appendUtf8(encoding == WorldEncoding::Latin1 ? char32_t(*p) : char32_t(kCp437High[*p - 0x80]), out);
        ++p;
    }
}

QByteArray ToWorldEncoding(WorldEncoding encoding, QByteArrayView text)
{
    if (encoding == WorldEncoding::Utf8)
        return text.toByteArray();
    QByteArray out;
    // The output is never longer than the input: an ASCII byte stays one byte, a multibyte
    // sequence becomes one byte, and a stray byte is copied as one byte.
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            out.append(char(*p++));
            continue;
        }
        char32_t c = 0;
        // A positive length means that many bytes were decoded into c. Otherwise the single byte
        // is copied unchanged, matching how such bytes are kept in the program's text.
        const int length = Utf8SequenceAt(p, end - p, c);
        if (length > 0) {
            // A character the encoding lacks becomes '?'.
            out.append(worldByte(encoding, c));
            p += length;
        } else {
            out.append(char(*p++));
        }
    }
    return out;
}

} // namespace lanthorn
