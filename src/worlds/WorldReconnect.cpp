#include "worlds/WorldReconnect.h"

#include "core/Clock.h"
#include "core/LanthornError.h"
#include "core/Program.h"
#include "frame/WorldWindows.h"
#include "frame/frmOpen.h"
#include "platform/TcpConnection.h"
#include "platform/TerminalDisplay.h"
#include "worlds/ConnectionLifecycle.h"
#include "worlds/ReconnectRules.h"

namespace lanthorn {

struct WorldReconnect::World {
    QString siteName;
    QMetaObject::Connection dropped;
    QMetaObject::Connection sent;
    qint64 quitSentAt = -1; // on the steady clock; -1: never
    int failedTries = 0; // tries that did not connect, or reconnects that did not last
    qint64 upSince = 0; // on the steady clock
    std::unique_ptr<PendingCall> wait; // the next try
    // A try under way.
    QMetaObject::Connection connected;
    QMetaObject::Connection failed;
    std::unique_ptr<PendingCall> deadline;

    bool trying() const { return deadline != nullptr; }

    ~World()
    {
        QObject::disconnect(dropped);
        QObject::disconnect(sent);
        QObject::disconnect(connected);
        QObject::disconnect(failed);
    }
};

WorldReconnect::WorldReconnect(Program& program, WorldWindows& worlds, Steps steps)
    : m_program(program)
    , m_worlds(worlds)
    , m_steps(std::move(steps))
{
}

WorldReconnect::~WorldReconnect() = default;

void WorldReconnect::watch(int slot)
{
    std::unique_ptr<World>& entry = m_watched[slot];
    if (!entry) {
        entry = std::make_unique<World>();
        TcpConnection* connection = m_worlds.window(slot)->IPPort1;
        World* world = entry.get();
        // The window's own handler has shown the disconnection by the time this one runs.
        entry->dropped = connect(connection, &TcpConnection::disconnectedEvent, this, [this, slot] { dropped(slot); });
        entry->sent = connect(connection, &TcpConnection::dataSent, this, [this, world](const QByteArray& text) {
            if (ReconnectRules::holdsQuit(text))
                world->quitSentAt = m_program.services.clock().steadyMs();
        });
    }
    const SiteRecord* site = m_program.state.findSiteOf(slot);
    entry->siteName = site ? site->Name : QString();
    entry->failedTries = 0;
    entry->upSince = m_program.services.clock().steadyMs();
    entry->quitSentAt = -1;
}

bool WorldReconnect::reconnecting(int slot) const
{
    const auto found = m_watched.find(slot);
    return found != m_watched.end() && (found->second->wait || found->second->trying());
}

bool WorldReconnect::stop(int slot)
{
    if (!reconnecting(slot))
        return false;
    World& world = *m_watched[slot];
    world.wait.reset();
    if (world.trying()) {
        endTry(world);
        m_worlds.window(slot)->IPPort1->setConnected(false);
    }
    world.failedTries = 0;
    say(slot, QStringLiteral("Stopped reconnecting."));
    return true;
}

void WorldReconnect::forget(int slot)
{
    m_watched.erase(slot);
}

void WorldReconnect::siteConnecting(const QString& siteName)
{
    for (const auto& [slot, world] : m_watched) {
        if (world->siteName == siteName)
            stop(slot);
    }
}

void WorldReconnect::dropped(int slot)
{
    World& world = *m_watched[slot];
    const SiteRecord* site = m_program.state.findSiteOf(slot);
    if (!site || !site->Reconnect)
        return;
    const qint64 now = m_program.services.clock().steadyMs();
    if (world.quitSentAt >= 0 && now - world.quitSentAt <= ReconnectRules::kQuitGraceMs)
        return; // the player said QUIT and the world did as asked
    if (now - world.upSince >= ReconnectRules::kSteadyLinkMs)
        world.failedTries = 0;
    schedule(slot, QString());
}

void WorldReconnect::schedule(int slot, const QString& why)
{
    World& world = *m_watched[slot];
    const qint64 delay = ReconnectRules::delayMs(world.failedTries);
    say(slot, why + QStringLiteral("Reconnecting in %1 seconds.").arg(delay / 1000));
    world.wait = m_program.services.clock().callAfter(delay, [this, slot] { tryNow(slot); });
}

void WorldReconnect::tryNow(int slot)
{
    World& world = *m_watched[slot];
    // The handle of the call that is running now can go all the same.
    world.wait.reset();
    TcpConnection* connection = m_worlds.window(slot)->IPPort1;
    say(slot, QStringLiteral("Reconnecting..."));
    try {
        m_steps.prepare(slot, *connection);
        connection->setConnected(true);
    } catch (const LanthornError& error) {
        tryFailed(slot, ConnectFailureMessage(error.number(), error.description()));
        return;
    }
    world.connected = connect(connection, &TcpConnection::connectedEvent, this, [this, slot] {
        endTry(*m_watched[slot]);
        const int tries = m_watched[slot]->failedTries;
        watch(slot);
        // Counted until the link has lasted (see dropped).
        m_watched[slot]->failedTries = tries + 1;
        say(slot, QStringLiteral("Reconnected."));
        m_steps.reconnected(slot);
    });
    world.failed = connect(
        connection, &TcpConnection::connectFailed, this, [this, slot](int number, const QString& description) {
            endTry(*m_watched[slot]);
            tryFailed(slot, ConnectFailureMessage(number, description));
        });
    world.deadline = m_program.services.clock().callAfter(m_steps.connectWaitMs, [this, slot, connection] {
        endTry(*m_watched[slot]);
        connection->setConnected(false);
        tryFailed(slot, QStringLiteral("Connection timed out."));
    });
}

void WorldReconnect::tryFailed(int slot, const QString& message)
{
    World& world = *m_watched[slot];
    ++world.failedTries;
    schedule(slot, message + u' ');
}

void WorldReconnect::endTry(World& world)
{
    disconnect(world.connected);
    disconnect(world.failed);
    // The deadline may be the call that is running now; its handle can go all the same.
    world.deadline.reset();
}

void WorldReconnect::say(int slot, const QString& text)
{
    frmOpen* window = m_worlds.window(slot);
    // In the colour of the disconnection notice, which ends here: the world's text that follows
    // starts from the display's own colours, as on a fresh connection.
    window->Term->Disp("\x1b[1m\x1b[34m" + text.toUtf8() + "\x1b[0m\r\n");
    m_program.Announce(window->caption() + QStringLiteral(": ") + text);
}

} // namespace lanthorn
