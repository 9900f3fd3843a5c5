#include "platform/TcpConnection.h"

#include "core/KeptRoom.h"
#include "core/LanthornError.h"
#include "platform/AddressOrder.h"
#include "platform/SocketErrorNumber.h"

#include <QHostInfo>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QSslSocket>
#include <QTcpSocket>
#include <algorithm>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace lanthorn {

namespace {

// How long a connection the program closed may take to hand its last sent bytes to the
// network before it is cut.
constexpr int kCloseGraceMs = 5000;

void SystemHostLookup(
    const QString& name, QObject* context, std::function<void(const QList<QHostAddress>&, const QString&)> done)
{
    QHostInfo::lookupHost(name, context, [done = std::move(done)](const QHostInfo& info) {
        done(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>(), info.errorString());
    });
}

/// The address a host is written as, or a null one for a host name. An IPv6 address may come in
/// brackets, as links and many programs write it.
QHostAddress AddressWritten(const QString& host)
{
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        const QHostAddress inside(host.mid(1, host.size() - 2));
        return inside.protocol() == QAbstractSocket::IPv6Protocol ? inside : QHostAddress();
    }
    return QHostAddress(host);
}

/// Keep-alive probes early enough to notice a dead link while the player is still there (the
/// system's own first probe comes after two hours).
void SetKeepAliveTimes(qintptr descriptor)
{
    const auto set = [descriptor](int option, int value) {
        ::setsockopt(int(descriptor), IPPROTO_TCP, option, &value, sizeof value);
    };
#ifdef TCP_KEEPIDLE
    set(TCP_KEEPIDLE, TcpConnection::kKeepAliveIdleSeconds);
#endif
#ifdef TCP_KEEPINTVL
    set(TCP_KEEPINTVL, TcpConnection::kKeepAliveIntervalSeconds);
#endif
#ifdef TCP_KEEPCNT
    set(TCP_KEEPCNT, TcpConnection::kKeepAliveProbes);
#endif
}

} // namespace

TcpConnection::TcpConnection(QObject* parent)
    : QObject(parent)
{
    m_pumpTimer.setSingleShot(true);
    m_pumpTimer.setInterval(0);
    connect(&m_pumpTimer, &QTimer::timeout, this, &TcpConnection::pump);
    m_nextAddressTimer.setSingleShot(true);
    m_nextAddressTimer.setInterval(kNextAddressMs);
    connect(&m_nextAddressTimer, &QTimer::timeout, this, &TcpConnection::tryNextAddress);
    m_lookup = SystemHostLookup;
}

TcpConnection::~TcpConnection() = default;

void TcpConnection::setRemotePort(int port)
{
    if (port < 1 || port > 65535)
        throw LanthornError(
            ErrorNumber::TypeMismatch, QStringLiteral("Invalid port number %1").arg(port), objectName());
    m_port = port;
}

void TcpConnection::setLineTerminator(const QByteArray& terminator)
{
    if (terminator.size() > 1)
        throw LanthornError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid line terminator"), objectName());
    m_terminator = terminator;
    m_scanned = 0;
    if (!m_terminator.isEmpty())
        schedule();
}

void TcpConnection::setAcceptData(bool accept)
{
    m_acceptData = accept;
    if (accept)
        schedule();
}

void TcpConnection::setConnected(bool connected)
{
    if (!connected) {
        dropSocket();
        return;
    }
    if (m_phase == Phase::Up)
        return;
    if (m_phase == Phase::Connecting)
        throw LanthornError(
            ErrorNumber::ConnectInProgress, QStringLiteral("Operation already in progress"), objectName());
    if (m_port < 1)
        throw LanthornError(ErrorNumber::TypeMismatch, QStringLiteral("No port number given"), objectName());
    if (m_secure && !secureAvailable())
        throw LanthornError(ErrorNumber::SecureUnavailable,
            QStringLiteral("This system has no TLS library that Qt can use (OpenSSL 3)."), objectName());
    dropSocket(); // what is left of a connection the world closed
    m_disconnectReason.clear();
    m_phase = Phase::Connecting;
    ++m_generation;
    m_lastErrorNumber = 0;
    m_lastError.clear();
    QScopedValueRollback starting(m_starting, true);
    if (const QHostAddress literal = AddressWritten(m_host); !literal.isNull()) {
        addressesFound({ literal }, QString());
        return;
    }
    m_lookup(
        m_host, this, [this, generation = m_generation](const QList<QHostAddress>& addresses, const QString& error) {
            if (generation == m_generation && m_phase == Phase::Connecting)
                addressesFound(addresses, error);
        });
}

