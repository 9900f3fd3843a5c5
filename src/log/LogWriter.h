#pragma once

#include "log/LogFiles.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <map>

namespace lanthorn {

class FilterMatchers;
class Program;

/// The log files of the worlds. Each world slot logs to a file of its own, kept in its world
/// state (LogFileName, LogSize, LogPart, LogWordWrap). The file is held open while the world
/// logs. A unit goes straight into it, or, while units are gathered, with the other units of
/// its batch in one write when the batch ends (before the batch can be painted), so the file
/// on disk holds everything the player has seen. Every failure to write is raised as a
/// LanthornError for the caller to report; the log stays on until the caller ends it.
class LogWriter {
public:
    /// filters answers whether a unit matches a log omission.
    LogWriter(Program& program, FilterMatchers& filters);

    /// Starts a world's log in the named file: the file is created anew (an existing one is
    /// emptied) with the date header, then logging is on with LogPart and LogSize at 0. When the file
    /// cannot be created, the error is raised and logging stays off.
    void BeginLog(int slot, const QString& name);

    /// Writes what the world received before its log started, followed by a line end: its
    /// receive buffer, or with LogWordWrap the text its main display holds (displayedText,
    /// scroll-back first). Measures the file; with SplitLogs a file now longer than the split
    /// size goes on in its next part.
    void WriteBufferToLog(int slot, const QByteArray& displayedText);

    /// One unit of a logged world, as plain text. With LogOmissionsEnabled a unit that matches
    /// a log omission is left out; with LogWordWrap it is wrapped like the site's display. The
    /// text and CR LF are appended, at once or, while units are gathered, with the batch. With
    /// SplitLogs the unit that takes the file past the split size is the last one in it: the
    /// next unit starts the next part.
    void LogLine(const QByteArray& plain, int slot);

    /// From now on units are gathered, each world's to be written in one go.
    void gatherUnits() { m_gathering = true; }
    /// Units are written at once again; returns the slots whose gathered units are still to be
    /// written (with writeGathered).
    QList<int> endGathering();
    /// Writes the world's gathered units, in one write; when that fails they are forgotten.
    void writeGathered(int slot);

    /// The world's log goes on under its next part name that holds nothing yet (the next unit
    /// creates that file), so that it never adds to a part it did not start.
    void NextLogPart(int slot);

    /// Logging of the world ends: its file is closed, Logging, LogPart and LogSize become 0
    /// and units kept back or gathered are forgotten.
    void EndLog(int slot);

    /// Keeps the world's units back instead of writing them, while the player decides whether
    /// the text received so far goes into the log first.
    void holdUnits(int slot);
    /// Writes the units kept back, in the order they came.
    void writeHeldUnits(int slot);
    /// Forgets the units kept back: they were written with the receive buffer.
    void dropHeldUnits(int slot);

private:
    /// A world's open log file and its units gathered for the next write.
    struct WorldLog {
        LogFileAppender file;
        QByteArray gathered;
        qint64 lengthBefore = 0; // of the file, when the first gathered unit came
    };

    void write(int slot, WorldLog& log);

    Program& m_program;
    FilterMatchers& m_filters;
    QHash<int, QList<QByteArray>> m_held; // by world slot
    std::map<int, WorldLog> m_logs; // by world slot; a node map, as files cannot move
    bool m_gathering = false;
    QByteArray m_wrapped;
};

} // namespace lanthorn
