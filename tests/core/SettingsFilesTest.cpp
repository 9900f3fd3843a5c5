/*
 * Tests SettingsFiles, the INI-style store behind program.ReadIniString and WriteIniString, for
 * the settings file and the separate mailbox file in the same folder. The fixture reads and writes
 * raw bytes so each test can compare what the store reports with what lies on disk. The cases
 * cover case-insensitive names, exact round trips including line breaks, refused names, and
 * removal by null key or value. They also cover foreign and damaged files, owner-only permissions,
 * failed writes that change nothing, rereading after outside changes, and unreadable files that
 * fail reads, refuse writes and tell the player once.
 */
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ProgramTest.h"
#include "UnreadableFile.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class SettingsFilesTest : public ProgramTest {
protected:
    QString path() const { return program.settings.pathOf(kSettingsFile); }

    // Writes straight to disk, bypassing the store, as an outside edit would. ASSERT_TRUE here
    // returns only from this helper, so the calling test goes on after a failure is recorded.
    void writeRaw(const QByteArray& content, const QString& file = kSettingsFile)
    {
        ASSERT_TRUE(WriteFileBytes(program.settings.pathOf(file), content));
    }
    QByteArray readRaw() const { return ReadFileBytes(path()); }
};

// The third argument of ini is the default. A missing file, section or key each return it
// unchanged, even a single blank.
TEST_F(SettingsFilesTest, MissingFileSectionOrKeyYieldsTheDefault)
{
    EXPECT_EQ(ini("Setup", "Font", "Courier"), "Courier");
    setIni("Setup", "Font", "Arial");
    EXPECT_TRUE(QFileInfo::exists(path())) << "the first write creates the file";
    EXPECT_EQ(ini("Setup", "FontSize", "10"), "10");
    EXPECT_EQ(ini("Other", "Font", " "), " ");
}

TEST_F(SettingsFilesTest, NamesIgnoreLetterCaseAndTheFileNameToo)
{
    program.WriteIniString("Bob's World", "UserId", "Bob");
    EXPECT_EQ(ini("bob's world", "UserID"), "Bob");
    // The file name given in capitals still reaches the file that setIni wrote.
    EXPECT_EQ(program.ReadIniString("BOB'S WORLD", "userid", "", "LANTHORN.INI"), "Bob");
    program.WriteIniString("bob's world", "USERID", "Robert");
    EXPECT_EQ(ini("Bob's World", "UserId"), "Robert");
    // Lowercasing the raw bytes counts the key whatever its spelling, so a second line under
    // another case would be caught.
    EXPECT_EQ(readRaw().toLower().count("userid="), 1) << "the key was replaced, not added twice";
}

