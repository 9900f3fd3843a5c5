#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace lanthorn {

class PendingCall;
class Program;
class TcpConnection;
class WorldWindows;

/// Connects a world again when its link dropped and the player did not ask for it, for sites
/// with Reconnect on. The world's window says when the next try comes; the tries follow
/// ReconnectRules::delayMs, one at a time, each within the connect wait, and a world that
/// connects logs in again and starts the count anew. Disconnecting the world, closing it or
/// connecting its site anew stops them, and a released slot takes them with it: nothing of its
/// world happens to the next world played there.
///
/// The world stays listed and keeps its window while it waits; nothing asks the player
/// anything (a world that stays away for hours must not pile up message boxes).
class WorldReconnect : public QObject {
    Q_OBJECT
public:
    struct Steps {
        /// Gives the slot's connection its site's settings before a try.
        std::function<void(int slot, TcpConnection& connection)> prepare;
        /// The world is connected again: caption, menus and login.
        std::function<void(int slot)> reconnected;
        /// How long a try waits for a world that does not answer.
        qint64 connectWaitMs = 0;
    };

    WorldReconnect(Program& program, WorldWindows& worlds, Steps steps);
    ~WorldReconnect() override;

    /// The slot's world has connected: its link is watched from now on, and the count of
    /// failed tries starts anew.
    void watch(int slot);
    /// The player disconnected the world: no more tries. True when one was waiting or under
    /// way (the world's window then says that it stopped).
    bool stop(int slot);
    /// The slot was released: its world is forgotten.
    void forget(int slot);
    /// The player connects this site anew: other worlds of it stop trying.
    void siteConnecting(const QString& siteName);

    /// Whether the slot's world waits for a try or is trying now.
    bool reconnecting(int slot) const;

private:
    struct World;

    void dropped(int slot);
    void schedule(int slot, const QString& why);
    void tryNow(int slot);
    void tryFailed(int slot, const QString& message);
    void endTry(World& world);
    void say(int slot, const QString& text);

    Program& m_program;
    WorldWindows& m_worlds;
    Steps m_steps;
    std::map<int, std::unique_ptr<World>> m_watched; // by slot
};

} // namespace lanthorn
