/*
 * Checks SiteBookStore, which reads and writes the site book in the settings file: a Sites section
 * with Total and Site<i> names, plus one section per site. Saves go through a SettingsWrite whose
 * ok() reports a failed write, and LoadSiteBook fills program.state.Sites and returns the count.
 * needsRepair, damagedKeys and repair report and reset values that are out of range or unreadable.
 * The tests cover how stored text is parsed, defaults for missing keys, the key order on save,
 * adding and deleting names, and writes that fail when the disk is full.
 */
#include "worlds/SiteBookStore.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ProgramTest.h"
#include "core/SettingsWrite.h"

#include <QFile>

using namespace lanthorn;
using lanthorn::testing::FileSizeLimit;
using lanthorn::testing::ProgramTest;
using lanthorn::testing::ReadFileBytes;

namespace {

class SiteBookStoreTest : public ProgramTest {
protected:
    // Both members use the base class's program, which is built before they are.
    SiteBookStore store { program };
    SettingsWrite write { program, QStringLiteral("the site book") };

    /// Stores a site book the way the program writes it: Total, Site<i> and a Host per site.
    void storeNames(const QStringList& names)
    {
        // Each host is the lowercased name plus ".example.org", which the tests read back, e.g.
        // gamma.example.org for Gamma.
        setIni("Sites", "Total", QString::number(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            setIni("Sites", "Site" + QString::number(i), names[i]);
            setIni(names[i], "Host", names[i].toLower() + ".example.org");
        }
    }

    QByteArray fileBytes() const { return ReadFileBytes(program.settings.pathOf(kSettingsFile)); }

    /// The keys of a section in the order the file holds them.
    QStringList keysOf(const QString& section) const
    {
        QStringList keys;
        bool inside = false;
        // A header line switches the scan into or out of the section, and only lines holding '='
        // are taken as keys.
        for (const QByteArray& line : fileBytes().split('\n')) {
            if (line.startsWith('[')) {
                inside = line == '[' + section.toUtf8() + ']';
                continue;
            }
            if (inside && line.contains('='))
                keys.append(QString::fromUtf8(line.left(line.indexOf('='))));
        }
        return keys;
    }

    /// Every field of a record as "Key=value", to compare records and see which field differs.
    static QStringList fieldsOf(const SiteRecord& s)
    {
        return { "Name=" + s.Name, "Host=" + s.Host, "Port=" + QString::number(s.Port),
            "Type=" + QString::number(s.Type), "UserId=" + s.UserId, "Password=" + s.Password,
            "Indent=" + QString::number(s.Indent), "WordWrap=" + QString::number(s.WordWrap),
            "WrapAt=" + QString::number(s.WrapAt), "Font=" + s.Font, "FontSize=" + QString::number(s.FontSize),
            "FontBold=" + QString::number(s.FontBold), "FontItalic=" + QString::number(s.FontItalic),
            "TFColor=" + QString::number(s.TFColor), "TBColor=" + QString::number(s.TBColor),
            "BoldANSI=" + QString::number(s.BoldANSI) };
    }

    static SiteFields mushFields()
    {
        // Font holds name, size, bold and italic, as the first test reads back: Fixedsys, 9.75
        // rounded to 10, bold and not italic.
        SiteFields fields;
        fields.Host = "mush.example.org";
        fields.Port = "4201";
        fields.UserId = "Alice";
        fields.Password = "alicepw";
        fields.Type = kSiteTypeMush;
        fields.WordWrap = true;
        fields.WrapAt = "72";
        fields.Indent = "4";
        fields.Font = { "Fixedsys", 9.75, true, false };
        fields.TFColor = "14";
        fields.TBColor = "1";
        fields.BoldANSI = false;
        fields.Encoding = WorldEncoding::Latin1;
        return fields;
    }
};

TEST_F(SiteBookStoreTest, SavedSitesReadBackFieldForField)
{
    // The second site differs from the first wherever it can, so a field read from the wrong
    // section would show up.
    SiteFields mud = mushFields();
    mud.Type = kSiteTypeMud;
    mud.Port = "40000"; // above the 16-bit range: ports are whole ints
    mud.Font = { "Courier New", 12, false, true };
    mud.BoldANSI = true;
    mud.Encoding = WorldEncoding::Cp437;
    mud.Compress = false;
    mud.TLS = true;
    mud.TLSPin = "AB:CD:EF";
    mud.Reconnect = true;

    store.SaveSite(write, "Mush", mushFields());
    store.AddSiteName(write, "Mush");
    store.LoadSiteBook();
    store.SaveSite(write, "Mud", mud);
    store.AddSiteName(write, "Mud");
    ASSERT_EQ(store.LoadSiteBook(), 2);

    const SiteRecord& a = program.state.Sites[0];
    EXPECT_EQ(a.Name, "Mush");
    EXPECT_EQ(a.Host, "mush.example.org");
    EXPECT_EQ(a.Port, 4201);
    EXPECT_EQ(a.UserId, "Alice");
    EXPECT_EQ(a.Password, "alicepw");
    EXPECT_EQ(a.Type, kSiteTypeMush);
    EXPECT_TRUE(a.WordWrap);
    EXPECT_EQ(a.WrapAt, 72);
    EXPECT_EQ(a.Indent, 4);
    EXPECT_EQ(a.Font, "Fixedsys");
    EXPECT_EQ(a.FontSize, 10) << "9.75 points read as a whole number";
    EXPECT_TRUE(a.FontBold);
    EXPECT_FALSE(a.FontItalic);
    EXPECT_EQ(a.TFColor, 14);
    EXPECT_EQ(a.TBColor, 1);
    // BoldANSI is stored as a number: false is written as "0" and read back as 0.
    EXPECT_EQ(a.BoldANSI, 0);
    EXPECT_EQ(a.Encoding, WorldEncoding::Latin1);
    // mushFields does not set Compress, TLS, TLSPin or Reconnect, so these are their unset values.
    EXPECT_TRUE(a.Compress);
    EXPECT_FALSE(a.TLS);
    EXPECT_EQ(a.TLSPin, "");
    EXPECT_FALSE(a.Reconnect);
    EXPECT_FALSE(store.needsRepair(0));

    const SiteRecord& b = program.state.Sites[1];
    EXPECT_EQ(b.Port, 40000);
    EXPECT_EQ(b.Type, kSiteTypeMud);
    EXPECT_FALSE(b.FontBold);
    EXPECT_TRUE(b.FontItalic);
    EXPECT_EQ(b.FontSize, 12);
    EXPECT_EQ(b.BoldANSI, 1);
    EXPECT_EQ(b.Encoding, WorldEncoding::Cp437);
    EXPECT_FALSE(b.Compress);
    EXPECT_TRUE(b.TLS);
    EXPECT_EQ(b.TLSPin, "AB:CD:EF");
    EXPECT_TRUE(b.Reconnect);

    // The file keeps the size as written, 9.75, booleans as True or False, and encodings under
    // their stored names.
    EXPECT_EQ(ini("Mush", "FontSize"), "9.75");
    EXPECT_EQ(ini("Mush", "FontBold"), "True");
    EXPECT_EQ(ini("Mush", "BoldANSI"), "0");
    EXPECT_EQ(ini("Mud", "Type"), "1");
    EXPECT_EQ(ini("Mush", "Encoding"), "Latin-1");
    EXPECT_EQ(ini("Mud", "Encoding"), "CP437");
    EXPECT_EQ(ini("Mud", "Compress"), "False");
    EXPECT_EQ(ini("Mud", "TLS"), "True");
    EXPECT_EQ(ini("Mush", "TLS"), "False");
    EXPECT_EQ(ini("Mud", "Reconnect"), "True");
    EXPECT_EQ(ini("Mush", "Reconnect"), "False");
}

TEST_F(SiteBookStoreTest, SaveWritesItsKeysInOrderAndAMudKeepsTheOldWrapKeys)
{
    store.SaveSite(write, "World", mushFields());
    // keysOf reads the raw file, so this pins the order in which the keys are written.
    EXPECT_EQ(keysOf("World"),
        QStringList({ "Host", "Port", "UserId", "Password", "Type", "WordWrap", "WrapAt", "Indent", "Font", "FontSize",
            "FontBold", "FontItalic", "TFColor", "TBColor", "BoldANSI", "Encoding", "Compress", "Silent", "TLS",
            "TLSPin", "Reconnect" }));

    SiteFields mud = mushFields();
    mud.Type = kSiteTypeMud;
    mud.WrapAt = "";
    mud.Indent = "";
    mud.WordWrap = false;
    // Saving a mud with empty wrap fields over an existing section keeps the earlier WordWrap,
    // WrapAt and Indent in the file, instead of False or empty values.
    store.SaveSite(write, "World", mud);
    EXPECT_EQ(ini("World", "Type"), "1");
    EXPECT_EQ(ini("World", "WordWrap"), "True");
    EXPECT_EQ(ini("World", "WrapAt"), "72");
    EXPECT_EQ(ini("World", "Indent"), "4");
}

TEST_F(SiteBookStoreTest, MissingKeysTakeTheirDefaults)
{
    program.state.DefaultFont = { "Fixedsys", 9.75, true, false };
    program.state.Screen.TFColor = 7;
    program.state.Screen.TBColor = 1;
    storeNames({ "Bare" });
    // Removes the one key storeNames wrote, so the section holds no keys at all.
    program.WriteIniString("Bare", "Host", std::nullopt);

    ASSERT_EQ(store.LoadSiteBook(), 1);
    const SiteRecord& site = program.state.Sites[0];
    // Missing text keys read as a single space. Missing numbers take fixed defaults, while the
    // font and colours come from the DefaultFont and Screen colours set above.
    EXPECT_EQ(site.Host, " ");
    EXPECT_EQ(site.Port, 0);
    EXPECT_EQ(site.UserId, " ");
    EXPECT_EQ(site.Password, " ");
    EXPECT_EQ(site.Type, kSiteTypeMush);
    EXPECT_FALSE(site.WordWrap);
    EXPECT_EQ(site.WrapAt, 80);
    EXPECT_EQ(site.Indent, 2);
    EXPECT_EQ(site.Font, "Fixedsys");
    EXPECT_EQ(site.FontSize, 10);
    EXPECT_TRUE(site.FontBold);
    EXPECT_FALSE(site.FontItalic);
    EXPECT_EQ(site.TFColor, 7);
    EXPECT_EQ(site.TBColor, 1);
    EXPECT_EQ(site.BoldANSI, 1);
    EXPECT_EQ(site.Encoding, WorldEncoding::Utf8);
    EXPECT_TRUE(site.Compress);
    EXPECT_FALSE(site.TLS);
    EXPECT_EQ(site.TLSPin, "");
    EXPECT_FALSE(site.Reconnect);
    // A missing key is not damage, so defaults alone never ask for repair.
    EXPECT_FALSE(store.needsRepair(0));
}

TEST_F(SiteBookStoreTest, StoredTextIsReadByTheKeysRules)
{
    // Each case stores one text under one key and reads one field back as an int through field.
    struct Case {
        const char* key;
        const char* stored;
        int (*field)(const SiteRecord&);
        int expected;
    } cases[] = {
        { "Port", "&H1069", [](const SiteRecord& s) { return s.Port; }, 4201 },
        { "Port", "23 telnet", [](const SiteRecord& s) { return s.Port; }, 23 },
        { "Port", "abc", [](const SiteRecord& s) { return s.Port; }, 0 },
        { "WrapAt", "79.5", [](const SiteRecord& s) { return s.WrapAt; }, 80 },
        { "Indent", "1e999", [](const SiteRecord& s) { return s.Indent; }, 1 }, // reading stops at "e"
        { "WordWrap", "true", [](const SiteRecord& s) { return int(s.WordWrap); }, 1 },
        { "WordWrap", "-1", [](const SiteRecord& s) { return int(s.WordWrap); }, 1 },
        { "FontItalic", "FALSE", [](const SiteRecord& s) { return int(s.FontItalic); }, 0 },
        { "BoldANSI", "True", [](const SiteRecord& s) { return s.BoldANSI; }, 0 }, // numeric rule
        { "UserID", "Bob", [](const SiteRecord& s) { return int(s.UserId == "Bob"); }, 1 },
        { "Encoding", "latin-1", [](const SiteRecord& s) { return int(s.Encoding); }, int(WorldEncoding::Latin1) },
        { "Encoding", "KOI8-R", [](const SiteRecord& s) { return int(s.Encoding); }, int(WorldEncoding::Utf8) },
        { "Compress", "0", [](const SiteRecord& s) { return int(s.Compress); }, 0 },
        { "Compress", "false", [](const SiteRecord& s) { return int(s.Compress); }, 0 },
        { "Reconnect", "True", [](const SiteRecord& s) { return int(s.Reconnect); }, 1 },
    };
    // Parsing rules: "&H1069" is hex 0x1069 = 4201. A leading number is read up to the first
    // non-digit, so "23 telnet" gives 23 and "abc" gives 0. "79.5" rounds to 80. Booleans accept
    // "true" in any case and "-1", but BoldANSI follows the numeric rule, so "True" gives 0. The
    // key "UserID" still fills UserId, and an unknown encoding gives Utf8.
    storeNames({ "World" });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        setIni("World", c.key, c.stored);
        store.LoadSiteBook();
        EXPECT_EQ(c.field(program.state.Sites[0]), c.expected);
        // None of these values is out of range, so none asks for repair.
        EXPECT_FALSE(store.needsRepair(0));
        // The key is removed so the next case starts from Host alone.
        program.WriteIniString("World", QString(c.key), std::nullopt);
    }
}

TEST_F(SiteBookStoreTest, UnreadableValuesTakeTheDefaultAndAskForRepair)
{
    struct Case {
        const char* key;
        const char* stored;
        int (*field)(const SiteRecord&);
        int expected;
    } cases[] = {
        { "Port", "99999999999", [](const SiteRecord& s) { return s.Port; }, 0 },
        { "Type", "40000", [](const SiteRecord& s) { return s.Type; }, 0 },
        { "WrapAt", "-99999", [](const SiteRecord& s) { return s.WrapAt; }, 80 },
        { "Indent", "40000", [](const SiteRecord& s) { return s.Indent; }, 2 },
        { "FontSize", "32768", [](const SiteRecord& s) { return s.FontSize; }, 10 },
        { "TFColor", "&HFFFFFF", [](const SiteRecord& s) { return s.TFColor; }, 0 },
        { "TBColor", "123456", [](const SiteRecord& s) { return s.TBColor; }, 15 },
        { "BoldANSI", "70000", [](const SiteRecord& s) { return s.BoldANSI; }, 1 },
        { "WordWrap", "maybe", [](const SiteRecord& s) { return int(s.WordWrap); }, 0 },
        { "FontBold", "yes", [](const SiteRecord& s) { return int(s.FontBold); }, 0 },
    };
    // The background default comes from this Screen colour, so TBColor "123456" falls back to 15.
    program.state.Screen.TBColor = 15;
    storeNames({ "World" });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        setIni("World", c.key, c.stored);
        // Some values are too big for their key: 99999999999 for Port, and 40000 for Type and
        // Indent, though Port took 40000 in the first test. They must fall back without throwing
        // and mark the site for repair.
        ASSERT_NO_THROW(store.LoadSiteBook());
        EXPECT_EQ(c.field(program.state.Sites[0]), c.expected);
        EXPECT_TRUE(store.needsRepair(0));
        program.WriteIniString("World", QString(c.key), std::nullopt);
    }
}

