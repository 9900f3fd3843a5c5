// Sending from the Mail Room to a fake world: exactly the expected bytes, or none at all.
#include "WorldsTest.h"
#include "input/FormIn.h"
#include "mail/MailRoom.h"
#include "mail/Mailbox.h"
#include "mail/frmMail.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Sends to a local server that records every byte it receives, so the tests can compare the exact
// wire output.
class MailSendingTest : public WorldsTest {
protected:
    FakeWorldServer server;

    void startConnected(const QList<QPair<QString, QString>>& mail = {})
    {
        // The mail settings are written before start, so they are already there when the program
        // starts.
        for (const auto& [key, value] : mail)
            setIni("Mail", key, value);
        start({ { "Moria", server.port() } });
        ASSERT_TRUE(connectByName("moria"));
        // Waits for the login line and then clears it, so that later checks of received() see only
        // the bytes of the mail.
        ASSERT_TRUE(server.waitForReceived("connect Alice alicepw\r\n"));
        server.clearReceived();
    }
    frmMail* composer() { return shell->mail().composer(); }
    frmMail* openComposer()
    {
        shell->mail().ShowComposer();
        // Waits until the composer is the active window, so the key clicks that follow reach its
        // fields.
        EXPECT_TRUE(waitFor([&] { return composer()->isActiveWindow(); }));
        return composer();
    }
    /// Writes a two-line letter to Bob the way a player does, with a pasted line below.
    void writeLetter()
    {
        frmMail* mail = openComposer();
        QTest::keyClicks(mail->txtTo, "Bob");
        QTest::keyClick(mail->txtTo, Qt::Key_Return);
        QTest::keyClicks(mail->txtCC, "Carol");
        QTest::keyClick(mail->txtCC, Qt::Key_Return);
        QTest::keyClick(mail->txtBCC, Qt::Key_Return);
        QTest::keyClicks(mail->txtSubject, "Hi");
        QTest::keyClick(mail->txtSubject, Qt::Key_Return);
        QTest::keyClicks(mail->txtOut, "Hello");
        // As the stored draft in the first test shows, Return in the body puts a "%r" code into
        // the text, while the "\nQUIT" inserted below stays a real line break until sending.
        QTest::keyClick(mail->txtOut, Qt::Key_Return);
        QTest::keyClicks(mail->txtOut, "World");
        mail->txtOut->insertPlainText("\nQUIT");
    }
    Letter draft()
    {
        return { ini("Mail", "To"), ini("Mail", "CC"), ini("Mail", "BCC"), ini("Mail", "Subject"), ini("Mail", "Out") };
    }
};

// Mail1 True with Mail2 False selects the at style; with neither key set, the second test shows
// the plus style in use.
const QList<QPair<QString, QString>> kAtMailStyle = { { "Mail1", "True" }, { "Mail2", "False" } };

TEST_F(MailSendingTest, TheWorldReceivesExactlyTheLinesOfTheStyleAndTheLetterStaysAsTheDraft)
{
    startConnected(kAtMailStyle);
    writeLetter();
    // The Yes is queued before the click so that it answers the confirmation question the click
    // raises.
    services.core.answer({ MessageAnswer::Yes });
    composer()->Command1->click();
    EXPECT_EQ(services.core.texts(), QStringList { "Send this to world Moria?" });
    const QByteArray expected = "@mail Bob =Hi\r\n@mail/cc Carol\r\n- Hello%rWorld%rQUIT\r\n--\r\n";
    // After the last line arrives, events run for another 50 ms so that any stray extra bytes
    // would show up in the comparison.
    ASSERT_TRUE(server.waitForReceived("--\r\n"));
    runEventsFor(50);
    EXPECT_EQ(server.received(), expected);
    // The pasted QUIT went out inside the "- " line as "%rQUIT", so the server stays connected.
    EXPECT_TRUE(server.isClientConnected()) << "a pasted QUIT is no command of its own";

    // A sent letter closes the composer and gives focus back to the input window.
    EXPECT_FALSE(composer()->isVisible());
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == shell->inputWindow()->txtOutBound; }));
    // Without SaveCopies the sent letter stays as the draft, raw line break included, and nothing
    // is filed in the mailbox.
    const Letter sent { "Bob", "Carol", "", "Hi", "Hello%rWorld\nQUIT" };
    EXPECT_EQ(draft(), sent);
    EXPECT_TRUE(Mailbox(program).entries().isEmpty());
    openComposer();
    EXPECT_EQ(composer()->letter(), sent);
}

