/*
 * Tests TcpConnection over TLS against a fake world that serves a named test certificate, or plain
 * TCP when the name is empty. SecureLink builds the world and the connection and records their
 * signals as events, lines, the failure text and any certificate question; the tests then set a
 * pin and connect. A certificate that verifies, or that matches the pin, connects with no
 * question; an unverified one raises a question and keeps the socket paused until
 * acceptCertificate is called; an expired certificate, or one with no handler to ask, ends the
 * attempt with a failure number. The remaining tests cover a TLS client meeting a plain world and
 * the reverse, and check that both paths deliver the same text and answers.
 */
#include "EventLoop.h"
#include "FakeWorldServer.h"
#include "TelnetRun.h"
#include "core/LanthornError.h"
#include "platform/TcpConnection.h"

#include <QSslConfiguration>
#include <gtest/gtest.h>
#include <optional>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

/// A connection to a fake world that may speak TLS, with what happened recorded.
struct SecureLink {
    // An empty certificate name is used for a plain world; with answersQuestions false no handler
    // is connected to certificateQuestion, so the connection finds no one to ask.
    explicit SecureLink(const QString& certificate, bool secure = true, bool answersQuestions = true)
    {
        world.serveTls(certificate);
        connection.setRemoteHost(FakeWorldServer::host());
        connection.setRemotePort(world.port());
        connection.setLineTerminator("\n");
        connection.setSecure(secure);
        QObject::connect(&connection, &TcpConnection::connectedEvent, [this] { events << "connected"; });
        QObject::connect(&connection, &TcpConnection::dataIn, [this](QByteArray& text, bool) { lines << text; });
        QObject::connect(&connection, &TcpConnection::disconnectedEvent, [this] { events << "disconnected"; });
        QObject::connect(&connection, &TcpConnection::connectFailed, [this](int number, const QString& description) {
            events << QStringLiteral("failed %1").arg(number);
            failure = description;
        });
        if (answersQuestions) {
            QObject::connect(&connection, &TcpConnection::certificateQuestion,
                [this](const CertificateQuestion& asked) { question = asked; });
        }
    }

    bool waitForEvent(const QString& event, int milliseconds = 5000)
    {
        return waitFor([&] { return events.contains(event); }, milliseconds);
    }

    FakeWorldServer world;
    TcpConnection connection;
    QStringList events;
    QList<QByteArray> lines;
    QString failure;
    // Holds the last question asked, and stays empty when none was asked.
    std::optional<CertificateQuestion> question;
};

QString fingerprintOf(const char* name)
{
    // The fingerprint of the named test certificate, in the same form that pins and questions use.
    return CertificateFingerprint(FakeWorldServer::testCertificate(QString::fromLatin1(name)));
}

} // namespace

TEST(TcpConnectionTls, TheSessionSeesTheSameTextAndAnswersAsOverPlainTcp)
{
    // A real world's login screen with its option requests, then a flood beyond the socket's
    // read buffer.
    QByteArray stream = TinyMuxFixture("a1-connect-screen-noreply-alice.bin");
    for (int i = 0; i < 6000; ++i)
        stream += "line " + QByteArray::number(i) + " the quick brown fox jumps over the lazy dog\r\n";

    struct Outcome {
        QList<QByteArray> lines;
        QByteArray answers;
    };
    // Each run builds its own link, so the plain and the TLS run start from the same state;
    // pinning the world's certificate keeps the TLS run from stopping at a question.
    const auto run = [&](bool secure) {
        SecureLink link(secure ? QStringLiteral("world") : QString(), secure);
        link.connection.setCertificatePin(fingerprintOf("world"));
        link.connection.setConnected(true);
        EXPECT_TRUE(link.waitForEvent("connected")) << secure;
        EXPECT_TRUE(link.world.waitForClients(1));
        EXPECT_FALSE(link.question.has_value()) << "the pinned certificate is accepted without a question";
        link.world.sendRaw(stream);
        link.world.sendLine("the end");
        EXPECT_TRUE(waitFor([&] { return !link.lines.isEmpty() && link.lines.last() == "the end\r"; }, 10000));
        link.connection.sendData("connect Alice alicepw\r\n");
        EXPECT_TRUE(link.world.waitForReceived("connect Alice alicepw\r\n"));
        // Returns the delivered lines and every byte the world received, the telnet answers and
        // the login.
        return Outcome { link.lines, link.world.received() };
    };
    const Outcome plain = run(false);
    const Outcome secure = run(true);
    EXPECT_GT(plain.lines.size(), 6000);
    // The recorded screen plus the 6,000 lines go beyond the socket's read buffer, so any
    // difference in how TLS reads are split would show here.
    EXPECT_TRUE(plain.lines == secure.lines) << "the lines differ";
    EXPECT_EQ(plain.answers, secure.answers) << "the telnet answers and the login differ";
}

