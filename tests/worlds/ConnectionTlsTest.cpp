/*
 * Checks TLS for secure sites. It covers trusting a world's certificate by storing its fingerprint
 * as the site's TLSPin, the player's answers to the certificate question, and failures when the
 * site and the world disagree about TLS. Answers scripted in services.certificateAnswers are used
 * one per question, and each question asked is recorded in services.certificateQuestions. A hook,
 * whileAskingCertificate, runs while a question is open. FakeWorldServer::serveTls makes the fake
 * world present a named test certificate, and fingerprintOf gives the fingerprint the code under
 * test should store for it.
 */
#include "EventLoop.h"
#include "FakeWorldServer.h"
#include "FileSizeLimit.h"
#include "WorldsTest.h"
#include "frame/frmOpen.h"
#include "platform/TcpConnection.h"
#include "platform/TerminalDisplay.h"
#include "worlds/ConnectionLifecycle.h"
#include "worlds/frmAdd.h"

#include <QPushButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// The mark a secure world's caption and menu entry must carry before its name.
const QString kLock = QStringLiteral("\U0001F512");

// The fingerprint of the named test certificate, computed the same way as the pin that gets
// stored.
QString fingerprintOf(const char* name)
{
    return CertificateFingerprint(FakeWorldServer::testCertificate(QString::fromLatin1(name)));
}

// A mush site with TLS on; an empty pin means no certificate is trusted yet.
TestSite secureSite(const QString& name, quint16 port, const QString& pin = {})
{
    return { name, port, QStringLiteral("Alice"), QStringLiteral("alicepw"), kSiteTypeMush,
        { { "TLS", "True" }, { "TLSPin", pin } } };
}

class ConnectionTlsTest : public WorldsTest {
protected:
    // Reads the stored settings, not the in-memory book, to show what was persisted.
    QString storedPin(const QString& site) { return program.ReadIniString(site, "TLSPin", QString()); }

    /// Starts connecting a site and returns a flag that turns true when the attempt has ended.
    std::shared_ptr<bool> startConnecting(const QString& name)
    {
        // Shared so the flag outlives this call. The single-shot connection detaches after the
        // first attemptFinished, so repeated calls do not pile up handlers.
        auto finished = std::make_shared<bool>(false);
        QObject::connect(
            &shell->lifecycle(), &ConnectionLifecycle::attemptFinished, &shell->lifecycle(),
            [finished](int, bool) { *finished = true; }, Qt::SingleShotConnection);
        shell->lifecycle().ConnectByName(name);
        return finished;
    }
};

TEST_F(ConnectionTlsTest, AFirstCertificateIsTrustedUsedOnceOrCancelledAsThePlayerAnswers)
{
    FakeWorldServer server;
    server.serveTls("world");
    start({ secureSite("Trusting", server.port()), secureSite("Once", server.port()),
        secureSite("Wary", server.port()) });
    const QString fingerprint = fingerprintOf("world");

    // Trust: connected and logged in over TLS, the certificate stored with the site.
    services.certificateAnswers = { CertificateAnswer::Trust };
    ASSERT_TRUE(connectByName("trusting"));
    ASSERT_EQ(services.certificateQuestions.size(), 1);
    const CertificateQuestion& asked = services.certificateQuestions[0];
    // The host asked about is the address connected to.
    EXPECT_EQ(asked.host, "127.0.0.1");
    EXPECT_FALSE(asked.changed);
    EXPECT_EQ(asked.certificate.fingerprint, fingerprint);
    EXPECT_TRUE(asked.certificate.subject.contains("CN=localhost"));
    // The question must say why the certificate was not accepted on its own.
    EXPECT_FALSE(asked.certificate.reasons.isEmpty());
    ASSERT_TRUE(server.waitForReceived("connect Alice alicepw\r\n", 0));
    EXPECT_EQ(storedPin("Trusting"), fingerprint);
    EXPECT_EQ(world(0)->caption(), "1 " + kLock + " Trusting") << "a secure world is marked by a lock";
    EXPECT_EQ(worldsMenu(), QStringList { "1. " + kLock + " Trusting" });
    EXPECT_TRUE(services.core.messages.isEmpty());

    // The next connection knows it.
    ASSERT_TRUE(connectByName("trusting"));
    EXPECT_EQ(services.certificateQuestions.size(), 1) << "a trusted certificate is not asked about again";
    ASSERT_TRUE(server.waitForReceived("connect Alice alicepw\r\n", 1));

    // Once: connected, nothing stored, asked again next time.
    services.certificateAnswers = { CertificateAnswer::ConnectOnce, CertificateAnswer::Cancel };
    ASSERT_TRUE(connectByName("once"));
    ASSERT_TRUE(server.waitForReceived("connect Alice alicepw\r\n", 2));
    EXPECT_EQ(storedPin("Once"), "");
    EXPECT_FALSE(connectByName("once"));
    // Three questions so far: one for Trusting and two for Once.
    EXPECT_EQ(services.certificateQuestions.size(), 3);

    // Cancel (also the answer of a closed window): nothing connected, nothing said, nothing stored.
    services.core.messages.clear();
    // Slots in use before Wary, so the test can show the cancelled world gives its slot back.
    const int inUse = int(std::count_if(program.state.WorldStates.begin(), program.state.WorldStates.end(),
        [](const WorldState& world) { return world.InUse; }));
    EXPECT_FALSE(connectByName("wary"));
    EXPECT_EQ(services.certificateQuestions.size(), 4);
    EXPECT_TRUE(services.core.messages.isEmpty());
    EXPECT_EQ(storedPin("Wary"), "");
    EXPECT_EQ(int(std::count_if(program.state.WorldStates.begin(), program.state.WorldStates.end(),
                  [](const WorldState& world) { return world.InUse; })),
        inUse)
        << "the cancelled world's slot is free again";
    // Cancelling must close the socket the world saw opened.
    EXPECT_TRUE(server.waitForClientGone(server.clientCount() - 1));
    EXPECT_EQ(server.received(server.clientCount() - 1), "") << "no login reaches a world the player did not trust";
}

