#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

namespace lanthorn {

/// A call waiting for its time; destroying the handle cancels it.
class PendingCall {
public:
    virtual ~PendingCall() = default;
};

/// The time the program reads and the waits it schedules. The real clock runs on the event
/// loop; tests put in one they move on by hand, so nothing timed has to wait for real.
class Clock {
public:
    virtual ~Clock() = default;

    /// Milliseconds on a steady clock: it never jumps when the wall clock is set.
    virtual qint64 steadyMs() const = 0;
    /// The local date and time (the clock in the menu bar, log headers, letter dates).
    virtual QDateTime localTime() const = 0;
    /// Calls `call` once from the event loop, no sooner than `ms` milliseconds from now.
    /// Destroying the returned handle before then cancels the call.
    [[nodiscard]] virtual std::unique_ptr<PendingCall> callAfter(qint64 ms, std::function<void()> call) = 0;
};

/// The clock of the running program: the system's time and Qt's timers.
class SystemClock : public Clock {
public:
    qint64 steadyMs() const override;
    QDateTime localTime() const override;
    std::unique_ptr<PendingCall> callAfter(qint64 ms, std::function<void()> call) override;
};

/// A timer of the program's clock, shaped like QTimer: single-shot or repeating, started,
/// restarted and stopped, announcing each expiry with timeout().
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(Clock& clock, QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(qint64 ms) { m_interval = ms; }
    qint64 interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }

    /// Starts (or restarts) the timer with its interval.
    void start();
    void start(qint64 ms);
    void stop();
    bool isActive() const { return m_pending != nullptr; }

Q_SIGNALS:
    void timeout();

private:
    void expire();

    Clock& m_clock;
    qint64 m_interval = 0;
    bool m_singleShot = false;
    std::unique_ptr<PendingCall> m_pending;
};

} // namespace lanthorn