TEST_F(SiteBookStoreTest, RepairResetsOnlyTheDamagedKeyAndOnlyInMemory)
{
    program.state.DefaultFont = { "Fixedsys", 12, false, false };
    program.state.Screen.TFColor = 7;
    program.state.Screen.TBColor = 0;
    storeNames({ "World" });
    // Stores non-default choices for the keys the cases damage, so a repair that reset more than
    // one key would show in the comparison.
    const auto storeOwnChoices = [&] {
        for (const char* key :
            { "Font=Nonesuch", "FontSize=14", "FontBold=True", "TFColor=3", "TBColor=6", "Type=0", "WordWrap=True" })
            setIni("World", QString(key).section('=', 0, 0), QString(key).section('=', 1));
    };
    storeOwnChoices();
    store.LoadSiteBook();
    ASSERT_FALSE(store.needsRepair(0));
    // A copy, taken before later loads replace Sites.
    const SiteRecord own = program.state.Sites[0];

    struct Case {
        const char* key;
        const char* stored;
        void (*repaired)(SiteRecord&); // what the damaged key holds after the repair
    } cases[] = {
        { "TFColor", "16", [](SiteRecord& s) { s.TFColor = 0; } },
        { "TBColor", "-1", [](SiteRecord& s) { s.TBColor = 15; } },
        { "FontSize", "0", [](SiteRecord& s) { s.FontSize = 12; } },
        { "Type", "2", [](SiteRecord& s) { s.Type = kSiteTypeMush; } },
        // An unreadable value takes its key's default when it is read; the repair keeps that.
        { "FontBold", "sometimes", [](SiteRecord& s) { s.FontBold = false; } },
        { "TFColor", "&HFFFFFF", [](SiteRecord& s) { s.TFColor = 7; } },
        { "WordWrap", "perhaps", [](SiteRecord& s) { s.WordWrap = false; } },
    };
    // Each case gives the value repair must leave. An out-of-range TFColor "16" is repaired to 0,
    // while the unreadable "&HFFFFFF" keeps the Screen colour 7 it was read as.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        storeOwnChoices();
        setIni("World", c.key, c.stored);
        store.LoadSiteBook();
        ASSERT_TRUE(store.needsRepair(0));
        // damagedKeys names only the key this case damaged.
        EXPECT_EQ(store.damagedKeys(0), QStringList({ c.key }));

        const QByteArray before = fileBytes();
        store.repair(0);
        SiteRecord expected = own;
        c.repaired(expected);
        EXPECT_EQ(fieldsOf(program.state.Sites[0]), fieldsOf(expected)) << "the player's other choices stay";
        EXPECT_FALSE(store.needsRepair(0));
        EXPECT_EQ(fileBytes(), before) << "nothing is written until the site is saved";
    }
}

