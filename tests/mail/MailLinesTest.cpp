// Which command lines a letter becomes for each mail style, and when it cannot be sent.
#include "mail/MailLines.h"

#include "mail/MailConfiguration.h"

#include <gtest/gtest.h>

using namespace lanthorn;

namespace {

// The expected lines below show that the plus style uses "+mail", "+cc", "+bcc", "-" and "--", and
// that the at style uses "@mail" and "@mail/cc" but has no blind-copy command.
const MailCommands kAtMail = MailConfiguration::defaultCommands(MailStyle::AtMail);
const MailCommands kPlusMail = MailConfiguration::defaultCommands(MailStyle::PlusMail);

// One row of the table: a letter, the five commands in the order mail, copy, blind copy, add text
// and send, and the lines expected.
struct LinesCase {
    const char* name;
    Letter letter;
    MailCommands commands;
    QStringList expected;
};

// Lets gtest show the case name instead of the raw bytes of the struct when a case fails.
void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << c.name;
}

class MailLinesOfLetters : public ::testing::TestWithParam<LinesCase> { };

// Each expected list is mail command, blank, To, " =", Subject; then copy and blind-copy lines
// only for non-blank lists; then add-text command, blank, body; then the send command.
TEST_P(MailLinesOfLetters, AreTheStylesCommandsInOrder)
{
    const LinesCase& c = GetParam();
    const MailLines mail = MailLinesOf(c.letter, c.commands);
    EXPECT_EQ(mail.problem, "");
    EXPECT_EQ(mail.lines, c.expected);
    // Each list entry is sent as one line, so any CR or LF left in it would let a field's text
    // reach the world as a separate command.
    for (const QString& line : mail.lines)
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << "no field may start a line of its own";
}

// Traced examples: a body "a\r\nb\rc\nd\r\n\r\ne\n" gives "a%rb%rc%rd%r%re%r", with each CRLF, CR
// or LF becoming one "%r"; a command "@mail/cc\n" becomes "@mail/cc " and then gets its own blank,
// giving "@mail/cc  Carol"; lists of blanks only, such as "  ", send no line.
INSTANTIATE_TEST_SUITE_P(Styles, MailLinesOfLetters,
    ::testing::Values(LinesCase { "PlusMailPlain", { "Bob", "", "", "Hi", "Hello" }, kPlusMail,
                          { "+mail Bob =Hi", "- Hello", "--" } },
        LinesCase { "AtMailPlain", { "Bob", "", "", "Hi", "Hello" }, kAtMail, { "@mail Bob =Hi", "- Hello", "--" } },
        LinesCase { "AtMailWithCopies", { "Bob", "Carol Dave", "", "Hi", "Hello" }, kAtMail,
            { "@mail Bob =Hi", "@mail/cc Carol Dave", "- Hello", "--" } },
        LinesCase { "PlusMailWithCopiesAndBlindCopies", { "Bob Carol", "Dave", "Eve", "Plans", "See you" }, kPlusMail,
            { "+mail Bob Carol =Plans", "+cc Dave", "+bcc Eve", "- See you", "--" } },
        LinesCase { "BlankCopyListsAreNotSent", { "Bob", "  ", " ", "Hi", "Hello" }, kAtMail,
            { "@mail Bob =Hi", "- Hello", "--" } },
        LinesCase { "SubjectWithEqualsSignUnchanged", { "Bob", "", "", "a=b", "x" }, kPlusMail,
            { "+mail Bob =a=b", "- x", "--" } },
        LinesCase { "EmptySubjectAndBody", { "Bob", "", "", "", "" }, kPlusMail, { "+mail Bob =", "- ", "--" } },
        LinesCase { "TypedLineBreakCodesStay", { "Bob", "", "", "Hi", "One%r%rTwo" }, kAtMail,
            { "@mail Bob =Hi", "- One%r%rTwo", "--" } },
        LinesCase { "PastedLineBreaksOfEveryKindBecomeCodes", { "Bob", "", "", "Hi", "a\r\nb\rc\nd\r\n\r\ne\n" },
            kAtMail, { "@mail Bob =Hi", "- a%rb%rc%rd%r%re%r", "--" } },
        LinesCase { "APastedQuitLineStaysInTheBody", { "Bob", "", "", "Hi", "Bye\r\nQUIT" }, kPlusMail,
            { "+mail Bob =Hi", "- Bye%rQUIT", "--" } },
        LinesCase { "LineBreaksInTheOtherFieldsBecomeBlanks",
            { "Bob\nQUIT", "Carol\r\nDave", "Eve\rWHO", "Hi\n@quit", "x" }, kPlusMail,
            { "+mail Bob QUIT =Hi @quit", "+cc Carol Dave", "+bcc Eve WHO", "- x", "--" } },
        LinesCase { "LineBreaksInTheCommandsBecomeBlanks", { "Bob", "Carol", "", "Hi", "x" },
            { "@mail\r\nQUIT", "@mail/cc\n", "", "-\rWHO", "--\n" },
            { "@mail QUIT Bob =Hi", "@mail/cc  Carol", "- WHO x", "-- " } },
        LinesCase { "CommandsAreUsedAsStored", { "Bob", "", "", "Hi", "x" }, { "@mail ", "", "", "+", "@mail/send" },
            { "@mail  Bob =Hi", "+ x", "@mail/send" } }),
    [](const auto& info) { return std::string(info.param.name); });

