#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Test helpers that read escape sequences on their own (not with the code under test): which
// bytes belong to a sequence, the text without them, and its width in columns.
namespace lanthorn::testing {

/// For every byte: whether it is part of an escape sequence. ESC "[" runs to its final byte
/// ("@" to "~"), to the end, or up to a byte outside printable ASCII; ESC before anything else
/// is the ESC alone.
inline std::vector<bool> escapeMask(const QByteArray& text)
{
    std::vector<bool> mask(std::size_t(text.size()), false);
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != '\x1b') {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        if (end < text.size() && text[end] == '[') {
            ++end;
            while (end < text.size() && text[end] >= ' ' && text[end] < '@')
                ++end;
            if (end < text.size() && text[end] >= '@' && text[end] <= '~')
                ++end;
        }
        for (qsizetype k = i; k < end; ++k)
            mask[std::size_t(k)] = true;
        i = end;
    }
    return mask;
}

inline QByteArray withoutEscapes(const QByteArray& text)
{
    const std::vector<bool> mask = escapeMask(text);
    QByteArray plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!mask[std::size_t(i)])
            plain += text[i];
    }
    return plain;
}

/// Columns of the visible text (for valid UTF-8): two for the ideographs, kana, Hangul
/// syllables and fullwidth forms and everything outside the basic plane, one for the rest.
inline qsizetype columnsOf(const QByteArray& text)
{
    qsizetype columns = 0;
    for (const char32_t c : QString::fromUtf8(withoutEscapes(text)).toStdU32String()) {
        const bool wide = c >= 0x10000 || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)
            || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xFF01 && c <= 0xFF60);
        columns += wide ? 2 : 1;
    }
    return columns;
}

} // namespace lanthorn::testing
