#pragma once

#include "incoming/DisplayWriter.h"
#include "incoming/FilterMatchers.h"
#include "incoming/TriggerLoopGuard.h"
#include "incoming/WorldBell.h"

#include <QByteArray>
#include <QHash>
#include <QTimer>
#include <deque>
#include <vector>

namespace lanthorn {

class IncomingMainFrame;
class IncomingWorldWindow;
class Program;
class ShownTextListener;

/// The road of received text from a world's connection to its display. A MUSH world's unit
/// is a line, a MUD world's unit is whatever chunk arrived. Each unit is assembled (the
/// world's carried escape fragment in front, BEL and TAB handled, its plain text derived)
/// and passes, in this order: the log, the receive buffer, the gags, the triggers, the WHO
/// capture (MUSH), the activity marking, the minimized-frame notice, the routing to the main
/// display or the chat pane (MUSH) and the display.
///
/// The chain is never re-entered: a unit that arrives while one is being processed (for
/// instance while a message box waits for the user) is queued and processed afterwards, so
/// units are shown in the order they arrived. The world that delivered it is held meanwhile
/// (it stops reading, and its text waits in its connection), so the queue holds at most one
/// unit per world however long the chain is busy. Waiting units are processed in slices of
/// about kSliceMs, with a turn of the event loop (and a paint) between two slices; the held
/// worlds read again once none waits.
class LineChain {
public:
    /// How long a slice of waiting units may take before the event loop runs again.
    static constexpr qint64 kSliceMs = 10;

    LineChain(Program& program, IncomingMainFrame& frame);

    /// The data-in event of a world window's connection: text is what arrived, endOfLine
    /// whether it ended with the line terminator. A MUSH piece without its terminator is
    /// dropped. A unit for a world slot or site that no longer exists rebuilds the world list;
    /// any other failure ends that unit's processing.
    ///
    /// The text is worked on where it is (the connection's buffer, which it fills again with
    /// the next unit), so it may be changed.
    void DataIn(IncomingWorldWindow& window, QByteArray& text, bool endOfLine);
    /// As above, for a text the caller keeps as it is.
    void DataIn(IncomingWorldWindow& window, const QByteArray& text, bool endOfLine)
    {
        QByteArray copy = text;
        DataIn(window, copy, endOfLine);
    }

    /// Forgets what the chain keeps for a world slot: its carried escape fragment, its units
    /// still waiting and when it last beeped. Called when the slot is reset.
    void ResetWorld(int slot);

    /// The compiled filter lists; the log writer asks them about omissions.
    FilterMatchers& filters() { return m_filters; }

    /// Who hears the units that pass the gags (null: nobody).
    void setListener(ShownTextListener* listener) { m_listener = listener; }

    /// Holds back the triggers of a world that answers itself without end.
    TriggerLoopGuard& triggerGuard() { return m_triggerGuard; }

private:
    struct Unit {
        IncomingWorldWindow* window;
        QByteArray text;
        bool endOfLine;
    };

    void dispatch(IncomingWorldWindow& window, QByteArray& text, bool endOfLine);
    /// Processes waiting units until none is left or the slice's time is up.
    void runSlice();
    void hold(IncomingWorldWindow& window);
    /// Lets the held worlds read again, except those the player paused.
    void releaseHeld();
    void ProcessMushLine(QByteArray& text, IncomingWorldWindow& window, const DisplaySettings& site);
    void ProcessMudChunk(QByteArray& text, IncomingWorldWindow& window, const DisplaySettings& site);
    void takeCarry(int slot, QByteArray& text);
    QByteArray plainTextKeepingCarry(int slot, QByteArray& text);
    void activityNotice(IncomingWorldWindow& window);
    void runTriggers(const QByteArray& text, IncomingWorldWindow& window, const DisplaySettings& site);

    Program& m_program;
    IncomingMainFrame& m_frame;
    FilterMatchers m_filters;
    TriggerLoopGuard m_triggerGuard;
    DisplayWriter m_writer;
    WorldBell m_bell;
    QHash<int, QByteArray> m_carries; // by world slot
    std::deque<Unit> m_waiting;
    std::vector<IncomingWorldWindow*> m_held;
    QTimer m_nextSlice;
    ShownTextListener* m_listener = nullptr;
    bool m_running = false;
};

} // namespace lanthorn