TEST_F(MailSendingTest, WithCopiesOnTheSentLetterGoesToTheMailboxAndTheDraftIsEmptied)
{
    // Default plus style with copies on: the sent letter is filed, then both the draft and the
    // composer are emptied.
    startConnected({ { "SaveCopies", "1" } });
    writeLetter();
    services.core.answer({ MessageAnswer::Yes });
    composer()->Command1->click();
    ASSERT_TRUE(server.waitForReceived("--\r\n"));
    EXPECT_EQ(server.received(), "+mail Bob =Hi\r\n+cc Carol\r\n- Hello%rWorld%rQUIT\r\n--\r\n");
    EXPECT_EQ(Mailbox(program).letter(0), (Letter { "Bob", "Carol", "", "Hi", "Hello%rWorld\nQUIT" }));
    EXPECT_EQ(draft(), Letter {});
    EXPECT_FALSE(composer()->isVisible());
    EXPECT_EQ(composer()->letter(), Letter {});
}

TEST_F(MailSendingTest, ALetterThatCannotGoLeavesTheComposerOpenAndTheWorldWithNothing)
{
    const QString notConnected = "Cannot send mail, not connected.  Choose Later and Connect first.";
    // Each case must leave the composer open with the letter in it and send the world nothing.
    const struct {
        const char* name;
        QList<int> answers;
        QStringList expected;
        bool dropWhileAsking;
    } cases[] = {
        { "PlayerSaysNo", { MessageAnswer::No }, { "Send this to world Moria?" }, false },
        { "WorldDropsWhileAsking", { MessageAnswer::Yes }, { "Send this to world Moria?", notConnected }, true },
        { "NotConnected", {}, { notConnected }, false },
    };
    // An empty Mail2BCC takes away the blind-copy command of the plus style, so a BCC list blocks
    // sending.
    startConnected({ { "Mail2BCC", "" } });
    writeLetter();
    composer()->txtBCC->setText("Eve");
    composer()->Command1->click();
    // The command check comes before the confirmation question, so no answer is queued for this
    // click.
    EXPECT_EQ(services.core.texts(),
        QStringList { "Cannot send mail: the mail style in use has no BCC Command.  Choose Configure to fill it in.  "
                      "A copy list is never sent without its command." });
    // The BCC list is emptied so the cases below get past the command check.
    composer()->txtBCC->clear();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.core.messages.clear();
        for (int answer : c.answers)
            services.core.answer({ answer });
        if (c.dropWhileAsking) {
            // Drops the connection while the question is shown, so the Yes meets a world that is
            // no longer connected and the check must run again after the answer.
            services.core.whileShown = [&](const RecordedMessage&) {
                server.closeClient();
                waitFor([&] { return !world(0)->IPPort1->Connected(); });
            };
        }
        composer()->Command1->click();
        // Cleared so that the drop does not carry over into later cases.
        services.core.whileShown = nullptr;
        EXPECT_EQ(services.core.texts(), c.expected);
        EXPECT_TRUE(composer()->isVisible());
        EXPECT_EQ(composer()->txtTo->text(), "Bob");
    }
    // Runs events for a while so that any late bytes from any case would still arrive before the
    // empty check.
    runEventsFor(50);
    EXPECT_EQ(server.received(), "");
}

} // namespace
