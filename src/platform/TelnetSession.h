#pragma once

#include "core/WorldEncoding.h"
#include "platform/Inflater.h"
#include "platform/TelnetFilter.h"
#include "platform/TelnetOptions.h"

#include <QByteArray>
#include <QString>

namespace lanthorn {

/// The telnet side of a world's connection, between the bytes the world sends and the text the
/// line assembly reads: takes the commands out, negotiates the options the program supports
/// (TelnetOptions), inflates the compressed part of the stream (MCCP2) and marks where a prompt
/// ends (GA or EOR). A world that negotiates nothing gets the same text as before, byte for
/// byte, and every option it asks for refused.
///
/// Received bytes are kept until their text is read, and each read writes at most the room it
/// is given, so a world that sends a compressed bomb costs no more memory than plain text:
/// what has not been read waits, and the caller reads the network only when it has room.
class TelnetSession : private TelnetFilter::Receiver {
public:
    TelnetSession();

    /// The site's encoding, used until the world agrees with us on another.
    void setEncoding(WorldEncoding encoding) { m_siteEncoding = encoding; }
    void setCompressionAllowed(bool allowed) { m_options.setCompressionAllowed(allowed); }
    void setScreenReader(bool on) { m_options.setScreenReader(on); }
    void setSecure(bool secure) { m_options.setSecure(secure); }
    /// The size of the world's display in characters, told to the world whenever it changes.
    void setWindowSize(int columns, int rows) { m_options.setWindowSize(columns, rows); }

    /// Room for `size` more received bytes; received() then tells how many were stored there.
    char* inputSpace(qsizetype size);
    void received(qsizetype count);
    /// Copies received bytes in.
    void receive(QByteArrayView bytes);
    /// Received bytes whose text has not been read yet, compressed or not.
    qsizetype pendingBytes() const { return m_input.size() - m_inputPos + m_inflated.size() - m_inflatedPos; }
    /// Whether read() has more to give: received bytes, or text the inflater holds back because the
    /// last slice was full.
    bool hasPending() const { return pendingBytes() > 0 || m_inflaterFull; }

    /// Writes at most `room` bytes of text at `out` from what was received and returns how many.
    /// Stops right after a prompt's end (promptEnded() then tells it) and right after the world
    /// agreed on another encoding, so that the text of one read is all in one encoding. Once the compressed
    /// stream is found damaged (failed()), the text inflated before the damage is still read;
    /// the rest of what was received is dropped.
    qsizetype read(char* out, qsizetype room);
    /// The text of the last read() ends a prompt.
    bool promptEnded() const { return m_promptEnded; }
    bool failed() const { return !m_failure.isEmpty(); }
    /// What went wrong, for the player.
    QString failure() const { return m_failure; }
    bool compressing() const { return m_inflater.active(); }

    /// The encoding of the world's text: UTF-8 once agreed, the site's otherwise.
    WorldEncoding encoding() const { return m_options.utf8() ? WorldEncoding::Utf8 : m_siteEncoding; }
    const TelnetOptions& options() const { return m_options; }

    bool hasReplies() const { return m_options.hasReplies(); }
    /// The answers to send to the world, in order.
    QByteArray takeReplies() { return m_options.takeReplies(); }

    /// Forgets the connection: the options agreed, half-read commands, what was received and
    /// not read, the compressed stream. The settings above are kept.
    void reset();

    /// The most inflated text held at once, whatever room read() is given.
    static constexpr qsizetype kInflateSlice = 64 * 1024;

private:
    void telnetCommand(unsigned char command) override;
    void telnetOption(unsigned char verb, unsigned char option) override;
    void telnetSubnegotiation(QByteArrayView body) override;
    void startCompression();

    TelnetFilter m_filter { *this };
    TelnetOptions m_options;
    Inflater m_inflater;
    WorldEncoding m_siteEncoding = WorldEncoding::Utf8;

    QByteArray m_input; // received, not yet read from m_inputPos on
    qsizetype m_inputPos = 0;
    qsizetype m_inputEnd = 0; // where the space handed out by inputSpace() begins
    QByteArray m_inflated; // inflated, not yet filtered from m_inflatedPos on
    qsizetype m_inflatedPos = 0;
    bool m_inflaterFull = false; // the last inflate filled its slice: the inflater may hold more
    bool m_promptEnded = false;
    bool m_encodingChanged = false;
    bool m_compressionStarts = false;
    QString m_failure;
};

} // namespace lanthorn