TEST_F(SiteBookStoreTest, AnEmptyBookHoldsOneEmptyRecord)
{
    // A missing, zero, negative, unreadable or too large Total all give an empty book, and Site0
    // is then not read.
    for (const char* total : { "<none>", "0", "-2", "abc", "99999" }) {
        SCOPED_TRACE(total);
        if (QByteArray(total) == "<none>")
            program.WriteIniString("Sites", "Total", std::nullopt);
        else
            setIni("Sites", "Total", total);
        setIni("Sites", "Site0", "Ghost");
        EXPECT_EQ(store.LoadSiteBook(), 0);
        EXPECT_EQ(store.count(), 0);
        // The book still holds one record, with an empty name, and firstIndexOf does not find it
        // by that empty name.
        ASSERT_EQ(program.state.Sites.size(), 1);
        EXPECT_TRUE(program.state.Sites[0].Name.isEmpty());
        EXPECT_EQ(store.firstIndexOf(""), -1);
    }
}

TEST_F(SiteBookStoreTest, NewNamesGoToTheEndOfTheStoredOrder)
{
    storeNames({ "Zeta", "Alpha" });
    store.LoadSiteBook();
    store.SaveSite(write, "Mid", mushFields());
    store.AddSiteName(write, "Mid");
    // The new name is appended as Site2 after the stored names, not sorted in.
    EXPECT_EQ(ini("Sites", "Total"), "3");
    EXPECT_EQ(ini("Sites", "Site2"), "Mid");
    store.LoadSiteBook();
    EXPECT_EQ(store.names(), QStringList({ "Zeta", "Alpha", "Mid" }));
    EXPECT_EQ(program.state.Sites[2].Host, "mush.example.org");
}