bool TcpConnection::secureAvailable()
{
    return QSslSocket::supportsSsl();
}

QTcpSocket* TcpConnection::makeSocket()
{
    QTcpSocket* socket = nullptr;
    if (m_secure) {
        auto* ssl = new QSslSocket(this);
        // A certificate that does not verify pauses the socket until the program has decided.
        ssl->setPauseMode(QAbstractSocket::PauseOnSslErrors);
        connect(ssl, &QSslSocket::encrypted, this, &TcpConnection::onSocketEncrypted);
        connect(ssl, &QSslSocket::sslErrors, this, &TcpConnection::onSslErrors);
        socket = ssl;
    } else {
        // Plain sites keep the plain socket: nothing of TLS sits in their data path.
        socket = new QTcpSocket(this);
    }
    socket->setReadBufferSize(kSocketReadBuffer);
    connect(socket, &QAbstractSocket::connected, this, [this, socket] { socketWon(socket); });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] { socketFailed(socket); });
    connect(socket, &QAbstractSocket::disconnected, this, &TcpConnection::onSocketDisconnected);
    connect(socket, &QIODevice::readyRead, this, &TcpConnection::schedule);
    connect(socket, &QIODevice::bytesWritten, this, [this] {
        if (m_waitingForWrites)
            schedule();
    });
    return socket;
}

void TcpConnection::addressesFound(const QList<QHostAddress>& addresses, const QString& error)
{
    m_addresses = InterleavedAddresses(addresses);
    m_nextAddress = 0;
    if (m_addresses.isEmpty()) {
        failAttempt(ErrorNumber::HostNotFound, error.isEmpty() ? QStringLiteral("Host not found") : error);
        return;
    }
    tryNextAddress();
}

void TcpConnection::tryNextAddress()
{
    m_nextAddressTimer.stop();
    if (m_nextAddress >= m_addresses.size()) {
        if (m_racers.empty())
            failAttempt(m_lastErrorNumber, m_lastError);
        return;
    }
    QTcpSocket* const socket = makeSocket();
    m_racers.push_back(socket);
    const QHostAddress address = m_addresses[m_nextAddress++];
    if (m_nextAddress < m_addresses.size())
        m_nextAddressTimer.start();
    // A failure known at once (no route for the family) comes through socketFailed from here.
    socket->connectToHost(address, quint16(m_port));
}

void TcpConnection::socketWon(QTcpSocket* socket)
{
    if (m_phase != Phase::Connecting || std::erase(m_racers, socket) == 0)
        return;
    dropRacers();
    m_socket = socket;
    onSocketConnected();
}

void TcpConnection::socketFailed(QTcpSocket* socket)
{
    if (socket == m_socket) {
        // The connection's own socket: its handshake failed, or the link broke.
        onSocketError();
        return;
    }
    if (m_phase != Phase::Connecting || std::erase(m_racers, socket) == 0)
        return;
    m_lastError = socket->errorString();
    m_lastErrorNumber = socketErrorNumber(socket->error(), m_lastError);
    socket->disconnect(this);
    socket->deleteLater();
    tryNextAddress();
}

void TcpConnection::dropRacers()
{
    m_nextAddressTimer.stop();
    for (QTcpSocket* socket : std::exchange(m_racers, {})) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

QSslSocket* TcpConnection::sslSocket() const
{
    // The socket's own kind, not the setting, which may have changed since it was made.
    return qobject_cast<QSslSocket*>(m_socket);
}

void TcpConnection::onSocketConnected()
{
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, m_switch4 ? 1 : 0);
    if (m_switch4)
        SetKeepAliveTimes(m_socket->socketDescriptor());
    if (QSslSocket* ssl = sslSocket()) {
        // The connection counts as up once it is encrypted.
        m_handshaking = true;
        ssl->setPeerVerifyName(remoteHost());
        ssl->startClientEncryption();
        return;
    }
    // Worlds that ask are told whether the link is encrypted.
    m_telnet.setSecure(false);
    m_phase = Phase::Up;
    emit connectedEvent();
}

