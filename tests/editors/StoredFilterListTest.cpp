/*
 * Exercises StoredFilterList, which keeps one settings section (Gags, Omits, Trigs or Hili) and
 * the program's in-memory list in step. Each entry is stored under numbered keys, one per field,
 * with Lines holding the count. add appends after the count it reads from the file. removeAt and
 * removeFirst shift the later entries up one number and lower Lines, leaving the last old key in
 * place. A change is refused when a write fails or the chosen row no longer holds what was shown,
 * and each failed change warns once.
 */
#include "editors/StoredFilterList.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ProgramTest.h"
#include "QtPrinters.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

/// One list: its section, entry keys and three entries to add (in that order).
struct ListCase {
    FilterListKind kind;
    const char* section;
    // One key name per field, in the same order as the values of each entry.
    QStringList keys;
    QList<QStringList> entries;
};

// The same three adds run against all four kinds, so the shifting is checked for lists of one
// field and of three fields alike.
const QList<ListCase> kLists = {
    { FilterListKind::Gags, "Gags", { "Gag" }, { { "B *" }, { "A *" }, { "C *" } } },
    { FilterListKind::Omissions, "Omits", { "Omit" }, { { "B *" }, { "A *" }, { "C *" } } },
    { FilterListKind::Triggers, "Trigs", { "Trig", "React", "Stack" },
        { { "* pages: *", "page |=got it", "1" }, { "* has arrived.", "wave", "0" }, { "Huh?*", "look", "2" } } },
    { FilterListKind::Hilites, "Hili", { "Hili", "CHili", "THili" },
        { { "Alice", "1", "False" }, { "Bob", "9", "True" }, { "Carol", "3", "False" } } },
};

class StoredFilterListTest : public ProgramTest {
protected:
    /// The stored entry `number` of a list, one value per key ("<missing>" for a missing key).
    QStringList stored(const ListCase& list, int number)
    {
        QStringList values;
        for (const QString& key : list.keys)
            values.append(ini(list.section, key + QString::number(number)));
        return values;
    }
    QList<QStringList> inMemory(const StoredFilterList& list)
    {
        QList<QStringList> entries;
        // Reads the list's own copy, not the file, so it can be compared with what the file holds.
        for (int i = 0; i < list.count(); ++i)
            entries.append(list.entry(i));
        return entries;
    }
};

TEST_F(StoredFilterListTest, AddNumbersInOrderAndDeleteMovesTheLaterEntriesUp)
{
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.section);
        StoredFilterList list(program, c.kind);
        list.load();
        for (const QStringList& entry : c.entries)
            ASSERT_TRUE(list.add(entry));
        EXPECT_EQ(ini(c.section, "Lines"), "3");
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(stored(c, n), c.entries[n - 1]);
        EXPECT_EQ(inMemory(list), c.entries) << "memory mirrors the section";

        // removeAt takes the row and the entry that row showed. Removing row 0 of B, A, C writes A
        // to key 1 and C to key 2 and sets Lines to 2, while key 3 still holds C.
        ASSERT_TRUE(list.removeAt(0, c.entries[0]));
        EXPECT_EQ(ini(c.section, "Lines"), "2");
        EXPECT_EQ(stored(c, 1), c.entries[1]);
        EXPECT_EQ(stored(c, 2), c.entries[2]);
        EXPECT_EQ(stored(c, 3), c.entries[2]) << "the key beyond the count stays, and readers ignore it";
        EXPECT_EQ(inMemory(list), (QList<QStringList> { c.entries[1], c.entries[2] }));

        // Removing the last row writes nothing but the lower count.
        ASSERT_TRUE(list.removeAt(1, c.entries[2]));
        EXPECT_EQ(ini(c.section, "Lines"), "1");
        EXPECT_EQ(stored(c, 1), c.entries[1]) << "deleting the last entry only lowers the count";
        EXPECT_EQ(inMemory(list), (QList<QStringList> { c.entries[1] }));
    }
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(StoredFilterListTest, ValuesAreStoredAsTypedAndReadBackAsTheReadersTakeThem)
{
    StoredFilterList triggers(program, FilterListKind::Triggers);
    ASSERT_TRUE(triggers.add({ "*", "say hi", "two" }));
    EXPECT_EQ(ini("Trigs", "Stack1"), "two");
    // The file keeps "two" as typed, but the entry reads it back as 0.
    EXPECT_EQ(triggers.entry(0), (QStringList { "*", "say hi", "0" })) << "a stack word of letters reads as 0";

    StoredFilterList gags(program, FilterListKind::Gags);
    ASSERT_TRUE(gags.add({ "caf\u00e9 *" }));
    EXPECT_EQ(ini("Gags", "Gag1"), "caf\u00e9 *");
    // The file holds the typed text, and the program's gag list holds its UTF-8 bytes.
    EXPECT_EQ(program.state.GagList[0].Text, "caf\xc3\xa9 *");
}

