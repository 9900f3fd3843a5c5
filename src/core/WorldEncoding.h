#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lanthorn {

/// The character encoding of a world's text. Inside the program text is UTF-8 (with bytes that
/// are not UTF-8 shown as Latin-1); a world's text is turned into that when it arrives and back
/// into the world's encoding when it is sent.
enum class WorldEncoding {
    /// UTF-8 where the bytes are UTF-8, Latin-1 where they are not: the text passes unchanged.
    Utf8,
    Latin1,
    /// The IBM PC character set, with its line-drawing characters.
    Cp437,
};

/// The name stored in a site's `Encoding` key, and back; an unknown name is UTF-8.
QString WorldEncodingName(WorldEncoding encoding);
WorldEncoding WorldEncodingFromName(const QString& name);

/// Appends received bytes in the encoding to `out` as the program's text (UTF-8).
void AppendFromWorld(WorldEncoding encoding, const char* bytes, qsizetype size, QByteArray& out);

/// The program's text (UTF-8; bytes that are not UTF-8 are kept as they are) in the world's
/// encoding. A character the encoding cannot carry becomes "?", so that the loss shows.
QByteArray ToWorldEncoding(WorldEncoding encoding, QByteArrayView text);

} // namespace lanthorn
