// The unsent letter kept in section "Mail" between openings of the composer.
#include "mail/MailDraft.h"

#include "FileSizeLimit.h"
#include "ProgramTest.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

using MailDraftTest = ProgramTest;

// With no "Mail" keys stored yet, reading the draft must give a letter that reports itself empty
// rather than failing or holding stale text.
TEST_F(MailDraftTest, WithNothingStoredTheDraftIsEmpty)
{
    EXPECT_TRUE(ReadMailDraft(program).isEmpty());
}

TEST_F(MailDraftTest, RoundTripsEveryFieldWholeUnderItsKey)
{
    // A long body with codes and pasted line breaks comes back whole.
    const QString body = QString(u'x').repeated(3000) + "%r%r" + QString(u'y').repeated(2000) + "\r\nQUIT\n";
    // Letter fields go in the order To, CC, BCC, Subject, body, as the key checks below show; the
    // blanks, the "=" and the 3000 plus 2000 character body check that nothing is split, trimmed
    // or cut.
    const Letter letter { "Bob Carol", "Dave", "Eve", "Plans = soon", body };
    ASSERT_TRUE(SaveMailDraft(program, letter));
    EXPECT_EQ(ReadMailDraft(program), letter);
    EXPECT_EQ(ini("Mail", "To"), "Bob Carol");
    // The body is stored under "Out" with its "%r" codes and its raw CR/LF pairs exactly as given.
    EXPECT_EQ(ini("Mail", "Out"), body);
    EXPECT_EQ(ini("Mail", "CC"), "Dave");
    EXPECT_EQ(ini("Mail", "BCC"), "Eve");
    EXPECT_EQ(ini("Mail", "Subject"), "Plans = soon");

    // Saving an empty letter must overwrite every key, so an emptied draft never reopens with the
    // old text.
    ASSERT_TRUE(SaveMailDraft(program, Letter {}));
    EXPECT_TRUE(ReadMailDraft(program).isEmpty());
    EXPECT_EQ(ini("Mail", "Out"), "") << "an emptied draft is stored empty";
}

TEST_F(MailDraftTest, AFailedSaveTellsThePlayerOnce)
{
    setIni("Mail", "To", "Bob");
    // While fullDisk exists the save is expected to fail, and it must report that through its
    // return value.
    const FileSizeLimit fullDisk(8);
    EXPECT_FALSE(SaveMailDraft(program, { "Carol", "", "", "Hi", "long enough to need room" }));
    // Exactly one message for the failed save, not one for each of the five keys.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith("Lanthorn could not save your unsent letter in "));
}

} // namespace
