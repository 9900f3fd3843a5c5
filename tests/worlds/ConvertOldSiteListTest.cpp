/*
 * Checks how the old numbered site list (World<i> lines with an optional Type<i>) is turned into
 * named site sections listed as Site<i> under Total. Each test writes settings with setIni, runs
 * ConvertOldSiteList and reads the result with ini, or loads the book through SiteBookStore to
 * show the regular loader can read the converted sites. The second argument is the highest old
 * entry number: each call passes the entry count minus one.
 */
#include "worlds/ConvertOldSiteList.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ProgramTest.h"
#include "worlds/SiteBookStore.h"

using namespace lanthorn;
using lanthorn::testing::FileSizeLimit;
using lanthorn::testing::ProgramTest;
using lanthorn::testing::ReadFileBytes;

namespace {

class ConvertOldSiteListTest : public ProgramTest {
protected:
    // Writes one old entry. A null type leaves Type<i> unwritten, so the conversion has to supply
    // the type itself; entry 2 of the first test reads back as "0".
    void storeOldEntry(int i, const QString& line, const QString& type)
    {
        setIni("Sites", "World" + QString::number(i), line);
        if (!type.isNull())
            setIni("Sites", "Type" + QString::number(i), type);
    }
};

TEST_F(ConvertOldSiteListTest, OldEntriesBecomeSitesOfTheirOwn)
{
    // The global wrap width and indent are copied into every converted site as WrapAt and Indent,
    // with WordWrap set to True.
    setIni("Settings", "WrapAt", "72");
    setIni("Settings", "IndentAt", "4");
    setIni("Sites", "Lines", "3");
    storeOldEntry(0, "Mush mush.example.org 4201 Alice alicepw", "0");
    storeOldEntry(1, "Mud mud.example.org 4000 Bob", "1");
    storeOldEntry(2, "Lone", QString());

    ConvertOldSiteList(program, 2);

    struct Expected {
        const char* name;
        const char* host;
        const char* port;
        const char* user;
        const char* password;
        const char* type;
    } expected[] = {
        { "Mush", "mush.example.org", "4201", "Alice", "alicepw", "0" },
        // A missing word is an empty value, never the whole line (which would be sent as a login).
        { "Mud", "mud.example.org", "4000", "Bob", "", "1" },
        { "Lone", "", "", "", "", "0" },
    };
    // Each old entry becomes a section named by its first word, and the later words fill Host,
    // Port, UserId and Password in that order. Its World<i> key is removed and Site<i> holds the
    // new name.
    for (int i = 0; i < 3; ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        const QString number = QString::number(i);
        EXPECT_EQ(ini("Sites", "Site" + number), e.name);
        EXPECT_EQ(ini("Sites", "World" + number), "<missing>");
        EXPECT_EQ(ini(e.name, "Host"), e.host);
        EXPECT_EQ(ini(e.name, "Port"), e.port);
        EXPECT_EQ(ini(e.name, "UserId"), e.user);
        EXPECT_EQ(ini(e.name, "Password"), e.password);
        EXPECT_EQ(ini(e.name, "Type"), e.type);
        EXPECT_EQ(ini(e.name, "WordWrap"), "True");
        EXPECT_EQ(ini(e.name, "WrapAt"), "72");
        EXPECT_EQ(ini(e.name, "Indent"), "4");
    }
    // Total counts the converted sites, and Lines drops to 0 once the entries are moved.
    EXPECT_EQ(ini("Sites", "Total"), "3");
    EXPECT_EQ(ini("Sites", "Lines"), "0");

    // Loading the book checks that the converted text parses: Port "4000" becomes the int 4000 and
    // Type "1" becomes kSiteTypeMud.
    SiteBookStore store(program);
    ASSERT_EQ(store.LoadSiteBook(), 3);
    EXPECT_EQ(program.state.Sites[1].Name, "Mud");
    EXPECT_EQ(program.state.Sites[1].Port, 4000);
    EXPECT_EQ(program.state.Sites[1].Type, kSiteTypeMud);
    EXPECT_TRUE(program.state.Sites[0].WordWrap);
}

TEST_F(ConvertOldSiteListTest, MissingWrapSettingsAndUnreadableTypesTakeDefaults)
{
    // No Settings keys and no Lines key are stored, yet the one entry is converted. WrapAt and
    // Indent fall back to 80 and 3, and the out-of-range type 99999 is written as 0.
    storeOldEntry(0, "Old old.example.org 23", "99999");
    ConvertOldSiteList(program, 0);
    EXPECT_EQ(ini("Old", "WrapAt"), "80");
    EXPECT_EQ(ini("Old", "Indent"), "3");
    EXPECT_EQ(ini("Old", "Type"), "0");
    EXPECT_EQ(ini("Old", "Port"), "23");
    EXPECT_EQ(ini("Sites", "Total"), "1");
}

TEST_F(ConvertOldSiteListTest, ConvertedNamesNeverShareASectionWithTheProgramOrAnotherSite)
{
    // A book that already holds a site keeps it; the old entries join it.
    setIni("Sites", "Total", "1");
    setIni("Sites", "Site0", "Home");
    setIni("Home", "Host", "home.example.org");
    // A program section named Setup already exists, so an old site named Setup must be given
    // another name.
    setIni("Setup", "Font", "Fixedsys");
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        { "Setup setup.example.org 23", "Setup site" },
        { "sites sites.example.org 23", "sites site" },
        { "home other.example.org 23", "home 2" },
        { "Twin twin.example.org 23", "Twin" },
        { "Twin twin.example.org 24", "Twin 2" },
        { "[Bracketed]=x brackets.example.org 23", "Bracketedx" },
        { "=[] nameless.example.org 23", "Old site" },
    };
    // A clash with a program section (Setup), or with Sites in any letter case, appends " site". A
    // clash with a site in the book in any case (home against Home), or with one converted earlier
    // (the second Twin), appends " 2". Brackets and equals signs are dropped, and a name left
    // empty becomes "Old site".
    const int count = int(std::size(cases));
    for (int i = 0; i < count; ++i)
        storeOldEntry(i, cases[i].line, "0");
    setIni("Sites", "Lines", QString::number(count));

