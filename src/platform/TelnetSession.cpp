/*
 * Holds the world's raw bytes until read() turns them into text. Plain bytes go straight through
 * the TelnetFilter; once compression has started, read() first inflates a slice into m_inflated
 * and then filters that. The filter calls back into telnetCommand, telnetOption and
 * telnetSubnegotiation. These feed TelnetOptions and set flags that end the read loop early or
 * hand the stream to the inflater before its next byte is taken. A stored failure stops all later
 * input until reset().
 */
#include "platform/TelnetSession.h"

#include "platform/TelnetCodes.h"

#include <algorithm>
#include <cstring>

namespace lanthorn {

TelnetSession::TelnetSession() = default;

// Unread bytes are moved to the front first, so read bytes never make the buffer grow. Example: 10
// bytes with 4 read gives 6 moved, a resize to 6 + size, and a pointer at offset 6.
char* TelnetSession::inputSpace(qsizetype size)
{
    const qsizetype rest = m_input.size() - m_inputPos;
    if (m_inputPos > 0) {
        if (rest > 0)
            std::memmove(m_input.data(), m_input.constData() + m_inputPos, std::size_t(rest));
        m_inputPos = 0;
    }
    m_input.resize(rest + size);
    m_inputEnd = rest;
    return m_input.data() + rest;
}

// Trims the space handed out to what was really stored; a negative count counts as zero, and after
// a failure the new bytes are dropped.
void TelnetSession::received(qsizetype count)
{
    // Nothing that comes after a damage in the compressed stream can be read.
    m_input.resize(m_inputEnd + (failed() ? 0 : std::max<qsizetype>(0, count)));
    m_inputEnd = m_input.size();
}

void TelnetSession::receive(QByteArrayView bytes)
{
    std::memcpy(inputSpace(bytes.size()), bytes.data(), std::size_t(bytes.size()));
    received(bytes.size());
}

qsizetype TelnetSession::read(char* out, qsizetype room)
{
    m_promptEnded = false;
    m_encodingChanged = false;
    qsizetype written = 0;
    // Ending on a prompt or an encoding change keeps each read's text within one prompt and one
    // encoding.
    while (written < room && !m_promptEnded && !m_encodingChanged) {
        const qsizetype inflated = m_inflated.size() - m_inflatedPos;
        if (inflated > 0) {
            // What was inflated before a damage in the stream is text like any other.
            const TelnetFilter::Step step = m_filter.filter(
                m_inflated.constData() + m_inflatedPos, std::min(inflated, room - written), out + written);
            m_inflatedPos += step.read;
            written += step.written;
        } else {
            const qsizetype input = m_input.size() - m_inputPos;
            const bool inflating = m_inflater.active();
            // Output the inflater still holds after a full slice keeps the loop going even with no
            // input left. Inflated text was handed out above, so a failure only stops new input.
            if ((input == 0 && !(inflating && m_inflaterFull)) || failed())
                break;
            const char* const in = m_input.constData() + m_inputPos;
            if (inflating) {
                // A whole slice each time, whatever room is left: the text inflated before a
                // damage is then all handed out, never kept back inside the inflater.
                m_inflated.resize(kInflateSlice);
                m_inflatedPos = 0;
                const Inflater::Step step = m_inflater.inflate(in, input, m_inflated.data(), m_inflated.size());
                m_inputPos += step.read;
                // A full slice with More means the inflater may have more to give without new
                // input; hasPending() relies on this.
                m_inflaterFull = step.written == m_inflated.size() && step.result == Inflater::Result::More;
                m_inflated.resize(step.written);
                if (step.result == Inflater::Result::Failed) {
                    // Nothing after the damage can be read.
                    m_failure = m_inflater.errorText();
                    m_inputPos = m_input.size();
                } else if (step.result == Inflater::Result::Ended) {
                    // Bytes after the compressed stream's end go back at the read position, to be
                    // read as plain telnet.
                    m_input.insert(m_inputPos, m_inflater.takeAfterEnd());
                } else if (step.read == 0 && step.written == 0 && step.result == Inflater::Result::More)
                    break;
            } else {
                const TelnetFilter::Step step = m_filter.filter(in, std::min(input, room - written), out + written);
                m_inputPos += step.read;
                written += step.written;
            }
        }
        // This is checked after each step: the filter was stopped at the subnegotiation, so the
        // next byte goes to the inflater.
        if (m_compressionStarts)
            startCompression();
    }
    // Input that has all been read is dropped, so inputSpace() has nothing to move.
    if (m_inputPos == m_input.size()) {
        m_input.resize(0);
        m_inputPos = 0;
    }
    return written;
}

void TelnetSession::startCompression()
{
    m_compressionStarts = false;
    if (m_inflater.active())
        return; // a start inside the compressed stream means nothing
    m_inflater.start();
    // A start that fails drops the rest of the input, as a damaged stream does.
    if (!m_inflater.active()) {
        m_failure = m_inflater.errorText();
        m_inputPos = m_input.size();
    }
}

void TelnetSession::telnetCommand(unsigned char command)
{
    if (command == Telnet::Ga || command == Telnet::Eor) {
        m_promptEnded = true;
        // Stopping the filter makes read() return with the text up to and including the prompt's
        // end.
        m_filter.stop();
    }
}

void TelnetSession::telnetOption(unsigned char verb, unsigned char option)
{
    m_options.request(verb, option);
}

void TelnetSession::telnetSubnegotiation(QByteArrayView body)
{
    // Comparing before and after catches a CHARSET agreement, so the text after it lands in the
    // next read.
    const WorldEncoding before = encoding();
    const TelnetOptions::Effect effect = m_options.subnegotiation(body);
    if (encoding() != before) {
        m_encodingChanged = true;
        m_filter.stop();
    }
    if (effect == TelnetOptions::Effect::StartCompression) {
        // What follows in this arrival of bytes is already compressed.
        m_compressionStarts = true;
        m_filter.stop();
    }
}

void TelnetSession::reset()
{
    m_filter.reset();
    m_options.reset();
    m_inflater.stop();
    m_input.clear();
    m_inputPos = 0;
    m_inputEnd = 0;
    m_inflated.clear();
    m_inflatedPos = 0;
    m_inflaterFull = false;
    m_promptEnded = false;
    m_encodingChanged = false;
    m_compressionStarts = false;
    m_failure.clear();
}

} // namespace lanthorn
