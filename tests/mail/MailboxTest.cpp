// The local mailbox, mailbox.dat: saving, listing, opening and deleting letters.
#include "mail/Mailbox.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ProgramTest.h"

#include <optional>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class MailboxTest : public ProgramTest {
protected:
    // Works on the mailbox file of the same program the helpers read and write.
    Mailbox mailbox { program };

    QString box(const QString& section, const QString& key)
    {
        // "<missing>" as the default tells a missing key apart from a key that is stored empty.
        return program.ReadIniString(section, key, QStringLiteral("<missing>"), kMailboxFile);
    }
    void setBox(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(program.WriteIniString(section, key, value, kMailboxFile));
    }
    void setClock(int year, int month, int day, int hour, int minute)
    {
        // Dates in the mailbox come from this fake clock, so each expected date string is fixed.
        services.fakeClock.startTime = QDateTime(QDate(year, month, day), QTime(hour, minute));
    }
};

TEST_F(MailboxTest, SavingIntoAnEmptyMailboxMakesLetterZero)
{
    // 1997-03-04 14:05 is stored as "3/4/97 14:05": month and day without leading zeros, a
    // two-digit year, and minutes with two digits.
    setClock(1997, 3, 4, 14, 5);
    EXPECT_EQ(mailbox.SaveLetter({ "Bob", "Carol", "Eve", "Hi", "Hello%rthere" }), 0);
    // "Letters" holds the next number to use, one past the highest letter saved.
    EXPECT_EQ(box("Mail", "Letters"), "1");
    EXPECT_EQ(box("Letter0", "Date"), "3/4/97 14:05");
    EXPECT_EQ(box("Letter0", "To"), "Bob");
    EXPECT_EQ(box("Letter0", "CC"), "Carol");
    EXPECT_EQ(box("Letter0", "BCC"), "Eve");
    // The mailbox names the subject "Sub" and the body "Text", unlike the draft keys "Subject" and
    // "Out".
    EXPECT_EQ(box("Letter0", "Sub"), "Hi");
    EXPECT_EQ(box("Letter0", "Text"), "Hello%rthere");
    EXPECT_EQ(program.ReadIniString("Mail", "To", "<missing>"), "<missing>") << "the settings file is not touched";

    setClock(2026, 12, 31, 9, 0);
    EXPECT_EQ(mailbox.SaveLetter({ "Carol", "", "", "Again", "" }), 1);
    // Hour 9 is written as "9:00", with no leading zero.
    EXPECT_EQ(box("Letter1", "Date"), "12/31/26 9:00");
    EXPECT_EQ(mailbox.entries(),
        (QList<MailboxEntry> { { 0, "3/4/97 14:05", "Bob", "Hi" }, { 1, "12/31/26 9:00", "Carol", "Again" } }));
    // An entry's text joins number, date, To and subject with single blanks.
    EXPECT_EQ(mailbox.entries()[0].text(), "0 3/4/97 14:05 Bob Hi");
}

TEST_F(MailboxTest, ADeletedLetterKeepsItsNumberForEver)
{
    setClock(2026, 1, 2, 3, 4);
    ASSERT_EQ(mailbox.SaveLetter({ "Bob", "Carol", "Eve", "Hi", "Hello" }), 0);
    // Deleting marks the Date "Dead" and blanks the other fields but keeps the count, so number 0
    // is never handed out again.
    ASSERT_TRUE(mailbox.DeleteLetter(0));
    EXPECT_EQ(box("Letter0", "Date"), "Dead");
    for (const char* key : { "To", "CC", "BCC", "Sub", "Text" })
        EXPECT_EQ(box("Letter0", key), "") << key;
    EXPECT_EQ(box("Mail", "Letters"), "1");
    EXPECT_TRUE(mailbox.entries().isEmpty());

    EXPECT_EQ(mailbox.SaveLetter({ "Dave", "", "", "Next", "" }), 1);
    EXPECT_EQ(mailbox.entries(), (QList<MailboxEntry> { { 1, "1/2/26 3:04", "Dave", "Next" } }));
}

// Sets up a mailbox file with a damaged or misleading count, to check which number the next save
// gets.
struct DamagedCountCase {
    const char* name;
    const char* letters; // nullptr: the key is missing
    QList<int> stored; // sections that hold a letter
    QList<int> dead; // sections that hold a deleted letter
    int expected;
};

