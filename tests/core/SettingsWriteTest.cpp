/*
 * Tests SettingsWrite, which runs a chain of set and removeKey calls against one file under a
 * description used in the player's message. After the first failure, later steps are skipped and
 * ok() reports false. finish() returns the outcome and tells the player once, even if called
 * again. A full disk leaves the file as it was. A third constructor argument sends the writes to
 * the mailbox file.
 */
#include "core/SettingsWrite.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ProgramTest.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

using SettingsWriteTest = ProgramTest;

TEST_F(SettingsWriteTest, WritesEveryStepAndSaysNothingWhenAllIsWell)
{
    setIni("Gags", "Gag3", "stale");
    SettingsWrite write(program, QStringLiteral("the gag list"));
    // The stale key written beforehand shows that removeKey takes effect within the same chain.
    write.set("Gags", "Lines", "1").set("Gags", "Gag1", "* has connected.").removeKey("Gags", "Gag3");
    EXPECT_TRUE(write.finish());
    EXPECT_EQ(ini("Gags", "Lines"), "1");
    EXPECT_EQ(ini("Gags", "Gag1"), "* has connected.");
    EXPECT_EQ(ini("Gags", "Gag3"), "<missing>");
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(SettingsWriteTest, StopsAtTheFirstFailureAndTellsThePlayerOnceWhatWasNotSaved)
{
    SettingsWrite write(program, QStringLiteral("the trigger list"));
    // Bad=Key is a name the file cannot hold, so the second step fails and the third is skipped.
    write.set("Trigs", "Trig1", "first").set("Trigs", "Bad=Key", "x").set("Trigs", "Trig2", "second");
    EXPECT_FALSE(write.ok());
    EXPECT_FALSE(write.finish());
    // The second finish returns false again but adds no message.
    EXPECT_FALSE(write.finish());

    EXPECT_EQ(ini("Trigs", "Trig1"), "first");
    EXPECT_EQ(ini("Trigs", "Trig2"), "<missing>") << "nothing after the failure is written";
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(services.messages[0].text.startsWith("Lanthorn could not save the trigger list in "));
    EXPECT_TRUE(services.messages[0].text.contains(program.settings.pathOf(kSettingsFile)));
}

TEST_F(SettingsWriteTest, AFullDiskIsReportedWithTheSystemsReasonAndLeavesTheFileAsItWas)
{
    setIni("Setup", "Font", "Arial");
    const QByteArray before = ReadFileBytes(program.settings.pathOf(kSettingsFile));
    {
        const FileSizeLimit fullDisk(8);
        SettingsWrite write(program, QStringLiteral("the screen settings"));
        write.set("Setup", "Font", "Times New Roman").set("Setup", "FontSize", "12");
        EXPECT_FALSE(write.finish());
    }
    EXPECT_EQ(ReadFileBytes(program.settings.pathOf(kSettingsFile)), before);
    ASSERT_EQ(services.messages.size(), 1);
    // The text after the first blank line is taken as the system's reason, which must not be
    // empty.
    const QString reason = services.messages[0].text.section(QStringLiteral("\n\n"), 1);
    EXPECT_FALSE(reason.trimmed().isEmpty());
}

TEST_F(SettingsWriteTest, WritesTheMailboxWhenToldTo)
{
    SettingsWrite write(program, QStringLiteral("the letter"), kMailboxFile);
    write.set("Mail", "Letters", "1");
    EXPECT_TRUE(write.finish());
    EXPECT_EQ(program.ReadIniString("Mail", "Letters", "", kMailboxFile), "1");
    EXPECT_EQ(ini("Mail", "Letters"), "<missing>");
}

} // namespace