    // Entries are numbered 0 to count - 1, so count - 1 is the last one to convert.
    EXPECT_TRUE(ConvertOldSiteList(program, count - 1));
    EXPECT_EQ(ini("Home", "Host"), "home.example.org");
    EXPECT_EQ(ini("Setup", "Font"), "Fixedsys");
    EXPECT_EQ(ini("Setup", "Host"), "<missing>") << "the program's section is not a site's";
    SiteBookStore store(program);
    // The existing Home stays first and the old entries follow in their old order, so the book
    // holds count + 1 sites.
    ASSERT_EQ(store.LoadSiteBook(), count + 1);
    EXPECT_EQ(program.state.Sites[0].Name, "Home");
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(cases[i].line);
        const SiteRecord& site = program.state.Sites[i + 1];
        EXPECT_EQ(site.Name, cases[i].name);
        // Whatever name a site got, its host and port must equal the old line minus its first
        // word, e.g. "twin.example.org 24".
        EXPECT_EQ(site.Host + " " + QString::number(site.Port), QString(cases[i].line).section(' ', 1));
    }
}

TEST_F(ConvertOldSiteListTest, AConversionThatCannotBeWrittenIsReportedOnceLosesNothingAndRunsAgainNextTime)
{
    setIni("Sites", "Lines", "1");
    storeOldEntry(0, "Home home.example.org 4201 Alice alicepw", "0");
    // The file's present size becomes the limit below, so any write that makes the file grow
    // fails.
    const QByteArray before = ReadFileBytes(program.settings.pathOf(kSettingsFile));
    {
        const FileSizeLimit fullDisk(before.size());
        // The limit lasts only for this block, so the second call further down can write.
        EXPECT_FALSE(ConvertOldSiteList(program, 0));
    }
    // The failure reaches the player exactly once, and the file is left byte for byte as it was,
    // old entries included.
    ASSERT_EQ(services.messages.size(), 1) << services.texts().join(" / ").toStdString();
    EXPECT_TRUE(services.messages[0].text.startsWith("Lanthorn could not save the sites of the old site list in "))
        << services.messages[0].text.toStdString();
    EXPECT_EQ(ReadFileBytes(program.settings.pathOf(kSettingsFile)), before);

    // With room again the same call converts the entry, which shows the failed run left the old
    // list in place.
    EXPECT_TRUE(ConvertOldSiteList(program, 0));
    EXPECT_EQ(ini("Home", "Password"), "alicepw");
    EXPECT_EQ(ini("Sites", "Lines"), "0");
}

} // namespace
