/*
 * Keeps a row as one string plus a list of style runs ordered by column, each run lasting from its
 * column to the next run's column or to the end of the row. The styled appends extend the last run
 * when the style is unchanged and start a new run otherwise. Joining rows and taking a section
 * both rebuild their result through those same appends, so they merge equal neighbouring styles in
 * the same way.
 */
#include "platform/TerminalLine.h"

#include <algorithm>

namespace lanthorn {

void TerminalLine::append(QStringView text, const TerminalStyle& style)
{
    if (text.isEmpty())
        return;
    // The new run starts at the length before the text is added: appending 3 blue cells to a
    // 5-cell red row adds a run at column 5. Empty text has already returned, so no empty run is
    // made.
    if (m_runs.empty() || !(m_runs.back().style == style))
        m_runs.push_back({ length(), style });
    m_text.append(text);
}

void TerminalLine::append(QLatin1StringView text, const TerminalStyle& style)
{
    if (text.isEmpty())
        return;
    if (m_runs.empty() || !(m_runs.back().style == style))
        m_runs.push_back({ length(), style });
    m_text.append(text);
}

void TerminalLine::append(const TerminalLine& other)
{
    for (std::size_t i = 0; i < other.m_runs.size(); ++i) {
        const int from = other.m_runs[i].column;
        // Goes through the styled append, so if the other row's first run has this row's last
        // style, the two runs merge.
        append(QStringView(other.m_text).sliced(from, other.runEnd(i) - from), other.m_runs[i].style);
    }
}

TerminalStyle TerminalLine::styleAt(int column) const
{
    if (m_runs.empty())
        return {};
    // upper_bound finds the first run starting after the column, and the run before it holds the
    // column. With runs at 0 and 5, column 5 gets the run at 5. A column before every run gets the
    // first run's style.
    auto after = std::upper_bound(
        m_runs.begin(), m_runs.end(), column, [](int value, const TerminalRun& run) { return value < run.column; });
    return after == m_runs.begin() ? m_runs.front().style : std::prev(after)->style;
}

TerminalLine TerminalLine::section(int from, int count) const
{
    TerminalLine part;
    from = std::clamp(from, 0, length());
    // A negative count is taken as zero, and the range is clipped to the row: from 3 with count 10
    // on a 6-cell row gives columns 3 to 6.
    const int to = std::clamp(from + std::max(count, 0), from, length());
    part.m_text.reserve(to - from);
    // The overlapping runs are counted first so that the part's run vector is allocated only once.
    std::size_t runs = 0;
    for (std::size_t i = 0; i < m_runs.size(); ++i)
        runs += std::max(m_runs[i].column, from) < std::min(runEnd(i), to);
    part.m_runs.reserve(runs);
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const int start = std::max(m_runs[i].column, from);
        const int end = std::min(runEnd(i), to);
        if (start < end)
            part.append(QStringView(m_text).sliced(start, end - start), m_runs[i].style);
    }
    return part;
}

TerminalLine TerminalLine::compacted() const
{
    TerminalLine copy;
    // Copies the characters into a newly built QString, so the copy is sized to its contents
    // rather than sharing the buffer being written.
    copy.m_text = QString(m_text.constData(), m_text.size());
    copy.m_runs.assign(m_runs.begin(), m_runs.end());
    copy.m_continuation = m_continuation;
    return copy;
}

void TerminalLine::clear()
{
    m_text.resize(0);
    m_runs.clear();
    m_continuation = false;
}

} // namespace lanthorn
