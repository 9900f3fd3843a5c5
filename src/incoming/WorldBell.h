#pragma once

#include <QHash>

namespace lanthorn {

class CoreServices;

/// The system beep for received BEL characters. A world may send any number of them, so a
/// unit beeps once however many it holds, and a world beeps at most once in kQuietMs: a
/// flood of BELs cannot keep the speaker busy, while a page after a quiet moment still beeps.
class WorldBell {
public:
    static constexpr qint64 kQuietMs = 250;

    explicit WorldBell(CoreServices& services);

    /// A unit of the world in this slot held one or more BELs.
    void ring(int slot);
    /// Forgets a world slot that was reset.
    void forget(int slot) { m_lastBeep.remove(slot); }

private:
    CoreServices& m_services;
    QHash<int, qint64> m_lastBeep; // steady time of each world's last beep
};

} // namespace lanthorn
