/*
 * A byte-by-byte state machine. feed hands each run of shown bytes to the Receiver in one call,
 * passes control bytes one at a time, and walks escape bytes through the Escape,
 * EscapeIntermediate, String and CSI states. CSI bytes go to csiByte, which builds m_sequence in
 * place; startSequence resets it when ESC "[" begins, and the sequence reaches the receiver when
 * its final byte arrives. m_state and m_sequence persist between feed calls, so a sequence split
 * across calls resumes where it stopped. CsiIgnore consumes a malformed sequence up to its final
 * byte but never dispatches it.
 */
#include "platform/EscapeParser.h"

namespace lanthorn {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kDel = 0x7F;

constexpr bool isShown(unsigned char byte)
{
    // Bytes from 0x80 upward count as shown, so multi-byte UTF-8 passes through as text.
    return byte >= 0x20 && byte != kDel;
}

} // namespace

void EscapeParser::startSequence()
{
    // Every value starts at -1, so an untouched parameter reads as empty.
    m_sequence.values.fill(-1);
    m_sequence.isSub.fill(false);
    m_sequence.count = 0;
    m_sequence.privateMarker = 0;
    m_sequence.intermediate = 0;
    m_sequence.final = 0;
    m_overflow = false;
}

void EscapeParser::csiByte(unsigned char byte, Receiver& receiver)
{
    Sequence& s = m_sequence;
    if (byte >= '0' && byte <= '9') {
        // Once the parameter list has overflowed, further digits are dropped, because their
        // parameter has no slot.
        if (m_state == State::CsiIgnore || m_overflow)
            return;
        // A digit after an intermediate byte makes the sequence malformed: it is consumed up to
        // its final byte but not dispatched.
        if (s.intermediate) {
            m_state = State::CsiIgnore;
            return;
        }
        // The first digit or separator opens parameter one, so ESC "[;5H" gives an empty first
        // parameter and 5 as the second.
        if (s.count == 0)
            s.count = 1;
        int& value = s.values[std::size_t(s.count - 1)];
        // Clamped at kMaxValue: "99999" reaches 9999, then min(99990 + 9, 65535) gives 65535, and
        // the value stays there.
        value = value < 0 ? byte - '0' : qMin(value * 10 + (byte - '0'), kMaxValue);
    } else if (byte == ';' || byte == ':') {
        if (m_state == State::CsiIgnore)
            return;
        if (s.intermediate) {
            m_state = State::CsiIgnore;
            return;
        }
        if (s.count == 0)
            s.count = 1;
        if (s.count < kMaxParameters) {
            // isSub marks the parameter being opened, the one after the separator, so "38:2" sets
            // isSub[1].
            s.isSub[std::size_t(s.count)] = byte == ':';
            ++s.count;
        } else {
            // Past 32 parameters, separators and their digits are dropped, but the sequence is
            // still dispatched.
            m_overflow = true;
        }
    } else if (byte >= 0x3C && byte <= 0x3F) {
        // A private marker counts only as the very first byte; one anywhere later makes the
        // sequence malformed.
        if (s.count == 0 && !s.privateMarker && !s.intermediate)
            s.privateMarker = char(byte);
        else
            m_state = State::CsiIgnore;
    } else if (byte >= 0x20 && byte <= 0x2F) {
        s.intermediate = char(byte);
    } else if (byte >= 0x40 && byte <= 0x7E) {
        // Either CSI state ends at the final byte, but only a well-formed sequence reaches the
        // receiver.
        const bool dispatch = m_state == State::Csi;
        m_state = State::Ground;
        s.final = char(byte);
        if (dispatch)
            receiver.sequence(s);
    }
}

void EscapeParser::feed(const char* data, qsizetype size, Receiver& receiver)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto* const end = p + size;
    while (p < end) {
        if (m_state == State::Ground) {
            const auto* run = p;
            while (p < end && isShown(*p))
                ++p;
            if (p > run)
                receiver.text(reinterpret_cast<const char*>(run), p - run);
            if (p == end)
                break;
            const unsigned char byte = *p++;
            if (byte == kEsc)
                m_state = State::Escape;
            else if (byte != kDel)
                receiver.control(char(byte));
            continue;
        }

        const unsigned char byte = *p;
        if (byte < 0x20 || byte > 0x7E) {
            // No sequence holds such a byte: the sequence ends unfinished and is dropped, and the
            // byte counts as it would anywhere (BEL or ESC "\" thus end a string as they should).
            m_state = State::Ground;
            // p is not advanced, so the next pass handles the byte in Ground.
            continue;
        }
        ++p;
        switch (m_state) {
        case State::Ground:
        // Inside a string every printable byte is consumed; only a byte outside 0x20 to 0x7E ends
        // it, as handled above.
        case State::String:
            break;
        case State::Escape:
            if (byte == '[') {
                startSequence();
                m_state = State::Csi;
            } else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
                m_state = State::String;
            } else if (byte <= 0x2F) {
                m_state = State::EscapeIntermediate;
            } else {
                m_state = State::Ground;
            }
            break;
        case State::EscapeIntermediate:
            if (byte >= 0x30)
                m_state = State::Ground;
            break;
        case State::Csi:
        case State::CsiIgnore:
            csiByte(byte, receiver);
            break;
        }
    }
}

} // namespace lanthorn