// Worked cases: no count with letters 0 to 2 gives 3; count "1" with letters 0 to 3 gives 4; count
// "0" with 0 and 1 dead and 2 stored gives 3, so dead numbers are never reused; count "5" with
// only letter 0 gives 5, while "99999" gives 1. Afterwards the count is the new number plus one.
TEST_F(MailboxTest, SavingNeverWritesOverAStoredLetterWhateverTheCountSays)
{
    const DamagedCountCase cases[] = {
        { "CountMissing", nullptr, { 0, 1, 2 }, {}, 3 },
        { "CountBehind", "1", { 0, 1, 2, 3 }, {}, 4 },
        { "CountNotANumber", "many", { 0, 1 }, {}, 2 },
        { "CountNegative", "-4", {}, {}, 0 },
        { "CountTooLarge", "99999", { 0 }, {}, 1 },
        { "DeletedLettersAreSkipped", "0", { 2 }, { 0, 1 }, 3 },
        { "CountAheadOfTheLetters", "5", { 0 }, {}, 5 },
    };
    for (const DamagedCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed so that each case starts from nothing and keys from one case cannot
        // leak into the next.
        QFile::remove(program.settings.pathOf(kMailboxFile));
        ASSERT_FALSE(QFile::exists(program.settings.pathOf(kMailboxFile)));
        if (c.letters)
            setBox("Mail", "Letters", c.letters);
        for (int number : c.stored) {
            setBox(QStringLiteral("Letter%1").arg(number), "Date", "1/1/26 1:00");
            setBox(QStringLiteral("Letter%1").arg(number), "To", QStringLiteral("Kept%1").arg(number));
        }
        for (int number : c.dead)
            setBox(QStringLiteral("Letter%1").arg(number), "Date", "Dead");

        EXPECT_EQ(mailbox.SaveLetter({ "New", "", "", "s", "t" }), c.expected);
        EXPECT_EQ(box("Mail", "Letters"), QString::number(c.expected + 1));
        for (int number : c.stored)
            EXPECT_EQ(box(QStringLiteral("Letter%1").arg(number), "To"), QStringLiteral("Kept%1").arg(number));
        for (int number : c.dead)
            EXPECT_EQ(box(QStringLiteral("Letter%1").arg(number), "Date"), "Dead");
    }
}

TEST_F(MailboxTest, TheListSkipsDeletedAndMissingLettersAndShowsLettersBeyondTheCount)
{
    setBox("Mail", "Letters", "2");
    setBox("Letter0", "Date", "Dead");
    // Letter1 is missing altogether: it reads as deleted.
    setBox("Letter2", "Date", "5/6/26 7:08");
    setBox("Letter2", "To", "Bob and Carol");
    setBox("Letter3", "Date", "5/6/26 7:09");
    EXPECT_EQ(mailbox.entries(),
        (QList<MailboxEntry> { { 2, "5/6/26 7:08", "Bob and Carol", " " }, { 3, "5/6/26 7:09", " ", " " } }));
}

TEST_F(MailboxTest, OpeningALetterGivesAllFiveFieldsWholeAndEmptyWhereMissing)
{
    const QString body = QString(u'b').repeated(4000) + "%rend";
    ASSERT_EQ(mailbox.SaveLetter({ "Bob", "", "Eve", "Hi", body }), 0);
    EXPECT_EQ(mailbox.letter(0), (Letter { "Bob", "", "Eve", "Hi", body }));
    setBox("Letter7", "Date", "1/1/26 1:00");
    // A section with only a Date opens as a letter with every field empty.
    EXPECT_EQ(mailbox.letter(7), Letter {});
}

TEST_F(MailboxTest, AFailedSaveTellsThePlayerOnceAndChangesNothing)
{
    ASSERT_EQ(mailbox.SaveLetter({ "Bob", "", "", "Hi", "first" }), 0);
    const QByteArray before = ReadFileBytes(program.settings.pathOf(kMailboxFile));
    {
        const FileSizeLimit fullDisk(8);
        EXPECT_EQ(mailbox.SaveLetter({ "Carol", "", "", "Hi", "second" }), std::nullopt);
        EXPECT_FALSE(mailbox.DeleteLetter(0));
    }
    // A failed write must leave the file's bytes unchanged, so letter 0 is still whole.
    EXPECT_EQ(ReadFileBytes(program.settings.pathOf(kMailboxFile)), before);
    // One message for each failed operation; the delete message names the letter number.
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_TRUE(services.messages[0].text.startsWith("Lanthorn could not save the letter in your mailbox in "));
    EXPECT_TRUE(services.messages[1].text.startsWith("Lanthorn could not save the deletion of letter 0 in "));
}

} // namespace
