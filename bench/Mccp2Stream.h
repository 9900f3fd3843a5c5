#pragma once

#include <QByteArray>
#include <algorithm>
#include <zlib.h>

namespace lanthorn::bench {

/// The text as a world that compresses sends it: WILL COMPRESS2, the start of the stream, then
/// the text deflated at zlib's default level and flushed every `flushEvery` bytes of text, as a
/// server flushes after each burst it writes, and the stream's end.
inline QByteArray Mccp2Stream(const QByteArray& text, qsizetype flushEvery = 8 * 1024)
{
    QByteArray out("\xff\xfb\x56\xff\xfa\x56\xff\xf0");
    z_stream z {};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    QByteArray buffer(64 * 1024, '\0');
    for (qsizetype at = 0; at < text.size(); at += flushEvery) {
        const qsizetype size = std::min(flushEvery, text.size() - at);
        const bool last = at + size == text.size();
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData() + at));
        z.avail_in = uInt(size);
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
            out.append(buffer.constData(), buffer.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

} // namespace lanthorn::bench
