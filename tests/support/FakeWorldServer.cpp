/*
 * Runs a loopback TCP server, built on QTcpServer and raw POSIX sockets, so network tests can
 * script a world. The Listener subclass passes plain sockets to the base class, or wraps each
 * descriptor in a QSslSocket when a certificate name is set. acceptPending turns each pending
 * socket into a numbered Client whose bytes accumulate while reading is on. In NeverAnswers mode
 * the server pauses accepting and fills its backlog with nonblocking filler connections,
 * remembering their ports so that they can be dropped after acceptConnections.
 */
#include "FakeWorldServer.h"

#include "EventLoop.h"

#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lanthorn::testing {

namespace {

// Builds an IPv4 loopback address in network byte order; with port 0, bind chooses the port.
sockaddr_in loopback(quint16 port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

QByteArray fixtureBytes(const QString& name)
{
    // Reads from the fixtures directory given by the build. A missing file counts as a test
    // failure and yields empty bytes.
    QFile file(QStringLiteral(LANTHORN_TEST_FIXTURES "/tls/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no test fixture " << name.toStdString();
        return {};
    }
    return file.readAll();
}

quint16 localPort(int fd)
{
    sockaddr_storage address {};
    socklen_t size = sizeof address;
    // Returns 0 when the name cannot be read. It handles both families because fillers follow the
    // server's address family.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

/// The socket address of a listening world, for a plain connect.
sockaddr_storage socketAddress(const QHostAddress& host, quint16 port, socklen_t& size)
{
    sockaddr_storage address {};
    if (host.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = host.toIPv6Address();
        std::memcpy(&v6->sin6_addr, bytes.c, sizeof bytes.c);
        size = sizeof(sockaddr_in6);
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        v4->sin_addr.s_addr = htonl(host.toIPv4Address());
        size = sizeof(sockaddr_in);
    }
    return address;
}

} // namespace

FakeWorldServer::FakeWorldServer(Mode mode, QObject* parent)
    : QObject(parent)
{
    // Port 0 lets the system choose a free port, which port() reads back.
    listen(mode, QHostAddress::LocalHost, 0);
    if (!listening())
        ADD_FAILURE() << "fake world cannot listen: " << m_server.errorString().toStdString();
}

FakeWorldServer::FakeWorldServer(Mode mode, const QHostAddress& address, quint16 port)
{
    listen(mode, address, port);
}

void FakeWorldServer::listen(Mode mode, const QHostAddress& address, quint16 port)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeWorldServer::acceptPending);
    if (mode == Mode::NeverAnswers)
        m_server.setListenBacklogSize(0);
    if (!m_server.listen(address, port))
        return;
    if (mode == Mode::NeverAnswers) {
        // With accepting paused, connections stay in the kernel queue, which the fillers then
        // fill.
        m_server.pauseAccepting();
        fillListenQueue();
    }
}

bool FakeWorldServer::canListenOn(const QHostAddress& address)
{
    QTcpServer probe;
    return probe.listen(address, 0);
}

FakeWorldServer::~FakeWorldServer()
{
    for (const int fd : m_fillers)
        ::close(fd);
}

void FakeWorldServer::fillListenQueue()
{
    // With a listen backlog of 0 the kernel queues one finished handshake and drops further
    // connection requests while nobody accepts. Connect until one request hangs: from then on
    // the queue is full and every client's connect hangs too.
    constexpr int kMaxFillers = 8;
    for (int i = 0; i < kMaxFillers; ++i) {
        socklen_t size = 0;
        const sockaddr_storage address = socketAddress(m_server.serverAddress(), port(), size);
        const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0)
            break;
        m_fillers.push_back(fd);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), size);
        // The filler's port is remembered so that acceptPending can drop it if the kernel later
        // passes it on.
        m_fillerPorts.append(localPort(fd));
        pollfd waiting { fd, POLLOUT, 0 };
        // No writability within 300 ms means this connect is stuck, so the queue is full. A
        // connect that completes or fails wakes poll, and the loop tries another.
        if (::poll(&waiting, 1, 300) == 0)
            return;
    }
    ADD_FAILURE() << "fake world could not fill its listen queue; connects will not hang";
}

void FakeWorldServer::acceptConnections()
{
    // Closing the fillers before resuming frees the queue. A filler already queued is still
    // aborted by port in acceptPending.
    for (const int fd : m_fillers)
        ::close(fd);
    m_fillers.clear();
    m_server.resumeAccepting();
}

quint16 FakeWorldServer::refusedPort()
{
    // A socket bound to the port but never listening keeps the port taken (no other program
    // can start listening there) and makes every connect to it refused. It lives as long as
    // the test program.
    static const quint16 port = [] {
        // Computed once per test program; yields 0 if the socket cannot be made or bound.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopback(0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return quint16(0);
        return localPort(fd);
    }();
    return port;
}

