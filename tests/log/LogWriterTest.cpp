/*
 * Checks the log writer on its own, with no window: a fake program with two worlds and their
 * sites, a temporary folder, and the writer built over the program's filter matchers. BeginLog
 * truncates the file to a dated header and resets the world's part and size counters. Each LogLine
 * then appends one unit plus "\r\n", after omissions and, when the world's LogWordWrap is set,
 * after the site's wrap. With SplitLogs on, the unit that takes the file past kLogSplitSize is
 * still written there, and the units after it go to numbered part files. Gathering, holding,
 * whole-buffer writes, write failures and EndLog are each checked against files read back from
 * disk.
 */
#include "log/LogWriter.h"

#include "FileBytes.h"
#include "ProgramTest.h"
#include "QtPrinters.h"
#include "incoming/FilterMatchers.h"
#include "incoming/WordWrap.h"
#include "log/LogFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

/// Two worlds (slot 0 and slot 1, each with its own site wrapping at 20 with indent 2) and a
/// folder for their logs.
class LogWriterTest : public ProgramTest {
protected:
    QTemporaryDir logs;
    // Members are built in declaration order, so the matchers exist before the writer that is
    // given them.
    FilterMatchers filters { program };
    LogWriter writer { program, filters };

    LogWriterTest()
    {
        for (const char* name : { "Home", "Away" }) {
            SiteRecord site;
            site.Name = QString::fromLatin1(name);
            site.WrapAt = 20;
            site.Indent = 2;
            site.WordWrap = true;
            program.state.Sites.append(site);
        }
        // Both slots exist before they are indexed; each is in use and points at the site of the
        // same index.
        program.state.WorldStates.resize(2);
        for (int slot = 0; slot < 2; ++slot) {
            program.state.WorldStates[slot].InUse = true;
            program.state.WorldStates[slot].SiteIndex = slot;
        }
    }

    WorldState& world(int slot = 0) { return program.state.WorldStates[slot]; }
    QString path(const QString& name) const { return logs.filePath(name); }
    QByteArray read(const QString& name) const
    {
        // Absolute paths are read as given; other names, including "folder/file", are taken inside
        // the temporary folder.
        return ReadFileBytes(name.startsWith(u'/') ? name : path(name), "<missing>");
    }
    void write(const QString& name, const QByteArray& bytes) const { ASSERT_TRUE(WriteFileBytes(path(name), bytes)); }
    // The header depends on the current date, so it is rebuilt at each call instead of stored.
    static QByteArray header() { return LogHeader(QDate::currentDate()); }

    /// Begins slot 0's log in game.log.
    void begin(int slot = 0, const QString& name = QStringLiteral("game.log")) { writer.BeginLog(slot, path(name)); }
};

