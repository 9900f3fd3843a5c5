#pragma once

#include <QByteArray>
#include <QHash>
#include <vector>

namespace lanthorn {

class Clock;

/// What a world's display shows when its triggers have been paused, in the colour of the
/// program's own markers.
inline constexpr char kTriggersPausedNotice[]
    = "\x1b[1m\x1b[35mTriggers paused: they sent over 1000 reactions in 10 seconds.\r\n"
      "\x1b[1m\x1b[35mType /trig to let them run again.\r\n";

/// Stops triggers that answer without end. Two worlds whose triggers answer each other, or a
/// world that echoes a reaction back, would otherwise flood the servers for as long as the
/// program runs. Each world may send at most kMostReactions reactions within any kSpanMs; the
/// reaction that would go beyond is not sent, and that world's triggers stay paused until the
/// player lets them run again.
class TriggerLoopGuard {
public:
    static constexpr int kMostReactions = 1000;
    static constexpr qint64 kSpanMs = 10'000;

    explicit TriggerLoopGuard(Clock& clock);

    /// Asked before a world's trigger sends a reaction. True: send it (it is counted). False:
    /// the world's triggers are paused (from now on, or already).
    bool mayReact(int slot);

    bool isPaused(int slot) const;
    /// The player's word: every paused world's triggers run again, counted afresh.
    void resumeAll();
    /// The world slot was released; a world that comes into it starts afresh.
    void forget(int slot);

private:
    struct World {
        std::vector<qint64> sent; // times of the latest reactions, a ring of kMostReactions
        std::size_t oldest = 0; // position of the earliest time once the ring is full
        bool paused = false;
    };

    Clock& m_clock;
    QHash<int, World> m_worlds;
};

} // namespace lanthorn
