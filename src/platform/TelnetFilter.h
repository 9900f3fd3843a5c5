#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace lanthorn {

/// Takes the telnet commands out of the byte stream of a world and hands each to its receiver.
///
/// The filter is incremental: each arrival of bytes is fed as it comes, and a command cut
/// anywhere between two arrivals is finished by the next one. IAC IAC is one 0xFF byte of text.
/// All other bytes outside commands, NUL included, are text. A subnegotiation (IAC SB ... IAC
/// SE) is handed over whole, cut to kMaxSubnegotiation bytes; one broken by another command
/// ends there and is dropped, so that a world's mistake cannot swallow the rest of the session.
class TelnetFilter {
public:
    static constexpr char kIac = char(0xFF);

    /// Who hears of the commands. A handler may call stop() on the filter.
    class Receiver {
    public:
        /// A two-byte command other than an option verb and SB: GA, EOR, NOP and the rest.
        virtual void telnetCommand(unsigned char command) = 0;
        /// WILL, WONT, DO or DONT with its option code.
        virtual void telnetOption(unsigned char verb, unsigned char option) = 0;
        /// A finished subnegotiation: the option code and what follows it, IAC IAC undoubled.
        virtual void telnetSubnegotiation(QByteArrayView body) = 0;

    protected:
        ~Receiver() = default;
    };

    explicit TelnetFilter(Receiver& receiver)
        : m_receiver(receiver)
    {
    }

    struct Step {
        qsizetype read = 0;
        qsizetype written = 0;
    };
    /// Reads up to `size` bytes at `in` and writes their text at `out`, which may be `in` itself
    /// (the text is never longer than what was read). Returns early, right after the command,
    /// when a handler called stop().
    Step filter(const char* in, qsizetype size, char* out);

    /// Ends the filter call that is running once the command being handled is done.
    void stop() { m_stop = true; }

    /// Forgets any half-read command (for a new connection).
    void reset();

    /// Text as it must go to the world: every 0xFF byte doubled to IAC IAC.
    static QByteArray escape(QByteArrayView text);

    /// The longest part of a subnegotiation that is kept; the rest is read and dropped, so a
    /// subnegotiation that never ends costs no memory.
    static constexpr qsizetype kMaxSubnegotiation = 8 * 1024;

private:
    enum class State : unsigned char { Text, Command, Option, Subnegotiation, SubnegotiationCommand };

    void command(unsigned char byte);

    Receiver& m_receiver;
    State m_state = State::Text;
    unsigned char m_verb = 0;
    bool m_stop = false;
    QByteArray m_subnegotiation;
};

} // namespace lanthorn
