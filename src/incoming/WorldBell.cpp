/*
 * Beeps for a world slot unless that slot already beeped less than kQuietMs ago, keeping each
 * slot's last beep time from the steady clock.
 */
#include "incoming/WorldBell.h"

#include "core/CoreServices.h"

namespace lanthorn {

WorldBell::WorldBell(CoreServices& services)
    : m_services(services)
{
}

void WorldBell::ring(int slot)
{
    const qint64 now = m_services.clock().steadyMs();
    const auto last = m_lastBeep.constFind(slot);
    if (last != m_lastBeep.cend() && now - *last < kQuietMs)
        return;
    m_lastBeep.insert(slot, now);
    m_services.beep();
}

} // namespace lanthorn
