#pragma once

#include <QByteArray>
#include <algorithm>
#include <zlib.h>

namespace lanthorn::testing {

/// The bytes zlib makes of the text; `finish` ends the stream, otherwise it is flushed and
/// stays open.
inline QByteArray Deflated(const QByteArray& text, bool finish = true)
{
    z_stream z {};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray out(qsizetype(deflateBound(&z, uLong(text.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, finish ? Z_FINISH : Z_SYNC_FLUSH);
    out.resize(out.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    return out;
}

/// The bytes of one zlib stream of the text as a server sends it while it goes on: flushed
/// after every `flushEvery` bytes of text, and ended.
inline QByteArray DeflatedInFlushes(const QByteArray& text, qsizetype flushEvery)
{
    z_stream z {};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    QByteArray out;
    QByteArray buffer(64 * 1024, '\0');
    for (qsizetype at = 0; at < text.size(); at += flushEvery) {
        const qsizetype size = std::min(flushEvery, text.size() - at);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData() + at));
        z.avail_in = uInt(size);
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            deflate(&z, at + size == text.size() ? Z_FINISH : Z_SYNC_FLUSH);
            out.append(buffer.constData(), buffer.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

} // namespace lanthorn::testing
