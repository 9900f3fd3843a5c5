// The mail styles and their commands as stored in section "Mail" of the settings file.
#include "mail/MailConfiguration.h"

#include "ProgramTest.h"

#include <optional>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

using MailConfigurationTest = ProgramTest;

// With no keys in section Mail, +Mail is chosen, and @Mail and Custom share the same default
// commands, which differ from +Mail's.
TEST_F(MailConfigurationTest, AFreshInstallationUsesPlusMailWithItsDefaults)
{
    MailConfiguration configuration(program);
    EXPECT_EQ(configuration.selectedStyle(), MailStyle::PlusMail);
    EXPECT_EQ(configuration.commandsInUse(), (MailCommands { "+mail", "+cc", "+bcc", "-", "--" }));
    EXPECT_EQ(configuration.commands(MailStyle::AtMail), (MailCommands { "@mail", "@mail/cc", "", "-", "--" }));
    EXPECT_EQ(configuration.commands(MailStyle::Custom), (MailCommands { "@mail", "@mail/cc", "", "-", "--" }));
    EXPECT_FALSE(configuration.saveCopies());
}

// One row of flag values for the keys Mail1, Mail2 and Custom, with the style expected; nullopt
// means no style is selected.
struct FlagsCase {
    const char* mail1; // nullptr: the key is missing
    const char* mail2;
    const char* custom;
    std::optional<MailStyle> expected;
};

TEST_F(MailConfigurationTest, TheLastTrueFlagChoosesTheStyle)
{
    // Mail1 maps to AtMail, Mail2 to PlusMail and Custom to Custom, and the last one read as true
    // wins, so True, True, False gives PlusMail; case is ignored and non-zero numbers count as
    // true, so "-1" and "1" are true while "0", "yes" and "maybe" are false.
    const FlagsCase cases[] = {
        { "True", "False", "False", MailStyle::AtMail },
        { "True", nullptr, nullptr, MailStyle::PlusMail }, // a missing +Mail flag reads as true
        { "True", "True", "False", MailStyle::PlusMail },
        { "true", "TRUE", "-1", MailStyle::Custom },
        { "False", "False", "False", std::nullopt },
        { "False", "0", "1", MailStyle::Custom },
        { "yes", "False", "False", std::nullopt }, // no boolean text: false
        { "True", "maybe", "False", MailStyle::AtMail },
    };
    for (const FlagsCase& c : cases) {
        // Missing keys print as "-" so each row's trace stays readable.
        SCOPED_TRACE(::testing::PrintToString(
            std::make_tuple(c.mail1 ? c.mail1 : "-", c.mail2 ? c.mail2 : "-", c.custom ? c.custom : "-")));
        const std::pair<const char*, const char*> flags[]
            = { { "Mail1", c.mail1 }, { "Mail2", c.mail2 }, { "Custom", c.custom } };
        // Every key is written or removed on each pass, so no value from an earlier row carries
        // over.
        for (const auto& [key, value] : flags) {
            if (value)
                setIni("Mail", key, value);
            else
                program.WriteIniString("Mail", QString::fromLatin1(key), std::nullopt);
        }
        EXPECT_EQ(MailConfiguration(program).selectedStyle(), c.expected);
    }
}

TEST_F(MailConfigurationTest, SavingAStyleMakesItTheOnlyOneAndKeepsTheOthersCommands)
{
    // Set beforehand to show that saving another style leaves this command alone.
    setIni("Mail", "Mail2M", "+mymail");
    MailConfiguration configuration(program);
    // Saving sets the chosen flag True and the other two False, and writes only that style's
    // commands under its own key prefix, as CustomM staying missing shows.
    ASSERT_TRUE(configuration.save(MailStyle::AtMail, { "@mail/quick", "@mail/cc", "", "-", "--" }));
    EXPECT_EQ(ini("Mail", "Mail1"), "True");
    EXPECT_EQ(ini("Mail", "Mail2"), "False");
    EXPECT_EQ(ini("Mail", "Custom"), "False");
    EXPECT_EQ(ini("Mail", "Mail1M"), "@mail/quick");
    EXPECT_EQ(ini("Mail", "Mail1BCC"), "") << "an empty command is stored as an empty value";
    EXPECT_EQ(ini("Mail", "Mail2M"), "+mymail");
    EXPECT_EQ(ini("Mail", "CustomM"), "<missing>");
    EXPECT_EQ(configuration.selectedStyle(), MailStyle::AtMail);
    EXPECT_EQ(configuration.commandsInUse(), (MailCommands { "@mail/quick", "@mail/cc", "", "-", "--" }));

    // Once stored, empty commands read back as empty and are not replaced by the defaults.
    ASSERT_TRUE(configuration.save(MailStyle::Custom, { "", "", "", "", "" }));
    EXPECT_EQ(configuration.commandsInUse(), MailCommands {}) << "stored empty commands are not the defaults";
    // A successful save raises no message box.
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(MailConfigurationTest, SaveCopiesIsAWholeNumberWhereAnythingButZeroIsOn)
{
    // The stored text is read as a whole number, so empty or non-numeric text counts as zero and
    // the hexadecimal "&H10" counts as on.
    const std::pair<const char*, bool> cases[] = {
        { "0", false },
        { "1", true },
        { "-1", true },
        { "", false },
        { "abc", false },
        { "&H10", true },
        { "99999", true },
    };
    for (const auto& [stored, on] : cases) {
        SCOPED_TRACE(stored);
        setIni("Mail", "SaveCopies", stored);
        EXPECT_EQ(MailConfiguration(program).saveCopies(), on);
    }
    MailConfiguration configuration(program);
    // setSaveCopies writes "1" or "0" and returns true once the value is stored.
    ASSERT_TRUE(configuration.setSaveCopies(true));
    EXPECT_EQ(ini("Mail", "SaveCopies"), "1");
    ASSERT_TRUE(configuration.setSaveCopies(false));
    EXPECT_EQ(ini("Mail", "SaveCopies"), "0");
}

} // namespace
