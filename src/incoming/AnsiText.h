#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>

namespace lanthorn {

/// Control characters of received text.
namespace Ctl {
inline constexpr char Bel = 7;
inline constexpr char Tab = 9;
inline constexpr char Cr = 13;
inline constexpr char Esc = 27;
} // namespace Ctl

/// Where the first ESC at or after from stands; the text's size when none does.
inline qsizetype FindEsc(QByteArrayView text, qsizetype from)
{
    if (from >= text.size())
        return text.size();
    const void* esc = std::memchr(text.data() + from, Ctl::Esc, std::size_t(text.size() - from));
    return esc ? static_cast<const char*>(esc) - text.data() : text.size();
}

/// The end (one past the last byte) of the escape sequence whose ESC stands at pos. ESC "["
/// runs to its final byte ("@" to "~"); ESC before any other character is the ESC alone (the
/// character after it is ordinary text). A byte outside printable ASCII (a control character,
/// DEL, a byte from 0x80 on) cannot belong to a sequence: the sequence ends before it without
/// a final byte, and that byte is text again (or the start of the next sequence). -1 when the
/// text ends before the sequence does.
inline qsizetype EscapeSequenceEnd(QByteArrayView text, qsizetype pos)
{
    const qsizetype n = text.size();
    if (pos + 1 >= n)
        return -1;
    if (text[pos + 1] != '[')
        return pos + 1;
    for (qsizetype i = pos + 2; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c <= 0x3F)
            continue; // parameters and intermediates
        return c >= '@' && c <= '~' ? i + 1 : i;
    }
    return -1;
}

/// Whether a sequence (as EscapeSequenceEnd cut it) has its final byte: ESC "[" ... final.
inline bool IsFinishedControlSequence(QByteArrayView sequence)
{
    if (sequence.size() < 3 || sequence[1] != '[')
        return false;
    const char last = sequence.back();
    return last >= '@' && last <= '~';
}

/// A unit's text without its escape sequences.
struct PlainText {
    QByteArray plain;
    /// Length of the text before an escape sequence left unfinished at its end (the whole
    /// length when there is none).
    qsizetype complete = 0;
};

/// The plain text of a unit: every escape sequence removed. Text without ESC is returned as
/// it is (shared, not copied).
PlainText DerivePlainText(const QByteArray& text);

} // namespace lanthorn