TEST_F(SiteBookStoreTest, ANewNameThatCannotBeListedLeavesNoEmptySiteBehind)
{
    storeNames({ "Alpha" });
    store.LoadSiteBook();
    store.SaveSite(write, "Beta", mushFields());
    {
        // Under the limit, the write that lists Beta fails. Beta's section was saved before that
        // write, yet the reload lists only Alpha.
        const FileSizeLimit fullDisk(fileBytes().size());
        store.AddSiteName(write, "Beta");
    }
    EXPECT_FALSE(write.ok());
    EXPECT_EQ(store.LoadSiteBook(), 1);
    EXPECT_EQ(store.names(), QStringList({ "Alpha" }));
}

TEST_F(SiteBookStoreTest, DeletingTheSecondOfThreeRewritesTheIndex)
{
    storeNames({ "Alpha", "Beta", "Gamma" });
    store.LoadSiteBook();
    // DeleteSite returns the number of entries it removed: 1 here, 2 for the twins below.
    EXPECT_EQ(store.DeleteSite(write, "Beta"), 1);

    EXPECT_EQ(ini("Sites", "Total"), "2");
    EXPECT_EQ(ini("Sites", "Site0"), "Alpha");
    EXPECT_EQ(ini("Sites", "Site1"), "Gamma");
    EXPECT_EQ(ini("Sites", "Site2"), "Gamma") << "the key beyond the total stays behind";
    EXPECT_EQ(ini("Beta", "Host"), "<missing>") << "the section is gone";
    EXPECT_EQ(ini("Gamma", "Host"), "gamma.example.org");

    EXPECT_EQ(store.LoadSiteBook(), 2);
    EXPECT_EQ(store.names(), QStringList({ "Alpha", "Gamma" }));
}

