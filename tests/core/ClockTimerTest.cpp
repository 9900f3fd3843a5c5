/*
 * Checks ClockTimer against a FakeClock, whose advance moves time forward and runs the timeouts
 * that fall due, so exact firing times can be compared. TimerProbe records the clock's steadyMs at
 * each timeout, and each test drives one probe through start, stop and restart and then checks the
 * recorded times and isActive.
 */
#include "FakeClock.h"
#include "core/Clock.h"

#include <gtest/gtest.h>

namespace lanthorn::testing {
namespace {

struct TimerProbe {
    FakeClock clock;
    // Declared after clock, so the timer is built after the clock and destroyed before it.
    ClockTimer timer { clock };
    QList<qint64> firedAt;

    TimerProbe()
    {
        QObject::connect(&timer, &ClockTimer::timeout, [this] { firedAt.append(clock.steadyMs()); });
    }
};

TEST(ClockTimerTest, ARepeatingTimerFiresAtEachIntervalAndASingleShotOnce)
{
    TimerProbe repeating;
    repeating.timer.start(1000);
    // 3500 ms covers three whole intervals; the expiry at 4000 is not reached.
    repeating.clock.advance(3500);
    EXPECT_EQ(repeating.firedAt, (QList<qint64> { 1000, 2000, 3000 }));
    EXPECT_TRUE(repeating.timer.isActive());

    TimerProbe once;
    once.timer.setSingleShot(true);
    once.timer.start(250);
    once.clock.advance(5000);
    EXPECT_EQ(once.firedAt, (QList<qint64> { 250 }));
    EXPECT_FALSE(once.timer.isActive());
}

TEST(ClockTimerTest, StoppingInsideTheHandlerEndsARepeatingTimer)
{
    TimerProbe probe;
    // Connected after the probe's recorder, so firedAt already includes the current firing when it
    // is checked; the timer stops during its second firing.
    QObject::connect(&probe.timer, &ClockTimer::timeout, [&probe] {
        if (probe.firedAt.size() == 2)
            probe.timer.stop();
    });
    probe.timer.start(100);
    probe.clock.advance(1000);
    EXPECT_EQ(probe.firedAt, (QList<qint64> { 100, 200 }));
    EXPECT_FALSE(probe.timer.isActive());
    // Stopping leaves no call waiting on the clock.
    EXPECT_EQ(probe.clock.pendingCalls(), 0);
}

TEST(ClockTimerTest, RestartingPutsTheNextExpiryAFullIntervalAway)
{
    TimerProbe probe;
    probe.timer.start(1000);
    probe.clock.advance(600);
    // start() without an argument reuses the 1000 ms interval, so restarting at 600 moves the
    // expiry to 1600.
    probe.timer.start();
    probe.clock.advance(900);
    EXPECT_TRUE(probe.firedAt.isEmpty());
    probe.clock.advance(100);
    EXPECT_EQ(probe.firedAt, (QList<qint64> { 1600 }));
}

TEST(ClockTimerTest, ADestroyedTimerNeverFires)
{
    FakeClock clock;
    int fired = 0;
    {
        ClockTimer timer(clock);
        QObject::connect(&timer, &ClockTimer::timeout, [&fired] { ++fired; });
        // The timer goes out of scope while its expiry is still pending, before the clock
        // advances.
        timer.start(10);
    }
    clock.advance(100);
    EXPECT_EQ(fired, 0);
}

} // namespace
} // namespace lanthorn::testing
