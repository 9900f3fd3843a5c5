/*
 * Opens a world window for a site and connects it. ConnectSelectedSite or ConnectByName picks a
 * free slot, OpenWorldWindow sets the window up, and ConnectWorld starts the connection and
 * records an Attempt for that slot. The connected, failed and deadline paths, and a cancelled
 * certificate question, each end the attempt through endAttempt; finish then hands back the busy
 * pointer, focus, the Connect window and the toolbar according to the Origin. A connected world is
 * given to WorldReconnect, which reconnects it through prepareConnection and reconnected. Both the
 * first connection and each reconnection send the site's login.
 */
#include "worlds/ConnectionLifecycle.h"

#include "core/Clock.h"
#include "core/Program.h"
#include "core/SettingsWrite.h"
#include "frame/BusyPointer.h"
#include "frame/FontChoices.h"
#include "frame/MDILanthorn.h"
#include "frame/WorldTitle.h"
#include "frame/WorldWindows.h"
#include "frame/frmOpen.h"
#include "platform/TcpConnection.h"
#include "platform/TerminalDisplay.h"
#include "worlds/WorldReconnect.h"
#include "worlds/frmAdd.h"

namespace lanthorn {

namespace {

// Ends each login line sent by SendLogin.
const QByteArray kCrLf = "\r\n";

} // namespace

// Turns a connection error number into the message the player sees. The secure-connection cases
// append the connection's description, and the default shows both the description and the number.
QString ConnectFailureMessage(int errorNumber, const QString& description)
{
    switch (errorNumber) {
    case 25094:
        return QStringLiteral("Unable to find WINSOCK.DLL. Please connect to your provider.");
    // failed shows this one as critical, and ConnectWorld leaves the window visible for it.
    case ErrorNumber::ConnectInProgress:
        return QStringLiteral("Please Wait.");
    case ErrorNumber::AddressNotAvailable:
    case 20103:
        return QStringLiteral("Can't Assign Requested Address.");
    case ErrorNumber::NetworkUnreachable:
    case ErrorNumber::HostUnreachable:
        return QStringLiteral("No Route To Host. Try Later.");
    case ErrorNumber::ConnectionRefused:
    case ErrorNumber::NotConnected:
        return QStringLiteral("Connection refused.");
    case ErrorNumber::ConnectionTimedOut:
        return QStringLiteral("Connection timed out.");
    case 26003:
    case ErrorNumber::HostNotFound:
    case 26005:
        return QStringLiteral("Non-authoritative 'Host not found' (try again or check DNS setup).");
    case ErrorNumber::TypeMismatch:
        return QStringLiteral("Unable to establish a connection, check Host Name and Port Number Parameters.");
    case ErrorNumber::SecureUnavailable:
        return QStringLiteral("This site is set to connect securely (TLS), but secure connections are not "
                              "available on this system: ")
            + description + QStringLiteral("\r\nLanthorn did not connect in plain text instead.");
    case ErrorNumber::SecureHandshakeFailed:
        return QStringLiteral("The secure connection (TLS) to the world could not be made: ") + description
            + QStringLiteral("\r\nDoes this port serve secure connections? If the world serves only plain text, "
                             "turn off \"Secure connection (TLS)\" for this site.");
    case ErrorNumber::CertificateRefused:
        return QStringLiteral("Lanthorn refused the world's certificate and did not connect. ") + description;
    case ErrorNumber::CertificateUnverified:
        return QStringLiteral("The world's certificate could not be verified, so Lanthorn did not connect. ")
            + description;
    default:
        return QStringLiteral("Unhandled Error while attempting to make a connection:\r\n") + description
            + QStringLiteral("\r\n") + QString::number(errorNumber)
            + QStringLiteral("\r\nPlease report this problem to ") + kSupportContact + u'.';
    }
}

ConnectionLifecycle::ConnectionLifecycle(
    Program& program, MDILanthorn& frame, WorldWindows& worlds, frmAdd& connectWindow, ShellSteps steps)
    : m_program(program)
    , m_frame(frame)
    , m_worlds(worlds)
    , m_connectWindow(connectWindow)
    , m_steps(std::move(steps))
{
    connect(&m_connectWindow, &frmAdd::connectRequested, this, &ConnectionLifecycle::ConnectSelectedSite);
    // A reconnection is prepared from the slot's current site record, so it uses the site's
    // settings as they are at that moment. It waits as long as a first connection does.
    m_reconnect = std::make_unique<WorldReconnect>(m_program, m_worlds,
        WorldReconnect::Steps { [this](int slot, TcpConnection& connection) {
                                   prepareConnection(
                                       m_program.state.Sites[m_program.state.WorldStates[slot].SiteIndex], connection);
                               },
            [this](int slot) { reconnected(slot); }, kConnectWait.count() });
    // A reset slot loses any attempt in flight and any pending reconnection.
    connect(&m_worlds, &WorldWindows::slotReset, this, [this](int slot) {
        AbandonAttempt(slot);
        m_reconnect->forget(slot);
    });
}

ConnectionLifecycle::~ConnectionLifecycle() = default;

void ConnectionLifecycle::ConnectSelectedSite(int site)
{
    // The Connect window has found the site, turned its Save button black, disabled Connect and
    // hidden itself.
    BusyPointer::show();
    // The toolbar stays disabled until giveBackConnectWindow runs at the end of the attempt.
    m_steps.disableToolbarButtons();
    const int slot = m_program.state.FindFreeWorldSlot();
    OpenWorldWindow(slot, site);
    ConnectWorld(slot, site, Origin::ConnectWindow);
}

void ConnectionLifecycle::ConnectByName(const QString& name)
{
    int site = -1;
    // Only the stored sites: Sites may also hold the record of a deleted site still being played.
    const QList<SiteRecord>& sites = m_program.state.Sites;
    // Comparison is against the lowercased site name, so name must already be lowercase to match.
    // With no break, the last matching stored site wins.
    for (int i = 0; i < m_connectWindow.siteBook().count() && i < sites.size(); ++i) {
        if (name == sites[i].Name.toLower())
            site = i;
    }
    // Nothing has been disabled or shown busy yet, so the message is all there is to do.
    if (site < 0) {
        m_program.ShowMessage(QStringLiteral("Couldn't find ") + name + QStringLiteral(" in your defined list."),
            MessageKind::Information);
        return;
    }
    BusyPointer::show();
    const int slot = m_program.state.FindFreeWorldSlot();
    OpenWorldWindow(slot, site);
    ConnectWorld(slot, site, Origin::ByName);
}

void ConnectionLifecycle::OpenWorldWindow(int slot, int site)
{
    const SiteRecord& record = m_program.state.Sites[site];
    frmOpen* window = m_worlds.window(slot);

    // Each step writes its progress into the frame's title; the last title is replaced when the
    // connection succeeds.
    m_frame.setWindowTitle(QStringLiteral("Setting Fonts For New World."));
    m_worlds.LayoutWorldWindow(window);
    const QFont font = QFontOf(record.font());
    window->setFont(font);
    window->Term->setFont(font);

    m_frame.setWindowTitle(QStringLiteral("Allocation Memory For Scrollback Buffer."));
    window->Term->setScrollbackRows(m_program.state.Screen.ScrollRows);

    m_frame.setWindowTitle(QStringLiteral("Setting Preferences For New World."));
    WorldState& world = m_program.state.WorldStates[slot];
    // Clears what a previous world in this reused slot left behind and binds the slot to the new
    // site.
    world.ActivityListed = false;
    world.Logging = false;
    world.ActivityIndex = -1;
    world.SiteIndex = site;
    world.SplitScreen = false;

    m_frame.setWindowTitle(QStringLiteral("Setting Captions."));
    window->setCaption(QString::number(slot + 1) + u' ' + WorldTitle(record));
    window->openedSite = record;
    m_frame.setWindowTitle(QStringLiteral("Connecting:") + record.Name);

    m_frame.setWindowTitle(QStringLiteral("Setting Word Wrap."));
    // Without word wrap the display wraps at its own width (a reused window forgets the
    // column count of the world it showed before).
    window->Term->setScreenColumns(record.WordWrap ? record.WrapAt : 0);

    m_frame.setWindowTitle(QStringLiteral("Clearing Screen."));
    window->Term->setForeColor(record.TFColor);
    window->Term->setBackColor(record.TBColor);
    // The clear runs after the colours are set, so the emptied screen shows the site's colours.
    window->Term->Disp(kClearScreen);
}

void ConnectionLifecycle::ConnectWorld(int slot, int site, Origin origin)
{
    ProgramState& state = m_program.state;
    const SiteRecord& record = state.Sites[site];
    frmOpen* window = m_worlds.window(slot);
    TcpConnection* connection = window->IPPort1;

    m_frame.setWindowTitle(QStringLiteral("Attempting Connection."));
    // InUse is set before counting, so the world being connected counts toward the limit. With
    // kWorldMenuEntries worlds already in use, this one makes one more than allowed and is
    // refused.
    state.WorldStates[slot].InUse = true;
    // A world of this site still waiting to be connected again would be a second session.
    m_reconnect->siteConnecting(record.Name);

    // The Worlds menu lists at most 21 worlds; a world that could not be listed is not opened.
    int inUse = 0;
    for (const WorldState& world : std::as_const(state.WorldStates))
        inUse += world.InUse ? 1 : 0;
    if (inUse > kWorldMenuEntries) {
        window->hide();
        m_program.ShowMessage(QStringLiteral("Lanthorn can have at most %1 worlds open at once. Close one of them "
                                             "before you connect to another.")
                                  .arg(kWorldMenuEntries),
            MessageKind::Information);
        // finish with false clears InUse again and closes the connection.
        finish(slot, origin, false);
        return;
    }

    // prepareConnection throws for a secure site without TLS support before anything is sent.
    // Failure here passes origin directly, because no Attempt exists yet for endAttempt to end.
    // Only ConnectInProgress leaves the window shown.
    try {
        prepareConnection(record, *connection);
        connection->setConnected(true);
    } catch (const LanthornError& error) {
        failed(slot, origin, error.number(), error.description(), error.number() != ErrorNumber::ConnectInProgress);
        return;
    }

    // Each handler ends the attempt before it acts, so only the first outcome counts.
    state.WorldStates[slot].Connecting = true;
    // The three connections are kept so endAttempt can cut them. The serial rises with every
    // attempt, so certificateQuestion can tell its own attempt from a later one on the same slot.
    Attempt& attempt = m_attempts[slot];
    attempt.origin = origin;
    attempt.connected = connect(
        connection, &TcpConnection::connectedEvent, this, [this, slot] { connected(slot, endAttempt(slot)); });
    attempt.failed = connect(connection, &TcpConnection::connectFailed, this,
        [this, slot](int number, const QString& description) { failed(slot, endAttempt(slot), number, description); });
    attempt.certificate = connect(connection, &TcpConnection::certificateQuestion, this,
        [this, slot](const CertificateQuestion& question) { certificateQuestion(slot, question); });
    attempt.serial = ++m_attemptSerial;
    startDeadline(slot);
}

void ConnectionLifecycle::startDeadline(int slot)
{
    frmOpen* window = m_worlds.window(slot);
    TcpConnection* connection = window->IPPort1;
    // The handle is kept in the attempt; endAttempt erases it, and certificateQuestion drops it
    // while the player decides.
    m_attempts[slot].deadline
        = m_program.services.clock().callAfter(kConnectWait.count(), [this, slot, connection, window] {
              // A world that takes the connection but never answers the handshake is most
              // likely one that serves plain text only.
              const bool handshaking = connection->handshaking();
              const Origin ended = endAttempt(slot);
              connection->setConnected(false);
              window->hide();
              if (handshaking) {
                  m_program.ShowMessage(ConnectFailureMessage(ErrorNumber::SecureHandshakeFailed,
                                            QStringLiteral("the world did not answer the secure handshake (TLS).")),
                      MessageKind::Warning);
              } else {
                  m_program.ShowMessage(
                      QStringLiteral("Sorry, unable to establish a connection."), MessageKind::Information);
              }
              finish(slot, ended, false);
          });
}

void ConnectionLifecycle::certificateQuestion(int slot, const CertificateQuestion& question)
{
    const auto found = m_attempts.find(slot);
    if (found == m_attempts.end())
        return;
    // The attempt may end while the question is open, for example through a slot reset, and a new
    // one may start on the slot. The serial taken here tells them apart afterwards.
    const quint64 serial = found->second.serial;
    // The player may take their time; the world waits, its connection paused.
    found->second.deadline.reset();
    BusyPointer::restore();
    const CertificateAnswer answer
        = m_steps.askCertificate ? m_steps.askCertificate(question) : CertificateAnswer::Cancel;
    const auto still = m_attempts.find(slot);
    if (still == m_attempts.end() || still->second.serial != serial)
        return; // the attempt ended while the question was open
    BusyPointer::show();
    switch (answer) {
    case CertificateAnswer::Trust:
        trustCertificate(slot, question.certificate.fingerprint);
        // Trust pins the fingerprint, then continues as ConnectOnce: a fresh deadline starts
        // before the certificate is accepted.
        [[fallthrough]];
    case CertificateAnswer::ConnectOnce:
        startDeadline(slot);
        m_worlds.window(slot)->IPPort1->acceptCertificate();
        break;
    case CertificateAnswer::Cancel:
        // Error number 0 makes failed show no message.
        failed(slot, endAttempt(slot), 0, QString());
        break;
    }
}

void ConnectionLifecycle::trustCertificate(int slot, const QString& fingerprint)
{
    ProgramState& state = m_program.state;
    const int site = state.WorldStates[slot].SiteIndex;
    SiteRecord& record = state.Sites[site];
    // The window's own copy of the site always takes the pin, so a reconnection of this world uses
    // it.
    m_worlds.window(slot)->openedSite.TLSPin = fingerprint;
    // Sites beyond the site book's count are records of deleted sites that are still being played,
    // so nothing is written for them.
    if (site >= m_connectWindow.siteBook().count()) {
        // The site was deleted while its world was being connected: only this world keeps it.
        record.TLSPin = fingerprint;
        return;
    }
    SettingsWrite write(m_program, QStringLiteral("the trusted certificate of ") + record.Name);
    write.set(record.Name, QStringLiteral("TLSPin"), fingerprint);
    // Unless it was stored, the next connection asks again.
    if (write.finish()) {
        // Every record with the same name is updated, which includes a deleted-site copy that is
        // still in play.
        for (SiteRecord& same : state.Sites) {
            if (same.Name == record.Name)
                same.TLSPin = fingerprint;
        }
    }
}

void ConnectionLifecycle::prepareConnection(const SiteRecord& record, TcpConnection& connection)
{
    connection.setSwitch4(true);
    connection.setRemoteHost(record.Host.trimmed());
    connection.setRemotePort(record.Port);
    // MUSH sites get a newline line terminator; other types get none.
    connection.setLineTerminator(record.Type == kSiteTypeMush ? QByteArray("\n") : QByteArray());
    connection.setEncoding(record.Encoding);
    connection.setCompressionAllowed(record.Compress);
    // A secure site never connects in plain text.
    if (record.TLS && m_steps.tlsAvailable && !m_steps.tlsAvailable())
        throw LanthornError(ErrorNumber::SecureUnavailable,
            QStringLiteral("this system has no TLS library that Lanthorn can use (OpenSSL 3)."));
    // The TLS check runs before setSecure, so a secure site fails instead of falling back to plain
    // text.
    connection.setSecure(record.TLS);
    connection.setCertificatePin(record.TLSPin);
    // The program's own speech serves the player as a screen reader would.
    connection.setScreenReader(
        m_program.state.SpeechOn || (m_steps.screenReaderActive && m_steps.screenReaderActive()));
}

ConnectionLifecycle::Origin ConnectionLifecycle::endAttempt(int slot)
{
    // Callers reach this only while the slot has an attempt: the handlers are disconnected here,
    // and AbandonAttempt and certificateQuestion check first.
    const auto found = m_attempts.find(slot);
    const Origin origin = found->second.origin;
    disconnect(found->second.connected);
    disconnect(found->second.failed);
    disconnect(found->second.certificate);
    // The deadline may be the call that is running now; its handle can go all the same.
    m_attempts.erase(found);
    // Connecting is cleared only when the slot still lies within WorldStates.
    if (slot < m_program.state.WorldStates.size())
        m_program.state.WorldStates[slot].Connecting = false;
    return origin;
}

// Used when a slot is reset. No message is shown, and unlike finish it leaves InUse and the world
// list alone.
void ConnectionLifecycle::AbandonAttempt(int slot)
{
    if (!m_attempts.contains(slot))
        return;
    const Origin origin = endAttempt(slot);
    m_worlds.window(slot)->IPPort1->setConnected(false);
    if (origin == Origin::ConnectWindow)
        giveBackConnectWindow();
    BusyPointer::restore();
    Q_EMIT attemptFinished(slot, false);
}

bool ConnectionLifecycle::StopReconnecting(int slot)
{
    return m_reconnect->stop(slot);
}

bool ConnectionLifecycle::reconnecting(int slot) const
{
    return m_reconnect->reconnecting(slot);
}

// Undoes what starting from the Connect window disabled: the window's connect state and the
// toolbar.
void ConnectionLifecycle::giveBackConnectWindow()
{
    m_connectWindow.finishConnect();
    m_steps.enableToolbarButtons();
}

void ConnectionLifecycle::connected(int slot, Origin origin)
{
    ProgramState& state = m_program.state;
    // The site book may have been read again while the world was being connected: the slot's
    // own site index has followed the site, a number taken before the wait has not.
    const int site = state.WorldStates[slot].SiteIndex;
    frmOpen* window = m_worlds.window(slot);
    window->setSiteIndex(site);

    m_frame.setWindowTitle(QStringLiteral("Connected!."));
    m_worlds.showWorld(slot);
    state.CurrentWorld = slot;
    m_frame.setWindowTitle(window->caption());
    // LastWorldIndex becomes the last slot of WorldStates, not this slot.
    state.LastWorldIndex = int(state.WorldStates.size()) - 1;

    // Past the last menu entry, the last one is reused. With kWorldMenuEntries 21 and
    // WorldMenuCount 25, entry 20 is overwritten. Its data holds the slot number as text.
    QAction* entry = m_frame.mnuArray[std::size_t(std::min(state.WorldMenuCount, kWorldMenuEntries - 1))];
    entry->setText(QString::number(slot + 1) + QStringLiteral(". ") + WorldTitle(state.Sites[site]));
    entry->setVisible(true);
    entry->setData(QString::number(slot));
    ++state.WorldMenuCount;
    m_frame.mnuDisconnect->setEnabled(true);

    // The login goes out before WorldReconnect starts watching and before finish emits
    // attemptFinished.
    SendLogin(slot, site);
    m_reconnect->watch(slot);
    finish(slot, origin, true);
}

void ConnectionLifecycle::reconnected(int slot)
{
    ProgramState& state = m_program.state;
    const int site = state.WorldStates[slot].SiteIndex;
    frmOpen* window = m_worlds.window(slot);
    // The caption loses its disconnection mark.
    window->setCaption(QString::number(slot + 1) + u' ' + WorldTitle(state.Sites[site]));
    // Only the current world's reconnection changes the frame title and the Disconnect item.
    if (state.CurrentWorld == slot) {
        m_frame.setWindowTitle(window->caption());
        m_frame.mnuDisconnect->setEnabled(true);
    }
    SendLogin(slot, site);
}

void ConnectionLifecycle::failed(int slot, Origin origin, int errorNumber, const QString& description, bool hideWindow)
{
    if (hideWindow)
        m_worlds.window(slot)->hide();
    if (errorNumber != 0) {
        // Error numbers from SecureUnavailable to CertificateUnverified, inclusive, count as
        // secure-connection errors and are shown as warnings.
        const bool secure
            = errorNumber >= ErrorNumber::SecureUnavailable && errorNumber <= ErrorNumber::CertificateUnverified;
        const int kind = errorNumber == ErrorNumber::ConnectInProgress ? MessageKind::Critical
            : secure                                                   ? MessageKind::Warning
                                                                       : MessageKind::Information;
        m_program.ShowMessage(ConnectFailureMessage(errorNumber, description), kind);
    }
    finish(slot, origin, false);
}

void ConnectionLifecycle::finish(int slot, Origin origin, bool ok)
{
    // A failed attempt releases the slot and rebuilds the world list so it no longer appears
    // there.
    if (!ok) {
        m_program.state.WorldStates[slot].InUse = false;
        m_worlds.window(slot)->IPPort1->setConnected(false);
        m_worlds.RebuildWorldList();
    }
    // A Connect-window attempt always gets focus and its window back. A by-name or reconnect
    // origin gets focus only on success.
    if (origin == Origin::ConnectWindow) {
        BusyPointer::restore();
        m_steps.focusInput();
        giveBackConnectWindow();
    } else {
        BusyPointer::restore();
        if (ok)
            m_steps.focusInput();
    }
    Q_EMIT attemptFinished(slot, ok);
}

void ConnectionLifecycle::SendLogin(int slot, int site)
{
    const SiteRecord& record = m_program.state.Sites[site];
    // With no user id, nothing is sent.
    if (record.UserId.trimmed().isEmpty())
        return;
    TcpConnection* connection = m_worlds.window(slot)->IPPort1;
    try {
        // A MUSH takes one "connect user password" line; a MUD takes the user and the password on
        // two lines. Other site types send nothing.
        if (record.Type == kSiteTypeMush) {
            connection->sendData(
                QByteArray("connect ") + record.UserId.toUtf8() + ' ' + record.Password.toUtf8() + kCrLf);
        } else if (record.Type == kSiteTypeMud) {
            connection->sendData(record.UserId.toUtf8() + kCrLf);
            connection->sendData(record.Password.toUtf8() + kCrLf);
        }
    } catch (const LanthornError&) {
        // The world closed the connection at once; its disconnected notice tells the player.
    }
}

} // namespace lanthorn
