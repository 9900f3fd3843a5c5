#pragma once

#include "core/WorldEncoding.h"
#include "platform/CertificateTrust.h"
#include "platform/TelnetSession.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QSslSocket;
class QTcpSocket;

namespace lanthorn {

/// The TCP connection of one world window (`IPPort1`): connects asynchronously, hands what the
/// world sends to its telnet session (options, compression, prompts) and delivers the text on
/// the event thread, in the program's encoding (UTF-8), one line per `dataIn` (line terminator
/// LF) or one chunk per arrival (empty terminator). A prompt, the text since the last line end
/// that the world ended with GA or EOR, is a unit of its own: with a terminator it comes as a
/// line (endOfLine true), without one it ends the chunk.
///
/// Delivery is bounded: one event-loop turn delivers at most kBatchUnits units or about
/// kBatchBytes bytes and then yields, so the program stays responsive during a flood; a line
/// longer than kMaxLine bytes comes in pieces of kMaxLine with endOfLine false. What has not
/// been delivered waits in the socket, whose read buffer is bounded, so TCP flow control holds
/// the sender back while the program is slow or has stopped accepting data.
///
/// Delivery is never re-entrant: while a `dataIn` handler runs (even one that spins a nested
/// event loop, as a modal message box does), the next unit waits until it has returned.
///
/// The units of one turn are a batch: `batchDelivered` follows its last unit before anything
/// else runs, so that what the handlers gathered from it is finished before it can be painted.
///
/// Connecting: a host name is looked up without blocking and its addresses are tried in turn,
/// IPv6 and IPv4 alternating (InterleavedAddresses). An address that has not answered within
/// kNextAddressMs gets company from the next one, and one that fails hands over at once; the
/// first to connect is the connection (a secure one then negotiates TLS) and the others are
/// dropped. An address written as such (IPv4, or IPv6 with or without brackets) is tried
/// directly.
///
/// Closing: when the world closes the connection, the complete lines are delivered first, then
/// a trailing partial line (endOfLine false), then `disconnectedEvent`. A compressed stream
/// that cannot be read ends the connection the same way, with disconnectReason() telling why.
/// setConnected(false) by the program closes quietly: no data and no `disconnectedEvent`
/// follow, since the program already knows, and a window that is being released must not get
/// the disconnection notice.
///
/// Secure connections (setSecure): the TCP connection is made as for a plain one, then TLS is
/// negotiated on it, and `connectedEvent` comes once it is encrypted; what is read and sent is
/// then exactly as over plain TCP. A certificate that verifies for the host name is accepted,
/// as is the one whose fingerprint the site trusts (setCertificatePin). An expired one ends
/// the attempt. Any other is held, with the socket paused, until the program answers the
/// `certificateQuestion` with acceptCertificate or ends the attempt.
class TcpConnection : public QObject {
    Q_OBJECT
public:
    explicit TcpConnection(QObject* parent = nullptr);
    ~TcpConnection() override;

    /// True while the connection is up (not while connecting, nor after the world has closed it).
    bool Connected() const { return m_phase == Phase::Up; }

    /// True starts connecting to the host and port set before and returns at once; the outcome
    /// is `connectedEvent` or `connectFailed` (which never comes before setConnected returns).
    /// It raises ErrorNumber::ConnectInProgress while an attempt is under way and does nothing
    /// when already connected. False closes the connection (or abandons the attempt) without
    /// any further event.
    void setConnected(bool connected);

    QString remoteHost() const { return m_host; }
    void setRemoteHost(const QString& host) { m_host = host; }

    /// The port, 1 to 65535; any other value raises ErrorNumber::TypeMismatch, which the
    /// program answers by asking the user to check the host and port.
    int remotePort() const { return m_port; }
    void setRemotePort(int port);

    /// LF: one `dataIn` per line, without the LF (CRs stay), endOfLine true. Empty: one `dataIn`
    /// per arrival of bytes, with endOfLine false. Any single byte works as a terminator; a
    /// longer text raises ErrorNumber::InvalidPropertyValue.
    QByteArray lineTerminator() const { return m_terminator; }
    void setLineTerminator(const QByteArray& terminator);

    /// False stops delivering `dataIn` (and reading the socket); true delivers what waited, in order.
    bool acceptData() const { return m_acceptData; }
    void setAcceptData(bool accept);