TEST_F(ConnectionTlsTest, AChangedCertificateIsRefusedUntilThePlayerReplacesTheTrustedOne)
{
    FakeWorldServer server;
    server.serveTls("changed");
    // The pin is for the "world" certificate while the server presents "changed".
    start({ secureSite("Home", server.port(), fingerprintOf("world")) });

    services.certificateAnswers = { CertificateAnswer::Cancel };
    EXPECT_FALSE(connectByName("home"));
    ASSERT_EQ(services.certificateQuestions.size(), 1);
    const CertificateQuestion& refused = services.certificateQuestions[0];
    EXPECT_TRUE(refused.changed);
    EXPECT_EQ(refused.pinnedFingerprint, fingerprintOf("world"));
    EXPECT_EQ(refused.certificate.fingerprint, fingerprintOf("changed"));
    EXPECT_EQ(storedPin("Home"), fingerprintOf("world")) << "refusing keeps the trusted certificate";
    // The first client, whose certificate was refused, received nothing.
    EXPECT_EQ(server.received(0), "");

    services.certificateAnswers = { CertificateAnswer::Trust };
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForReceived("connect Alice alicepw\r\n", 1));
    EXPECT_EQ(storedPin("Home"), fingerprintOf("changed"));
    // Both the stored settings and the in-memory book hold the new pin.
    EXPECT_EQ(program.state.Sites[0].TLSPin, fingerprintOf("changed"));

    // Saving the site in the Connect window keeps the certificate it now trusts.
    frmAdd* add = shell->ConnectWindow();
    add->SelectSite("Home");
    // Saving from the Connect window must not wipe the pin it now trusts.
    add->findChild<QPushButton*>("cmdSave")->click();
    EXPECT_EQ(storedPin("Home"), fingerprintOf("changed"));
}

TEST_F(ConnectionTlsTest, ATrustThatCannotBeStoredIsSaidOnceAndAskedAgainNextTime)
{
    FakeWorldServer server;
    server.serveTls("world");
    start({ secureSite("Home", server.port()) });
    std::optional<FileSizeLimit> fullDisk;
    // The file size limit is in place only while the question is open, so storing the pin is the
    // write it hits.
    services.whileAskingCertificate = [&] { fullDisk.emplace(8); };
    services.certificateAnswers = { CertificateAnswer::Trust };
    ASSERT_TRUE(connectByName("home")) << "the player's answer holds for this connection";
    fullDisk.reset();
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_TRUE(services.core.messages[0].text.contains("the trusted certificate of Home"))
        << services.core.messages[0].text.toStdString();
    EXPECT_EQ(storedPin("Home"), "");
    EXPECT_EQ(program.state.Sites[0].TLSPin, "");

    services.whileAskingCertificate = nullptr;
    services.certificateAnswers = { CertificateAnswer::Trust };
    ASSERT_TRUE(connectByName("home"));
    // A trust that was never stored is asked about again.
    EXPECT_EQ(services.certificateQuestions.size(), 2);
    EXPECT_EQ(storedPin("Home"), fingerprintOf("world"));
}

