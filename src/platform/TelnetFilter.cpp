#include "platform/TelnetFilter.h"

#include "platform/TelnetCodes.h"

#include <algorithm>
#include <cstring>

namespace lanthorn {

// Takes telnet commands out of a world's bytes, one arrival at a time, with a small state machine.
// Text is copied to the output, possibly in place. Option verbs, subnegotiations and other
// commands go to the receiver through command(). The state lasts between calls, so a command split
// across two arrivals resumes where it stopped. reset clears the state for a new connection, and
// escape doubles 0xFF for the outgoing direction.
TelnetFilter::Step TelnetFilter::filter(const char* in, qsizetype size, char* out)
{
    const char* const start = in;
    const char* const end = in + size;
    char* const first = out;
    // It is cleared on entry so that a stop() from an earlier call cannot cut this one short; a
    // handler that sets it during this loop ends the loop after its command.
    m_stop = false;
    while (in < end && !m_stop) {
        switch (m_state) {
        case State::Text: {
            // Text without IAC is the common case: find the next IAC with memchr and move the
            // run in one piece (nothing moves while the text is written where it was read).
            const auto* iac = static_cast<const char*>(std::memchr(in, Telnet::Iac, std::size_t(end - in)));
            const char* const stop = iac ? iac : end;
            const auto run = std::size_t(stop - in);
            // Each byte read writes at most one, so out never gets ahead of in; the copy is
            // skipped while they still coincide, and memmove handles the overlap.
            if (out != in)
                std::memmove(out, in, run);
            out += run;
            in = stop;
            if (iac) {
                ++in;
                m_state = State::Command;
            }
            break;
        }
        case State::Command: {
            const auto byte = static_cast<unsigned char>(*in++);
            // For example, 'a', IAC, IAC, 'b' reads four bytes and writes 'a', 0xFF, 'b'.
            if (byte == Telnet::Iac) {
                *out++ = kIac;
                m_state = State::Text;
            } else {
                command(byte);
            }
            break;
        }
        case State::Option:
            m_state = State::Text;
            m_receiver.telnetOption(m_verb, static_cast<unsigned char>(*in++));
            break;
        case State::Subnegotiation: {
            const auto* iac = static_cast<const char*>(std::memchr(in, Telnet::Iac, std::size_t(end - in)));
            const char* const stop = iac ? iac : end;
            // room is zero once kMaxSubnegotiation bytes are held, so the bytes beyond it are
            // consumed up to the next IAC but are not kept.
            const qsizetype room = kMaxSubnegotiation - m_subnegotiation.size();
            m_subnegotiation.append(in, std::min<qsizetype>(room, stop - in));
            in = stop;
            if (iac) {
                ++in;
                m_state = State::SubnegotiationCommand;
            }
            break;
        }
        case State::SubnegotiationCommand: {
            const auto byte = static_cast<unsigned char>(*in++);
            if (byte == Telnet::Iac) {
                if (m_subnegotiation.size() < kMaxSubnegotiation)
                    m_subnegotiation.append(kIac);
                m_state = State::Subnegotiation;
            } else if (byte == Telnet::Se) {
                m_state = State::Text;
                // An empty IAC SB IAC SE is not handed over, so a receiver can always read an
                // option byte from the body.
                if (!m_subnegotiation.isEmpty())
                    m_receiver.telnetSubnegotiation(m_subnegotiation);
                m_subnegotiation.resize(0);
            } else {
                m_subnegotiation.resize(0);
                command(byte);
            }
            break;
        }
        }
    }
    return { in - start, out - first };
}

void TelnetFilter::command(unsigned char byte)
{
    switch (byte) {
    case Telnet::Will:
    case Telnet::Wont:
    case Telnet::Do:
    case Telnet::Dont:
        m_verb = byte;
        m_state = State::Option;
        break;
    case Telnet::Sb:
        m_subnegotiation.resize(0);
        m_state = State::Subnegotiation;
        break;
    default:
        m_state = State::Text;
        m_receiver.telnetCommand(byte);
        break;
    }
}

void TelnetFilter::reset()
{
    m_state = State::Text;
    m_verb = 0;
    m_stop = false;
    m_subnegotiation.resize(0);
}

QByteArray TelnetFilter::escape(QByteArrayView text)
{
    if (!text.contains(kIac))
        return text.toByteArray();
    QByteArray escaped;
    escaped.reserve(text.size() + text.count(kIac));
    for (const char c : text) {
        escaped.append(c);
        if (c == kIac)
            escaped.append(kIac);
    }
    return escaped;
}

} // namespace lanthorn
