/*
 * Writes each world's log and keeps its WorldState fields (Logging, LogFileName, LogPart, LogSize)
 * current. BeginLog creates the file; LogLine takes each unit through the held list, the omission
 * filter and optional word wrap into the slot's gathered bytes in m_logs. Those bytes are written
 * at once, or, while a batch is gathered, when writeGathered is called or the split size would be
 * passed. Once LogSize passes kLogSplitSize with splitting on, NextLogPart moves LogFileName to
 * the next free part, and the next append opens that file.
 */
#include "log/LogWriter.h"

#include "core/KeptRoom.h"
#include "core/Program.h"
#include "incoming/FilterMatchers.h"
#include "incoming/WordWrap.h"
#include "log/LogFiles.h"

#include <QDate>
#include <QScopeGuard>
#include <limits>

namespace lanthorn {

namespace {

const QByteArray kLineEnd = "\r\n";

std::int32_t measured(qint64 length)
{
    // Clamped to the largest int32 so a very large file cannot overflow LogSize.
    return std::int32_t(std::min<qint64>(length, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

LogWriter::LogWriter(Program& program, FilterMatchers& filters)
    : m_program(program)
    , m_filters(filters)
{
}

void LogWriter::BeginLog(int slot, const QString& name)
{
    WorldState& world = m_program.state.world(slot);
    // Drops any appender and gathered bytes an earlier log in this slot left. If CreateLogFile
    // then throws, the world's log fields stay as they were.
    m_logs.erase(slot);
    CreateLogFile(name, LogHeader(QDate::currentDate()));
    world.LogFileName = name;
    world.LogPart = 0;
    world.LogSize = 0;
    world.Logging = true;
}

void LogWriter::WriteBufferToLog(int slot, const QByteArray& displayedText)
{
    WorldState& world = m_program.state.world(slot);
    // A word-wrapped log takes the text as displayed; otherwise it takes the raw receive buffer.
    const QByteArray& text = world.LogWordWrap ? displayedText : world.ReceiveBuffer;
    // append returns the file's length after the write, so LogSize includes the header and the
    // text written so far.
    world.LogSize = measured(m_logs[slot].file.append(world.LogFileName, text + kLineEnd));
    if (world.LogSize > kLogSplitSize && m_program.state.Features.SplitLogs != 0)
        NextLogPart(slot);
}

void LogWriter::LogLine(const QByteArray& plain, int slot)
{
    const ProgramState& state = m_program.state;
    WorldState& world = m_program.state.world(slot);
    // Held units skip filtering here; writeHeldUnits passes them through LogLine again, where they
    // are filtered.
    if (const auto held = m_held.find(slot); held != m_held.end()) {
        held->append(plain);
        return;
    }
    if (state.Features.LogOmissionsEnabled != 0 && m_filters.IsOmitted(plain))
        return;
    WorldLog& log = m_logs[slot];
    const bool splitting = state.Features.SplitLogs != 0;
    if (m_gathering && splitting && log.gathered.isEmpty())
        log.lengthBefore = log.file.length(world.LogFileName);
    if (world.LogWordWrap) {
        const SiteRecord& site = state.siteOf(slot);
        log.gathered += WordWrapInto(plain, site.WrapAt, site.Indent, m_wrapped) ? m_wrapped : plain;
        LimitKeptRoom(m_wrapped);
    } else {
        log.gathered += plain;
    }
    log.gathered += kLineEnd;
    if (!m_gathering) {
        write(slot, log);
    } else if (splitting) {
        world.LogSize = measured(log.lengthBefore + log.gathered.size());
        if (world.LogSize > kLogSplitSize)
            write(slot, log);
    }
    if (splitting && world.LogSize > kLogSplitSize)
        NextLogPart(slot);
}

QList<int> LogWriter::endGathering()
{
    // Turned off first so that any LogLine from now on writes at once.
    m_gathering = false;
    QList<int> waiting;
    for (const auto& [slot, log] : m_logs) {
        if (!log.gathered.isEmpty())
            waiting.append(slot);
    }
    return waiting;
}

void LogWriter::writeGathered(int slot)
{
    if (const auto log = m_logs.find(slot); log != m_logs.end())
        write(slot, log->second);
}

void LogWriter::write(int slot, WorldLog& log)
{
    if (log.gathered.isEmpty())
        return;
    // The guard empties the bytes even when append throws, so text that failed is not written
    // again.
    const auto emptied = qScopeGuard([&log] {
        log.gathered.resize(0);
        LimitKeptRoom(log.gathered);
    });
    WorldState& world = m_program.state.world(slot);
    const qint64 length = log.file.append(world.LogFileName, log.gathered);
    // LogSize is kept only for split logs; without splitting the length is ignored.
    if (m_program.state.Features.SplitLogs != 0)
        world.LogSize = measured(length);
}

void LogWriter::NextLogPart(int slot)
{
    WorldState& world = m_program.state.world(slot);
    // A part file with something in it was not started by this log (an earlier log left it,
    // or another log writes it): the log goes on in the next part that is free.
    do {
        // For "game.log" with LogPart 0 this gives "gamept0.log" and LogPart becomes 1; a part
        // that already holds something moves it on to "gamept1.log".
        world.LogFileName = NextLogPartName(world.LogFileName, world.LogPart);
        ++world.LogPart;
    } while (LogFileExists(world.LogFileName));
}

void LogWriter::EndLog(int slot)
{
    m_held.remove(slot);
    // Erasing the entry destroys its appender, and with it the QFile, which closes the file;
    // LogFileName is left as it was.
    m_logs.erase(slot);
    WorldState& world = m_program.state.world(slot);
    world.Logging = false;
    world.LogPart = 0;
    world.LogSize = 0;
}

void LogWriter::holdUnits(int slot)
{
    // While the slot has an entry here, LogLine collects its units instead of logging them.
    m_held.insert(slot, {});
}

void LogWriter::writeHeldUnits(int slot)
{
    // take() removes the entry before the replay, so LogLine logs the units instead of holding
    // them again.
    const QList<QByteArray> units = m_held.take(slot);
    for (const QByteArray& unit : units)
        LogLine(unit, slot);
}

void LogWriter::dropHeldUnits(int slot)
{
    m_held.remove(slot);
}

} // namespace lanthorn
