#pragma once

#include <QByteArray>
#include <QString>

namespace lanthorn {

/// The largest file that can be quoted: a quote file is read whole into memory.
inline constexpr qint64 kQuoteFileLimit = 4 * 1024 * 1024;

/// Reads a file to quote, whole. Raises LanthornError with the reason as its description when
/// the file cannot be read, is not a plain file, or is larger than kQuoteFileLimit.
QByteArray ReadQuoteFile(const QString& path);

/// The text of a quote file, given out one line at a time. A line ends at CR LF, at LF or at
/// a lone CR and is given without its end, so that no line carries a line break into the
/// world. A line end at the very end of the text ends the last line; it does not start an
/// empty one. Lines are cut as they are taken, so a file of many short lines costs no more
/// memory than its text.
class QuoteFileLines {
public:
    QuoteFileLines() = default;
    explicit QuoteFileLines(QByteArray text)
        : m_text(std::move(text))
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    /// The next line (an empty text once atEnd()).
    QByteArray takeLine();

private:
    QByteArray m_text;
    qsizetype m_pos = 0;
};

} // namespace lanthorn
