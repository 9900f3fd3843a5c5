/*
 * Wraps ISA-L's igzip inflater for a zlib stream embedded in a longer byte stream. start resets
 * and arms it, and each inflate call decompresses from one input buffer into one output buffer.
 * Once the stream ends, takeAfterEnd returns the bytes that followed the zlib data, which the
 * caller must treat as plain data again. Stream keeps the last eight bytes read, so bytes read
 * ahead of the end can be recovered even when they came from an earlier call. After an error or
 * the end, inflate reports Failed until start is called again.
 */
#include "platform/Inflater.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <isa-l/igzip_lib.h>

namespace lanthorn {

namespace {

QString DamageText(int status)
{
    switch (status) {
    case ISAL_INVALID_BLOCK:
        return QStringLiteral("invalid block type");
    case ISAL_INVALID_SYMBOL:
        return QStringLiteral("invalid code");
    case ISAL_INVALID_LOOKBACK:
        return QStringLiteral("invalid distance too far back");
    case ISAL_INVALID_WRAPPER:
    case ISAL_UNSUPPORTED_METHOD:
        return QStringLiteral("incorrect header check");
    case ISAL_INCORRECT_CHECKSUM:
        return QStringLiteral("incorrect data check");
    case ISAL_NEED_DICT:
        return QStringLiteral("a preset dictionary is asked for");
    default:
        return QStringLiteral("error %1").arg(status);
    }
}

} // namespace

struct Inflater::Stream {
    inflate_state state {};
    // The last bytes read, which the inflater may have read ahead of the stream's end: it
    // holds at most eight in its bit buffer.
    static constexpr int kKept = 8;
    char kept[kKept] {};
    int keptCount = 0;

    void keep(const char* in, qsizetype read)
    {
        // Keeps up to eight bytes: the newest from this call, plus as many older ones as still
        // fit. For example, 3 kept and 6 read leave 2 old bytes and 6 new ones.
        const int fresh = int(std::min<qsizetype>(read, kKept));
        const int old = std::min(keptCount, kKept - fresh);
        std::memmove(kept, kept + keptCount - old, std::size_t(old));
        std::memcpy(kept + old, in + read - fresh, std::size_t(fresh));
        keptCount = old + fresh;
    }
};

Inflater::Inflater()
    : m_stream(std::make_unique<Stream>())
{
}

Inflater::~Inflater() = default;

void Inflater::start()
{
    m_error.clear();
    m_afterEnd.clear();
    isal_inflate_init(&m_stream->state);
    // ISAL_ZLIB makes the inflater expect a zlib header and check the Adler-32 trailer.
    m_stream->state.crc_flag = ISAL_ZLIB;
    m_stream->keptCount = 0;
    m_active = true;
}

Inflater::Step Inflater::inflate(const char* in, qsizetype size, char* out, qsizetype room)
{
    Step step;
    if (!m_active) {
        step.result = Result::Failed;
        return step;
    }
    inflate_state& z = m_stream->state;
    // Sizes are capped to ISA-L's 32-bit counters; read tells the caller how much was taken, and
    // the caller calls again for the rest.
    const auto inSize = std::uint32_t(std::min<qsizetype>(size, UINT_MAX));
    const auto outSize = std::uint32_t(std::min<qsizetype>(room, UINT_MAX));
    z.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(in));
    z.avail_in = inSize;
    z.next_out = reinterpret_cast<std::uint8_t*>(out);
    z.avail_out = outSize;
    const int status = isal_inflate(&z);
    step.read = qsizetype(inSize - z.avail_in);
    step.written = qsizetype(outSize - z.avail_out);
    // Cleared so that no pointer into the caller's buffer outlives the call.
    z.next_in = nullptr;
    z.avail_in = 0;
    if (status != ISAL_DECOMP_OK) {
        step.result = Result::Failed;
        m_error = DamageText(status);
        m_active = false;
        return step;
    }
    // While the stream is still running, this call's input is remembered in case the end arrives
    // in a later call whose read-ahead reaches back into it.
    if (z.block_state != ISAL_BLOCK_FINISH) {
        m_stream->keep(in, step.read);
        return step;
    }
    // Whole bytes left in the bit buffer were read ahead of the end: they are plain text again,
    // from this call's input or, when more, also from the end of earlier calls'.
    const qsizetype ahead = z.read_in_length / 8;
    const qsizetype fromThisCall = std::min(ahead, step.read);
    const qsizetype fromEarlier = std::min<qsizetype>(ahead - fromThisCall, m_stream->keptCount);
    m_afterEnd = QByteArray(m_stream->kept + m_stream->keptCount - fromEarlier, fromEarlier);
    step.read -= fromThisCall;
    step.result = Result::Ended;
    m_active = false;
    return step;
}

QByteArray Inflater::takeAfterEnd()
{
    // Leaves m_afterEnd empty, so a second call returns nothing.
    return std::exchange(m_afterEnd, {});
}

void Inflater::stop()
{
    m_active = false;
    m_error.clear();
    m_afterEnd.clear();
}

} // namespace lanthorn