TEST_F(LogWriterTest, BeginningALogCreatesTheFileWithItsHeaderAndStartsAtPartZero)
{
    {
        QFile old(path("game.log"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("yesterday's log\r\n");
    }
    // Stale counters from an earlier log, which BeginLog must reset.
    world().LogPart = 4;
    world().LogSize = 40000;
    begin();
    EXPECT_EQ(read("game.log"), header());
    EXPECT_TRUE(world().Logging);
    EXPECT_EQ(world().LogFileName, path("game.log"));
    EXPECT_EQ(world().LogPart, 0);
    EXPECT_EQ(world().LogSize, 0);
}

TEST_F(LogWriterTest, AFileThatCannotBeCreatedLeavesLoggingOff)
{
    // Both a folder in the way and a missing parent folder throw, and logging stays off.
    ASSERT_TRUE(QDir(logs.path()).mkdir("folder.log"));
    EXPECT_THROW(begin(0, "folder.log"), LanthornError);
    EXPECT_THROW(begin(0, "nowhere/game.log"), LanthornError);
    EXPECT_FALSE(world().Logging);
}

TEST_F(LogWriterTest, EveryUnitIsAppendedWithALineEnd)
{
    const struct {
        QByteArray unit;
        QByteArray written;
    } cases[] = {
        { "Bob waves.", "Bob waves.\r\n" },
        // A MUD chunk brings its own line end and gets one more: an empty line in the log.
        { "You see a door.\r\n", "You see a door.\r\n\r\n" },
        { "What is your name? ", "What is your name? \r\n" },
        { "", "\r\n" },
    };
    for (const auto& c : cases) {
        begin();
        writer.LogLine(c.unit, 0);
        EXPECT_EQ(read("game.log"), header() + c.written) << c.unit.constData();
    }
}

TEST_F(LogWriterTest, OmittedUnitsAreLeftOutOnlyWhileOmissionsAreOn)
{
    // A "*" matches any run of text, so "* has arrived." needs text and a blank before "has
    // arrived.". "Bob has arrived." is left out, while "has arrived." on its own is written.
    program.state.LogOmissions = { { "* has arrived." }, { "* pages: *" } };
    const struct {
        int omissionsOn;
        QByteArray expected;
    } cases[] = {
        { 1, "Bob waves.\r\nhas arrived.\r\n" },
        { 0, "Bob has arrived.\r\nBob waves.\r\nAnn pages: hi\r\nhas arrived.\r\n" },
    };
    for (const auto& c : cases) {
        // With omissions off, every unit is written, including the ones the patterns match.
        program.state.Features.LogOmissionsEnabled = c.omissionsOn;
        begin();
        for (const char* unit : { "Bob has arrived.", "Bob waves.", "Ann pages: hi", "has arrived." })
            writer.LogLine(unit, 0);
        EXPECT_EQ(read("game.log"), header() + c.expected) << "omissions " << c.omissionsOn;
    }
}

TEST_F(LogWriterTest, AnInvalidOmissionIsReportedOnceAndTheOthersStillWork)
{
    program.state.Features.LogOmissionsEnabled = 1;
    // "[abc" cannot be used as a pattern and matches nothing, so the unit "[abc" itself is written
    // while the valid pattern still drops both arrivals. One message is shown across the four
    // units.
    program.state.LogOmissions = { { "[abc" }, { "* has arrived." } };
    begin();
    for (const char* unit : { "Bob has arrived.", "[abc", "Bob waves.", "Ann has arrived." })
        writer.LogLine(unit, 0);
    EXPECT_EQ(read("game.log"), header() + "[abc\r\nBob waves.\r\n");
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith(kOmissionErrorMessage + QStringLiteral("93")))
        << services.messages[0].text.toStdString();
}

TEST_F(LogWriterTest, AWordWrappedLogBreaksUnitsLikeTheDisplay)
{
    const QByteArray unit = "Bob says, \"The quick brown fox jumps over the lazy dog.\"";
    const struct {
        bool logWordWrap;
        QByteArray written;
    } cases[] = {
        { true, "Bob says, \"The\r\n  quick brown fox\r\n  jumps over the\r\n  lazy dog.\"\r\n" },
        { false, unit + "\r\n" },
    };
    for (const auto& c : cases) {
        world().LogWordWrap = c.logWordWrap;
        begin();
        writer.LogLine(unit, 0);
        EXPECT_EQ(read("game.log"), header() + c.written) << c.logWordWrap;
    }
    // The log's break is compared with WordWrap itself, the function the display uses.
    EXPECT_EQ(WordWrap(unit, 20, 2) + "\r\n", cases[0].written) << "the same break as the display's";
}

TEST_F(LogWriterTest, TheUnitThatCrossesTheSplitSizeIsTheLastInItsFile)
{
    program.state.Features.SplitLogs = 1;
    begin(0, "abcdefgh.log");
    const QByteArray unit(998, 'x'); // 1000 bytes with the line end
    const qsizetype start = header().size();
    // The number of units after which the file is just above the split size.
    const int crossing = int((kLogSplitSize - start) / 1000) + 1;
    // After crossing - 1 units the file is at or below the split size and still in use.
    for (int i = 0; i < crossing - 1; ++i)
        writer.LogLine(unit, 0);
    EXPECT_EQ(world().LogFileName, path("abcdefgh.log"));
    EXPECT_EQ(world().LogSize, start + (crossing - 1) * 1000);
    EXPECT_LE(world().LogSize, kLogSplitSize);

    // The crossing unit is written to the original file in full, making it larger than the split
    // size. Only then does the name switch to the first part, the stem plus "pt0", while LogPart
    // counts the part after it.
    writer.LogLine(unit, 0);
    EXPECT_EQ(read("abcdefgh.log").size(), start + crossing * 1000);
    EXPECT_GT(start + crossing * 1000, kLogSplitSize);
    EXPECT_EQ(world().LogFileName, path("abcdefghpt0.log"));
    EXPECT_EQ(world().LogPart, 1);
    EXPECT_FALSE(QFile::exists(path("abcdefghpt0.log"))) << "the next unit creates the part";

    // A part starts with no header, so its size counts only "next\r\n", 6 bytes.
    writer.LogLine("next", 0);
    EXPECT_EQ(read("abcdefghpt0.log"), "next\r\n") << "parts have no header";
    EXPECT_EQ(world().LogSize, 6);
    // One long unit takes a part past the size at once; the next unit starts the part after.
    writer.LogLine(QByteArray(40000, 'y'), 0);
    writer.LogLine("after", 0);
    EXPECT_EQ(read("abcdefghpt1.log"), "after\r\n");
    EXPECT_EQ(world().LogPart, 2);
}

TEST_F(LogWriterTest, AFileOfExactlyTheSplitSizeIsNotSplitAndOneByteMoreIs)
{
    program.state.Features.SplitLogs = 1;
    const struct {
        // The first unit is sized so that the file ends exactly at c.size: the header, then c.size
        // minus the header minus 2 bytes, then "\r\n". A file equal to kLogSplitSize stays in use;
        // one byte more moves the next unit to the first part.
        int size; // of the file after the first unit
        const char* nextUnitIn;
    } cases[]
        = { { kLogSplitSize - 1, "game.log" }, { kLogSplitSize, "game.log" }, { kLogSplitSize + 1, "gamept0.log" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Clears any part left by an earlier round, since existing part files with content are
        // skipped.
        QFile::remove(path("gamept0.log"));
        begin();
        writer.LogLine(QByteArray(c.size - header().size() - 2, 'x'), 0);
        ASSERT_EQ(read("game.log").size(), c.size);
        EXPECT_EQ(world().LogSize, c.size);
        EXPECT_EQ(world().LogFileName, path(c.nextUnitIn));
        writer.LogLine("next", 0);
        EXPECT_TRUE(read(c.nextUnitIn).endsWith("next\r\n"));
        // game.log grows by the 6 bytes of "next\r\n" only when the next unit stayed in it.
        EXPECT_EQ(read("game.log").size(), c.size + (QString(c.nextUnitIn) == "game.log" ? 6 : 0));
    }
}

TEST_F(LogWriterTest, ALogNeverAddsToAPartFileItDidNotStart)
{
    program.state.Features.SplitLogs = 1;
    // Part files with content are never reused: parts 0 and 1 are skipped, and the empty part 2 is
    // taken. The 31000-byte unit crosses the split size, so "next" goes to part 2 and LogPart
    // points at part 3.
    write("gamept0.log", "an earlier session's part\r\n");
    write("gamept1.log", "another earlier part\r\n");
    write("gamept2.log", ""); // empty: nothing to keep
    begin();
    writer.LogLine(QByteArray(31000, 'x'), 0);
    writer.LogLine("next", 0);
    EXPECT_EQ(read("gamept0.log"), "an earlier session's part\r\n");
    EXPECT_EQ(read("gamept1.log"), "another earlier part\r\n");
    EXPECT_EQ(read("gamept2.log"), "next\r\n");
    EXPECT_EQ(world().LogFileName, path("gamept2.log"));
    EXPECT_EQ(world().LogPart, 3);

    // The next crossing moves on to part 3, which did not exist before.
    writer.LogLine(QByteArray(31000, 'y'), 0);
    writer.LogLine("after", 0);
    EXPECT_EQ(read("gamept3.log"), "after\r\n");
}

TEST_F(LogWriterTest, GatheredUnitsMakeTheSameFilesAsUnitsWrittenOneByOne)
{
    // Omissions, word wrap and the split after the unit that crosses the size, with units
    // written at once and gathered in batches of three.
    program.state.Features.SplitLogs = 1;
    program.state.Features.LogOmissionsEnabled = 1;
    program.state.LogOmissions = { { "* has arrived." } };
    world().LogWordWrap = true;
    // Forty units of about a thousand bytes each carry the log past the split size. An omitted
    // unit, a short one, a 40000-byte one and a last one follow, making three files in all.
    QList<QByteArray> units;
    for (int i = 0; i < 40; ++i)
        units << "unit " + QByteArray::number(i) + ' ' + QByteArray(990, 'x');
    units << "Bob has arrived."
          << "next" << QByteArray(40000, 'y') << "after";
    const auto logAll = [&](const QString& folder, int batch) {
        ASSERT_TRUE(QDir(logs.path()).mkdir(folder));
        begin(0, folder + "/abcdefgh.log");
        // With batches, gatherUnits starts each batch and LogLine only collects. endGathering
        // returns the slots with collected units, and writeGathered writes each of them. With a
        // batch of 1, each unit is written at once.
        for (qsizetype i = 0; i < units.size(); i += batch) {
            if (batch > 1)
                writer.gatherUnits();
            for (qsizetype j = i; j < std::min(i + batch, units.size()); ++j)
                writer.LogLine(units[j], 0);
            if (i == 0 && batch > 1) {
                EXPECT_EQ(read(folder + "/abcdefgh.log"), header()) << "nothing written before the batch ends";
            }
            for (const int slot : writer.endGathering())
                writer.writeGathered(slot);
        }
    };
    logAll("one", 1);
    logAll("gathered", 3);
    const QStringList parts = QDir(path("one")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(parts.size(), 3) << parts.join(' ').toStdString();
    // The same file names and contents come out either way.
    EXPECT_EQ(QDir(path("gathered")).entryList(QDir::Files, QDir::Name), parts);
    for (const QString& part : parts)
        EXPECT_EQ(read("gathered/" + part), read("one/" + part)) << part.toStdString();
}

TEST_F(LogWriterTest, WithoutSplittingTheFileGrowsAndIsNotMeasured)
{
    begin();
    writer.LogLine(QByteArray(40000, 'x'), 0);
    writer.LogLine("after", 0);
    EXPECT_EQ(world().LogFileName, path("game.log"));
    // Without splitting the size is not tracked, so a 40000-byte unit neither splits the file nor
    // counts.
    EXPECT_EQ(world().LogSize, 0);
    EXPECT_TRUE(read("game.log").endsWith("x\r\nafter\r\n"));
}

TEST_F(LogWriterTest, TheBufferIsWrittenAsReceivedOrAsDisplayed)
{
    // The receive buffer starts with a line end and ends without one.
    world().ReceiveBuffer = "\r\nfirst line\r\nsecond line";
    const QByteArray displayed = "first line\r\nsecond line\r\n";
    const struct {
        bool logWordWrap;
        QByteArray written;
    } cases[] = {
        { false, "\r\nfirst line\r\nsecond line\r\n" },
        { true, "first line\r\nsecond line\r\n\r\n" },
    };
    // Without log wrap, the raw buffer is written as received plus "\r\n". With it, the displayed
    // text is written instead, plus "\r\n", so the buffer's leading line end is gone and the
    // displayed text's own ending leaves an empty line.
    for (const auto& c : cases) {
        world().LogWordWrap = c.logWordWrap;
        begin();
        writer.WriteBufferToLog(0, displayed);
        EXPECT_EQ(read("game.log"), header() + c.written) << c.logWordWrap;
        EXPECT_EQ(world().LogSize, header().size() + c.written.size()) << "always measured";
    }
}

TEST_F(LogWriterTest, ALargeBufferMovesTheNextUnitToThePartFileWhenSplitting)
{
    // 32000 bytes are more than the 31000-byte units that cross the split size in other tests, so
    // with splitting the next unit goes to the first part.
    world().ReceiveBuffer = QByteArray(32000, 'b');
    const struct {
        int splitLogs;
        const char* nextUnitIn;
    } cases[] = { { 1, "gamept0.log" }, { 0, "game.log" } };
    for (const auto& c : cases) {
        program.state.Features.SplitLogs = c.splitLogs;
        begin();
        writer.WriteBufferToLog(0, {});
        writer.LogLine("next", 0);
        EXPECT_TRUE(read(c.nextUnitIn).endsWith("next\r\n")) << c.nextUnitIn;
    }
}

TEST_F(LogWriterTest, AWriteFailureIsRaisedAndEndingTheLogResetsItsCounters)
{
    program.state.Features.SplitLogs = 1;
    begin();
    writer.LogLine("kept", 0);
    // After one good write the file is replaced by a folder, so the next write fails while the log
    // is still on.
    ASSERT_TRUE(QFile::remove(path("game.log")));
    ASSERT_TRUE(QDir(logs.path()).mkdir("game.log"));
    try {
        writer.LogLine("lost", 0);
        ADD_FAILURE() << "wrote into a folder";
    } catch (const LanthornError& error) {
        EXPECT_EQ(error.number(), 75);
    }
    // A whole-buffer write fails in the same way.
    EXPECT_THROW(writer.WriteBufferToLog(0, {}), LanthornError);
    // EndLog after a failure still turns logging off and zeroes both counters.
    writer.EndLog(0);
    EXPECT_FALSE(world().Logging);
    EXPECT_EQ(world().LogPart, 0);
    EXPECT_EQ(world().LogSize, 0);
}

TEST_F(LogWriterTest, UnitsKeptBackAreWrittenInOrderOrForgotten)
{
    program.state.Features.LogOmissionsEnabled = 1;
    program.state.LogOmissions = { { "* has arrived." } };
    const struct {
        bool write;
        QByteArray expected;
    } cases[] = {
        { true, "one\r\nthree\r\nfour\r\n" },
        { false, "four\r\n" },
    };
    for (const auto& c : cases) {
        begin();
        // holdUnits keeps slot 0's units back; nothing reaches the file until they are written or
        // dropped.
        writer.holdUnits(0);
        for (const char* unit : { "one", "Bob has arrived.", "three" })
            writer.LogLine(unit, 0);
        EXPECT_EQ(read("game.log"), header()) << "nothing written while held";
        // Held units go out in arrival order, still filtered by omissions ("Bob has arrived." is
        // left out), before any later unit. Dropped units are gone, and "four" is then written
        // directly.
        if (c.write)
            writer.writeHeldUnits(0);
        else
            writer.dropHeldUnits(0);
        writer.LogLine("four", 0);
        EXPECT_EQ(read("game.log"), header() + c.expected) << c.write;
    }
}

TEST_F(LogWriterTest, SeveralWorldsLogEachToItsOwnFileAndSplitOnTheirOwn)
{
    program.state.Features.SplitLogs = 1;
    // Only slot 1 wraps its log, and only slot 0 gets a unit large enough to split.
    world(1).LogWordWrap = true;
    begin(0, "home.log");
    begin(1, "away.log");
    writer.LogLine("home one", 0);
    writer.LogLine("away one is a line long enough to wrap", 1);
    writer.LogLine(QByteArray(31000, 'h'), 0);
    writer.LogLine("home two", 0);
    writer.LogLine("away two", 1);
    EXPECT_EQ(read("away.log"), header() + "away one is a line\r\n  long enough to\r\n  wrap\r\naway two\r\n");
    EXPECT_EQ(read("homept0.log"), "home two\r\n");
    EXPECT_EQ(world(0).LogPart, 1);
    EXPECT_EQ(world(1).LogPart, 0);
    EXPECT_EQ(world(1).LogFileName, path("away.log"));

    // Ending slot 0 leaves slot 1 logging. A new log for slot 0 rewrites home.log to just the
    // header and counts its parts from zero.
    writer.EndLog(0);
    EXPECT_TRUE(world(1).Logging);
    begin(0, "home.log");
    EXPECT_EQ(world(0).LogPart, 0) << "a new log counts its parts from 0 again";
    EXPECT_EQ(read("home.log"), header());
}

} // namespace
