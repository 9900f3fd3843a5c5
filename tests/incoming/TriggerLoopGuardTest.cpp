#include "incoming/TriggerLoopGuard.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

using namespace lanthorn;
using lanthorn::testing::FakeClock;

namespace {

constexpr int kMost = TriggerLoopGuard::kMostReactions;
constexpr qint64 kSpan = TriggerLoopGuard::kSpanMs;

class TriggerLoopGuardTest : public ::testing::Test {
protected:
    FakeClock clock;
    TriggerLoopGuard guard { clock };

    /// Asks for reactions until one is refused or `most` were allowed; answers how many were.
    int react(int slot, int most, qint64 stepMs = 0)
    {
        for (int sent = 0; sent < most; ++sent) {
            if (!guard.mayReact(slot))
                return sent;
            clock.advance(stepMs);
        }
        return most;
    }
};

TEST_F(TriggerLoopGuardTest, TheReactionBeyondTheMostInTheSpanPausesThatWorldUntilResumed)
{
    EXPECT_EQ(react(0, kMost + 5), kMost);
    EXPECT_TRUE(guard.isPaused(0));
    clock.advance(kSpan * 10);
    EXPECT_FALSE(guard.mayReact(0)) << "time alone does not end the pause";
    EXPECT_FALSE(guard.isPaused(1)) << "other worlds go on";
    EXPECT_TRUE(guard.mayReact(1));

    guard.resumeAll();
    EXPECT_FALSE(guard.isPaused(0));
    EXPECT_EQ(react(0, kMost + 5), kMost) << "counted afresh";
}

TEST_F(TriggerLoopGuardTest, ASteadyRateBelowTheLimitNeverPauses)
{
    // Just under the limit: one reaction per span / most, for several spans; a reaction leaves
    // the count once it is a whole span old.
    EXPECT_EQ(react(0, kMost * 4, kSpan / kMost), kMost * 4);
    EXPECT_FALSE(guard.isPaused(0));

    // A burst is fine as long as the span before it is quiet enough.
    clock.advance(kSpan);
    EXPECT_EQ(react(0, kMost), kMost);
    clock.advance(kSpan - 1);
    EXPECT_FALSE(guard.mayReact(0)) << "the burst is still within the span";
}

TEST_F(TriggerLoopGuardTest, AReleasedSlotStartsAfresh)
{
    EXPECT_EQ(react(3, kMost + 1), kMost);
    guard.forget(3);
    EXPECT_FALSE(guard.isPaused(3));
    EXPECT_TRUE(guard.mayReact(3));
}

} // namespace
