/*
 * Matches world lines against the WHO answer's header and closing markers, and keeps the rows
 * between them as displayed text.
 */
#include "input/WhoCapture.h"

#include "incoming/AnsiText.h"
#include "platform/TextDecoder.h"

namespace lanthorn {

namespace {

/// The line as the player reads it.
QString shownText(const QByteArray& text)
{
    const QByteArray plain = DerivePlainText(text).plain;
    TextDecoder decoder;
    QString shown;
    decoder.decode(plain.constData(), plain.size(), shown);
    // Each line gets a fresh decoder, so flushing emits any bytes it held back at the line's end.
    decoder.flush(shown);
    return shown;
}

} // namespace

void WhoCapture::Arm()
{
    m_whoState = 0;
    m_rows.clear();
}

WhoCapture::Step WhoCapture::Capture(const QByteArray& text)
{
    if (text.contains("Player Name")) {
        m_whoState = 1;
        return Step::Header;
    }
    // The closing line is taken in any state, so an answer can close with no rows. A line holding
    // both markers counts as the header.
    if (text.contains("logged in")) {
        m_whoState = 2;
        m_title = shownText(text);
        return Step::Closed;
    }
    if (m_whoState != 1)
        return Step::Ignored;
    QString row = shownText(text);
    if (row.isEmpty())
        return Step::Ignored;
    m_rows.append(std::move(row));
    // The thousandth row is kept and returns GaveUp itself.
    return m_rows.size() >= kMaxRows ? Step::GaveUp : Step::Row;
}

void WhoCapture::Cancel()
{
    m_rows.clear();
}

} // namespace lanthorn