void FakeWorldServer::acceptPending()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // With the world as parent, the socket is deleted along with it.
        socket->setParent(this);
        // Filler connections accepted after resuming are dropped, so they never get a client
        // number.
        if (m_fillerPorts.contains(socket->peerPort())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto& client = m_clients.emplace_back(std::make_unique<Client>());
        client->socket = socket;
        Client* const raw = client.get();
        // A number is a position in m_clients, which only grows, so a closed client keeps its
        // number.
        const int index = clientCount() - 1;
        connect(socket, &QIODevice::readyRead, this, [this, raw, index] {
            // While reading is off the bytes stay in the socket, held back by its small buffer,
            // and setReading(true) collects them.
            if (!raw->reading)
                return;
            raw->received += raw->socket->readAll();
            emit receivedFrom(index);
        });
        connect(socket, &QAbstractSocket::disconnected, this, [raw] { raw->open = false; });
    }
}

void FakeWorldServer::Listener::incomingConnection(qintptr descriptor)
{
    // Without a certificate, the base class queues a plain QTcpSocket.
    if (certificate.isEmpty()) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(testCertificate(certificate));
    // Keys are loaded as elliptic-curve keys, so the fixture keys must be EC.
    socket->setPrivateKey(QSslKey(fixtureBytes(certificate + QStringLiteral(".key")), QSsl::Ec));
    // A client that does not speak TLS is sent away, as TLS servers do.
    connect(socket, &QAbstractSocket::errorOccurred, socket, [socket](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::SslHandshakeFailedError)
            socket->abort();
    });
    // The socket is queued before the handshake starts, so the test sees the client as soon as it
    // connects; bytes reach received only once decrypted.
    addPendingConnection(socket);
    socket->startServerEncryption();
}

void FakeWorldServer::serveTls(const QString& name)
{
    m_server.certificate = name;
}

QSslCertificate FakeWorldServer::testCertificate(const QString& name)
{
    return QSslCertificate(fixtureBytes(name + QStringLiteral(".crt")));
}

FakeWorldServer::Client* FakeWorldServer::client(int index) const
{
    // A bad index is a test failure rather than a crash; callers then do nothing or return an
    // empty value.
    if (index < 0 || index >= clientCount()) {
        ADD_FAILURE() << "the fake world has no client " << index << " (it has " << clientCount() << ")";
        return nullptr;
    }
    return m_clients[std::size_t(index)].get();
}

bool FakeWorldServer::waitForClients(int count, int milliseconds)
{
    // The wait runs the event loop, so acceptPending can add clients meanwhile.
    return waitFor([&] { return clientCount() >= count; }, milliseconds);
}

bool FakeWorldServer::isClientConnected(int index) const
{
    const Client* const c = client(index);
    return c && c->open;
}

bool FakeWorldServer::waitForClientGone(int index, int milliseconds)
{
    const Client* const c = client(index);
    return c && waitFor([c] { return !c->open; }, milliseconds);
}

void FakeWorldServer::sendRaw(const QByteArray& bytes, int index)
{
    if (Client* const c = client(index)) {
        c->socket->write(bytes);
        // flush pushes the bytes to the socket now rather than on the next pass of the event loop.
        c->socket->flush();
    }
}

void FakeWorldServer::sendLine(const QByteArray& line, int index)
{
    sendRaw(line + "\r\n", index);
}

qint64 FakeWorldServer::unsentBytes(int index) const
{
    const Client* const c = client(index);
    return c ? c->socket->bytesToWrite() : 0;
}

QByteArray FakeWorldServer::received(int index) const
{
    const Client* const c = client(index);
    return c ? c->received : QByteArray();
}

bool FakeWorldServer::waitForReceived(const QByteArray& text, int index, int milliseconds)
{
    const Client* const c = client(index);
    // Matches anywhere in the accumulated bytes, not only in the latest chunk.
    return c && waitFor([&] { return c->received.contains(text); }, milliseconds);
}

void FakeWorldServer::clearReceived(int index)
{
    if (Client* const c = client(index))
        c->received.clear();
}

void FakeWorldServer::setReading(bool reading, int index)
{
    Client* const c = client(index);
    if (!c)
        return;
    c->reading = reading;
    // A small read buffer that nobody empties stops Qt from taking more from the network.
    c->socket->setReadBufferSize(reading ? 0 : 4096);
    if (reading)
        c->received += c->socket->readAll();
}

void FakeWorldServer::closeClient(int index)
{
    if (Client* const c = client(index))
        c->socket->disconnectFromHost();
}

void FakeWorldServer::resetClient(int index)
{
    Client* const c = client(index);
    if (!c)
        return;
    // Lingering for no time makes the close a reset, as when the link fails on the way.
    const linger abrupt { 1, 0 };
    ::setsockopt(int(c->socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    c->socket->abort();
    // open is cleared directly, so isClientConnected turns false at once.
    c->open = false;
}

} // namespace lanthorn::testing
