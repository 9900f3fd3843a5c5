#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

namespace lanthorn::testing {

/// A clock that stands still until the test moves it on. Calls fall due in order of their
/// time (and, at one time, in the order they were asked for) and run inside advance().
class FakeClock : public Clock {
public:
    qint64 steadyMs() const override { return m_now; }
    QDateTime localTime() const override { return startTime.addMSecs(m_now); }
    std::unique_ptr<PendingCall> callAfter(qint64 ms, std::function<void()> call) override;

    /// Moves time on by ms, running every call that falls due on the way, each at its time.
    void advance(qint64 ms);
    /// Moves time on to the next waiting call and runs it; false when nothing waits.
    bool advanceToNext();
    /// The calls still waiting.
    int pendingCalls() const;

    /// The local time at steadyMs() 0.
    QDateTime startTime { QDate(2026, 12, 1), QTime(9, 30) };

private:
    struct Entry {
        qint64 due = 0;
        quint64 order = 0;
        std::function<void()> call;
        std::shared_ptr<bool> alive;
    };
    bool runNextDueBy(qint64 limit);

    std::vector<Entry> m_entries;
    qint64 m_now = 0;
    quint64 m_order = 0;
};

} // namespace lanthorn::testing
