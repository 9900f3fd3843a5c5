// The WHO capture on the lines of recorded answers and on the lines a world may send around them.
#include "input/WhoCapture.h"

#include "FileBytes.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

using Step = WhoCapture::Step;

/// The lines of a recorded answer as the line chain hands them on: cut at LF, CR removed.
QList<QByteArray> recordedLines(const char* name)
{
    QByteArray bytes = ReadFileBytes(QStringLiteral(LANTHORN_TEST_FIXTURES "/tinymux/") + QLatin1String(name));
    // An empty read marks a missing or empty fixture; the test goes on, with the file name in the
    // message.
    EXPECT_FALSE(bytes.isEmpty()) << name;
    bytes.replace("\r", "");
    QList<QByteArray> lines = bytes.split('\n');
    // A final LF leaves an empty last piece after the split; dropping it keeps an extra empty
    // line, and its extra step, out of the fed answer, so the step list still ends at Closed.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Feeds the lines in order and returns one step per line, so a whole answer can be compared
// against one expected step list.
QList<Step> feed(WhoCapture& capture, const QList<QByteArray>& lines)
{
    QList<Step> steps;
    for (const QByteArray& line : lines)
        steps.append(capture.Capture(line));
    return steps;
}

TEST(WhoCaptureTest, RecordedAnswersGiveTheirRowsAndTitle)
{
    const struct {
        const char* file;
        QStringList rows;
        QString title;
    } cases[] = {
        { "c1-who-alice.bin", { "Bob                  0:00   0s  ", "Alice                0:00   0s  " },
            "2 Players logged in, 2 record, no maximum." },
        { "a4d-who-wizard-acceptor.bin", { "Wizard               0:00   0s   #11        2   127.0.0.1" },
            "1 Player logged in, 1 record, no maximum." },
    };
    for (const auto& c : cases) {
        // A new capture per case, armed before its first line, keeps one recording's rows and
        // state out of the next.
        WhoCapture capture;
        capture.Arm();
        const QList<QByteArray> lines = recordedLines(c.file);
        // The expected steps are Header, one Row per expected row, then Closed; for
        // c1-who-alice.bin that is Header, Row, Row, Closed, so the recording may hold no other
        // lines.
        QList<Step> expected { Step::Header };
        for (qsizetype i = 0; i < c.rows.size(); ++i)
            expected.append(Step::Row);
        expected.append(Step::Closed);
        EXPECT_EQ(feed(capture, lines), expected) << c.file;
        // Rows are kept as received, trailing spaces included, and in the answer's order: Bob
        // before Alice here.
        EXPECT_EQ(capture.rows(), c.rows) << c.file;
        EXPECT_EQ(capture.title(), c.title) << c.file;
        // A closed answer leaves whoState at 2; arming again sets it back to 0, as the
        // second-request test checks.
        EXPECT_EQ(capture.whoState(), 2);
    }
}

// Matching looks at the received text; rows and title are the text the player reads.
TEST(WhoCaptureTest, LinesAreMatchedAsReceivedAndKeptAsRead)
{
    // In the split header the escape sequence inside Player Name means the received bytes never
    // hold that text, so nothing opens and the rows are Ignored, yet the closing line still gives
    // Closed and sets the title. A line holding only a colour sequence is Ignored like an empty
    // one. In the decoding case a lone byte that is not UTF-8 becomes é, a valid UTF-8 pair
    // becomes ë, and the pair between x and y leaves nothing in the row.
    const struct {
        const char* name;
        QList<QByteArray> lines;
        QList<Step> steps;
        QStringList rows;
        QString title;
    } cases[] = {
        { "coloured answer",
            { "\x1b[1mPlayer Name\x1b[0m  On For", "\x1b[32mBob\x1b[0m  1m", "\x1b[1m2 Players logged in.\x1b[0m" },
            { Step::Header, Step::Row, Step::Closed }, { "Bob  1m" }, "2 Players logged in." },
        { "header split by a sequence is no header", { "Player \x1b[1mName", "Bob  1m", "1 Player logged in." },
            { Step::Ignored, Step::Ignored, Step::Closed }, {}, "1 Player logged in." },
        { "empty and colour-only lines are not rows",
            { "Player Name", "", "\x1b[0m", "Ann  2m", "", "1 Player logged in." },
            { Step::Header, Step::Ignored, Step::Ignored, Step::Row, Step::Ignored, Step::Closed }, { "Ann  2m" },
            "1 Player logged in." },
        { "rows decoded as the display decodes",
            { "Player Name", "Andr\xe9  1m", "Zo\xc3\xab  2m", "x\xc2\x85y", "2 Players logged in." },
            { Step::Header, Step::Row, Step::Row, Step::Row, Step::Closed }, { "Andr\u00e9  1m", "Zo\u00eb  2m", "xy" },
            "2 Players logged in." },
        { "lines before the header are not rows", { "Bob pages: hi", "Player Name", "Bob  1m", "1 Player logged in." },
            { Step::Ignored, Step::Header, Step::Row, Step::Closed }, { "Bob  1m" }, "1 Player logged in." },
    };
    for (const auto& c : cases) {
        WhoCapture capture;
        capture.Arm();
        EXPECT_EQ(feed(capture, c.lines), c.steps) << c.name;
        EXPECT_EQ(capture.rows(), c.rows) << c.name;
        EXPECT_EQ(capture.title(), c.title) << c.name;
    }
}

// A second request starts fresh: a line that comes before its header does not end it, and
// the players of the first answer are not listed again.
TEST(WhoCaptureTest, ASecondRequestStartsFresh)
{
    WhoCapture capture;
    const QList<QByteArray> answer = recordedLines("c1-who-alice.bin");
    capture.Arm();
    feed(capture, answer);
    // Arming again resets the state and empties the rows but leaves the first answer's title in
    // place.
    capture.Arm();
    EXPECT_EQ(capture.whoState(), 0);
    EXPECT_TRUE(capture.rows().isEmpty());
    EXPECT_EQ(capture.title(), "2 Players logged in, 2 record, no maximum.") << "the title stays until the next";
    // The page comes before any header, so it is Ignored and the capture stays open for the answer
    // that follows.
    EXPECT_EQ(capture.Capture("Bob pages: are you there?"), Step::Ignored);
    EXPECT_EQ(feed(capture, answer).last(), Step::Closed);
    // Two rows, not four: the first answer's players were dropped by the second Arm.
    EXPECT_EQ(capture.rows().size(), 2);
}

TEST(WhoCaptureTest, ACaptureWithoutClosingLineGivesUpAfterAThousandRows)
{
    WhoCapture capture;
    capture.Arm();
    capture.Capture("Player Name");
    // After the header, rows 1 to kMaxRows - 1 each give Row, leaving room for exactly one more.
    for (int i = 1; i < WhoCapture::kMaxRows; ++i)
        ASSERT_EQ(capture.Capture("row " + QByteArray::number(i)), Step::Row) << i;
    // The kMaxRows-th row gives GaveUp instead of Row but is still kept, so the row count equals
    // kMaxRows.
    EXPECT_EQ(capture.Capture("the last row"), Step::GaveUp);
    EXPECT_EQ(capture.rows().size(), WhoCapture::kMaxRows);

    // Cancel empties the rows of a capture that gave up.
    capture.Cancel();
    EXPECT_TRUE(capture.rows().isEmpty());
}

} // namespace
