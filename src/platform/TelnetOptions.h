#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>

namespace lanthorn {

/// The telnet options of one connection: which the program agrees to, their state on both
/// sides, and the answers to the world's requests and subnegotiations.
///
/// The program never asks for an option; it answers. It agrees to SGA, NAWS, TTYPE, CHARSET,
/// EOR (the world's side) and, once the world has agreed to UTF-8, BINARY, and to the world's
/// COMPRESS2 unless compression is refused; every other option is refused. An answer is made
/// only when a request changes an option's state (a repeated WILL for an option that is on, or
/// a WONT for one that is off, gets none), so two peers can never loop; a refused request is
/// refused each time it comes.
class TelnetOptions {
public:
    /// What to do after a subnegotiation.
    enum class Effect { None, StartCompression };

    /// A WILL, WONT, DO or DONT from the world.
    void request(unsigned char verb, unsigned char option);
    /// A subnegotiation from the world (its option code first).
    Effect subnegotiation(QByteArrayView body);

    /// The size of the world's display in characters, sent (NAWS) while agreed and changed.
    void setWindowSize(int columns, int rows);
    /// Whether the world's offer to compress what it sends (MCCP2) is taken.
    void setCompressionAllowed(bool allowed) { m_compressionAllowed = allowed; }
    /// Facts for the terminal type's MTTS answer.
    void setSecure(bool secure) { m_secure = secure; }
    void setScreenReader(bool on) { m_screenReader = on; }

    /// The world has agreed with us on UTF-8 (CHARSET).
    bool utf8() const { return m_utf8; }
    /// Whether an option is on for the world's side (it WILL) or for ours (we WILL).
    bool worldWill(unsigned char option) const { return m_world[option]; }
    bool weWill(unsigned char option) const { return m_we[option]; }

    /// The MTTS bits of the terminal type's third answer.
    int mttsBits() const;

    bool hasReplies() const { return !m_replies.isEmpty(); }
    /// The answers made since the last call, in order, ready to send.
    QByteArray takeReplies();

    /// Everything back to off for a new connection; the settings above are kept.
    void reset();

private:
    bool agreesForWorld(unsigned char option) const;
    bool agreesForUs(unsigned char option) const;
    void reply(unsigned char verb, unsigned char option);
    void sendSubnegotiation(unsigned char option, QByteArrayView body);
    void sendWindowSize();
    void answerTerminalType();
    void answerCharset(QByteArrayView offer);

    std::array<bool, 256> m_world {};
    std::array<bool, 256> m_we {};
    bool m_utf8 = false;
    int m_terminalTypeAnswers = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_sentColumns = -1;
    int m_sentRows = -1;
    bool m_compressionAllowed = true;
    bool m_secure = false;
    bool m_screenReader = false;
    QByteArray m_replies;
};

} // namespace lanthorn