    /// Switch 4 turns on TCP keep-alive for the connections made afterwards, so that a link to a
    /// world that vanished without closing it is found dead instead of looking up forever: the
    /// first probe goes after kKeepAliveIdleSeconds of silence, then one every
    /// kKeepAliveIntervalSeconds, and kKeepAliveProbes unanswered ones end the link.
    bool switch4() const { return m_switch4; }
    void setSwitch4(bool on) { m_switch4 = on; }

    /// Whether the connections made afterwards are secure (TLS). A secure connection never falls
    /// back to plain TCP: without a TLS library setConnected raises ErrorNumber::SecureUnavailable.
    bool secure() const { return m_secure; }
    void setSecure(bool on) { m_secure = on; }
    /// The SHA-256 fingerprint of the certificate the site trusts (empty: none).
    void setCertificatePin(const QString& fingerprint) { m_pin = fingerprint; }
    /// True between the TCP connection and the end of the TLS handshake (the question included).
    bool handshaking() const { return m_handshaking; }
    /// Goes on with the handshake the `certificateQuestion` held, accepting that certificate for
    /// this connection only.
    void acceptCertificate();
    /// Whether this system can make secure connections at all.
    static bool secureAvailable();

    /// Looks a host name up and calls `done` once, from the event loop, with its addresses in the
    /// resolver's order, or with none and the reason; nothing is called once `context` is gone.
    using HostLookup = std::function<void(const QString& name, QObject* context,
        std::function<void(const QList<QHostAddress>& addresses, const QString& error)> done)>;
    /// Replaces the system's resolver (tests give a name the addresses they need).
    void setHostLookup(HostLookup lookup) { m_lookup = std::move(lookup); }

    /// Sends the program's text at once in the world's encoding (characters it cannot carry
    /// become "?"), every 0xFF byte as IAC IAC. Raises ErrorNumber::NotConnected when the
    /// connection is not up.
    void sendData(const QByteArray& text);

    /// The site's encoding of the world's text, used until the world agrees on UTF-8.
    void setEncoding(WorldEncoding encoding) { m_telnet.setEncoding(encoding); }
    /// The encoding in use now.
    WorldEncoding encoding() const { return m_telnet.encoding(); }
    /// Whether the world may compress what it sends (MCCP2), for the connections made afterwards.
    void setCompressionAllowed(bool allowed) { m_telnet.setCompressionAllowed(allowed); }
    /// Whether the player hears the text through a screen reader, told to worlds that ask.
    void setScreenReader(bool on) { m_telnet.setScreenReader(on); }
    /// The size of the world's display in characters; a world that asked for it is told at once.
    void setWindowSize(int columns, int rows);
    /// The options agreed with the world.
    const TelnetOptions& telnetOptions() const { return m_telnet.options(); }
    /// Why the connection ended, for the player: why the program ended it, or what the world's
    /// closing suggests (a plain connection closed before the world sent anything); empty
    /// otherwise.
    QString disconnectReason() const { return m_disconnectReason; }

    /// Received bytes not yet delivered (ours and the socket's read buffer): bounded by
    /// kMaxLine + 4 * kReadChunk + kSocketReadBuffer whatever the world sends, compressed or not
    /// (a site encoding whose characters take more bytes in UTF-8 adds up to 2 * kReadChunk).
    qsizetype bufferedBytes() const;

    /// The memory its working buffers hold between units: after a huge line, no more than
    /// twice kKeptBufferRoom.
    qsizetype keptRoom() const { return m_text.capacity() + m_unit.capacity(); }

