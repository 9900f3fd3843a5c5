// Feeds arbitrary bytes to a telnet session (commands, options, subnegotiations, compressed
// text) whole and cut in three at fuzzer-chosen points, read out through rooms of different
// sizes: nothing may crash, every way of feeding must give the same text, answers and failure,
// nothing may be left unread, and the answers must hold no text (a damaged compressed stream
// only has to end with a reason, whatever the feeding). With the compression bit set,
// the second part of the input is sent as an MCCP2 stream the harness compresses, so the
// fuzzer reaches the inflater and the telnet commands inside and after a compressed stream.
#include "Deflated.h"
#include "platform/TelnetSession.h"

#include <cstdint>
#include <cstdlib>

using lanthorn::TelnetFilter;
using lanthorn::TelnetSession;

namespace {

struct Result {
    QByteArray text;
    QByteArray replies;
    QString failure;
    bool operator==(const Result&) const = default;
};

// A damaged compressed stream is found damaged sooner or later depending on how it was fed: the
// inflater decodes a run of codes at once when it has them, and the bytes it wrote for the
// damage are not the world's text. Every feeding must then end the stream with a reason.
bool Agree(const Result& a, const Result& b)
{
    if (a.failure.isEmpty() && b.failure.isEmpty())
        return a == b;
    return !a.failure.isEmpty() && !b.failure.isEmpty();
}

void drain(TelnetSession& session, qsizetype room, Result& result)
{
    QByteArray buffer(room, '\0');
    while (session.hasPending()) {
        const qsizetype before = session.pendingBytes();
        const qsizetype n = session.read(buffer.data(), room);
        result.text += buffer.first(n);
        if (session.promptEnded())
            result.text += "<GA>";
        if (n == 0 && !session.promptEnded() && session.hasPending() && session.pendingBytes() == before)
            std::abort(); // bytes held that are never read
    }
    result.replies += session.takeReplies();
    result.failure = session.failure();
}

Result run(QByteArrayView input, qsizetype firstCut, qsizetype secondCut, qsizetype room, bool compression)
{
    TelnetSession session;
    session.setCompressionAllowed(compression);
    session.setWindowSize(80, 255);
    Result result;
    for (const auto [from, to] : { std::pair { qsizetype(0), firstCut }, std::pair { firstCut, secondCut },
             std::pair { secondCut, input.size() } }) {
        session.receive(input.sliced(from, to - from));
        drain(session, room, result);
        if (session.hasPending())
            std::abort();
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Five bytes choose the cuts, the mode and where the compressed part begins and ends; the
    // rest is what the world sent.
    if (size < 5)
        return 0;
    const std::uint8_t mode = data[4];
    const QByteArrayView raw(reinterpret_cast<const char*>(data) + 5, qsizetype(size - 5));
    QByteArray input;
    if (mode & 1) {
        const qsizetype start = (mode >> 1) % (raw.size() + 1);
        const qsizetype end = start + (raw.size() - start) / 2;
        input = raw.first(start).toByteArray() + "\xff\xfb\x56\xff\xfa\x56\xff\xf0"
            + lanthorn::testing::Deflated(raw.sliced(start, end - start).toByteArray(), mode & 2)
            + raw.sliced(end).toByteArray();
    } else {
        input = raw.toByteArray();
    }
    const qsizetype firstCut = (data[0] | data[1] << 8) % (input.size() + 1);
    const qsizetype secondCut = firstCut + (data[2] | data[3] << 8) % (input.size() - firstCut + 1);
    const bool compression = !(mode & 4);

    const Result whole = run(input, 0, 0, 64 * 1024, compression);
    if (!Agree(run(input, firstCut, secondCut, 64 * 1024, compression), whole))
        std::abort();
    if (!Agree(run(input, firstCut, secondCut, 1 + mode % 7, compression), whole))
        std::abort();

    // Our answers are commands only: read by a session, they leave no text.
    TelnetSession answers;
    answers.receive(whole.replies);
    Result read;
    drain(answers, 4096, read);
    if (!read.text.isEmpty())
        std::abort();

    TelnetSession again;
    again.receive(TelnetFilter::escape(raw));
    Result escaped;
    drain(again, 4096, escaped);
    if (escaped.text != raw || !escaped.replies.isEmpty())
        std::abort();
    return 0;
}