TEST_F(ConnectionTlsTest, TheConnectWaitStandsStillWhileThePlayerReadsTheCertificate)
{
    FakeWorldServer server;
    server.serveTls("world");
    start({ secureSite("Home", server.port()) });
    services.whileAskingCertificate
        = [this] { services.core.fakeClock.advance(2 * ConnectionLifecycle::kConnectWait.count()); };
    services.certificateAnswers = { CertificateAnswer::ConnectOnce };
    ASSERT_TRUE(connectByName("home"));
    EXPECT_TRUE(services.core.messages.isEmpty());
    EXPECT_TRUE(world(0)->IPPort1->Connected());
}

TEST_F(ConnectionTlsTest, ASecureSiteOnAPlainWorldEndsWithTheCauseNeverInPlainText)
{
    struct Case {
        const char* name;
        bool worldGreets; // a world that speaks first fails the handshake at once
        const char* says;
    } cases[] = {
        { "greets", true, "The secure connection (TLS) to the world could not be made" },
        { "silent", false, "did not answer the secure handshake (TLS)" },
    };
    FakeWorldServer server;
    start({ secureSite("Plain", server.port()) });
    FakeClock& clock = services.core.fakeClock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.core.messages.clear();
        // Index of the client this case is about to open on the server.
        const int client = server.clientCount();
        const auto finished = startConnecting("plain");
        ASSERT_TRUE(server.waitForClients(client + 1));
        // Waits until the client's first bytes start with the expected prefix, so the greeting or
        // silence comes during the handshake.
        ASSERT_TRUE(waitFor([&] { return server.received(client).startsWith("\x16\x03"); }));
        if (c.worldGreets) {
            server.sendLine("Welcome to a plain world!", client);
            ASSERT_TRUE(waitFor([&] { return *finished; }));
        } else {
            runEventsFor(100);
            EXPECT_FALSE(*finished);
            // One full wait from a standing clock ends a silent handshake.
            clock.advance(ConnectionLifecycle::kConnectWait.count());
            EXPECT_TRUE(*finished);
        }
        ASSERT_EQ(services.core.messages.size(), 1);
        EXPECT_TRUE(services.core.messages[0].text.contains(QString::fromLatin1(c.says)))
            << services.core.messages[0].text.toStdString();
        EXPECT_TRUE(services.core.messages[0].text.contains("turn off \"Secure connection (TLS)\""));
        EXPECT_FALSE(program.state.WorldStates[0].InUse);
        // The login must not have been sent over the plain socket.
        EXPECT_FALSE(server.received(client).contains("connect Alice")) << "the password never goes in plain text";
    }
}

TEST_F(ConnectionTlsTest, APlainSiteOnASecureWorldIsToldWhatToTurnOn)
{
    FakeWorldServer server;
    server.serveTls("world");
    start({ { "Secret", server.port() } });
    // The plain connect itself succeeds; the failure shows later as a disconnect with a hint.
    ASSERT_TRUE(connectByName("secret"));
    ASSERT_TRUE(waitForScreen(0, "Disconnected from this world."));
    EXPECT_EQ(world(0)->caption(), "1 Secret[Disconnected]") << "no lock on a plain world";
    EXPECT_TRUE(screen(0).contains("turn on \"Secure connection (TLS)\" for this site")) << screen(0).toStdString();
}

TEST_F(ConnectionTlsTest, WithoutTlsASecureSiteIsNotConnectedAndTheConnectWindowSaysWhy)
{
    FakeWorldServer server;
    // Makes the shell behave as though no secure connections are available.
    services.tls = false;
    start({ secureSite("Home", server.port()) });
    EXPECT_FALSE(connectByName("home"));
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_TRUE(services.core.messages[0].text.contains("secure connections are not available"))
        << services.core.messages[0].text.toStdString();
    runEventsFor(100);
    // After the loop has run, the server must still have no client, so no plain connection was
    // opened.
    EXPECT_EQ(server.clientCount(), 0) << "no plain connection instead";

    frmAdd* add = shell->ConnectWindow();
    // The TLS box is disabled and its explaining label shown.
    EXPECT_FALSE(add->findChild<QWidget*>("chTLS")->isEnabled());
    EXPECT_FALSE(add->findChild<QWidget*>("lblTLS")->isHidden());
}

} // namespace
