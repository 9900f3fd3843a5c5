/*
 * Turns bytes from the server into terminal rows. Disp feeds the escape parser, which calls back
 * text, control and sequence. Text is either decoded or, when it is plain, written straight away;
 * write then cuts it at the wrap width into the cursor row, and newRow moves each finished row
 * into m_lines. Rows are numbered absolutely from m_first. trim drops the oldest rows once more
 * than the scroll-back lies above the screen, and rewrap re-cuts every kept row when the wrap
 * width changes. Pending decoder bytes are flushed before any control character, sequence or
 * clear, so the text stays in order.
 */
#include "platform/TerminalModel.h"

#include "core/DisplayColumns.h"
#include "platform/GraphicRendition.h"

#include <algorithm>

namespace lanthorn {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

/// Whether a unit is a wide character of the basic plane, which needs a second cell of its own.
bool needsSecondCell(QChar unit)
{
    // Units below U+1100 count as one cell without asking DisplayColumns. Surrogates are skipped
    // because a character outside the basic plane already takes two units.
    return unit.unicode() >= 0x1100 && !unit.isSurrogate() && DisplayColumns(unit.unicode()) == 2;
}

/// The text with kWideTail after every wide character of the basic plane; false, leaving out
/// alone, when there is none.
bool widen(QStringView text, QString& out)
{
    // When the text has no wide character it is left as it is, so write uses it without copying.
    const auto first = std::find_if(text.begin(), text.end(), needsSecondCell);
    if (first == text.end())
        return false;
    out.resize(0);
    out.append(QStringView(text.begin(), first));
    for (auto unit = first; unit != text.end(); ++unit) {
        out.append(*unit);
        if (needsSecondCell(*unit))
            out.append(QChar(TerminalLine::kWideTail));
    }
    return true;
}

/// Appends a row's text as it is shown: without the second cells of wide characters.
void appendShown(QString& out, QStringView text)
{
    // Each kWideTail is a second cell with no character of its own, so only the pieces between
    // tails are appended.
    for (qsizetype tail = text.indexOf(QChar(TerminalLine::kWideTail)); tail >= 0;
         tail = text.indexOf(QChar(TerminalLine::kWideTail))) {
        out.append(text.first(tail));
        text = text.sliced(tail + 1);
    }
    out.append(text);
}

} // namespace

void TerminalModel::Disp(const QByteArray& text)
{
    m_parser.feed(text.constData(), text.size(), *this);
}

void TerminalModel::setForeColor(int paletteIndex)
{
    // Only the 16 palette entries are accepted, and other values change nothing. A new colour also
    // becomes the plain colour that is passed to ApplyGraphicRendition, and it clears the current
    // attributes.
    if (paletteIndex < 0 || paletteIndex > 15)
        return;
    m_plain.fore = TerminalColour::palette(paletteIndex);
    m_style.fore = m_plain.fore;
    m_style.attributes = 0;
}

void TerminalModel::setBackColor(int paletteIndex)
{
    if (paletteIndex < 0 || paletteIndex > 15)
        return;
    m_plain.back = TerminalColour::palette(paletteIndex);
    m_style.back = m_plain.back;
    m_style.attributes = 0;
}

void TerminalModel::setRows(int rows)
{
    // Fewer rows move screenTop down, which can put more rows beyond the scroll-back, so trim runs
    // again.
    m_rows = std::clamp(rows, 1, kMaxRows);
    trim();
}

void TerminalModel::setScrollbackRows(int rows)
{
    m_scrollbackRows = std::clamp(rows, 0, kMaxScrollbackRows);
    trim();
}

void TerminalModel::setScreenColumns(int columns)
{
    // rewrap does the work only if the resulting wrap width changes.
    m_screenColumns = std::clamp(columns, 0, kMaxColumns);
    rewrap();
}

void TerminalModel::setViewColumns(int columns)
{
    m_viewColumns = std::clamp(columns, 0, kMaxColumns);
    rewrap();
}

int TerminalModel::wrapColumns() const
{
    // Zero means that width is not set. For example, a view of 120 with a screen of 80 wraps at
    // 80, and with both at zero text wraps at kMaxColumns.
    int width = kMaxColumns;
    if (m_viewColumns > 0)
        width = std::min(width, m_viewColumns);
    if (m_screenColumns > 0)
        width = std::min(width, m_screenColumns);
    return width;
}

qint64 TerminalModel::screenTop() const
{
    return topFor(m_rows);
}

