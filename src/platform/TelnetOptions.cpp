/*
 * Negotiates telnet options with a world and builds the replies. request answers WILL, WONT, DO
 * and DONT by each option's rule and records the agreed state in m_world for the world's side and
 * m_we for ours. subnegotiation answers TTYPE and CHARSET requests and reports when compression
 * starts. Every reply is appended to m_replies, which the owner collects with takeReplies; reset
 * clears everything for a new connection.
 */
#include "platform/TelnetOptions.h"

#include "platform/TelnetCodes.h"
#include "platform/TelnetFilter.h"

#include <algorithm>
#include <utility>

namespace lanthorn {

namespace {

// The terminal type cycle: the program, the terminal it behaves like, then its MTTS bits.
constexpr const char* kProgramType = "LANTHORN";
constexpr const char* kTerminalType = "XTERM-256COLOR";

// MTTS bits.
constexpr int kMttsAnsi = 1;
constexpr int kMttsUtf8 = 4;
constexpr int kMtts256Colours = 8;
constexpr int kMttsScreenReader = 64;
constexpr int kMttsTrueColour = 256;
constexpr int kMttsSecure = 2048;

/// Whether a character set name of the world's offer means UTF-8: "UTF-8" or "UTF8" in any
/// letter case.
bool isUtf8Name(QByteArrayView name)
{
    const QByteArray trimmed = name.trimmed().toByteArray().toUpper();
    return trimmed == "UTF-8" || trimmed == "UTF8";
}

} // namespace

void TelnetOptions::request(unsigned char verb, unsigned char option)
{
    switch (verb) {
    case Telnet::Will:
        // A verb that would not change the recorded state gets no answer, so the two sides cannot
        // bounce acknowledgements back and forth forever.
        if (m_world[option])
            return;
        if (!agreesForWorld(option)) {
            reply(Telnet::Dont, option);
            return;
        }
        m_world[option] = true;
        reply(Telnet::Do, option);
        break;
    case Telnet::Wont:
        if (!m_world[option])
            return;
        m_world[option] = false;
        reply(Telnet::Dont, option);
        break;
    case Telnet::Do:
        if (m_we[option])
            return;
        if (!agreesForUs(option)) {
            reply(Telnet::Wont, option);
            return;
        }
        m_we[option] = true;
        reply(Telnet::Will, option);
        // The size follows the WILL at once; after a DONT, m_sentColumns and m_sentRows are reset
        // to -1, so a later agreement sends the size again even if it has not changed.
        if (option == Telnet::WindowSize)
            sendWindowSize();
        break;
    case Telnet::Dont:
        if (!m_we[option])
            return;
        m_we[option] = false;
        reply(Telnet::Wont, option);
        if (option == Telnet::TerminalType)
            m_terminalTypeAnswers = 0;
        if (option == Telnet::WindowSize)
            m_sentColumns = m_sentRows = -1;
        break;
    default:
        break;
    }
}

bool TelnetOptions::agreesForWorld(unsigned char option) const
{
    switch (option) {
    case Telnet::SuppressGoAhead:
    case Telnet::EndOfRecord:
    case Telnet::Charset:
        return true;
    case Telnet::Binary:
        // BINARY is accepted in either direction only after CHARSET has settled on UTF-8.
        return m_utf8;
    case Telnet::Compress2:
        return m_compressionAllowed;
    default:
        return false;
    }
}

bool TelnetOptions::agreesForUs(unsigned char option) const
{
    switch (option) {
    case Telnet::SuppressGoAhead:
    case Telnet::WindowSize:
    case Telnet::TerminalType:
    case Telnet::Charset:
        return true;
    case Telnet::Binary:
        return m_utf8;
    default:
        return false;
    }
}

TelnetOptions::Effect TelnetOptions::subnegotiation(QByteArrayView body)
{
    // The body is never empty here, because the filter only hands over subnegotiations that have a
    // body.
    const auto option = static_cast<unsigned char>(body.front());
    const QByteArrayView rest = body.sliced(1);
    switch (option) {
    case Telnet::TerminalType:
        if (m_we[option] && rest.size() == 1 && static_cast<unsigned char>(rest.front()) == Telnet::TerminalTypeSend)
            answerTerminalType();
        break;
    case Telnet::Charset:
        if ((m_we[option] || m_world[option]) && !rest.isEmpty()
            && static_cast<unsigned char>(rest.front()) == Telnet::CharsetRequest)
            answerCharset(rest.sliced(1));
        break;
    case Telnet::Compress2:
        if (m_world[option] && rest.isEmpty())
            return Effect::StartCompression;
        break;
    default:
        break;
    }
    return Effect::None;
}

void TelnetOptions::answerTerminalType()
{
    // Answers 0, 1, 2, 2, … give LANTHORN, then XTERM-256COLOR, then the MTTS line for every later
    // request.
    const int answer = m_terminalTypeAnswers;
    m_terminalTypeAnswers = std::min(answer + 1, 2);
    QByteArray body(1, char(Telnet::TerminalTypeIs));
    if (answer == 0)
        body += kProgramType;
    else if (answer == 1)
        body += kTerminalType;
    else
        body += "MTTS " + QByteArray::number(mttsBits());
    sendSubnegotiation(Telnet::TerminalType, body);
}

int TelnetOptions::mttsBits() const
{
    // Without UTF-8, screen reader or secure the value is 1 | 8 | 256 = 265; once CHARSET agrees
    // on UTF-8 it becomes 269.
    int bits = kMttsAnsi | kMtts256Colours | kMttsTrueColour;
    if (m_utf8)
        bits |= kMttsUtf8;
    if (m_screenReader)
        bits |= kMttsScreenReader;
    if (m_secure)
        bits |= kMttsSecure;
    return bits;
}

void TelnetOptions::answerCharset(QByteArrayView offer)
{
    // An offer may name a translation table version first, which we skip: we take no tables.
    static constexpr QByteArrayView kTable = "[TTABLE]";
    if (offer.startsWith(kTable))
        offer = offer.sliced(std::min(offer.size(), kTable.size() + 1));
    if (offer.size() > 1) {
        // The first byte is the separator: ";UTF-8;ISO-8859-1" splits at ';' into "UTF-8" and
        // "ISO-8859-1", and the first UTF-8 name is accepted as the world wrote it.
        const char separator = offer.front();
        QByteArrayView names = offer.sliced(1);
        while (!names.isEmpty()) {
            const qsizetype end = names.indexOf(separator);
            const QByteArrayView name = end < 0 ? names : names.first(end);
            if (isUtf8Name(name)) {
                m_utf8 = true;
                sendSubnegotiation(Telnet::Charset, QByteArray(1, char(Telnet::CharsetAccepted)).append(name));
                return;
            }
            names = end < 0 ? QByteArrayView() : names.sliced(end + 1);
        }
    }
    // An offer with no UTF-8 name, or too short to hold one, is rejected and m_utf8 stays as it
    // was.
    sendSubnegotiation(Telnet::Charset, QByteArray(1, char(Telnet::CharsetRejected)));
}

void TelnetOptions::setWindowSize(int columns, int rows)
{
    // NAWS carries each value in two bytes, high byte first, so 80 columns go out as 0x00 0x50.
    m_columns = std::clamp(columns, 0, 0xFFFF);
    m_rows = std::clamp(rows, 0, 0xFFFF);
    if (m_we[Telnet::WindowSize])
        sendWindowSize();
}

void TelnetOptions::sendWindowSize()
{
    // The -1 that reset sets never equals a clamped size, so the first call after an agreement
    // always sends.
    if (m_columns == m_sentColumns && m_rows == m_sentRows)
        return;
    m_sentColumns = m_columns;
    m_sentRows = m_rows;
    const char body[] = { char(m_columns >> 8), char(m_columns), char(m_rows >> 8), char(m_rows) };
    sendSubnegotiation(Telnet::WindowSize, QByteArrayView(body, sizeof body));
}

void TelnetOptions::reply(unsigned char verb, unsigned char option)
{
    const char bytes[] = { char(Telnet::Iac), char(verb), char(option) };
    m_replies.append(bytes, sizeof bytes);
}

void TelnetOptions::sendSubnegotiation(unsigned char option, QByteArrayView body)
{
    const char start[] = { char(Telnet::Iac), char(Telnet::Sb), char(option) };
    const char end[] = { char(Telnet::Iac), char(Telnet::Se) };
    m_replies.append(start, sizeof start);
    // The body is escaped, so 255 columns go out as 0x00 IAC IAC and cannot end the subnegotiation
    // early.
    m_replies.append(TelnetFilter::escape(body));
    m_replies.append(end, sizeof end);
}

QByteArray TelnetOptions::takeReplies()
{
    return std::exchange(m_replies, {});
}

void TelnetOptions::reset()
{
    m_world.fill(false);
    m_we.fill(false);
    m_utf8 = false;
    m_terminalTypeAnswers = 0;
    m_sentColumns = m_sentRows = -1;
    m_replies.clear();
}

} // namespace lanthorn
