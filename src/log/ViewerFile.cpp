/*
 * Turns log viewer text into file bytes and back, and reads and writes whole files. ReadViewerFile
 * reads the bytes and passes them to DecodeViewerText, which records the encoding it found.
 * WriteViewerFile encodes with EncodeViewerText and hands the encoding it may have changed back to
 * the caller only after the file has been committed. Every file failure becomes a LanthornError
 * that carries the system's description.
 */
#include "log/ViewerFile.h"

#include "core/LanthornError.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

namespace lanthorn {

namespace {

constexpr int kPathFileAccessError = 75;
const QString kSource = QStringLiteral("LogView");
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

LanthornError fileError(const QFileDevice& file)
{
    return { kPathFileAccessError, file.errorString(), kSource };
}

} // namespace

ViewerText DecodeViewerText(const QByteArray& bytes)
{
    ViewerText result;
    QByteArrayView content = bytes;
    // The mark is cut off before decoding, so it never shows up in the text.
    if (content.startsWith(kByteOrderMark)) {
        content = content.sliced(kByteOrderMark.size());
        result.encoding = TextEncoding::Utf8WithBom;
    }
    // A stateless decoder decodes the whole content in one call, so hasError covers every byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    result.text = utf8.decode(content);
    if (utf8.hasError()) {
        // The same content is read again as Latin-1, which always succeeds. A file that began with
        // a byte order mark but is not valid UTF-8 therefore becomes Latin-1, and its mark is
        // dropped.
        result.text = QString::fromLatin1(content);
        result.encoding = TextEncoding::Latin1;
    }
    // CR LF is replaced before a lone CR, so each pair becomes one line feed and not two:
    // "a\r\nb\rc" becomes "a\nb\nc".
    result.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return result;
}

QByteArray EncodeViewerText(const QString& text, TextEncoding& encoding)
{
    QString lines = text;
    lines.replace(u'\n', QStringLiteral("\r\n"));
    lines += QStringLiteral("\r\n");
    if (encoding == TextEncoding::Latin1) {
        // Latin-1 holds this text without loss only when every character is at most U+00FF.
        if (std::all_of(lines.cbegin(), lines.cend(), [](QChar c) { return c.unicode() <= 0xFF; }))
            return lines.toLatin1();
        // Otherwise the text goes on as UTF-8 without a mark, and the caller sees that through
        // `encoding`.
        encoding = TextEncoding::Utf8;
    }
    const QByteArray bytes = lines.toUtf8();
    return encoding == TextEncoding::Utf8WithBom ? kByteOrderMark + bytes : bytes;
}

ViewerText ReadViewerFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError(file);
    return DecodeViewerText(bytes);
}

void WriteViewerFile(const QString& path, const QString& text, TextEncoding& encoding)
{
    // The encoder works on a copy, so the caller's encoding changes only once the commit has
    // succeeded.
    TextEncoding saved = encoding;
    const QByteArray bytes = EncodeViewerText(text, saved);
    QSaveFile file(path);
    // A file in a folder where no new file may be made is written in place.
    file.setDirectWriteFallback(true);
    // Unbuffered, every write says how much reached the file: a buffered save file may put a
    // cut file in place when the disk fills up while it is committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw fileError(file);
    // A write may store fewer bytes than it was given, so the loop continues from where the last
    // write stopped. A count of zero or less ends the loop with an error instead of retrying
    // forever.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            throw fileError(file);
        written += count;
    }
    // The commit puts the new file in place; until then the old one stays as it was.
    if (!file.commit())
        throw fileError(file);
    encoding = saved;
}

} // namespace lanthorn
