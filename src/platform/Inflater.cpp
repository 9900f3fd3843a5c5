#include "platform/Inflater.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

namespace lanthorn {

struct Inflater::Stream {
    z_stream z {};
    bool initialised = false;
};

Inflater::Inflater()
    : m_stream(std::make_unique<Stream>())
{
}

Inflater::~Inflater()
{
    if (m_stream->initialised)
        inflateEnd(&m_stream->z);
}

void Inflater::start()
{
    m_error.clear();
    m_stream->z.next_in = nullptr;
    m_stream->z.avail_in = 0;
    const int status = m_stream->initialised ? inflateReset(&m_stream->z) : inflateInit(&m_stream->z);
    if (status != Z_OK) {
        m_error = QStringLiteral("zlib could not start (%1)").arg(status);
        m_active = false;
        return;
    }
    m_stream->initialised = true;
    m_active = true;
}

Inflater::Step Inflater::inflate(const char* in, qsizetype size, char* out, qsizetype room)
{
    Step step;
    if (!m_active) {
        step.result = Result::Failed;
        return step;
    }
    z_stream& z = m_stream->z;
    const auto inSize = uInt(std::min<qsizetype>(size, UINT_MAX));
    const auto outSize = uInt(std::min<qsizetype>(room, UINT_MAX));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    z.avail_in = inSize;
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = outSize;
    const int status = ::inflate(&z, Z_SYNC_FLUSH);
    step.read = qsizetype(inSize - z.avail_in);
    step.written = qsizetype(outSize - z.avail_out);
    z.next_in = nullptr;
    z.avail_in = 0;
    switch (status) {
    case Z_OK:
    case Z_BUF_ERROR: // no progress was possible: it needs more input or more room
        step.result = Result::More;
        break;
    case Z_STREAM_END:
        step.result = Result::Ended;
        m_active = false;
        break;
    default:
        step.result = Result::Failed;
        m_error = QString::fromLatin1(z.msg ? z.msg : zError(status));
        m_active = false;
        break;
    }
    return step;
}

void Inflater::stop()
{
    m_active = false;
    m_error.clear();
}

} // namespace lanthorn