// One table row for a letter that cannot be built into lines, with the command names the message
// must list.
struct ProblemCase {
    const char* name;
    Letter letter;
    MailCommands commands;
    const char* missing; // what the message names
    // Set when a copy list is what needs the missing command, which adds the sentence about copy
    // lists to the message.
    bool copyList;
};

void PrintTo(const ProblemCase& c, std::ostream* os)
{
    *os << c.name;
}

class MailLinesMissingCommands : public ::testing::TestWithParam<ProblemCase> { };

TEST_P(MailLinesMissingCommands, SendNothingAndNameTheCommand)
{
    const ProblemCase& c = GetParam();
    // Whenever a problem is reported, no lines may be returned, so a caller cannot send part of a
    // letter.
    const MailLines mail = MailLinesOf(c.letter, c.commands);
    EXPECT_TRUE(mail.lines.isEmpty());
    EXPECT_EQ(mail.problem,
        QStringLiteral("Cannot send mail: the mail style in use has no %1.  Choose Configure to fill it in.")
                .arg(QLatin1String(c.missing))
            + (c.copyList ? QStringLiteral("  A copy list is never sent without its command.") : QString()));
}

// Blanks only or a bare line break count as a missing command, and all missing ones go into one
// message joined by ", " and " or ", for example "CC Command, BCC Command or Send Command".
INSTANTIATE_TEST_SUITE_P(Commands, MailLinesMissingCommands,
    ::testing::Values(ProblemCase { "NoMailCommand", { "Bob", "", "", "Hi", "x" }, { "", "+cc", "+bcc", "-", "--" },
                          "Mail Command", false },
        ProblemCase { "BlankAddCommand", { "Bob", "", "", "Hi", "x" }, { "+mail", "", "", "  ", "--" },
            "Add Text Command", false },
        ProblemCase { "OnlyALineBreakAsSendCommand", { "Bob", "", "", "Hi", "x" }, { "+mail", "", "", "-", "\r\n" },
            "Send Command", false },
        ProblemCase {
            "NoStyleAtAll", { "Bob", "", "", "Hi", "x" }, {}, "Mail Command, Add Text Command or Send Command", false },
        ProblemCase { "AtMailHasNoBlindCopyCommand", { "Bob", "", "Eve", "Hi", "x" }, kAtMail, "BCC Command", true },
        ProblemCase { "CopiesWithoutCopyCommand", { "Bob", "Carol", "Eve", "Hi", "x" }, { "@mail", "", "", "-", "" },
            "CC Command, BCC Command or Send Command", true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