TEST(TcpConnectionTls, AnUnverifiedCertificateWaitsForTheProgramWithTheSocketPaused)
{
    SecureLink link("world");
    link.connection.setConnected(true);
    ASSERT_TRUE(waitFor([&] { return link.question.has_value(); }));
    // The question names the host, the port and the fingerprint, lists why the certificate did not
    // verify, and is not marked as changed because there is no pin.
    EXPECT_EQ(link.question->host, "127.0.0.1");
    EXPECT_EQ(link.question->port, link.world.port());
    EXPECT_FALSE(link.question->changed);
    EXPECT_EQ(link.question->certificate.fingerprint, fingerprintOf("world"));
    EXPECT_FALSE(link.question->certificate.reasons.isEmpty());
    EXPECT_TRUE(link.connection.handshaking());

    // Nothing gets through while the question is open.
    ASSERT_TRUE(link.world.waitForClients(1));
    // The world's line is held back while the question is open: no connected event and no text.
    link.world.sendLine("Welcome!");
    runEventsFor(200);
    EXPECT_TRUE(link.events.isEmpty()) << link.events.join(", ").toStdString();
    EXPECT_TRUE(link.lines.isEmpty());

    // Accepting ends the handshake, raises connected and releases the held line.
    link.connection.acceptCertificate();
    ASSERT_TRUE(link.waitForEvent("connected"));
    EXPECT_FALSE(link.connection.handshaking());
    ASSERT_TRUE(waitFor([&] { return !link.lines.isEmpty(); }));
    EXPECT_EQ(link.lines.first(), "Welcome!\r");
}

TEST(TcpConnectionTls, CertificatesThatCannotBeAskedAboutOrTrustedEndTheAttempt)
{
    struct Case {
        const char* certificate;
        QString pin;
        bool answersQuestions;
        int error;
        const char* says;
    } cases[] = {
        { "expired", {}, true, ErrorNumber::CertificateRefused, "expired on 2021-01-01 00:00 UTC" },
        { "expired", fingerprintOf("expired"), true, ErrorNumber::CertificateRefused, "expired" },
        { "world", {}, false, ErrorNumber::CertificateUnverified, "Nobody could be asked" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.certificate);
        SecureLink link(QString::fromLatin1(c.certificate), true, c.answersQuestions);
        link.connection.setCertificatePin(c.pin);
        link.connection.setConnected(true);
        ASSERT_TRUE(link.waitForEvent(QStringLiteral("failed %1").arg(c.error)));
        EXPECT_TRUE(link.failure.contains(QString::fromLatin1(c.says))) << link.failure.toStdString();
        EXPECT_FALSE(link.question.has_value());
        EXPECT_EQ(link.events, QStringList { QStringLiteral("failed %1").arg(c.error) });
        // The world's side of the refused attempt must close as well.
        EXPECT_TRUE(link.world.waitForClientGone(0));
    }
}

TEST(TcpConnectionTls, AnotherCertificateThanThePinnedOneIsQuestionedAsChanged)
{
    SecureLink link("changed");
    link.connection.setCertificatePin(fingerprintOf("world"));
    link.connection.setConnected(true);
    ASSERT_TRUE(waitFor([&] { return link.question.has_value(); }));
    // A certificate that differs from the pin raises a question marked as changed, which carries
    // both fingerprints, and raises no event while it waits.
    EXPECT_TRUE(link.question->changed);
    EXPECT_EQ(link.question->pinnedFingerprint, fingerprintOf("world"));
    EXPECT_EQ(link.question->certificate.fingerprint, fingerprintOf("changed"));
    EXPECT_TRUE(link.events.isEmpty());
}

