/*
 * Reads a quote file whole, within kQuoteFileLimit, and cuts its text into lines by moving a
 * position through the held bytes. Each line is copied out only when it is taken.
 */
#include "input/QuoteFileLines.h"

#include "core/LanthornError.h"

#include <QFile>
#include <QFileInfo>

namespace lanthorn {

namespace {
constexpr int kFileAccessError = 75;
} // namespace

QByteArray ReadQuoteFile(const QString& path)
{
    const auto fail = [&path](const QString& reason) {
        return LanthornError(kFileAccessError, reason, QStringLiteral("frmQuote"));
    };
    const QFileInfo info(path);
    // A path that does not exist passes this check and fails at open, which supplies the reason.
    if (info.exists() && !info.isFile())
        throw fail(QStringLiteral("%1 is not a file.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fail(file.errorString());
    // One byte more than the limit tells a file at the limit from a larger one, whatever size
    // the file claims.
    QByteArray text = file.read(kQuoteFileLimit + 1);
    // A read error after a good open is raised too, so a partly read file never passes for the
    // whole file.
    if (file.error() != QFileDevice::NoError)
        throw fail(file.errorString());
    if (text.size() > kQuoteFileLimit)
        throw fail(QStringLiteral("The file is larger than 4 MB."));
    return text;
}

QByteArray QuoteFileLines::takeLine()
{
    const qsizetype start = m_pos;
    const qsizetype n = m_text.size();
    qsizetype end = start;
    while (end < n && m_text[end] != '\r' && m_text[end] != '\n')
        ++end;
    // Example: for "a\r\nb" the first call stops at the CR (end 1), steps past it and the LF to
    // position 3 and returns "a". The second call returns "b". For "a\n" the position reaches 2,
    // the size, so atEnd() holds and no empty line follows.
    m_pos = end + 1;
    if (end + 1 < n && m_text[end] == '\r' && m_text[end + 1] == '\n')
        ++m_pos;
    return m_text.sliced(start, end - start);
}

} // namespace lanthorn