    static constexpr qsizetype kMaxLine = 1 << 20;
    static constexpr qsizetype kReadChunk = 64 * 1024;
    static constexpr qsizetype kSocketReadBuffer = 256 * 1024;
    static constexpr int kBatchUnits = 512;
    static constexpr qsizetype kBatchBytes = 64 * 1024;
    /// Telnet replies are not read for while this much waits to be sent: a world that floods
    /// requests but does not read its answers is held back instead of filling our memory.
    static constexpr qint64 kMaxUnsentBytes = 1 << 20;
    /// How long an address is given before the next one is tried beside it.
    static constexpr int kNextAddressMs = 250;
    static constexpr int kKeepAliveIdleSeconds = 60;
    static constexpr int kKeepAliveIntervalSeconds = 15;
    static constexpr int kKeepAliveProbes = 4;

signals:
    void connectedEvent();
    /// One line or chunk; the handler may change or empty the text.
    void dataIn(QByteArray& text, bool endOfLine);
    /// The units of this turn have been delivered (see above).
    void batchDelivered();
    void disconnectedEvent();
    /// A connect attempt failed; the number is one of ErrorNumber's (see socketErrorNumber).
    void connectFailed(int errorNumber, const QString& description);
    /// The program sent this text (as given to sendData).
    void dataSent(const QByteArray& text);
    /// The world's certificate did not verify: the attempt waits, its socket paused, until the
    /// program calls acceptCertificate or ends the attempt. Never emitted from inside the
    /// socket's own signals, so the handler may ask the player in a modal window.
    void certificateQuestion(const lanthorn::CertificateQuestion& question);

private:
    enum class Phase { Idle, Connecting, Up, Draining };
    /// A unit of the text: its length, the terminator after it (0 or 1 byte) and whether it
    /// counts as a line.
    struct Unit {
        qsizetype length = 0;
        qsizetype skip = 0;
        bool endOfLine = false;
    };

    /// Makes the socket of an attempt, with its options and signals: a TLS socket for a secure
    /// connection, a plain one otherwise.
    QTcpSocket* makeSocket();
    void addressesFound(const QList<QHostAddress>& addresses, const QString& error);
    /// Starts connecting to the next address, if one is left.
    void tryNextAddress();
    /// A socket of the attempt has connected: it becomes the connection, the others go.
    void socketWon(QTcpSocket* socket);
    void socketFailed(QTcpSocket* socket);
    void dropRacers();
    void onSocketConnected();
    void onSocketEncrypted();
    void onSslErrors(const QList<QSslError>& errors);
    void onSocketError();
    void onSocketDisconnected();
    /// Ends the attempt and reports the failure (after setConnected has returned).
    void failAttempt(int number, const QString& description);
    /// failAttempt once the socket's signal that found the failure has returned.
    void failAttemptLater(int number, const QString& description);
    QSslSocket* sslSocket() const;
    /// A reason for a plain connection the world ended before sending anything.
    void noteEarlyClose();
    void schedule();
    void pump();
    bool takeUnit(Unit& unit);
    /// Moves the undelivered rest (a partial line) to the front of the text; after a huge
    /// line, into a buffer of ordinary size.
    void compactText();
    bool readMore();
    void sendReplies();
    void deliver(const Unit& unit);
    bool endBatch(int units, quint64 generation);
    void finishDraining();
    void dropSocket();

    QTcpSocket* m_socket = nullptr;
    // While connecting: the addresses in the order they are tried, the next one's index, the
    // sockets still trying and the last failure among them.
    QList<QHostAddress> m_addresses;
    qsizetype m_nextAddress = 0;
    std::vector<QTcpSocket*> m_racers;
    QTimer m_nextAddressTimer;
    int m_lastErrorNumber = 0;
    QString m_lastError;
    HostLookup m_lookup;
    Phase m_phase = Phase::Idle;
    quint64 m_generation = 0; // changes whenever a connection starts or ends
    TelnetSession m_telnet;
    QTimer m_pumpTimer;

    // Filtered text not yet delivered starts at m_pos; the first m_scanned bytes of it are known
    // to hold no terminator.
    QByteArray m_text;
    qsizetype m_pos = 0;
    qsizetype m_scanned = 0;
    QByteArray m_unit;
    QByteArray m_worldText; // a read in the world's encoding, when that is not UTF-8
    bool m_starting = false; // inside connectToHost
    bool m_delivering = false;
    bool m_waitingForWrites = false;
    bool m_atPrompt = false; // the undelivered text ends a prompt
    bool m_handshaking = false;
    bool m_heardWorld = false; // the world has sent something on this connection
    QList<QSslError> m_certificateErrors; // the ones the held certificate question is about
    QString m_disconnectReason;

    QString m_host;
    int m_port = 0;
    QByteArray m_terminator;
    bool m_acceptData = true;
    bool m_switch4 = false;
    bool m_secure = false;
    QString m_pin;
};

} // namespace lanthorn