TEST(TcpConnectionTls, ACertificateThatVerifiesIsAcceptedWithoutAQuestion)
{
    // The test CA is added to the default configuration so the signed certificate verifies; the
    // saved default is restored after the loop.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = before;
    trusting.addCaCertificate(FakeWorldServer::testCertificate(QStringLiteral("ca")));
    QSslConfiguration::setDefaultConfiguration(trusting);

    for (const char* host : { "localhost", "127.0.0.1" }) {
        SCOPED_TRACE(host);
        SecureLink link("signed");
        link.connection.setRemoteHost(QString::fromLatin1(host));
        // The pin names another certificate, yet a certificate that verifies connects without a
        // question.
        link.connection.setCertificatePin(fingerprintOf("world")); // another one: verifying is enough
        link.connection.setConnected(true);
        EXPECT_TRUE(link.waitForEvent("connected")) << link.events.join(", ").toStdString();
        EXPECT_FALSE(link.question.has_value());
    }
    QSslConfiguration::setDefaultConfiguration(before);
}

TEST(TcpConnectionTls, ASecureConnectionToAPlainWorldFailsOnceTheWorldSpeaks)
{
    SecureLink link { QString() };
    link.connection.setConnected(true);
    ASSERT_TRUE(link.world.waitForClients(1));
    // The client's TLS greeting reaches the world, but a plain world never answers it, so the
    // connection stays in the handshake.
    ASSERT_TRUE(waitFor([&] { return link.world.received().startsWith("\x16\x03"); }))
        << "the client's TLS greeting reaches the world";
    EXPECT_TRUE(link.connection.handshaking());
    EXPECT_FALSE(link.connection.Connected());

    // The world's plain text breaks the handshake, which raises a single failure and delivers none
    // of the text as lines.
    link.world.sendLine("Welcome to a plain world!");
    ASSERT_TRUE(link.waitForEvent(QStringLiteral("failed %1").arg(ErrorNumber::SecureHandshakeFailed)));
    EXPECT_EQ(link.events.size(), 1) << link.events.join(", ").toStdString();
    EXPECT_TRUE(link.lines.isEmpty()) << "nothing of a failed handshake is shown as the world's text";
    EXPECT_FALSE(link.connection.handshaking());
}

TEST(TcpConnectionTls, APlainConnectionToASecureWorldEndsSayingWhatToTurnOn)
{
    SecureLink link("world", false);
    link.connection.setConnected(true);
    ASSERT_TRUE(link.waitForEvent("connected"));
    // The secure world cannot read plain data and closes, and the disconnect reason tells the user
    // to turn on the secure connection setting.
    link.connection.sendData("connect Alice alicepw\r\n");
    ASSERT_TRUE(link.waitForEvent("disconnected"));
    EXPECT_TRUE(link.lines.isEmpty());
    EXPECT_TRUE(link.connection.disconnectReason().contains("turn on \"Secure connection (TLS)\""))
        << link.connection.disconnectReason().toStdString();
}

TEST(TcpConnectionTls, APlainWorldThatClosesAfterSpeakingIsGivenNoReason)
{
    SecureLink link(QString(), false);
    link.connection.setConnected(true);
    ASSERT_TRUE(link.waitForEvent("connected"));
    ASSERT_TRUE(link.world.waitForClients(1));
    link.world.sendLine("Going down for a reboot.");
    link.world.closeClient();
    ASSERT_TRUE(link.waitForEvent("disconnected"));
    EXPECT_EQ(link.lines, QList<QByteArray> { "Going down for a reboot.\r" });
    // A plain world that closes after a normal exchange leaves the disconnect reason empty.
    EXPECT_EQ(link.connection.disconnectReason(), "");
}
