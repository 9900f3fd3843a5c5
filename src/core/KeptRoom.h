#pragma once

#include <QtGlobal>

namespace lanthorn {

/// Working buffers of the incoming text are reused from one unit to the next, so that a flood
/// costs no allocation per unit. A buffer that grew beyond this much for one huge unit gives its
/// memory back afterwards instead of holding it for the rest of the session.
inline constexpr qsizetype kKeptBufferRoom = 256 * 1024;

/// Frees a working buffer (QByteArray, QString) whose room grew beyond kKeptBufferRoom.
template <typename Buffer> void LimitKeptRoom(Buffer& buffer)
{
    if (buffer.capacity() > kKeptBufferRoom)
        buffer = Buffer();
}

} // namespace lanthorn