TEST_F(SettingsFilesTest, ValuesRoundTripExactly)
{
    struct Case {
        const char* name;
        QString value;
    } cases[] = {
        { "empty", "" },
        { "single blank", " " },
        { "surrounding blanks", "  padded  " },
        { "windows path", R"(c:\logs\game.log)" },
        { "percent codes", "say hi%rthere%t[ansi(r,x)]" },
        { "equals and brackets", "a=b [c] ;d" },
        { "non-ascii", QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac") },
        { "long", QString(5000, u'x') + "end" },
        { "line breaks", "line1\r\nline2\nline3\r" },
        { "backslash before n", R"(a\nb\\c)" },
        { "mixed", "x\\\r\n\\r" },
    };
    for (const Case& c : cases) {
        setIni("Values", c.name, c.value);
        EXPECT_EQ(ini("Values", c.name), c.value) << c.name;
    }
    // A fresh reader (a new run of the program) sees the same.
    SettingsFiles again(settingsDir.path());
    for (const Case& c : cases)
        EXPECT_EQ(again.ReadIniString("Values", c.name, "<missing>"), c.value) << c.name;
}

// A value holding CRLF and a section header must not end up as separate lines, or the header would
// start a second Setup section holding Font=Evil.
TEST_F(SettingsFilesTest, AValueWithLineBreaksCannotInjectLinesKeysOrSections)
{
    setIni("Setup", "Font", "Courier");
    setIni("Mail", "Out", "x\r\n[Setup]\r\nFont=Evil");
    EXPECT_EQ(ini("Setup", "Font"), "Courier");
    EXPECT_EQ(ini("Mail", "Out"), "x\r\n[Setup]\r\nFont=Evil");
    // Every raw line is scanned, so line breaks inside a value must reach the file in some other
    // form than raw line ends.
    for (const QByteArray& line : readRaw().split('\n'))
        EXPECT_FALSE(line.startsWith("Font=Evil") || line == "[Setup]\r") << line.constData();
}

TEST_F(SettingsFilesTest, ValuesWithoutLineBreaksAreStoredByteForByte)
{
    // Backslashes and percent codes are kept exactly, with no escaping, when the value has no line
    // break.
    setIni("Sites", "Site0", R"(C:\worlds\a%rb)");
    EXPECT_TRUE(readRaw().contains(R"(Site0=C:\worlds\a%rb)"));
}

// Brackets, '=', line breaks, an empty name or a leading blank are each refused, both as a section
// name and as a key name.
TEST_F(SettingsFilesTest, NamesTheFileFormCannotHoldAreRefused)
{
    for (const QString& bad : { QString("a[b"), QString("a]"), QString("k=v"), QString("x\ny"), QString("x\r"),
             QString(""), QString(" lead") }) {
        // Clearing first means the check below sees only the error from this iteration's writes.
        program.settings.clearLastError();
        program.WriteIniString(bad, "Key", "v");
        program.WriteIniString("Section", bad, "v");
        EXPECT_EQ(program.settings.lastError(), ErrorNumber::SettingsWriteFailed) << bad.toStdString();
    }
    // No refused write left anything behind; none of the names or keys used here contain a "v".
    EXPECT_FALSE(readRaw().contains("v"));
}

TEST_F(SettingsFilesTest, NullKeyRemovesTheSectionAndNullValueTheKey)
{
    setIni("Gags", "Lines", "2");
    setIni("Gags", "Gag1", "a");
    setIni("Keep", "K", "v");
    // A null value removes just that key and leaves the rest of the section.
    program.WriteIniString("Gags", "Gag1", std::nullopt);
    EXPECT_EQ(ini("Gags", "Gag1"), "<missing>");
    EXPECT_EQ(ini("Gags", "Lines"), "2");
    // A null key removes the whole section, matched without regard to case, and leaves other
    // sections alone.
    program.WriteIniString("GAGS", std::nullopt, std::nullopt);
    EXPECT_EQ(ini("Gags", "Lines"), "<missing>");
    EXPECT_EQ(ini("Keep", "K"), "v");
}

TEST_F(SettingsFilesTest, ReadsFilesWrittenByOthers)
{
    // The input is laid out the way other programs write it: a comment line, blanks around the key
    // and '=', a line with no '=', a blank line and a repeated [Setup]. The key name is trimmed
    // but the value keeps its leading blank.
    writeRaw("; comment line\r\n[Setup]\r\nFont=Times\r\n  FontSize = 12\r\nno equals sign here\r\n\r\n"
             "[Setup]\r\nFont=Second\r\nTFColor=3\r\n[Sites]\r\nTotal=1\r\n");
    EXPECT_EQ(ini("Setup", "Font"), "Times") << "the first occurrence wins";
    EXPECT_EQ(ini("Setup", "FontSize"), " 12") << "values are kept as written";
    EXPECT_EQ(ini("Setup", "TFColor"), "3") << "a repeated section still contributes its own keys";
    EXPECT_EQ(ini("Sites", "Total"), "1");

    // Only the first Font line is replaced, so Font=Second stays. The new line takes the file's
    // CRLF ends.
    setIni("Setup", "Font", "Arial");
    const QByteArray raw = readRaw();
    EXPECT_TRUE(raw.contains("; comment line\r\n")) << "lines the program does not understand stay";
    EXPECT_TRUE(raw.contains("Font=Arial\r\n")) << "new lines follow the file's line ends";
    EXPECT_TRUE(raw.contains("Font=Second"));
}

TEST_F(SettingsFilesTest, SurvivesDamagedFiles)
{
    QByteArray garbage;
    // Fills 70000 bytes with shifting values that follow no INI layout.
    for (int i = 0; i < 70000; ++i)
        garbage += char((i * 7919) % 256);
    // The four cases are an empty file, binary noise, broken headers with an empty key, and 10 MiB
    // of one letter with no line end.
    const QByteArray cases[] = {
        "",
        garbage,
        "[Unclosed\r\nkey=value\r\n=novalue\r\n[]\r\n[Setup\r\nFont=X",
        QByteArray(10 * 1024 * 1024, 'a'),
    };
    for (const QByteArray& content : cases) {
        writeRaw(content);
        // A fresh store per case means nothing is cached from the previous content. Reading must
        // give the default, and a write must then succeed.
        SettingsFiles fresh(settingsDir.path());
        EXPECT_EQ(fresh.ReadIniString("Settings", "Version", " "), " ");
        fresh.WriteIniString("Settings", QString("Version"), QString("v"));
        EXPECT_EQ(fresh.ReadIniString("Settings", "Version", " "), "v");
    }
}

// Both files the store creates may be read by their owner but by no group or other user.
TEST_F(SettingsFilesTest, FilesAreOwnerOnly)
{
    setIni("Setup", "Font", "Arial");
    program.WriteIniString("Mail", "Letters", "1", kMailboxFile);
    for (const QString& file : { kSettingsFile, kMailboxFile }) {
        const auto permissions = QFileInfo(program.settings.pathOf(file)).permissions();
        EXPECT_TRUE(permissions.testFlag(QFileDevice::ReadOwner));
        EXPECT_FALSE(permissions.testFlag(QFileDevice::ReadGroup) || permissions.testFlag(QFileDevice::ReadOther));
    }
}

TEST_F(SettingsFilesTest, MailboxIsASeparateFileInTheSameDirectory)
{
    program.WriteIniString("Mail", "Letters", "3", kMailboxFile);
    // The mailbox key is not visible through the settings file.
    EXPECT_EQ(ini("Mail", "Letters"), "<missing>");
    EXPECT_EQ(program.ReadIniString("Mail", "Letters", "0", kMailboxFile), "3");
    EXPECT_EQ(QFileInfo(program.settings.pathOf(kMailboxFile)).absolutePath(), QFileInfo(path()).absolutePath());
}

TEST_F(SettingsFilesTest, AFailedWriteChangesNothingAndIsRecorded)
{
    setIni("Setup", "Font", "Arial");
    const QByteArray before = readRaw();

    {
        // A limit of 8 bytes makes replacing the Arial file fail partway. The limit is lifted at
        // the closing brace.
        const FileSizeLimit fullDisk(8);
        setIni("Setup", "Font", "Times New Roman");
    }

    EXPECT_EQ(program.settings.lastError(), ErrorNumber::SettingsWriteFailed);
    // The error text is the system's text for EFBIG, the error raised when a file passes the size
    // limit.
    EXPECT_EQ(program.settings.lastErrorText(), QString::fromLocal8Bit(std::strerror(EFBIG)))
        << "the system's reason, also when part of the file went in";
    // The file is unchanged byte for byte, and the store's own read still gives the old value.
    EXPECT_EQ(readRaw(), before);
    EXPECT_EQ(ini("Setup", "Font"), "Arial");
}

TEST_F(SettingsFilesTest, SeesChangesMadeOnDiskByOthers)
{
    setIni("Keys", "F2", "wave");
    EXPECT_EQ(ini("Keys", "F2"), "wave");
    // An outside write with LF ends must be seen at once, not hidden by the value read a moment
    // earlier.
    writeRaw("[Keys]\nF2=smile and nod\n");
    EXPECT_EQ(ini("Keys", "F2"), "smile and nod");
}

TEST_F(SettingsFilesTest, AFileThatEmptiesOnDiskIsReadAgainFromNothing)
{
    setIni("A", "One", "1");
    setIni("B", "Two", "2");
    // After the file empties on disk, keys from both sections disappear.
    writeRaw("");
    EXPECT_EQ(ini("B", "Two"), "<missing>");
    setIni("B", "Two", "again");
    EXPECT_EQ(ini("B", "Two"), "again");
    // Writing B again does not bring A back from memory.
    EXPECT_EQ(ini("A", "One"), "<missing>");
}

/// The ways a settings file can be there and yet not be readable; each makes it so for as long
/// as the returned object lives.
const struct {
    const char* name;
    // Returns whatever keeps the file unreadable, and dropping it undoes the condition. The folder
    // case returns an empty pointer, so its folder stays afterwards.
    std::function<std::shared_ptr<void>(const QString& path)> make;
} kUnreadable[] = {
    { "it belongs to another user", [](const QString& path) { return std::make_shared<UnreadableFile>(path); } },
    { "a folder is in its place",
        [](const QString& path) {
            // The file is removed first so that a folder of the same name can take its place.
            QFile::remove(path);
            QDir().mkdir(path);
            return std::shared_ptr<void>();
        } },
};

TEST_F(SettingsFilesTest, AFileThatCannotBeReadFailsEveryReadAndRefusesEveryWriteLeavingItAsItIs)
{
    const QByteArray stored = "[Settings]\nVersion=Lanthorn Version 2.2.6\n[Sites]\nTotal=1\nSite0=Home\n";
    for (const QString& file : { kSettingsFile, kMailboxFile }) {
        for (const auto& way : kUnreadable) {
            SCOPED_TRACE(file.toStdString() + ": " + way.name);
            const QString path = program.settings.pathOf(file);
            // Removes a folder left by the previous folder case so the file can be written again.
            // On a file, rmdir does nothing.
            QDir().rmdir(path);
            writeRaw(stored, file);
            // Created after the file is written, so the store starts with no content cached.
            SettingsFiles settings(settingsDir.path()); // a new run of the program
            {
                const auto unreadable = way.make(path);
                EXPECT_FALSE(settings.readFailure(file).isEmpty());
                EXPECT_EQ(settings.ReadIniString("Settings", "Version", " ", file), " ");
                EXPECT_EQ(settings.lastError(), ErrorNumber::SettingsReadFailed);
                EXPECT_TRUE(settings.lastErrorText().contains(settings.readFailure(file)));

                settings.clearLastError();
                // Every kind of write is refused, including removing a key, removing a section and
                // removing a section that is not there.
                EXPECT_FALSE(settings.WriteIniString("Settings", QString("Version"), QString("new"), file));
                EXPECT_FALSE(settings.WriteIniString("Sites", QString("Site0"), std::nullopt, file));
                EXPECT_FALSE(settings.WriteIniString("Sites", std::nullopt, std::nullopt, file));
                EXPECT_FALSE(settings.WriteIniString("Absent", std::nullopt, std::nullopt, file));
                EXPECT_EQ(settings.lastError(), ErrorNumber::SettingsWriteFailed);
                EXPECT_TRUE(settings.lastErrorText().contains("cannot be read"))
                    << settings.lastErrorText().toStdString();
            }
            // Only the other-user case restores the file when its object goes. After that the same
            // store reads it again and clears readFailure.
            if (QFileInfo(path).isFile()) {
                EXPECT_EQ(ReadFileBytes(path), stored) << "the file is left as it was";
                EXPECT_EQ(settings.ReadIniString("Sites", "Site0", " ", file), "Home") << "readable again";
                EXPECT_TRUE(settings.readFailure(file).isEmpty());
            } else {
                EXPECT_TRUE(QFileInfo(path).isDir()) << "the folder is left as it was";
            }
        }
    }
}

TEST_F(SettingsFilesTest, AReadFromAFileThatCannotBeReadTellsThePlayerOnceUntilItCanBeReadAgain)
{
    setIni("Keys", "F2", "wave");
    // Two episodes show that a good read in between lets the next unreadable spell tell the player
    // again.
    for (int episode = 0; episode < 2; ++episode) {
        SCOPED_TRACE(episode);
        services.messages.clear();
        {
            const UnreadableFile unreadable(path());
            // Two reads of different keys while unreadable must still give a single message.
            EXPECT_EQ(ini("Keys", "F2", " "), " ");
            EXPECT_EQ(ini("Keys", "F3", " "), " ");
        }
        ASSERT_EQ(services.messages.size(), 1) << services.texts().join(" / ").toStdString();
        const QString& told = services.messages[0].text;
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path()))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Permission denied"))) << told.toStdString();
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Critical);
        // The read after readability returns succeeds and adds no message.
        EXPECT_EQ(ini("Keys", "F2"), "wave");
        EXPECT_EQ(services.messages.size(), 1);
    }
}

} // namespace
