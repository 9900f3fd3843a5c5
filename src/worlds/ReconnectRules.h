#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace lanthorn {

/// When a world whose link dropped is connected again, and when a drop was the player's own.
class ReconnectRules {
public:
    /// A close within this time after the player sent QUIT is the one the player asked for.
    static constexpr qint64 kQuitGraceMs = 10000;

    /// A link that stayed up this long starts the waits anew when it drops; one that drops
    /// sooner after a reconnect (a world that takes the connection and closes it at once, as a
    /// full or refusing world does) waits one step longer each time instead of every 5 seconds.
    static constexpr qint64 kSteadyLinkMs = 60000;

    /// The wait before the next try, after `failedTries` tries that did not connect: 5, 10, 20
    /// and 40 seconds, then one minute.
    static qint64 delayMs(int failedTries);

    /// Whether text the program sent to a world holds the command QUIT: a line of its own, in
    /// any case, blanks around it allowed ("quit now" or "say QUIT" is something else).
    static bool holdsQuit(QByteArrayView text);
};

} // namespace lanthorn
