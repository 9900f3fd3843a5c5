#pragma once

#include <QByteArray>
#include <QString>

namespace lanthorn {

/// How a text file's characters are stored.
enum class TextEncoding { Utf8, Utf8WithBom, Latin1 };

/// A text file as the log viewer edits it: its text with "\n" line ends, and how it was stored
/// so that it is saved the same way.
struct ViewerText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

/// The text of a file's bytes: UTF-8 when the bytes are valid UTF-8 (a byte order mark is noted
/// and left out), otherwise Latin-1, which every byte is (logs of worlds that send 8-bit text).
/// CR LF and a lone CR become line feeds.
ViewerText DecodeViewerText(const QByteArray& bytes);

/// The bytes that save a text: its lines ended by CR LF and one more CR LF after the last, in
/// the given encoding. A text that Latin-1 cannot hold is saved as UTF-8 rather than lose its
/// characters, and `encoding` says so afterwards.
QByteArray EncodeViewerText(const QString& text, TextEncoding& encoding);

/// Reads a whole file. Raises LanthornError with the system's description when it cannot.
ViewerText ReadViewerFile(const QString& path);

/// Replaces the file with the text (EncodeViewerText). The file is written aside and then put
/// in place, so a write that fails leaves the old file as it was. Raises LanthornError with
/// the system's description when it cannot be written.
void WriteViewerFile(const QString& path, const QString& text, TextEncoding& encoding);

} // namespace lanthorn
