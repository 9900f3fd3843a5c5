/*
 * Checks WordWrap on byte strings in three ways: a table of exact results, a seeded random run
 * that checks rules every output must keep, and a comparison with a TerminalModel as wide as the
 * wrap. Each case gives text, width and indent, and expects lines joined by CR LF. Lines after the
 * first start with indent blanks only when the width leaves room for them. Escape sequences take
 * no columns, a UTF-8 character is never split, and a two-column character may overhang a line too
 * narrow to hold it. The first and third tests share the WrapCase shape; the third leaves expected
 * null and lets the display judge the result.
 */
#include "incoming/WordWrap.h"

#include "EscapeText.h"
#include "QtPrinters.h"
#include "platform/TerminalModel.h"

#include <QList>
#include <gtest/gtest.h>
#include <random>

using namespace lanthorn;
using lanthorn::testing::columnsOf;

namespace {

// One wrap input and the output expected from it; expected is null where the test checks the
// result some other way.
struct WrapCase {
    const char* text;
    int width;
    int indent;
    const char* expected;
};

TEST(WordWrap, BreaksAtTheLastBlankOrHardAtTheWidth)
{
    // In the first row the blank at index 7 lies just past the seven columns, so the line breaks
    // at the blank at index 3 and drops it. "bbb ccc ddd" then has 7 - 2 = 5 columns after the
    // indent and breaks the same way.
    const WrapCase cases[] = {
        { "aaa bbb ccc ddd", 7, 2, "aaa\r\n  bbb\r\n  ccc\r\n  ddd" },
        { "abcdefgh", 3, 0, "abc\r\ndef\r\ngh" },
        { "\x1b[31mabc def", 5, 0, "\x1b[31mabc\r\ndef" },
        { " abcdef", 3, 0, " ab\r\ncde\r\nf" }, // the only blank is the first character
        { "short", 80, 2, "short" },
        { "exactly", 7, 2, "exactly" },
        { "aaa bbb", 4, 0, "aaa\r\nbbb" },
        { "one two three four", 10, 2, "one two\r\n  three\r\n  four" },
        // Escape sequences take no columns, whatever their length.
        { "\x1b[38;5;208mabcde fghij", 6, 0, "\x1b[38;5;208mabcde\r\nfghij" },
        { "\x1b[1;31mab\x1b[0m cd\x1b[0m", 3, 0, "\x1b[1;31mab\x1b[0m\r\ncd\x1b[0m" },
        { "abc\x1b[0m", 3, 0, "abc\x1b[0m" },
        { "abc\x1b[31mdef", 3, 0, "abc\r\n\x1b[31mdef" },
        { "ab\x1b"
          "cd",
            3, 0,
            "ab\x1b"
            "c\r\nd" },
        // A UTF-8 character is one column and is never cut.
        { "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 2, 0, "\xc3\xa9\xc3\xa9\r\n\xc3\xa9\xc3\xa9\r\n\xc3\xa9" },
        { "\xc3\xa9\xc3\xa9\xc3\xa9", 3, 0, "\xc3\xa9\xc3\xa9\xc3\xa9" },
        // Widths the indent does not leave room in, and widths below 1.
        { "aaa bbb", 2, 4, "aa\r\na\r\nbb\r\nb" },
        { "aaa bbb", 3, 3, "aaa\r\n bb\r\nb" },
        { "aaa bbb", 0, 0, "aaa bbb" },
        { "aaa bbb", -5, 2, "aaa bbb" },
        // A negative indent is no indent: lines never grow past the width.
        { "aaa bbb ccc", 5, -3, "aaa\r\nbbb\r\nccc" },
        { "abcdefghij", 4, -100, "abcd\r\nefgh\r\nij" },
        // Wide characters (ideographs, kana, Hangul, emoji) take two columns.
        { "\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad", 5, 0,
            "\xe4\xb8\xad\xe6\x96\x87\r\n\xe4\xb8\xad\xe6\x96\x87\r\n\xe4\xb8\xad" },
        { "ab \xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97", 6, 0, "ab\r\n\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97" },
        { "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 4, 0,
            "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\r\n\xf0\x9f\x98\x80" },
        { "\xea\xb0\x80\xea\xb0\x80x", 3, 1, "\xea\xb0\x80\r\n \xea\xb0\x80\r\n x" },
    };
    // One loop covers every row, so the message names the text, width and indent of the row that
    // failed.
    for (const WrapCase& c : cases) {
        EXPECT_EQ(WordWrap(QByteArray(c.text), c.width, c.indent), QByteArray(c.expected))
            << c.text << " / " << c.width << " / " << c.indent;
    }
}

TEST(WordWrap, EveryLineFitsAndNothingButBreakBlanksIsLost)
{
    // A fixed seed gives the same 20000 texts on every run, so a failure can be reproduced.
    std::mt19937 random(5);
    const QList<QByteArray> pieces = { "a", "bb", "word", " ", " ", "  ", "\xc3\xa9", "\xe2\x82\xac", "\xe4\xb8\xad",
        "\xf0\x9f\x98\x80", "\x1b[1m", "\x1b[0m", "\x1b[1;31m", "\x1b[38;5;208m", "\x1b[48;2;10;20;30m",
        "\x1b"
        "x",
        "longerwordhere" };
    const auto withoutBlanks = [](QByteArray text) {
        text.replace("\r\n", "");
        text.replace(" ", "");
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        QByteArray text;
        // The count runs from 0 to 29 pieces, so empty texts are tested too.
        const int count = int(random() % 30);
        for (int i = 0; i < count; ++i)
            text += pieces[int(random() % unsigned(pieces.size()))];
        // Widths run from 1 to 20 and indents from 0 to 5, so some indents fit inside the width
        // and some reach or pass it.
        const int width = 1 + int(random() % 20);
        const int indent = int(random() % 6);
        const QByteArray wrapped = WordWrap(text, width, indent);
        // Splitting on LF leaves the CR on each line but the last; it is removed before the
        // columns are counted.
        const QList<QByteArray> lines = wrapped.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (line.endsWith('\r'))
                line.chop(1);
            // A wide character cannot be cut: it overhangs a line without room for it, alone.
            if (columnsOf(line) > width) {
                // The room is the number of columns left after the indent, or the whole width when
                // there is no indent. For width 5 and indent 4 the room is 1, so a line holding a
                // two-column character is 4 + 2 = 6 columns, which equals 5 - 1 + 2.
                const int room = i > 0 && width > indent ? width - indent : width;
                ASSERT_LT(room, 2) << text.constData() << " width " << width;
                ASSERT_EQ(columnsOf(line), width - room + 2) << text.constData() << " width " << width;
            }
            // The indent is required only on continuation lines, and only when the width leaves
            // room for it.
            if (i > 0 && width > indent) {
                ASSERT_TRUE(line.startsWith(QByteArray(indent, ' ')));
            }
        }
        // Removing every CR LF and every blank from both sides allows only the breaks, the indents
        // and dropped blanks; any other byte lost, added or moved fails.
        ASSERT_EQ(withoutBlanks(wrapped), withoutBlanks(text)) << text.constData();
    }
}

// What the wrap makes of a line fits the display's rows: the display, as wide as the wrap,
// wraps none of its lines again.
TEST(WordWrap, AgreesWithTheDisplayOnEveryLinesWidth)
{
    const WrapCase cases[] = {
        { "plain words that wrap at the width of the display", 12, 2, nullptr },
        { "\x1b[31mred\x1b[0m and \x1b[1;32mgreen\x1b[0m words, coloured", 9, 3, nullptr },
        { "caf\xc3\xa9 \xe2\x82\xac"
          "5 na\xc3\xafve r\xc3\xb4le",
            7, 1, nullptr },
        { "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97 \xe3\x81\x82\xe3\x81\x84\xe3\x81\x86 "
          "\xea\xb0\x80\xeb\x82\x98 \xef\xbc\xa1\xef\xbc\xa2 x\xe4\xb8\xadyz\xe6\x96\x87",
            5, 0, nullptr },
        { "mixed \xe4\xb8\xad\xe6\x96\x87 and \xf0\x9f\x98\x80\xf0\x9f\x8e\x89 emoji \xe2\x8c\x9a here", 8, 2,
            nullptr },
    };
    for (const WrapCase& c : cases) {
        const QByteArray wrapped = WordWrap(QByteArray(c.text), c.width, c.indent);
        // The display is a hundred rows tall, more than any of these texts needs, and exactly as
        // wide as the wrap.
        TerminalModel display;
        display.setRows(100);
        display.setScreenColumns(c.width);
        display.Disp(wrapped + "\r\n");
        const qsizetype lines = wrapped.count("\r\n") + 1;
        // The CR LF added after the text moves the display to one more row. A row the display
        // wrapped by itself would make the span larger than the number of wrapped lines.
        EXPECT_EQ(display.lastRow() - display.firstRow(), lines) << c.text << " / " << c.width;
        for (qint64 row = display.firstRow(); row <= display.lastRow(); ++row)
            EXPECT_FALSE(display.line(row).isContinuation()) << c.text << " / " << c.width << ": row " << row;
    }
}

} // namespace