qint64 TerminalModel::topFor(int rows) const
{
    // Takes the latest of three rows: the first kept row, the row where the last clear began, and
    // the row that many rows back from the last. With lastRow 100 and 24 rows that is 77, or 90 if
    // the screen was cleared at row 90.
    return std::max({ m_first, m_clearedRow, lastRow() - rows + 1 });
}

const TerminalLine& TerminalModel::line(qint64 row) const
{
    // The cursor row is lastRow. Rows past it also give the cursor row, and rows before m_first
    // give the first kept row.
    if (row >= lastRow())
        return m_cursor;
    return m_lines[std::size_t(std::max(row, m_first) - m_first)];
}

QString TerminalModel::ScreenText() const
{
    return rowsText(screenTop(), lastRow(), false);
}

QString TerminalModel::ScrollbackText() const
{
    return rowsText(m_first, screenTop() - 1, true);
}

void TerminalModel::setScreenText(const QString& text)
{
    clearScreen();
    if (!text.isEmpty())
        Disp(text.toUtf8());
}

void TerminalModel::clearScreen()
{
    flushDecoder();
    // A partly written row is finished first, so the cleared screen starts on an empty row. An
    // empty cursor row is reused as the first cleared row.
    if (m_cursor.length() > 0)
        newRow(false);
    m_clearedRow = lastRow();
    trim();
}

QString TerminalModel::rowsText(qint64 from, qint64 to, bool endEveryRow) const
{
    from = std::max(from, m_first);
    to = std::min(to, lastRow());
    QString out;
    if (from > to)
        return out;
    qsizetype size = 0;
    // The 2 reserves room for CR LF. Second cells are counted here but left out of the text, so
    // the reserve can be a little larger than needed.
    for (qint64 row = from; row <= to; ++row)
        size += line(row).length() + 2;
    out.reserve(size);
    for (qint64 row = from; row <= to; ++row) {
        appendShown(out, line(row).text());
        if (endEveryRow || row < to)
            out.append(kLineEnd);
    }
    return out;
}

QString TerminalModel::textBetween(TerminalPosition from, TerminalPosition to) const
{
    // The positions may come in either order. Each end is then clipped to the kept rows, and a
    // start on a dropped row moves to column 0 of the first kept row.
    if (to < from)
        std::swap(from, to);
    if (to.row < m_first || from.row > lastRow())
        return {};
    if (from.row < m_first)
        from = { m_first, 0 };
    if (to.row > lastRow())
        to = { lastRow(), line(lastRow()).length() };
    QString out;
    for (qint64 row = from.row; row <= to.row; ++row) {
        const QString& text = line(row).text();
        const int start = row == from.row ? std::clamp(from.column, 0, int(text.size())) : 0;
        // The end is clamped to no earlier than the start, so the slice length is never negative.
        const int end = row == to.row ? std::clamp(to.column, start, int(text.size())) : int(text.size());
        appendShown(out, QStringView(text).sliced(start, end - start));
        if (row < to.row)
            out.append(kLineEnd);
    }
    return out;
}

void TerminalModel::text(const char* bytes, qsizetype size)
{
    // When no partial multi-byte sequence is pending and no byte tests negative, the bytes go
    // straight to the Latin-1 write without decoding.
    if (!m_decoder.hasPending() && std::all_of(bytes, bytes + size, [](char byte) { return byte >= 0; })) {
        write(QLatin1StringView(bytes, size));
        return;
    }
    m_decoded.resize(0);
    m_decoder.decode(bytes, size, m_decoded);
    write(m_decoded);
}

void TerminalModel::control(char byte)
{
    flushDecoder();
    switch (byte) {
    case '\n':
        newRow(false);
        break;
    case '\t': {
        // To the next multiple of eight columns; a full row stays as it is.
        static constexpr QStringView kBlanks = u"        ";
        // From column 13 the tab writes 3 blanks, to 16. At column 78 of an 80-column wrap it
        // writes only 2 blanks, so the tab itself never starts a new row.
        const int column = m_cursor.length();
        if (column < m_wrapColumns)
            write(kBlanks.first(std::min(8 - column % 8, m_wrapColumns - column)));
        break;
    }
    default:
        // CR (servers end lines with CR LF), BEL (the program beeps itself) and the other
        // control characters show nothing.
        break;
    }
}

void TerminalModel::sequence(const EscapeParser::Sequence& sequence)
{
    flushDecoder();
    // Sequences with intermediate bytes are ignored. Of the rest, only m without a private marker
    // and J have an effect, and J clears the whole screen whatever its parameters.
    if (sequence.intermediate)
        return;
    if (sequence.final == 'm' && !sequence.privateMarker)
        ApplyGraphicRendition(sequence, m_style, m_plain);
    else if (sequence.final == 'J')
        clearScreen();
}

