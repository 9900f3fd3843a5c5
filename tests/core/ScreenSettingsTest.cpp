/*
 * Tests how screen settings are read at start, checked when typed, saved and read back.
 * LoadScreenDefaults fills program.state.Screen from section Setup, and ScrollRowsOf checks a
 * typed scroll-back. SaveScreenSettings writes every key and, on success, copies the values into
 * program.state. CurrentScreenSettings rebuilds a ScreenSettings from that state. A failed save
 * must leave memory and file as they were and tell the player once.
 */
#include "core/ScreenSettings.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ProgramTest.h"
#include "core/StartupSettings.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

using ScreenSettingsTest = ProgramTest;

// Reading at start is lenient. A missing key gives 150, a value above 100000 is clamped to 100000,
// a negative or non-numeric value gives 0, and no case shows a message.
TEST_F(ScreenSettingsTest, StartUpReadsAScrollBackBeyondTheSixteenBitRange)
{
    const struct {
        const char* stored;
        int read;
    } cases[] = {
        { nullptr, 150 },
        { "500", 500 },
        { "40000", 40000 },
        { "100000", 100000 },
        { "250000", 100000 }, // a hand-edited file keeps the largest allowed scroll-back
        { "-20", 0 },
        { "abc", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        // The missing case comes first, before any key is written. Later cases only overwrite the
        // key and never remove it.
        if (c.stored)
            setIni("Setup", "ScrollRows", c.stored);
        // Setting -1 first proves LoadScreenDefaults wrote a value rather than leaving the
        // previous case's result.
        program.state.Screen.ScrollRows = -1;
        LoadScreenDefaults(program);
        EXPECT_EQ(program.state.Screen.ScrollRows, c.read);
        EXPECT_TRUE(services.messages.isEmpty()) << services.texts().join(" | ").toStdString();
    }
}

// Typed input is stricter than reading at start. Out-of-range values give nullopt instead of being
// clamped. Only ASCII digits with optional surrounding blanks count, and leading zeros are fine. A
// sign, a decimal point, &H, an inner space or another script's digits are refused.
TEST(ScrollRows, OnlyAWholeNumberOfLinesInTheAllowedRangeIsAScrollBack)
{
    const struct {
        const char* typed;
        std::optional<int> rows;
    } cases[] = {
        { "0", 0 }, { "150", 150 }, { " 500 ", 500 }, { "0000500", 500 }, { "100000", 100000 },
        { "100001", std::nullopt }, { "40000000000", std::nullopt }, { "", std::nullopt }, { "   ", std::nullopt },
        { "abc", std::nullopt }, { "12abc", std::nullopt }, { "-1", std::nullopt }, { "+5", std::nullopt },
        { "1.5", std::nullopt }, { "&H10", std::nullopt }, { "1 000", std::nullopt },
        { "\u0661\u0662", std::nullopt }, // digits of another script
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollRowsOf(QString::fromUtf8(c.typed)), c.rows) << c.typed;
    // The text shown to the player names the same bounds that ScrollRowsOf enforces.
    EXPECT_TRUE(ScrollRowsRangeText().contains("from 0 to 100000"));
}

/// The keys of section Setup as they stand in the file, in order.
QStringList setupLines(const QString& path)
{
    QStringList lines;
    bool inSetup = false;
    for (const QByteArray& raw : ReadFileBytes(path).split('\n')) {
        // Trimming also drops the carriage return of a CRLF line end, which splitting on '\n'
        // leaves behind.
        const QString line = QString::fromUtf8(raw).trimmed();
        // Any header resets the flag, so keys of a later section are skipped and a second [Setup]
        // turns it back on. Blank lines are dropped.
        if (line.startsWith(u'['))
            inSetup = line == "[Setup]";
        else if (inSetup && !line.isEmpty())
            lines.append(line);
    }
    return lines;
}

TEST_F(ScreenSettingsTest, SavingWritesEveryKeyInOrderAndTakesTheDefaultsIntoMemory)
{
    ScreenSettings settings;
    settings.SendColor = 16777215;
    settings.SendText = 0;
    settings.TFColor = 7;
    settings.TBColor = 14;
    settings.ScrollRows = 40000;
    settings.font = { QStringLiteral("Courier New"), 9.75, true, false };
    settings.ToolBackColor = 8421504;
    settings.who = { { QStringLiteral("Serif"), 12, false, true }, 65280, 128 };
    ASSERT_TRUE(SaveScreenSettings(program, settings));

    // The list fixes the key order, which differs between the two fonts: Font, FontBold, FontSize
    // for the main font but WHOFont, WHOFontSize, WHOFontBold for WHO. Flags are written as True
    // or False and sizes as written, e.g. 9.75.
    EXPECT_EQ(setupLines(program.settings.pathOf(kSettingsFile)),
        QStringList({ "SendColor=16777215", "SendText=0", "TFColor=7", "TBColor=14", "ScrollRows=40000",
            "Font=Courier New", "FontBold=True", "FontSize=9.75", "FontItalic=False", "ToolBackColor=8421504",
            "WHOFont=Serif", "WHOFontSize=12", "WHOFontBold=False", "WHOFontItalic=True", "WHOForeColor=65280",
            "WHOBackColor=128" }));
    EXPECT_EQ(program.state.Screen.ScrollRows, 40000);
    EXPECT_EQ(program.state.Screen.TBColor, 14);
    EXPECT_EQ(program.state.Screen.SendColor, 16777215);
    // A successful save also replaces DefaultFont, not only the values in Screen.
    EXPECT_EQ(program.state.DefaultFont, settings.font);
    EXPECT_EQ(CurrentScreenSettings(program), settings) << "what was saved reads back the same";
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(ScreenSettingsTest, AFailedSaveTellsThePlayerOnceAndKeepsTheDefaultsInEffect)
{
    LoadScreenDefaults(program);
    const ScreenDefaults before = program.state.Screen;
    ScreenSettings settings = CurrentScreenSettings(program);
    settings.ScrollRows = 9000;
    settings.TBColor = 1;
    {
        // A file size limit of 8 bytes makes the write fail. It is lifted at the closing brace,
        // before the checks.
        const FileSizeLimit fullDisk(8);
        EXPECT_FALSE(SaveScreenSettings(program, settings));
    }
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith("Lanthorn could not save the screen settings in "));
    EXPECT_EQ(program.state.Screen.ScrollRows, before.ScrollRows);
    EXPECT_EQ(program.state.Screen.TBColor, before.TBColor);
    // The setting is absent from the file afterwards, so no part of the failed save remains on
    // disk.
    EXPECT_EQ(ini("Setup", "ScrollRows"), "<missing>");
}

// A missing key and a number too large both give 0. &H hex is read, with or without a trailing &.
// A number followed by junk keeps its leading digits: "1e99x" reads as 1.
TEST_F(ScreenSettingsTest, TheToolbarColourReadsAnyNumberFormAndFallsBackToBlack)
{
    const struct {
        const char* stored;
        std::int32_t colour;
    } cases[] = { { nullptr, 0 }, { "255", 255 }, { "&HFFFFFF", 16777215 }, { "&H0&", 0 }, { "1e99x", 1 },
        { "99999999999", 0 } };
    for (const auto& c : cases) {
        if (c.stored)
            setIni("Setup", "ToolBackColor", c.stored);
        EXPECT_EQ(ReadToolBackColor(program), c.colour) << (c.stored ? c.stored : "missing");
    }
}

} // namespace
