// Sending a letter to a world: the checks, the question, the lines, and the copy in the mailbox.
#include "mail/SendLetter.h"

#include "FileSizeLimit.h"
#include "ProgramTest.h"
#include "core/LanthornError.h"
#include "mail/MailWorld.h"
#include "mail/Mailbox.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

/// A world that records the lines it is sent and can fail at a chosen line.
class FakeMailWorld : public MailWorld {
public:
    // Checked when sending, so a test can drop the connection between calls.
    bool isConnected = true;
    int failAtLine = -1; // the index of the line that fails; -1: none
    QList<QByteArray> lines;

    // These overrides stand in for a world connection: the connection state, the name used in the
    // question, and a record of every line sent.
    bool connected() override { return isConnected; }
    QString name() override { return QStringLiteral("Moria"); }
    void sendLine(const QByteArray& line) override
    {
        // Lines before index failAtLine are kept, and the line at that index throws, so lines
        // holds only what went out; -1 never matches.
        if (lines.size() == failAtLine)
            throw LanthornError(ErrorNumber::NotConnected, QStringLiteral("Socket is not connected"));
        lines.append(line);
    }
};

class SendLetterTest : public ProgramTest {
protected:
    FakeMailWorld world;
    const Letter letter { "Bob", "", "", "Hi", "Hello%rWorld" };

    // Every send in these tests goes to the one recording world, so lines builds up until it is
    // cleared.
    SendResult send(const Letter& what) { return SendLetter(program, what, world); }
};

TEST_F(SendLetterTest, AsksFirstThenSendsTheLinesOfTheStyleInUse)
{
    // The Yes is queued before sending so that it answers the confirmation question.
    services.answer({ MessageAnswer::Yes });
    EXPECT_EQ(send(letter), SendResult::Sent);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "Send this to world Moria?");
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(services.messages[0].defaultButton, MessageAnswer::Yes);
    // With no style keys set the plus style is in use; each line reaches sendLine without "\r\n".
    EXPECT_EQ(world.lines, (QList<QByteArray> { "+mail Bob =Hi", "- Hello%rWorld", "--" }));

    setIni("Mail", "Mail1", "True");
    setIni("Mail", "Mail2", "False");
    world.lines.clear();
    services.answer({ MessageAnswer::Yes });
    // Non-ASCII text is sent as UTF-8: "é" goes out as the bytes C3 A9.
    EXPECT_EQ(send({ "Bob", "Carol", "", "Caf\u00e9", "\u00e9t\u00e9" }), SendResult::Sent);
    EXPECT_EQ(
        world.lines, (QList<QByteArray> { "@mail Bob =Caf\xc3\xa9", "@mail/cc Carol", "- \xc3\xa9t\xc3\xa9", "--" }));
}

TEST_F(SendLetterTest, NothingIsSentWhenALetterCannotGo)
{
    struct Case {
        const char* name;
        Letter letter;
        bool connected;
        // When answer is 0 no answer is queued, because each such case must stop before the
        // question.
        int answer; // 0: no question expected
        QStringList expectedMessages;
    };
    const QString notConnected = "Cannot send mail, not connected.  Choose Later and Connect first.";
    const Case cases[] = {
        { "NoRecipient", { "", "Carol", "", "Hi", "x" }, true, 0, { "Can't send mail without a recipient." } },
        { "BlankRecipient", { "  ", "", "", "Hi", "x" }, true, 0, { "Can't send mail without a recipient." } },
        { "NotConnected", letter, false, 0, { notConnected } },
        { "PlayerSaysNo", letter, true, MessageAnswer::No, { "Send this to world Moria?" } },
        { "BlindCopyWithoutCommand", { "Bob", "", "Eve", "Hi", "x" }, true, 0,
            { "Cannot send mail: the mail style in use has no BCC Command.  Choose Configure to fill it in.  A copy "
              "list is never sent without its command." } },
    };
    // An empty Mail2BCC removes the plus style's blind-copy command; only the case with a BCC list
    // depends on this.
    setIni("Mail", "Mail2BCC", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        world.isConnected = c.connected;
        if (c.answer)
            services.answer({ c.answer });
        EXPECT_EQ(send(c.letter), SendResult::NotSent);
        EXPECT_EQ(services.texts(), c.expectedMessages);
        // No case may reach sendLine, so lines stays empty across all of them.
        EXPECT_TRUE(world.lines.isEmpty());
    }
}

TEST_F(SendLetterTest, AWorldThatDropsWhileTheQuestionIsOpenGetsNothing)
{
    services.answer({ MessageAnswer::Yes });
    // The world drops while the question is open, so the connection is checked again after the
    // Yes.
    services.whileShown = [&](const RecordedMessage&) { world.isConnected = false; };
    EXPECT_EQ(send(letter), SendResult::NotSent);
    EXPECT_EQ(services.texts(),
        (QStringList {
            "Send this to world Moria?", "Cannot send mail, not connected.  Choose Later and Connect first." }));
    EXPECT_TRUE(world.lines.isEmpty());
}

TEST_F(SendLetterTest, ASendThatFailsPartWaySaysSoAndFilesNoCopy)
{
    setIni("Mail", "SaveCopies", "1");
    world.failAtLine = 1;
    services.answer({ MessageAnswer::Yes });
    EXPECT_EQ(send(letter), SendResult::NotSent);
    EXPECT_EQ(world.lines, QList<QByteArray> { "+mail Bob =Hi" });
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].icon, MessageIcon::Warning);
    EXPECT_EQ(services.messages[1].text,
        "The letter was not sent whole: 1 of its 3 lines went to the world, then sending failed (Socket is not "
        "connected).\n\nThe letter is still in the Mail Room. Look at your mail on the world before you send it "
        "again.");
    // Even with SaveCopies on, a letter that did not go out whole is not filed.
    EXPECT_TRUE(Mailbox(program).entries().isEmpty());
}

TEST_F(SendLetterTest, WithCopiesOnTheSentLetterIsFiledInTheMailbox)
{
    setIni("Mail", "SaveCopies", "1");
    services.answer({ MessageAnswer::Yes });
    // SentAndFiled means the letter went and the copy was filed; the stored copy equals the letter
    // sent.
    EXPECT_EQ(send(letter), SendResult::SentAndFiled);
    Mailbox mailbox(program);
    ASSERT_EQ(mailbox.entries().size(), 1);
    EXPECT_EQ(mailbox.letter(0), letter);

    // A copy that cannot be filed is told about; the letter itself went.
    services.messages.clear();
    world.lines.clear();
    services.answer({ MessageAnswer::Yes });
    // While fullDisk exists filing fails, yet all three lines went out, so the result is Sent and
    // a second message tells of the failed copy.
    const FileSizeLimit fullDisk(8);
    EXPECT_EQ(send(letter), SendResult::Sent);
    EXPECT_EQ(world.lines.size(), 3);
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_TRUE(services.messages[1].text.startsWith("Lanthorn could not save the letter in your mailbox"));
}

} // namespace
