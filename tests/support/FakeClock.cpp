/*
 * Runs delayed calls only when a test moves time on, keeping them in an unsorted list. Each
 * callAfter returns a handle that shares an alive flag with its entry, and destroying the handle
 * clears the flag, which cancels the call. runNextDueBy picks the earliest live entry, with ties
 * going to the call asked for first; advance and advanceToNext both drive it.
 */
#include "FakeClock.h"

#include <algorithm>
#include <limits>

namespace lanthorn::testing {

namespace {

class FakeCall : public PendingCall {
public:
    explicit FakeCall(std::shared_ptr<bool> alive)
        : m_alive(std::move(alive))
    {
    }
    ~FakeCall() override { *m_alive = false; }

private:
    std::shared_ptr<bool> m_alive;
};

} // namespace

std::unique_ptr<PendingCall> FakeClock::callAfter(qint64 ms, std::function<void()> call)
{
    auto alive = std::make_shared<bool>(true);
    // Negative delays count as zero, so no call falls due before now.
    m_entries.push_back({ m_now + std::max<qint64>(ms, 0), m_order++, std::move(call), alive });
    return std::make_unique<FakeCall>(std::move(alive));
}

bool FakeClock::runNextDueBy(qint64 limit)
{
    std::erase_if(m_entries, [](const Entry& entry) { return !*entry.alive; });
    const auto next = std::min_element(m_entries.begin(), m_entries.end(),
        [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    if (next == m_entries.end() || next->due > limit)
        return false;
    // The entry is moved out and erased before it runs, so a call that schedules more calls cannot
    // invalidate it.
    Entry entry = std::move(*next);
    m_entries.erase(next);
    m_now = std::max(m_now, entry.due);
    if (*entry.alive)
        entry.call();
    return true;
}

void FakeClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    while (runNextDueBy(target)) { }
    m_now = target;
}

bool FakeClock::advanceToNext()
{
    return runNextDueBy(std::numeric_limits<qint64>::max());
}

int FakeClock::pendingCalls() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return *entry.alive; }));
}

} // namespace lanthorn::testing
