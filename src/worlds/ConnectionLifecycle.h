#pragma once

#include "platform/CertificateTrust.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace lanthorn {

class MDILanthorn;
class PendingCall;
class Program;
class TcpConnection;
class WorldReconnect;
class WorldWindows;
class frmAdd;
struct SiteRecord;

/// Takes a stored site to a connected, logged-in world: a slot is taken, its window prepared
/// with the site's settings, the connection opened, the character logged in, the world listed
/// in the Worlds menu and made current.
///
/// Connecting does not block: the program keeps running while a world answers. The attempt
/// ends as soon as the connection is up or reports a failure; only a world that never answers
/// waits for the whole connect wait. A slot that is released while its world is still being
/// connected takes its attempt with it: nothing of that attempt happens afterwards.
///
/// A world of a site with Reconnect on is connected again when its link drops (WorldReconnect).
class ConnectionLifecycle : public QObject {
    Q_OBJECT
public:
    /// How long a world that does not answer is waited for (on the program's clock).
    static constexpr std::chrono::milliseconds kConnectWait { 15000 };

    /// Shell steps the connect sequences take part in.
    struct ShellSteps {
        std::function<void()> disableToolbarButtons;
        std::function<void()> enableToolbarButtons;
        std::function<void()> focusInput;
        /// Whether a screen reader is running, told to worlds that ask what the player has.
        std::function<bool()> screenReaderActive;
        /// Asks the player, in a modal window, about a world's certificate that did not verify.
        std::function<CertificateAnswer(const CertificateQuestion&)> askCertificate;
        /// Whether secure connections (TLS) can be made on this system.
        std::function<bool()> tlsAvailable;
    };

    ConnectionLifecycle(
        Program& program, MDILanthorn& frame, WorldWindows& worlds, frmAdd& connectWindow, ShellSteps steps);
    ~ConnectionLifecycle() override;

    /// The Connect button's sequence, for the stored site the Connect window found.
    void ConnectSelectedSite(int site);
    /// The input line's connect command: the site named (already in lower case).
    void ConnectByName(const QString& name);

    /// Sends the automatic login of a site to a slot's world.
    void SendLogin(int slot, int site);

    /// Number of connect attempts still waiting for their world.
    int attemptsUnderWay() const { return int(m_attempts.size()); }

    /// Gives up a slot's connect attempt, if one is waiting: the connection is closed, and no
    /// answer or deadline of it has any effect afterwards. Nothing is shown; an attempt from the
    /// Connect window gives the window and the toolbar back.
    void AbandonAttempt(int slot);

    /// The player disconnected a world that was not connected: a reconnect it was waiting for
    /// or making stops. True when there was one.
    bool StopReconnecting(int slot);
    /// Whether a world waits to be connected again or is being connected again.
    bool reconnecting(int slot) const;

Q_SIGNALS:
    /// A connect attempt ended (true when the world is connected and listed).
    void attemptFinished(int slot, bool connected);

private:
    enum class Origin { ConnectWindow, ByName };

    void OpenWorldWindow(int slot, int site);
    void ConnectWorld(int slot, int site, Origin origin);
    /// Starts (or starts again) the wait for a slot's world.
    void startDeadline(int slot);
    /// A secure world's certificate did not verify: the player decides, the connect wait
    /// stopped meanwhile.
    void certificateQuestion(int slot, const CertificateQuestion& question);
    /// Stores the fingerprint of the certificate the player trusted with the slot's site.
    void trustCertificate(int slot, const QString& fingerprint);
    /// Gives a slot's connection the site's settings; raises LanthornError for a secure site
    /// where this system has no TLS.
    void prepareConnection(const SiteRecord& record, TcpConnection& connection);
    void connected(int slot, Origin origin);
    void reconnected(int slot);
    void failed(int slot, Origin origin, int errorNumber, const QString& description, bool hideWindow = true);
    void finish(int slot, Origin origin, bool ok);
    /// Takes a slot's attempt off the waiting ones, with its handlers and its deadline.
    Origin endAttempt(int slot);
    void giveBackConnectWindow();

    Program& m_program;
    MDILanthorn& m_frame;
    WorldWindows& m_worlds;
    frmAdd& m_connectWindow;
    ShellSteps m_steps;

    /// A connect attempt waiting for its world.
    struct Attempt {
        Origin origin = Origin::ByName;
        QMetaObject::Connection connected;
        QMetaObject::Connection failed;
        QMetaObject::Connection certificate;
        std::unique_ptr<PendingCall> deadline;
        quint64 serial = 0;
    };
    std::map<int, Attempt> m_attempts; // by slot
    quint64 m_attemptSerial = 0;
    std::unique_ptr<WorldReconnect> m_reconnect;
};

/// The message a failed connect shows for an error number.
QString ConnectFailureMessage(int errorNumber, const QString& description);

} // namespace lanthorn
