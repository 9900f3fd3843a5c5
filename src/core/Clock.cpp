#include "core/Clock.h"

#include <QTimer>
#include <algorithm>
#include <chrono>

namespace lanthorn {

namespace {

/// A Qt single-shot call that does nothing once its handle is gone.
class TimerCall : public PendingCall {
public:
    explicit TimerCall(std::shared_ptr<bool> alive)
        : m_alive(std::move(alive))
    {
    }
    ~TimerCall() override { *m_alive = false; }

private:
    std::shared_ptr<bool> m_alive;
};

} // namespace

qint64 SystemClock::steadyMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QDateTime SystemClock::localTime() const
{
    return QDateTime::currentDateTime();
}

std::unique_ptr<PendingCall> SystemClock::callAfter(qint64 ms, std::function<void()> call)
{
    auto alive = std::make_shared<bool>(true);
    const auto delay = std::chrono::milliseconds(std::max<qint64>(ms, 0));
    QTimer::singleShot(delay, Qt::PreciseTimer, [alive, call = std::move(call)] {
        if (*alive)
            call();
    });
    return std::make_unique<TimerCall>(std::move(alive));
}

ClockTimer::ClockTimer(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
}

ClockTimer::~ClockTimer() = default;

void ClockTimer::start()
{
    m_pending = m_clock.callAfter(m_interval, [this] { expire(); });
}

void ClockTimer::start(qint64 ms)
{
    m_interval = ms;
    start();
}

void ClockTimer::stop()
{
    m_pending.reset();
}

void ClockTimer::expire()
{
    // The call that is running now is over; a repeating timer arms its next expiry before it
    // announces this one, so a handler that stops or restarts the timer has the last word.
    auto finished = std::move(m_pending);
    if (!m_singleShot)
        start();
    Q_EMIT timeout();
}

} // namespace lanthorn
