/*
 * Counts each world's trigger reactions in a per-slot ring of clock times, and pauses a world when
 * its ring fills within the span.
 */
#include "incoming/TriggerLoopGuard.h"

#include "core/Clock.h"

namespace lanthorn {

TriggerLoopGuard::TriggerLoopGuard(Clock& clock)
    : m_clock(clock)
{
}

bool TriggerLoopGuard::mayReact(int slot)
{
    // operator[] creates a fresh, unpaused entry for a slot not yet seen.
    World& world = m_worlds[slot];
    if (world.paused)
        return false;
    const qint64 now = m_clock.steadyMs();
    if (world.sent.size() < std::size_t(kMostReactions)) {
        world.sent.push_back(now);
        return true;
    }
    // The ring is full: the earliest of the latest reactions tells whether they all fell
    // within the span.
    if (now - world.sent[world.oldest] < kSpanMs) {
        world.paused = true;
        return false;
    }
    world.sent[world.oldest] = now;
    // The index wraps at the ring size, so it always points at the earliest kept time.
    world.oldest = (world.oldest + 1) % world.sent.size();
    return true;
}

bool TriggerLoopGuard::isPaused(int slot) const
{
    if (m_worlds.isEmpty())
        return false;
    const auto world = m_worlds.constFind(slot);
    return world != m_worlds.cend() && world->paused;
}

void TriggerLoopGuard::resumeAll()
{
    m_worlds.clear();
}

void TriggerLoopGuard::forget(int slot)
{
    m_worlds.remove(slot);
}

} // namespace lanthorn