void TcpConnection::onSocketEncrypted()
{
    m_handshaking = false;
    m_certificateErrors.clear();
    m_telnet.setSecure(true);
    m_phase = Phase::Up;
    emit connectedEvent();
    // What the world sent with the end of the handshake may already wait.
    if (m_phase == Phase::Up && m_socket->bytesAvailable() > 0)
        schedule();
}

void TcpConnection::onSslErrors(const QList<QSslError>& errors)
{
    // Runs inside the socket's handshake: only a certificate accepted here lets it go on at once;
    // otherwise the socket pauses when this returns, and the rest happens afterwards.
    QSslSocket* ssl = sslSocket();
    const QSslCertificate certificate = ssl->peerCertificate();
    const CertificateJudgement judgement = JudgeCertificate(certificate, errors, m_pin);
    switch (judgement.verdict) {
    case CertificateVerdict::Accept:
        ssl->ignoreSslErrors(errors);
        return;
    case CertificateVerdict::Refuse:
        failAttemptLater(ErrorNumber::CertificateRefused, judgement.refusal);
        return;
    case CertificateVerdict::Ask:
    case CertificateVerdict::Changed:
        break;
    }
    m_certificateErrors = errors;
    CertificateQuestion question;
    question.host = remoteHost();
    question.port = remotePort();
    question.changed = judgement.verdict == CertificateVerdict::Changed;
    if (question.changed)
        question.pinnedFingerprint = m_pin;
    question.certificate = DescribeCertificate(certificate, errors);
    QMetaObject::invokeMethod(
        this,
        [this, question, generation = m_generation] {
            if (generation != m_generation)
                return;
            if (!isSignalConnected(QMetaMethod::fromSignal(&TcpConnection::certificateQuestion))) {
                failAttempt(ErrorNumber::CertificateUnverified,
                    question.certificate.reasons.join(u' ') + QStringLiteral(" Nobody could be asked to trust it."));
                return;
            }
            emit certificateQuestion(question);
        },
        Qt::QueuedConnection);
}

void TcpConnection::acceptCertificate()
{
    QSslSocket* ssl = sslSocket();
    if (!ssl || !m_handshaking || m_certificateErrors.isEmpty())
        return;
    ssl->ignoreSslErrors(std::exchange(m_certificateErrors, {}));
    ssl->resume();
}

void TcpConnection::onSocketError()
{
    // Errors of a connection that is up end in `disconnected`; only a failed attempt is reported.
    if (m_phase != Phase::Connecting)
        return;
    const QString description = m_socket->errorString();
    if (m_handshaking) {
        failAttemptLater(ErrorNumber::SecureHandshakeFailed, description);
        return;
    }
    failAttempt(socketErrorNumber(m_socket->error(), description), description);
}

void TcpConnection::failAttempt(int number, const QString& description)
{
    dropSocket();
    if (!m_starting) {
        emit connectFailed(number, description);
        return;
    }
    // Some failures (no descriptor left, an unreachable network) are known before connectToHost
    // returns; the caller of setConnected still gets them as an event afterwards, unless it has
    // started another attempt or given up by then.
    failAttemptLater(number, description);
}

void TcpConnection::failAttemptLater(int number, const QString& description)
{
    QMetaObject::invokeMethod(
        this,
        [this, number, description, generation = m_generation] {
            if (generation != m_generation)
                return;
            if (m_phase == Phase::Connecting)
                dropSocket();
            emit connectFailed(number, description);
        },
        Qt::QueuedConnection);
}

void TcpConnection::onSocketDisconnected()
{
    if (m_phase == Phase::Connecting && m_handshaking) {
        failAttemptLater(ErrorNumber::SecureHandshakeFailed, QStringLiteral("The world closed the connection."));
        return;
    }
    if (m_phase != Phase::Up)
        return;
    noteEarlyClose();
    m_phase = Phase::Draining;
    schedule();
}

