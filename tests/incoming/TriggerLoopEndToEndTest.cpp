// Two worlds on one fake server whose triggers answer each other: the loop stops by itself.
#include "WorldsTest.h"
#include "incoming/TriggerLoopGuard.h"
#include "input/FormIn.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

/// Passes pages between the server's clients as a MUSH does: "page Bob=text" from client 0
/// (Alice) reaches client 1 as "Alice pages: text", and the other way round.
class PageRelay : public QObject {
public:
    explicit PageRelay(FakeWorldServer& server)
        : m_server(server)
    {
        // Each report of bytes from a client triggers relay, which empties that client's received
        // data.
        connect(&server, &FakeWorldServer::receivedFrom, this, &PageRelay::relay);
    }
    // Counts the pages sent by client 0 and client 1. The test waits until both reach the most
    // reactions allowed.
    int pagesFrom[2] = { 0, 0 };

private:
    void relay(int client)
    {
        // Bytes from any third client stay with the server, because they are never cleared.
        if (client > 1)
            return;
        // Data can arrive split anywhere, so the part after the last CRLF waits here until its
        // line is finished.
        m_pending[client] += m_server.received(client);
        m_server.clearReceived(client);
        qsizetype end;
        while ((end = m_pending[client].indexOf("\r\n")) >= 0) {
            const QByteArray line = m_pending[client].left(end);
            // Removes the line together with its two-byte CRLF.
            m_pending[client].remove(0, end + 2);
            const qsizetype equals = line.indexOf('=');
            if (!line.startsWith("page ") || equals < 0)
                continue; // the login
            ++pagesFrom[client];
            const QByteArray sender = client == 0 ? "Alice" : "Bob";
            // Everything after the first "=" goes to the other client, since 1 - client swaps 0
            // and 1. For example, "page Bob=got it" from client 0 reaches client 1 as "Alice
            // pages: got it".
            m_server.sendLine(sender + " pages: " + line.mid(equals + 1), 1 - client);
        }
    }

    FakeWorldServer& m_server;
    // One unfinished line per client.
    QByteArray m_pending[2];
};

class TriggerLoopEndToEndTest : public WorldsTest {
protected:
    FakeWorldServer server;
};

TEST_F(TriggerLoopEndToEndTest, TwoWorldsAnsweringEachOtherStopAfterTheMostReactionsAndResumeWhenAsked)
{
    setUpAsReturningPlayer();
    // Installs one trigger before start: "* pages: *" answers "page |=got it", and word 1 (the
    // sender) takes the place of "|".
    for (const auto& [key, value] :
        { std::pair { "Lines", "1" }, { "Trig1", "* pages: *" }, { "React1", "page |=got it" }, { "Stack1", "1" } })
        program.WriteIniString("Trigs", key, value);
    // Both worlds use the same server, so the relay's client numbers follow the order in which
    // they connect below.
    start({ { "Alpha", server.port() }, { "Beta", server.port(), "Bob", "bobpw" } }, { { "LoadTrigs", "1" } });
    ASSERT_TRUE(connectByName("alpha"));
    ASSERT_TRUE(connectByName("beta"));
    ASSERT_TRUE(server.waitForClients(2));
    PageRelay relay(server);

    // Starts the loop. Alpha's trigger pages Bob, the relay hands that to Beta as a page from
    // Alice, and Beta's trigger pages back, over and over.
    server.sendLine("Bob pages: are you there?", 0);
    const int most = TriggerLoopGuard::kMostReactions;
    // Both counts must reach exactly the most. Only Alpha is paused, but after that Beta gets no
    // more pages to answer.
    ASSERT_TRUE(waitFor([&] { return relay.pagesFrom[0] == most && relay.pagesFrom[1] == most; }, 20000))
        << relay.pagesFrom[0] << " / " << relay.pagesFrom[1];
    // Gives the event loop a further 200 ms so that any late page would still show up in the
    // counts.
    runEventsFor(200);
    EXPECT_EQ(relay.pagesFrom[0], most) << "Alice's world is paused";
    EXPECT_EQ(relay.pagesFrom[1], most) << "Bob's world got nothing more to answer";
    EXPECT_EQ(screen(0).count("Triggers paused: they sent over 1000 reactions in 10 seconds.\r\n"
                              "Type /trig to let them run again."),
        1)
        << "told once, in the paused world";
    EXPECT_FALSE(screen(1).contains("Triggers paused"));
    // The pause is only reported in the world's display, so no modal box holds up the other
    // worlds.
    EXPECT_TRUE(services.core.messages.isEmpty()) << "no box stops the other worlds";

    // The player's word lets them run again.
    QPlainTextEdit* box = shell->inputWindow()->txtOutBound;
    box->setFocus();
    QTest::keyClicks(box, "/trig");
    QTest::keyClick(box, Qt::Key_Return);
    // After /trig, a new page must be answered again, which takes Alice's count past the most.
    server.sendLine("Bob pages: again?", 0);
    EXPECT_TRUE(waitFor([&] { return relay.pagesFrom[0] > most; }));
}

} // namespace
