// The Mailbox window: listing, opening into the Mail Room, and deleting letters.
#include "MailRoomTest.h"
#include "mail/Mailbox.h"
#include "mail/frmOpenMail.h"

#include <QListWidget>
#include <QPushButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class MailboxWindowTest : public MailRoomTest {
protected:
    // The second letter has blanks in To and an empty CC, which checks that opening it neither
    // confuses its number nor keeps old fields.
    const Letter first { "Bob", "Carol", "", "Hi", "First%rletter" };
    const Letter second { "Bob and Dave", "", "Eve", "Plans", "Second" };

    /// Starts with two stored letters and the mailbox opened from the composer.
    frmOpenMail* openMailbox()
    {
        // Set before saving, so both letters show "3/4/26 14:05".
        services.core.fakeClock.startTime = QDateTime(QDate(2026, 3, 4), QTime(14, 5));
        Mailbox mailbox(program);
        // The letters are saved before start, so the window lists them the first time it opens.
        EXPECT_EQ(mailbox.SaveLetter(first), 0);
        EXPECT_EQ(mailbox.SaveLetter(second), 1);
        start();
        openComposer()->cmdOpen->click();
        frmOpenMail* window = shell->mail().mailbox();
        EXPECT_NE(window, nullptr);
        return window;
    }
    QStringList entries(frmOpenMail* window)
    {
        QStringList texts;
        // Reads the visible row texts from the list widget, in order.
        for (int row = 0; row < window->mbox->count(); ++row)
            texts.append(window->mbox->item(row)->text());
        return texts;
    }
};

TEST_F(MailboxWindowTest, ListsTheLettersAndWarnsWhenNoneIsSelected)
{
    frmOpenMail* window = openMailbox();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Mailbox");
    EXPECT_TRUE(services.isOnTop(window));
    EXPECT_TRUE(composer()->isVisible()) << "the composer stays open";
    EXPECT_EQ(entries(window), (QStringList { "0 3/4/26 14:05 Bob Hi", "1 3/4/26 14:05 Bob and Dave Plans" }));

    // With no row selected, both Open and Delete only warn; the delete warning has its own line
    // breaks.
    window->cmdOpen->click();
    window->cmdDel->click();
    EXPECT_EQ(
        messageTexts(), (QStringList { "Please select a letter to open.", "Please select\na letter to\ndelete." }));
    EXPECT_EQ(services.core.messages[1].icon, MessageIcon::Warning);
    EXPECT_TRUE(window->isVisible());

    // Command1 closes the window, and it is then no longer kept on top.
    window->Command1->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(services.isOnTop(window));
}

TEST_F(MailboxWindowTest, OpenReplacesEveryFieldOfTheComposerAndAsksBeforeLosingALetter)
{
    frmOpenMail* window = openMailbox();
    ASSERT_NE(window, nullptr);
    // An empty composer has nothing to lose.
    window->mbox->setCurrentRow(1);
    window->cmdOpen->click();
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_EQ(composer()->letter(), second) << "recipients with blanks do not confuse the letter's number";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(services.isOnTop(window));
    // Opening only copies the letter into the composer; the mailbox still holds both letters.
    EXPECT_EQ(Mailbox(program).entries().size(), 2) << "the letter stays in the mailbox";

    // A letter just opened from the mailbox is not lost by opening another one.
    composer()->cmdOpen->click();
    window->mbox->setCurrentRow(0);
    window->cmdOpen->click();
    EXPECT_TRUE(messageTexts().isEmpty());
    // The first letter has an empty BCC, so the "Eve" of the second letter must be cleared when it
    // is opened.
    EXPECT_EQ(composer()->letter(), first) << "the empty blind-copy field is emptied too";

    // A letter being written is.
    composer()->txtSubject->setText("Changed");
    composer()->cmdOpen->click();
    window->mbox->setCurrentRow(1);
    services.core.answer({ MessageAnswer::No });
    window->cmdOpen->click();
    ASSERT_EQ(messageTexts(),
        QStringList { "The Mail Room holds a letter you have not sent or saved.  Replace it with letter 1?" });
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::No);
    // Answering No keeps the edited letter and leaves the mailbox window open.
    EXPECT_EQ(composer()->txtSubject->text(), "Changed");
    EXPECT_TRUE(window->isVisible());

    services.core.answer({ MessageAnswer::Yes });
    window->cmdOpen->click();
    EXPECT_EQ(composer()->letter(), second);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MailboxWindowTest, DeleteAsksFirstAndTheNumberIsNeverGivenAgain)
{
    frmOpenMail* window = openMailbox();
    ASSERT_NE(window, nullptr);
    // Row 1 is letter 1; the question shows its entry text after a blank line, with No as the
    // default answer.
    window->mbox->setCurrentRow(1);
    services.core.answer({ MessageAnswer::No });
    window->cmdDel->click();
    ASSERT_EQ(
        messageTexts(), QStringList { "Delete this letter from your mailbox?\n\n1 3/4/26 14:05 Bob and Dave Plans" });
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(entries(window).size(), 2);

    services.core.answer({ MessageAnswer::Yes });
    window->cmdDel->click();
    EXPECT_EQ(entries(window), QStringList { "0 3/4/26 14:05 Bob Hi" });
    // In the file the deletion leaves "Dead", blank fields and a count of 2.
    EXPECT_EQ(box("Letter1", "Date"), "Dead");
    EXPECT_EQ(box("Letter1", "To"), "");
    EXPECT_EQ(box("Mail", "Letters"), "2");

    // The next save gets number 2, not the deleted 1.
    EXPECT_EQ(Mailbox(program).SaveLetter(second), 2);
    window->Command1->click();
    composer()->cmdOpen->click();
    // Closing and opening again shows the new letter, which was saved behind the window's back.
    EXPECT_EQ(entries(window), (QStringList { "0 3/4/26 14:05 Bob Hi", "2 3/4/26 14:05 Bob and Dave Plans" }))
        << "the list is read anew on every opening";
}

} // namespace