void TcpConnection::noteEarlyClose()
{
    // A world that serves only TLS closes a plain connection as soon as it hears anything.
    if (sslSocket() || m_heardWorld || !m_disconnectReason.isEmpty() || m_socket->bytesAvailable() > 0)
        return;
    m_disconnectReason = QStringLiteral("The world closed the connection without sending anything. If it serves "
                                        "only secure connections, turn on \"Secure connection (TLS)\" for this "
                                        "site.");
}

void TcpConnection::sendData(const QByteArray& text)
{
    if (m_phase != Phase::Up)
        throw LanthornError(ErrorNumber::NotConnected, QStringLiteral("Socket is not connected"), objectName());
    m_socket->write(TelnetFilter::escape(ToWorldEncoding(m_telnet.encoding(), text)));
    m_socket->flush();
    emit dataSent(text);
}

void TcpConnection::setWindowSize(int columns, int rows)
{
    m_telnet.setWindowSize(columns, rows);
    sendReplies();
}

void TcpConnection::sendReplies()
{
    if (!m_telnet.hasReplies())
        return;
    const QByteArray replies = m_telnet.takeReplies();
    // After the world closed, answers cannot go anywhere.
    if (m_phase == Phase::Up) {
        m_socket->write(replies);
        m_socket->flush();
    }
}

qsizetype TcpConnection::bufferedBytes() const
{
    return m_text.size() - m_pos + m_telnet.pendingBytes() + (m_socket ? m_socket->bytesAvailable() : 0);
}

void TcpConnection::schedule()
{
    if (!m_pumpTimer.isActive())
        m_pumpTimer.start();
}

void TcpConnection::pump()
{
    if (m_delivering || !m_acceptData)
        return;
    if (m_phase != Phase::Up && m_phase != Phase::Draining)
        return;
    const quint64 generation = m_generation;
    int units = 0;
    qsizetype bytes = 0;
    while (units < kBatchUnits && bytes < kBatchBytes) {
        Unit unit;
        if (!takeUnit(unit)) {
            if (readMore())
                continue;
            if (!endBatch(units, generation))
                return;
            if (m_phase == Phase::Draining && (m_socket->bytesAvailable() == 0 || m_telnet.failed()))
                finishDraining();
            return; // the socket's readyRead or bytesWritten brings us back
        }
        deliver(unit);
        ++units;
        bytes += unit.length;
        if (generation != m_generation || !m_acceptData) {
            endBatch(units, generation);
            return;
        }
    }
    if (endBatch(units, generation))
        schedule();
}

bool TcpConnection::endBatch(int units, quint64 generation)
{
    if (units > 0)
        emit batchDelivered();
    return generation == m_generation; // false when a handler closed the connection
}

bool TcpConnection::takeUnit(Unit& unit)
{
    const qsizetype available = m_text.size() - m_pos;
    if (available == 0) {
        m_atPrompt = false;
        return false;
    }
    if (m_terminator.isEmpty()) {
        unit = { available, 0, false };
        m_atPrompt = false;
        return true;
    }
    // A line may be kMaxLine bytes long plus its terminator; a longer run goes in pieces.
    const char* const start = m_text.constData() + m_pos;
    const qsizetype limit = std::min(available, kMaxLine + 1);
    const auto* found = static_cast<const char*>(
        std::memchr(start + m_scanned, m_terminator.front(), std::size_t(limit - m_scanned)));
    if (found) {
        unit = { found - start, 1, true };
        return true;
    }
    if (available > kMaxLine) {
        unit = { kMaxLine, 0, false };
        return true;
    }
    if (m_atPrompt) {
        // The rest is a prompt: a unit of its own, as if it ended with the terminator.
        m_atPrompt = false;
        unit = { available, 0, true };
        return true;
    }
    m_scanned = limit;
    return false;
}