void TerminalModel::flushDecoder()
{
    if (!m_decoder.hasPending())
        return;
    m_decoded.resize(0);
    m_decoder.flush(m_decoded);
    write(m_decoded);
}

void TerminalModel::write(QStringView text)
{
    if (widen(text, m_widened))
        text = m_widened;
    while (!text.isEmpty()) {
        int column = m_cursor.length();
        if (column >= m_wrapColumns) {
            newRow(true);
            column = 0;
        }
        qsizetype count = std::min<qsizetype>(text.size(), m_wrapColumns - column);
        // If a cut would fall on a second cell, a count above 1 backs off by one, so the wide
        // character moves to the next row. If it is 1 on a non-empty row, a new row starts and the
        // text is tried again. If it is 1 at column 0, both cells are taken, one more than the
        // width. For example, with width 80 at column 79, a wide character starts a new row.
        if (count < text.size() && TerminalLine::continuesCharacter(text[count])) {
            // A character two cells wide is never cut in two.
            if (count > 1) {
                --count;
            } else if (column > 0) {
                newRow(true);
                continue;
            } else {
                ++count;
            }
        }
        m_cursor.append(text.first(count), m_style);
        text = text.sliced(count);
    }
}

void TerminalModel::write(QLatin1StringView text)
{
    // Latin-1 text has no wide characters, so it is cut at exactly the wrap width.
    while (!text.isEmpty()) {
        if (m_cursor.length() >= m_wrapColumns)
            newRow(true);
        const qsizetype count = std::min<qsizetype>(text.size(), m_wrapColumns - m_cursor.length());
        m_cursor.append(text.first(count), m_style);
        text = text.sliced(count);
    }
}

void TerminalModel::newRow(bool continuation)
{
    // The finished row is stored without spare capacity, while the cursor is cleared and keeps its
    // buffer for the next row.
    m_lines.push_back(m_cursor.compacted());
    m_cursor.clear();
    m_cursor.setContinuation(continuation);
    trim();
}

void TerminalModel::trim()
{
    // With screenTop 500 and a scroll-back of 150, the rows before 350 are dropped. The cursor row
    // is never dropped, because the loop stops once m_lines is empty.
    const qint64 keepFrom = screenTop() - m_scrollbackRows;
    while (m_first < keepFrom && !m_lines.empty()) {
        m_lines.pop_front();
        ++m_first;
    }
}

void TerminalModel::rewrap()
{
    const int width = wrapColumns();
    // The new width is stored before the early return, so later writes wrap at it even when there
    // is nothing kept to re-cut.
    if (width == m_wrapColumns)
        return;
    m_wrapColumns = width;
    if (m_lines.empty() && m_cursor.length() <= width)
        return;

    // Join the wrapped rows back into the lines that were written, then cut those again.
    std::deque<TerminalLine> rows;
    qint64 clearedIndex = -1;
    TerminalLine joined;
    const auto cut = [&rows, &joined, width]() {
        const QString& text = joined.text();
        const int length = joined.length();
        int from = 0;
        do {
            int count = std::min(width, length - from);
            // Follows the same rule as write at column 0: a cut on a second cell backs off by one
            // cell, or takes two cells when the count is 1. The do-while loop still yields one row
            // for an empty line.
            if (from + count < length && TerminalLine::continuesCharacter(text[from + count]))
                count += count > 1 ? -1 : 1;
            TerminalLine part = joined.section(from, count);
            part.setContinuation(from > 0);
            rows.push_back(std::move(part));
            from += count;
        } while (from < length);
    };
    for (qint64 row = m_first; row <= lastRow(); ++row) {
        const TerminalLine& current = line(row);
        // The first kept row starts a line even if it continues a row that was already dropped.
        if (row == m_first || !current.isContinuation()) {
            if (row != m_first)
                cut();
            // Records which re-cut row starts the line holding the cleared row, so that the clear
            // mark moves with its text.
            if (row == m_clearedRow)
                clearedIndex = qint64(rows.size());
            joined = current;
        } else {
            joined.append(current);
        }
    }
    cut();

    // cut always pushes at least one row, so rows is never empty here, and its last row becomes
    // the cursor.
    m_cursor = std::move(rows.back());
    rows.pop_back();
    m_lines = std::move(rows);
    if (clearedIndex >= 0)
        m_clearedRow = m_first + clearedIndex;
    // Row numbers after the first have changed, so the generation marks positions taken earlier as
    // stale.
    ++m_layoutGeneration;
    trim();
}

} // namespace lanthorn
