#pragma once

#include <QByteArray>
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

} // namespace lanthorn::testing