void TcpConnection::compactText()
{
    const qsizetype rest = m_text.size() - m_pos;
    if (m_text.capacity() > kKeptBufferRoom && rest + kReadChunk <= kKeptBufferRoom) {
        // A huge line has gone: its room is given back.
        QByteArray smaller;
        smaller.reserve(rest + kReadChunk);
        smaller.append(m_text.constData() + m_pos, rest);
        m_text = std::move(smaller);
    } else if (m_pos > 0) {
        if (rest > 0)
            std::memmove(m_text.data(), m_text.constData() + m_pos, std::size_t(rest));
        m_text.resize(rest);
    }
    m_pos = 0;
}

bool TcpConnection::readMore()
{
    compactText();
    if (!m_socket || (m_telnet.failed() && !m_telnet.hasPending()))
        return false;
    m_waitingForWrites = m_phase == Phase::Up && m_socket->bytesToWrite() > kMaxUnsentBytes;
    if (m_waitingForWrites)
        return false;

    // The network is read only while the session holds little: compressed text waits there
    // until it has been read out in slices.
    qsizetype got = 0;
    if (m_telnet.pendingBytes() < kReadChunk && m_socket->bytesAvailable() > 0 && !m_telnet.failed()) {
        got = std::max<qint64>(0, m_socket->read(m_telnet.inputSpace(kReadChunk), kReadChunk));
        m_telnet.received(got);
        m_heardWorld = true;
    }
    const qsizetype pending = m_telnet.pendingBytes();
    if (!m_telnet.hasPending())
        return false;

    // Read behind the undelivered rest (a partial line). The text is turned into the program's
    // UTF-8 as it is read: a read ends where the world agrees on another encoding.
    const qsizetype rest = m_text.size();
    const WorldEncoding encoding = m_telnet.encoding();
    qsizetype produced = 0;
    if (encoding == WorldEncoding::Utf8) {
        m_text.resize(rest + kReadChunk);
        produced = m_telnet.read(m_text.data() + rest, kReadChunk);
        m_text.resize(rest + produced);
    } else {
        m_worldText.resize(kReadChunk);
        produced = m_telnet.read(m_worldText.data(), kReadChunk);
        AppendFromWorld(encoding, m_worldText.constData(), produced, m_text);
    }
    m_atPrompt = m_telnet.promptEnded();
    sendReplies();
    if (m_telnet.failed() && m_phase == Phase::Up) {
        // What came before the damage is shown; then the connection ends, telling why.
        m_disconnectReason = QStringLiteral("The world's compressed text could not be read (%1), so the "
                                            "connection was closed.")
                                 .arg(m_telnet.failure());
        m_phase = Phase::Draining;
    }
    return produced > 0 || m_atPrompt || m_telnet.pendingBytes() < pending;
}

void TcpConnection::deliver(const Unit& unit)
{
    // The unit is copied out (its buffer is reused while the handler keeps no copy of it), and
    // taken off the queue before the handler runs, which may close the connection.
    m_unit.resize(unit.length);
    std::memcpy(m_unit.data(), m_text.constData() + m_pos, std::size_t(unit.length));
    m_pos += unit.length + unit.skip;
    m_scanned = 0;
    QScopedValueRollback guard(m_delivering, true);
    emit dataIn(m_unit, unit.endOfLine);
    LimitKeptRoom(m_unit);
}

void TcpConnection::finishDraining()
{
    const quint64 generation = m_generation;
    const qsizetype rest = m_text.size() - m_pos;
    if (rest > 0) {
        deliver({ rest, 0, false });
        if (generation != m_generation || !endBatch(1, generation))
            return;
    }
    dropSocket();
    emit disconnectedEvent();
}

void TcpConnection::dropSocket()
{
    dropRacers();
    m_addresses.clear();
    m_pumpTimer.stop();
    m_text.clear();
    m_pos = 0;
    m_scanned = 0;
    m_waitingForWrites = false;
    m_atPrompt = false;
    m_handshaking = false;
    m_heardWorld = false;
    m_certificateErrors.clear();
    m_telnet.reset();
    m_phase = Phase::Idle;
    ++m_generation;
    QTcpSocket* const socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::ConnectedState) {
        // Let what the program sent last reach the world, but not for ever.
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kCloseGraceMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->disconnectFromHost();
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
    } else {
        socket->abort();
        socket->deleteLater();
    }
}

} // namespace lanthorn