TEST_F(StoredFilterListTest, AddReadsTheSectionFirstSoAChangeOnDiskIsKept)
{
    StoredFilterList list(program, FilterListKind::Gags);
    ASSERT_TRUE(list.add({ "first" }));
    // Changed by hand (or another copy of the program) while the editor was open.
    setIni("Gags", "Lines", "2");
    setIni("Gags", "Gag2", "added elsewhere");
    // add reads Lines first. Lines is now 2, so "mine" goes to Gag3, Gag2 survives, and the list
    // counts all three entries.
    ASSERT_TRUE(list.add({ "mine" }));
    EXPECT_EQ(ini("Gags", "Lines"), "3");
    EXPECT_EQ(ini("Gags", "Gag2"), "added elsewhere");
    EXPECT_EQ(ini("Gags", "Gag3"), "mine");
    EXPECT_EQ(list.count(), 3);
}

TEST_F(StoredFilterListTest, DeletingARowDeletesThatEntryEvenWhenAnEarlierOneLooksTheSame)
{
    for (FilterListKind kind : { FilterListKind::Triggers, FilterListKind::Hilites }) {
        const ListCase& c = kind == FilterListKind::Triggers ? kLists[2] : kLists[3];
        SCOPED_TRACE(c.section);
        StoredFilterList list(program, kind);
        QStringList twin = c.entries[0];
        twin[1] = c.entries[1][1]; // same text, another reaction or colour
        ASSERT_TRUE(list.add(c.entries[0]));
        ASSERT_TRUE(list.add(twin));
        // Row 1 is removed even though row 0 has the same text, because the row number decides and
        // the shown entry only confirms it.
        ASSERT_TRUE(list.removeAt(1, twin));
        EXPECT_EQ(ini(c.section, "Lines"), "1");
        EXPECT_EQ(stored(c, 1), c.entries[0]) << "the entry stored first stays";
    }
}

TEST_F(StoredFilterListTest, ARowThatNoLongerHoldsWhatWasShownIsNotDeleted)
{
    StoredFilterList list(program, FilterListKind::Triggers);
    ASSERT_TRUE(list.add({ "a*", "one", "0" }));
    ASSERT_TRUE(list.add({ "b*", "two", "0" }));
    // The entry is taken as shown before the file changes. Row 0 then no longer matches, and row 5
    // does not exist, so both removals are refused and Lines stays at 2.
    const QStringList shown = list.entry(0);
    setIni("Trigs", "Trig1", "changed on disk");
    EXPECT_FALSE(list.removeAt(0, shown));
    EXPECT_FALSE(list.removeAt(5, shown));
    EXPECT_EQ(ini("Trigs", "Lines"), "2");
    // The refused removal still leaves memory holding what the file now says.
    EXPECT_EQ(list.entry(0).constFirst(), "changed on disk") << "memory shows the file";
}

TEST_F(StoredFilterListTest, DeletingByTextTakesTheFirstStoredOfTwins)
{
    StoredFilterList list(program, FilterListKind::Omissions);
    for (const char* text : { "x", "twin", "y", "twin" })
        ASSERT_TRUE(list.add({ text }));
    // The first stored "twin" (key 2) goes, so y and the later twin move up one.
    ASSERT_TRUE(list.removeFirst("twin"));
    EXPECT_EQ(inMemory(list), (QList<QStringList> { { "x" }, { "y" }, { "twin" } }));
    // With no match, removeFirst returns false and changes nothing.
    EXPECT_FALSE(list.removeFirst("not there"));
    EXPECT_EQ(ini("Omits", "Lines"), "3");
}

TEST_F(StoredFilterListTest, AFailedWriteStopsTellsOnceAndLeavesMemoryAsTheFile)
{
    StoredFilterList list(program, FilterListKind::Gags);
    ASSERT_TRUE(list.add({ "a" }));
    ASSERT_TRUE(list.add({ "bb" }));
    ASSERT_TRUE(list.add({ "a much longer gag than the one before it" }));
    const QString path = program.settings.pathOf(kSettingsFile);
    const QByteArray before = ReadFileBytes(path);
    {
        // Nothing can grow the file: a new entry cannot be added, and moving the long gag up
        // over the short one fails at its first write.
        const FileSizeLimit fullDisk(before.size());
        EXPECT_FALSE(list.add({ "new" }));
        EXPECT_FALSE(list.removeAt(1, QStringList { "bb" }));
    }
    // Both refusals left the file byte for byte as it was, and memory still holds three entries.
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(
        inMemory(list), (QList<QStringList> { { "a" }, { "bb" }, { "a much longer gag than the one before it" } }));
    // Two warnings, one for each refused change, even though a removal would have made several
    // writes.
    ASSERT_EQ(services.messages.size(), 2) << "once for each change the player asked for";
    EXPECT_TRUE(services.messages[0].text.startsWith("Lanthorn could not save the gag list in "));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);
}

} // namespace
