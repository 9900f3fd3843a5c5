#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace lanthorn {

/// Inflates one zlib stream (the compressed part of a world's text) in slices: each call
/// writes at most the room it is given, so however much the stream inflates to, memory stays
/// bounded by the caller's buffers. The stream's end is reported, so that what follows it in
/// the same arrival of bytes is read as plain text again.
///
/// The inflating is done by ISA-L's igzip, which reads compressed text at about two and a half
/// times zlib's speed: a world that compresses a flood is then shown nearly as fast as one that
/// does not.
class Inflater {
public:
    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    enum class Result {
        /// Everything given was read or the room is full: call again with more.
        More,
        /// The stream has ended; what was not read belongs after it (see takeAfterEnd).
        Ended,
        /// The stream is damaged; errorText() says how. The last bytes written may be wrong
        /// ones inflated from the damage before it was found, as with any inflater.
        Failed,
    };
    struct Step {
        Result result = Result::More;
        qsizetype read = 0;
        qsizetype written = 0;
    };

    /// Begins a new stream.
    void start();
    bool active() const { return m_active; }
    /// Reads up to `size` bytes at `in` and writes at most `room` inflated bytes at `out`.
    Step inflate(const char* in, qsizetype size, char* out, qsizetype room);
    /// When the stream has ended: the bytes given to earlier calls that were read ahead but
    /// follow the stream's end, to be read before what was not read of the last call.
    QByteArray takeAfterEnd();
    QString errorText() const { return m_error; }
    /// Abandons the stream (for a new connection).
    void stop();

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    bool m_active = false;
    QString m_error;
    QByteArray m_afterEnd;
};

} // namespace lanthorn
