/*
 * Checks how DisplayWriter turns one received unit into display events, with a RecordingDisplay
 * standing in for the world's terminal. MUSH text gets a line end, an optional bold sequence
 * before each colour sequence, and the world's colours in place of each colour reset. MUD text
 * gets no line end, and its white and resets become the world's colours followed by bold. Hilites
 * are applied before all this. One writer is reused across units, so its kept buffer room is
 * checked after a very large unit.
 */
#include "incoming/DisplayWriter.h"

#include "QtPrinters.h"
#include "RecordingDisplay.h"
#include "core/KeptRoom.h"
#include "incoming/HiliteSet.h"

#include <gtest/gtest.h>

using namespace lanthorn;
using lanthorn::testing::RecordingDisplay;

namespace {

// The world's colours are 7 on 1 in these cases, so that the colour settings are told apart.
constexpr DisplaySettings kPlain { false, 80, 2, 7, 1, false };
// Differs from kPlain only in its last field, which the cases show puts "\x1b[1m" before each
// colour sequence of MUSH text.
constexpr DisplaySettings kBold { false, 80, 2, 7, 1, true };
// The first field turns wrapping on, so the text breaks at spaces into lines indented by two
// spaces, as the last MUSH case shows.
constexpr DisplaySettings kWrapped { true, 7, 2, 7, 1, false };

struct DisplayCase {
    DisplaySettings settings;
    const char* text;
    // What the RecordingDisplay logged, in order: text as it was written, plus "<fore N>" and
    // "<back N>" for each change to the world's colours.
    QList<QByteArray> events;
};

TEST(DisplayWriter, MushLinesGetLineEndBoldColoursAndTheWorldsColoursForResets)
{
    const DisplayCase cases[] = {
        { kPlain, "Hi", { "Hi\r\n" } },
        { kBold, "\x1b[31mRed\x1b[0m rest", { "\x1b[1m\x1b[31mRed", "<fore 7>", "<back 1>", " rest\r\n" } },
        { kPlain, "\x1b[31mRed\x1b[0m rest", { "\x1b[31mRed", "<fore 7>", "<back 1>", " rest\r\n" } },
        { kPlain, "a\x1b[0mb\x1b[0mc", { "a", "<fore 7>", "<back 1>", "b", "<fore 7>", "<back 1>", "c\r\n" } },
        { kBold, "\x1b[38;5;208mX \x1b[39mY", { "\x1b[1m\x1b[38;5;208mX \x1b[1m\x1b[39mY\r\n" } },
        // A reset with further parameters: the world's colours, then the rest as a sequence.
        { kPlain, "\x1b[0;1mX", { "<fore 7>", "<back 1>", "\x1b[1mX\r\n" } },
        { kBold, "\x1b[0;32mX", { "<fore 7>", "<back 1>", "\x1b[1m\x1b[32mX\r\n" } },
        { kPlain, "\x1b[00mX", { "<fore 7>", "<back 1>", "X\r\n" } },
        // Only colour resets are resets.
        { kPlain, "\x1b[0KX\x1b[01;32mY", { "\x1b[0KX\x1b[01;32mY\r\n" } },
        { kWrapped, "aaa bbb ccc ddd", { "aaa\r\n  bbb\r\n  ccc\r\n  ddd\r\n" } },
    };
    for (const DisplayCase& c : cases) {
        RecordingDisplay display;
        // A fresh writer for each case, and an empty HiliteSet, so that only the settings and the
        // sequences decide the output.
        DisplayWriter().DisplayMushText(QByteArray(c.text), c.settings, HiliteSet(), display);
        EXPECT_EQ(display.events, c.events) << c.text;
    }
}

TEST(DisplayWriter, MudChunksTurnWhiteAndResetsIntoTheWorldsColoursWithBold)
{
    // Text that only looks like a sequence ("37m") stays as it is, and MUD text gets no line end.
    // Bold is added only after a reset or white, even with kPlain, while kBold alone adds nothing.
    const DisplayCase cases[] = {
        { kPlain, "I carry 37m of rope", { "I carry 37m of rope" } },
        { kPlain, "I carry 37m of rope\x1b[32m", { "I carry 37m of rope\x1b[32m" } },
        { kPlain, "\x1b[0mHello\r\n", { "<fore 7>", "<back 1>", "\x1b[1mHello\r\n" } },
        { kPlain, "\x1b[37mWhite", { "<fore 7>", "<back 1>", "\x1b[1mWhite" } },
        { kPlain, "\x1b[1;37mBold white", { "\x1b[1;0mBold white" } },
        { kPlain, "\x1b[37;40mX", { "\x1b[37;40mX" } },
        { kPlain, "\x1b[0;32mGreen", { "<fore 7>", "<back 1>", "\x1b[1;32mGreen" } },
        { kBold, "a\x1b[31mb\tc", { "a\x1b[31mb\tc" } },
        { kPlain, "\x1b[0KX", { "\x1b[0KX" } },
        { kPlain, "x\x1b[0my\x1b[0mz",
            { "x", "<fore 7>", "<back 1>", "\x1b[1my", "<fore 7>", "<back 1>", "\x1b[1mz" } },
    };
    for (const DisplayCase& c : cases) {
        RecordingDisplay display;
        // An unfinished trailing sequence in a chunk is still written out here; carrying it to the
        // next unit happens elsewhere.
        DisplayWriter().DisplayMudText(QByteArray(c.text), c.settings, HiliteSet(), display);
        EXPECT_EQ(display.events, c.events) << c.text;
    }
}

TEST(DisplayWriter, HilitesComeFirstAndTheirEndTurnsIntoTheWorldsColours)
{
    // With this entry the output wraps "Bob" in "\x1b[31m" and ends it with the world's colours.
    const HiliteSet hilites({ { "Bob", "1", false } });
    RecordingDisplay mush;
    DisplayWriter writer;
    writer.DisplayMushText("Bob waves", kBold, hilites, mush);
    EXPECT_EQ(mush.events, (QList<QByteArray> { "\x1b[1m\x1b[31mBob", "<fore 7>", "<back 1>", " waves\r\n" }));

    RecordingDisplay mud;
    writer.DisplayMudText("Bob waves\r\n", kBold, hilites, mud);
    // For MUD text the hilite's end turns into the world's colours plus bold, just like a reset in
    // the chunk itself.
    EXPECT_EQ(mud.events, (QList<QByteArray> { "\x1b[31mBob", "<fore 7>", "<back 1>", "\x1b[1m waves\r\n" }));

    // The wrap sees the hilite's sequences as taking no room.
    RecordingDisplay wrapped;
    // Width 5, no indent. "Bob waves" is broken before "waves" because only the three visible
    // letters of "Bob" count.
    writer.DisplayMushText("Bob waves", { true, 5, 0, 7, 1, false }, hilites, wrapped);
    EXPECT_EQ(wrapped.events, (QList<QByteArray> { "\x1b[31mBob", "<fore 7>", "<back 1>", "\r\nwaves\r\n" }));
}

TEST(DisplayWriter, AHugeUnitDoesNotKeepItsMemoryAfterwards)
{
    // Four megabytes of hilited, coloured text that wraps: every working buffer grows for it.
    QByteArray huge;
    while (huge.size() < 4 * 1024 * 1024)
        huge += "Bob \x1b[0mwaves at \x1b[37mthe crowd. ";
    const HiliteSet hilites({ { "Bob", "1", false } });
    const DisplaySettings wrapped { true, 80, 2, 7, 1, true };
    DisplayWriter writer;
    RecordingDisplay display;
    writer.DisplayMushText(huge, wrapped, hilites, display);
    writer.DisplayMudText(huge, wrapped, hilites, display);
    // Dropping the recorded events frees only the display's memory; keptRoom() measures the
    // writer's own buffers.
    display.clear();
    // The room kept after the unit is capped near three buffers' worth, whatever size the largest
    // unit reached.
    EXPECT_LE(writer.keptRoom(), 3 * kKeptBufferRoom);

    // Ordinary units go on as before, and keep their room from one unit to the next.
    writer.DisplayMushText("Bob \x1b[0mwaves", wrapped, hilites, display);
    EXPECT_EQ(display.events,
        (QList<QByteArray> { "\x1b[1m\x1b[31mBob", "<fore 7>", "<back 1>", " ", "<fore 7>", "<back 1>", "waves\r\n" }));
    EXPECT_GT(writer.keptRoom(), 0);
}

} // namespace