TEST_F(SiteBookStoreTest, DuplicateNamesAreFoundByPositionAndDeletedTogether)
{
    storeNames({ "Twin", "Other", "Twin" });
    setIni("Sites", "Site3", "twin");
    setIni("Sites", "Total", "4");
    store.LoadSiteBook();
    // Names compare with letter case: twin at Site3 does not match Twin, and TWIN finds nothing.
    EXPECT_EQ(store.firstIndexOf("Twin"), 0);
    EXPECT_EQ(store.lastIndexOf("Twin"), 2) << "letter case counts";
    EXPECT_EQ(store.lastIndexOf("TWIN"), -1);

    // Both Twin entries go in one call, and twin stays.
    EXPECT_EQ(store.DeleteSite(write, "Twin"), 2);
    store.LoadSiteBook();
    EXPECT_EQ(store.names(), QStringList({ "Other", "twin" }));
}

TEST_F(SiteBookStoreTest, DeletingASiteNamedLikeAProgramSectionKeepsThatSection)
{
    setIni("Setup", "Font", "Fixedsys");
    storeNames({ "setup", "Keep" });
    store.LoadSiteBook();
    // The site named setup and the program's Setup section differ only in letter case, and
    // deleting the site must leave Setup's Font in place.
    EXPECT_EQ(store.DeleteSite(write, "setup"), 1);
    EXPECT_EQ(ini("Setup", "Font"), "Fixedsys");
    store.LoadSiteBook();
    EXPECT_EQ(store.names(), QStringList({ "Keep" }));
}

} // namespace
