// A quote file cut into lines, each line as it goes to the world, and the delay box.
#include "FileBytes.h"
#include "QtPrinters.h"
#include "core/LanthornError.h"
#include "input/QuoteFileLines.h"
#include "input/QuoteFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Drains the reader with atEnd and takeLine, the way a caller would, collecting every line in
// order.
QList<QByteArray> allLines(const QByteArray& text)
{
    QuoteFileLines lines(text);
    QList<QByteArray> taken;
    while (!lines.atEnd())
        taken.append(lines.takeLine());
    return taken;
}

TEST(QuoteFileLinesTest, LinesEndAtCrLfLfAndALoneCr)
{
    // A terminator ends its line without adding an empty one after it, so "\r\n" gives one empty
    // line and "" gives none. "\n\r" is an LF and then a lone CR, which makes the empty line
    // between a and b. A last line with no terminator still counts, and every other byte, high
    // bytes and escapes included, passes through unchanged.
    const struct {
        QByteArray text;
        QList<QByteArray> lines;
    } cases[] = {
        { "", {} },
        { "one", { "one" } },
        { "one\r\ntwo\r\n", { "one", "two" } },
        { "one\ntwo", { "one", "two" } },
        { "one\rtwo\r", { "one", "two" } },
        { "a\r\nb\nc\rd", { "a", "b", "c", "d" } },
        { "\r\n", { "" } },
        { "a\n\nb", { "a", "", "b" } },
        { "a\r\r\nb", { "a", "", "b" } },
        { "a\n\rb", { "a", "", "b" } },
        { "caf\xe9 \xff\t\x1b[1mx", { "caf\xe9 \xff\t\x1b[1mx" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(allLines(c.text), c.lines) << c.text.toStdString();
}

TEST(QuoteFileLinesTest, AFileIsReadWholeUpToItsLimit)
{
    QTemporaryDir dir;
    const QString atLimit = dir.filePath("at-limit.txt");
    // Exactly kQuoteFileLimit bytes is still read whole; the next case holds one byte more and is
    // refused.
    ASSERT_TRUE(WriteFileBytes(atLimit, QByteArray(kQuoteFileLimit, 'x')));
    EXPECT_EQ(ReadQuoteFile(atLimit).size(), kQuoteFileLimit);

    const QString larger = dir.filePath("larger.txt");
    ASSERT_TRUE(WriteFileBytes(larger, QByteArray(kQuoteFileLimit + 1, 'x')));
    const struct {
        QString path;
        QString reason;
    } refused[] = {
        { larger, "The file is larger than 4 MB." },
        { dir.filePath("missing.txt"), "No such file or directory" },
        { dir.path(), dir.path() + " is not a file." },
    };
    // Each path must throw LanthornError, so a read that returns counts as a failure; the
    // description is compared word for word.
    for (const auto& c : refused) {
        try {
            ReadQuoteFile(c.path);
            ADD_FAILURE() << "read " << c.path.toStdString();
        } catch (const LanthornError& error) {
            EXPECT_EQ(error.description(), c.reason);
        }
    }
}

TEST(QuoteFormatTest, EachPrefixMakesItsLineEndingInLfCr)
{
    // Say and Emit match in any case and become "say" and "@emit". Raw adds nothing, and any other
    // prefix goes as it is, followed by a space. The prefix is sent as UTF-8, while the line's own
    // bytes go untouched.
    const struct {
        QString prefix;
        QByteArray wire;
    } cases[] = {
        { "Say", "say Hello there.\n\r" },
        { "Emit", "@emit Hello there.\n\r" },
        { "Raw", "Hello there.\n\r" },
        { "+ooc", "+ooc Hello there.\n\r" },
        { "say", "say Hello there.\n\r" },
        { "th\u00e9", "th\xc3\xa9 Hello there.\n\r" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteWireLine(c.prefix, "Hello there."), c.wire) << c.prefix.toStdString();
    EXPECT_EQ(QuoteWireLine("Raw", "caf\xe9"), "caf\xe9\n\r") << "the file's bytes go as they are";
}

TEST(QuoteFormatTest, TheDelayIsOneMillisecondToSixtySecondsAndZeroIsOneSecond)
{
    // Seconds go in and milliseconds come out. Every zero form, the empty text included, is taken
    // as one second and flagged readsAsZero, while "1" itself is not flagged. Text below a
    // millisecond, above 60 seconds, negative or not a plain decimal number is refused.
    const struct {
        const char* text;
        std::optional<int> milliseconds;
        bool readsAsZero;
    } cases[] = {
        { "", 1000, true },
        { "0", 1000, true },
        { "00", 1000, true },
        { "0.0", 1000, true },
        { " 0 ", 1000, true },
        { "1", 1000, false },
        { "2", 2000, false },
        { "0.5", 500, false },
        { ".25", 250, false },
        { "1.5", 1500, false },
        { "0.001", 1, false },
        { "60", 60000, false },
        { "60.0", 60000, false },
        { "60.001", std::nullopt, false },
        { "61", std::nullopt, false },
        { "-1", std::nullopt, false },
        { "-0.5", std::nullopt, false },
        { "0.0004", std::nullopt, false },
        { "abc", std::nullopt, false },
        { "5 seconds", std::nullopt, false },
        { "1e3", std::nullopt, false },
        { "&H10", std::nullopt, false },
    };
    for (const auto& c : cases) {
        const std::optional<QuoteDelay> delay = ReadQuoteDelay(QString::fromLatin1(c.text));
        // Acceptance is compared first, so a wrong refusal never leads to reading an empty
        // optional.
        ASSERT_EQ(delay.has_value(), c.milliseconds.has_value()) << c.text;
        if (delay) {
            EXPECT_EQ(delay->milliseconds, *c.milliseconds) << c.text;
            EXPECT_EQ(delay->readsAsZero, c.readsAsZero) << c.text;
        }
    }
}

} // namespace
