#pragma once

#include "Deflated.h"

#include <QByteArray>

namespace lanthorn::bench {

/// The text as a world that compresses sends it: WILL COMPRESS2, the start of the stream, then
/// the text deflated at zlib's default level and flushed every `flushEvery` bytes of text, as a
/// server flushes after each burst it writes, and the stream's end.
inline QByteArray Mccp2Stream(const QByteArray& text, qsizetype flushEvery = 8 * 1024)
{
    return QByteArray("\xff\xfb\x56\xff\xfa\x56\xff\xf0") + testing::DeflatedInFlushes(text, flushEvery);
}

} // namespace lanthorn::bench
