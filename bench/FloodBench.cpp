// A world floods the program end to end: a sender thread writes MUSH lines into a loopback
// socket as fast as the socket takes them, and the program (the real shell with its world
// window, connection, line chain and terminal display, offscreen) shows them. The flood ends
// with "BENCH-END <token>", which a trigger answers with "bench-done <token>"; the time runs
// from the connect to that answer. While the flood runs, a 1 ms timer measures how long the
// event loop is ever kept from other work (key presses wait at most that long).
// First argument 0: only the answering trigger; 1: with the lists of gags, triggers and
// hilites; 2: the lists and a log of the world; 3: the lists with speech on (a voice that falls
// behind). Second argument 1: the world compresses the flood (MCCP2), which the program inflates
// as it arrives. Third argument 1: the world serves TLS (the site trusts its test certificate),
// beside the same flood in plain text.
#include "BenchLists.h"
#include "Mccp2Stream.h"
#include "MushCorpus.h"
#include "QuietServices.h"
#include "core/Program.h"
#include "core/SettingsValues.h"
#include "log/LogCommands.h"
#include "platform/CertificateTrust.h"
#include "shell/Shell.h"
#include "worlds/ConnectionLifecycle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace lanthorn;
using lanthorn::bench::QuietServices;

namespace {

constexpr int kLines = 200000;

const QByteArray& floodText()
{
    static const QByteArray text = [] {
        QByteArray all;
        for (QByteArray line : bench::MakeMushCorpus(kLines)) {
            line.chop(1); // the corpus lines end in CR; the world sends CR LF
            all += line + "\r\n";
        }
        return all + "BENCH-END 4711\r\n";
    }();
    return text;
}

const QByteArray& compressedFloodText()
{
    static const QByteArray text = bench::Mccp2Stream(floodText());
    return text;
}

/// A world on 127.0.0.1 that sends the flood to the first client and waits for its answer.
class FloodWorld {
public:
    /// With a certificate (tests/fixtures/tls/<name>), the world speaks TLS.
    explicit FloodWorld(const QByteArray& text, const QString& certificate = {})
        : m_text(text)
        , m_certificate(certificate)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~FloodWorld()
    {
        m_thread.join();
        ::close(m_listener);
    }
    int port() const { return m_port; }
    bool answered() const { return m_answered; }

    static QByteArray fixture(const QString& name)
    {
        QFile file(QStringLiteral(LANTHORN_TLS_FIXTURES "/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    void run()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (!m_certificate.isEmpty()) {
            runTls(client);
            return;
        }
        const QByteArray& text = m_text;
        for (qsizetype sent = 0; sent < text.size();) {
            const ssize_t n = ::send(client, text.constData() + sent, size_t(text.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        QByteArray received;
        char buffer[4096];
        while (!received.contains("bench-done 4711")) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received.append(buffer, n);
        }
        m_answered = true;
        ::close(client);
    }

    // The same flood through Qt's TLS server socket, used blocking on this thread.
    void runTls(int client)
    {
        QSslSocket socket;
        socket.setSocketDescriptor(client);
        socket.setLocalCertificate(QSslCertificate(fixture(m_certificate + QStringLiteral(".crt"))));
        socket.setPrivateKey(QSslKey(fixture(m_certificate + QStringLiteral(".key")), QSsl::Ec));
        socket.startServerEncryption();
        if (socket.waitForEncrypted(30000)) {
            constexpr qsizetype kChunk = 64 * 1024;
            const QByteArray& text = m_text;
            for (qsizetype sent = 0; sent < text.size();) {
                const qsizetype n = std::min(kChunk, text.size() - sent);
                socket.write(text.constData() + sent, n);
                sent += n;
                while (socket.bytesToWrite() > 4 * kChunk && socket.waitForBytesWritten(30000)) { }
            }
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(30000)) { }
            QByteArray received;
            while (!received.contains("bench-done 4711") && socket.waitForReadyRead(30000))
                received += socket.readAll();
        }
        m_answered = true;
        socket.abort();
    }

    const QByteArray& m_text;
    const QString m_certificate;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_answered { false };
};

void BM_FloodIntoTheDisplay(benchmark::State& state)
{
    const bool lists = state.range(0) >= 1;
    const bool logged = state.range(0) == 2;
    const bool speaking = state.range(0) == 3;
    const QByteArray& sent = state.range(1) ? compressedFloodText() : floodText();
    const bool secure = state.range(2) == 1;
    const QString certificate = secure ? QStringLiteral("world") : QString();
    const QString pin = CertificateFingerprint(QSslCertificate(FloodWorld::fixture(QStringLiteral("world.crt"))));
    qint64 worstGap = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        QuietServices services;
        Program program(dir.path(), services);
        program.WriteIniString("Settings", "Version", kVersionText);
        FloodWorld world(sent, certificate);
        program.WriteIniString("Sites", "Total", "1");
        program.WriteIniString("Sites", "Site0", "Bench");
        program.WriteIniString("Bench", "Host", "127.0.0.1");
        program.WriteIniString("Bench", "Port", QString::number(world.port()));
        program.WriteIniString("Bench", "UserId", "bench");
        program.WriteIniString("Bench", "Password", "bench");
        program.WriteIniString("Bench", "WordWrap", "True");
        program.WriteIniString("Bench", "WrapAt", "80");
        program.WriteIniString("Bench", "TLS", BoolText(secure));
        program.WriteIniString("Bench", "TLSPin", pin);
        bench::WriteBenchLists(program, lists);
        if (speaking)
            program.WriteIniString("Settings", "Speech", "1");
        Shell shell(program, services, QString(), [] {});
        shell.start();

        QElapsedTimer clock;
        QElapsedTimer sinceTick;
        qint64 gap = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] { gap = std::max(gap, sinceTick.restart()); });
        clock.start();
        sinceTick.start();
        ticker.start();
        shell.lifecycle().ConnectByName("bench");
        if (logged)
            shell.logging().writer().BeginLog(program.state.CurrentWorld, dir.filePath(QStringLiteral("flood.log")));
        while (!world.answered())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        worstGap = std::max(worstGap, gap);
    }
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["longest_busy_ms"] = double(worstGap);
    state.counters["bytes_sent"] = double(sent.size());
}
BENCHMARK(BM_FloodIntoTheDisplay)
    ->ArgsProduct({ { 0, 1, 2 }, { 0, 1 }, { 0 } })
    ->Args({ 3, 0, 0 })
    ->Args({ 1, 0, 1 })
    ->ArgNames({ "lists", "mccp2", "tls" })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
