// The terminal display widget: what it shows and paints, scrolling, mouse selection and keys.
#include "platform/TerminalDisplay.h"

#include "EventLoop.h"
#include "FakeClock.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace lanthorn;
using lanthorn::testing::FakeClock;
using lanthorn::testing::waitFor;

namespace {

/// A window holding one display, ten whole rows high.
class TerminalDisplayTest : public ::testing::Test {
protected:
    // Parent of the display. Qt deletes child widgets with their parent, so the display needs no
    // separate cleanup.
    QWidget window;
    TerminalDisplay* display = new TerminalDisplay(&window);

    void SetUp() override
    {
        display->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        const int scrollBar = display->verticalScrollBar()->sizeHint().width();
        display->setGeometry(0, 0, int(std::ceil(40 * display->cellWidth())) + scrollBar, 10 * display->lineHeight());
        window.resize(display->size());
        window.show();
        ASSERT_EQ(display->visibleRows(), 10);
    }

    void writeLines(int from, int to)
    {
        for (int i = from; i <= to; ++i)
            display->Disp("line " + QByteArray::number(i) + "\r\n");
    }

    /// The middle of a character cell, in the display's coordinates.
    QPointF cell(int column, qint64 row) const
    {
        // Rows are absolute model rows, made relative to the current top row. For example, column
        // 2 of row topRow()+1 is at (2.5 cell widths, 1.5 line heights).
        return { (column + 0.5) * display->cellWidth(), (row - display->topRow() + 0.5) * display->lineHeight() };
    }
    /// The gap before a column, where a selection starts or ends.
    QPointF gap(int column, qint64 row) const
    {
        // Only a tenth of a cell in from the column's left edge, so the point falls on the
        // boundary before that column rather than after it.
        return { (column + 0.1) * display->cellWidth(), (row - display->topRow() + 0.5) * display->lineHeight() };
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // The button that caused the event is always the left one; buttons is the state after it,
        // so a release passes NoButton.
        QMouseEvent event(type, at, display->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        // Sent synchronously to the viewport, not the display, so the event has been handled when
        // the call returns.
        QApplication::sendEvent(display->viewport(), &event);
    }
    void drag(QPointF from, QPointF to)
    {
        // There is one move between press and release, so a drag reports no positions in between.
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    QImage picture()
    {
        // Runs pending paints first, so the grab reflects everything written so far.
        QApplication::processEvents();
        return display->viewport()->grab().toImage();
    }
    QColor pixel(const QImage& image, QPointF at) { return image.pixelColor(at.toPoint()); }
};

TEST_F(TerminalDisplayTest, ShowsAndPaintsColouredText)
{
    // Palette indexes for the default text and background.
    display->setForeColor(7);
    display->setBackColor(0);
    // Bold yellow on red for "warn", then reverse video for "rev"; the escapes themselves take no
    // columns.
    display->Disp("plain \x1b[1;33;41mwarn\x1b[0m\r\nnext \x1b[7mrev\x1b[0m");
    EXPECT_EQ(display->ScreenText(), QStringLiteral("plain warn\r\nnext rev"));
    // Two lines fit on the screen, so nothing has been pushed into the scroll-back.
    EXPECT_EQ(display->ScrollbackText(), QString());

    const QImage image = picture();
    const qint64 top = display->topRow();
    // Column 30 of row five is past every character written, so it shows only the background.
    EXPECT_EQ(pixel(image, cell(30, top + 5)), QColor(0, 0, 0)) << "the display's background is the background colour";
    // "plain " is six characters, so "warn" starts at column 6. The rectangle spans its four cells
    // from their top-left corner. It is shrunk by a pixel on each side so neighbouring cells'
    // edges are not counted.
    const QRect warn = QRectF(cell(6, top) - QPointF(display->cellWidth() / 2, display->lineHeight() / 2),
        QSizeF(4 * display->cellWidth(), display->lineHeight()))
                           .toAlignedRect()
                           .adjusted(1, 1, -1, -1);
    int red = 0;
    int yellow = 0;
    for (int y = warn.top(); y <= warn.bottom(); ++y) {
        for (int x = warn.left(); x <= warn.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c == QColor(128, 0, 0);
            // Loose bounds, because anti-aliased glyph pixels are mixed with the red behind them.
            yellow += c.red() > 200 && c.green() > 100 && c.blue() < 60;
        }
    }
    EXPECT_GT(red, warn.width() * warn.height() / 3) << "the run's background is painted";
    EXPECT_GT(yellow, 0) << "bold yellow text is bright yellow (glyph edges blend into the red)";
    // Column 5 of the second row is the "r" of "rev". A point 0.45 line heights above the cell's
    // middle is near its top, above the glyph, so it shows the cell's background. Under reverse
    // video that background is the text colour.
    EXPECT_EQ(pixel(image, QPointF(cell(5, top + 1).x(), cell(5, top + 1).y() - display->lineHeight() * 0.45)),
        QColor(192, 192, 192))
        << "reverse paints the text colour behind the text";

    display->setBackColor(1);
    // Polled, because changing the background colour repaints later rather than at once.
    EXPECT_TRUE(waitFor([&] { return pixel(picture(), cell(30, top + 5)) == QColor(0, 0, 128); }));
}

TEST_F(TerminalDisplayTest, BlinkingTextComesAndGoes)
{
    display->Disp("\x1b[5mBLINK BLINK BLINK\x1b[0m");
    const QImage first = picture();
    // Waits up to three seconds for the blink phase to change the picture.
    EXPECT_TRUE(waitFor([&] { return picture() != first; }, 3000));
    display->setScreenText(QString());
    const QImage cleared = picture();
    // Runs the event loop long enough for a blink to have happened if blinking were still on.
    lanthorn::testing::runEventsFor(700);
    EXPECT_EQ(picture(), cleared) << "nothing changes without blinking text";
}

TEST_F(TerminalDisplayTest, ManyWritesArePaintedTogether)
{
    int paints = 0;
    struct PaintCounter : QObject {
        int& count;
        explicit PaintCounter(int& c)
            : count(c)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Counts paint events and returns false, so every paint still reaches the viewport.
            count += event->type() == QEvent::Paint;
            return false;
        }
    } counter(paints);
    display->viewport()->installEventFilter(&counter);
    // Lets the paints from showing the window happen before counting starts.
    QApplication::processEvents();
    paints = 0;
    // A flood comes in batches, with the event loop delivering what is pending between them.
    // Only the display's own timer asks for a paint, so however slow the machine, no batch is
    // painted by itself.
    for (int batch = 0; batch < 20; ++batch) {
        writeLines(batch * 100 + 1, batch * 100 + 100);
        // Delivers posted events, which include update requests, but not timer events. Any paint
        // here would therefore come from a write asking for one directly.
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(paints, 0) << "writes do not paint by themselves";
    EXPECT_TRUE(waitFor([&] { return paints > 0; }));
    lanthorn::testing::runEventsFor(100);
    // Two paints are allowed, in case the timer fires while the last batches are still arriving.
    EXPECT_LE(paints, 2) << "the whole flood is painted together";
    display->viewport()->removeEventFilter(&counter);
}

TEST_F(TerminalDisplayTest, ScreenScrollbackAndClearing)
{
    display->setRows(3);
    display->setScrollbackRows(5);
    writeLines(1, 20);
    EXPECT_EQ(display->ScreenText(), QStringLiteral("line 19\r\nline 20\r\n"));
    EXPECT_EQ(display->ScrollbackText(), QStringLiteral("line 14\r\nline 15\r\nline 16\r\nline 17\r\nline 18\r\n"));

    display->Disp("\x1b[J");
    EXPECT_EQ(display->ScreenText(), QString());
    QApplication::processEvents();
    // The view settles only after the clear is processed, with the empty last row at the top.
    EXPECT_TRUE(waitFor([&] { return display->topRow() == display->model().lastRow(); }))
        << "a cleared screen shows an empty display, with the old text above it";

    // Setting the scroll-back to zero discards the kept rows; raising it again does not bring them
    // back.
    display->setScrollbackRows(0);
    display->setScrollbackRows(100);
    EXPECT_EQ(display->ScrollbackText(), QString());
}

TEST_F(TerminalDisplayTest, FollowsNewTextUnlessScrolledBack)
{
    display->setRows(10);
    display->setScrollbackRows(200);
    writeLines(1, 100);
    const qint64 last = display->model().lastRow();
    EXPECT_TRUE(display->isFollowing());
    // The last row is the empty one after the final CR LF, so ten visible rows start nine above
    // it.
    EXPECT_EQ(display->topRow(), last - 9);

    struct Step {
        TerminalDisplay::ScrollRequest request;
        qint64 top;
    };
    // A line step moves one row and a page step moves ten, the number of visible rows. The last
    // step returns to the bottom, so following resumes.
    const Step steps[] = {
        { TerminalDisplay::ScrollRequest::LineUp, last - 10 },
        { TerminalDisplay::ScrollRequest::PageUp, last - 20 },
        { TerminalDisplay::ScrollRequest::LineDown, last - 19 },
        { TerminalDisplay::ScrollRequest::PageDown, last - 9 },
    };
    for (const Step& step : steps) {
        display->scroll(step.request);
        EXPECT_EQ(display->topRow(), step.top);
    }
    EXPECT_TRUE(display->isFollowing());

    display->scrollPageUp();
    const qint64 held = display->topRow();
    EXPECT_FALSE(display->isFollowing());
    writeLines(101, 120);
    // Waits until the scroll bar's range has taken in the new rows, so the checks below see the
    // finished update.
    EXPECT_TRUE(
        waitFor([&] { return display->verticalScrollBar()->maximum() == int(display->model().lastRow() - 9); }));
    EXPECT_EQ(display->topRow(), held) << "new text does not move a display scrolled back";
    // The scroll bar's value is the top row counted from the first kept row.
    EXPECT_EQ(display->verticalScrollBar()->value(), int(held - display->model().firstRow()));

    // The top and the bottom hold.
    for (int i = 0; i < 30; ++i)
        display->scrollPageUp();
    // Paging up thirty times overshoots, so this checks that scrolling stops at the first kept
    // row.
    EXPECT_EQ(display->topRow(), display->model().firstRow());
    display->scrollLineUp();
    EXPECT_EQ(display->topRow(), display->model().firstRow());
    for (int i = 0; i < 30; ++i)
        display->scrollPageDown();
    // Reaching the bottom by scrolling resumes following, so the next lines move the view.
    EXPECT_TRUE(display->isFollowing());
    writeLines(121, 125);
    EXPECT_EQ(display->topRow(), display->model().lastRow() - 9);

    // The wheel and the scroll bar scroll too.
    const qint64 before = display->topRow();
    // An angle delta of 120 is one wheel notch, and a positive y scrolls up.
    QWheelEvent wheel(cell(1, before + 2), display->mapToGlobal(cell(1, before + 2)), {}, { 0, 120 }, Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(display->viewport(), &wheel);
    EXPECT_EQ(display->topRow(), before - QApplication::wheelScrollLines());
    // A value of 0 is the first kept row. Moving the bar there stops following.
    display->verticalScrollBar()->setValue(0);
    EXPECT_EQ(display->topRow(), display->model().firstRow());
    EXPECT_FALSE(display->isFollowing());
}

TEST_F(TerminalDisplayTest, HidingTheScrollBarWidensTheText)
{
    const int columns = display->model().viewColumns();
    EXPECT_TRUE(display->verticalScrollBar()->isVisible());
    display->setScrollBarVisible(false);
    EXPECT_FALSE(display->isScrollBarVisible());
    // Both the scroll bar's visibility and the re-wrap happen after layout, hence the polling.
    EXPECT_TRUE(waitFor([&] { return !display->verticalScrollBar()->isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return display->model().viewColumns() > columns; }));
    display->setScrollBarVisible(true);
    EXPECT_TRUE(waitFor([&] { return display->model().viewColumns() == columns; }));
}

TEST_F(TerminalDisplayTest, LongLinesWrapAtTheDisplaysWidth)
{
    const int columns = display->model().viewColumns();
    // The fixture's width holds forty cells, so this should always pass.
    ASSERT_GE(columns, 40);
    // Five characters more than a row holds, so they wrap onto a second row.
    const QByteArray text(columns + 5, 'x');
    display->Disp(text);
    EXPECT_EQ(display->ScreenText(), QString(columns, u'x') + QStringLiteral("\r\nxxxxx"));
    // The program's width is narrower and re-wraps the kept text. With 40 columns, the 45
    // characters become a row of 30 and a row of 15.
    display->setScreenColumns(30);
    EXPECT_EQ(display->ScreenText(), QString(30, u'x') + QStringLiteral("\r\n") + QString(columns - 25, u'x'));

    // A narrower window re-wraps what is kept.
    display->setScreenColumns(0);
    display->resize(display->width() / 2, display->height());
    ASSERT_TRUE(waitFor([&] { return display->model().viewColumns() < columns; }));
    const int half = display->model().viewColumns();
    EXPECT_TRUE(display->ScreenText().startsWith(QString(half, u'x') + QStringLiteral("\r\n")));
}

TEST_F(TerminalDisplayTest, DraggingTheWindowsEdgeReWrapsTheKeptTextOnceWhenItStops)
{
    // Time only moves when the test advances it, so the re-wrap delay is exact.
    FakeClock clock;
    display->setClock(clock);
    display->setScrollbackRows(1000);
    const int width = display->width();
    const int columns = display->model().viewColumns();
    // Each line is wider than the view, so every line wraps and any re-wrap changes the rows.
    for (int i = 0; i < 500; ++i)
        display->Disp(QByteArray(columns + 5, 'x') + "\r\n");
    const auto columnsShown = [&] { return int(display->viewport()->width() / display->cellWidth()); };
    const auto widestRow = [&] {
        int widest = 0;
        for (qint64 row = display->model().firstRow(); row <= display->model().lastRow(); ++row)
            widest = std::max(widest, display->model().line(row).length());
        return widest;
    };

    struct Drag {
        const char* what;
        QList<int> widths; // the window's width at each step, from the width it had at first
        int rewraps;
    };
    // The first two drags end at a different width, so each re-wraps once. The last ends at the
    // width already in effect, so nothing needs re-wrapping.
    const Drag drags[] = {
        { "narrower", { -8, -16, -24, -32, -40, -48, -56, -64, -72, -80 }, 1 },
        { "back to the start", { -70, -50, -30, -10, 0 }, 1 },
        { "out and back", { -30, -60, -30, 0 }, 0 },
    };
    for (const Drag& drag : drags) {
        // This number rises by one for each re-wrap of the kept text.
        const quint64 before = display->model().layoutGeneration();
        for (int step : drag.widths) {
            display->resize(width + step, display->height());
            QApplication::processEvents(); // the window is painted between the steps
            // About one frame between steps, which is shorter than the re-wrap delay.
            clock.advance(16);
        }
        EXPECT_EQ(display->model().layoutGeneration(), before) << drag.what << ": nothing re-wrapped during the drag";
        // Long enough past the last step for the delayed re-wrap to run.
        clock.advance(1000);
        EXPECT_EQ(display->model().layoutGeneration() - before, quint64(drag.rewraps)) << drag.what;
        EXPECT_EQ(display->model().viewColumns(), columnsShown()) << drag.what;
        // Every line is longer than a row, so after a re-wrap the widest row fills the view
        // exactly.
        EXPECT_EQ(widestRow(), columnsShown()) << drag.what;
    }
}

TEST_F(TerminalDisplayTest, MouseSelection)
{
    display->setRows(10);
    display->setScrollbackRows(6);
    display->Disp("alpha beta\r\ngamma delta\r\nepsilon\r\n");
    const qint64 first = display->model().firstRow();
    QApplication::processEvents();

    struct Case {
        int fromColumn;
        qint64 fromRow;
        int toColumn;
        qint64 toRow;
        QString text;
    };
    // Dragging backwards gives the same text. Going past a line's end takes the whole line without
    // trailing spaces, and a drag that starts and ends at one point selects nothing.
    const Case cases[] = {
        { 6, 0, 5, 1, QStringLiteral("beta\r\ngamma") },
        { 5, 1, 6, 0, QStringLiteral("beta\r\ngamma") },
        { 0, 0, 30, 2, QStringLiteral("alpha beta\r\ngamma delta\r\nepsilon") },
        { 2, 2, 2, 2, QString() },
    };
    for (const Case& c : cases) {
        drag(gap(c.fromColumn, first + c.fromRow), gap(c.toColumn, first + c.toRow));
        EXPECT_EQ(display->selectedText(), c.text);
        EXPECT_EQ(display->hasSelection(), !c.text.isEmpty());
    }

    // Selected text is painted in the highlight colours.
    drag(gap(0, first), gap(5, first));
    EXPECT_EQ(display->selectedText(), QStringLiteral("alpha"));
    const QImage image = picture();
    const QColor highlight = display->palette().color(QPalette::Highlight);
    // Just below the cell's top, above the glyph, where only the selection's background shows.
    EXPECT_EQ(pixel(image, QPointF(cell(2, first).x(), cell(2, first).y() - display->lineHeight() * 0.45)), highlight);

    // The selection stays on its text while new rows arrive and old ones are trimmed.
    drag(gap(6, first + 1), gap(4, first + 2));
    ASSERT_EQ(display->selectedText(), QStringLiteral("delta\r\nepsi"));
    // There are seven rows now, within the sixteen kept (ten screen rows plus six of scroll-back),
    // so nothing is trimmed.
    writeLines(1, 3);
    EXPECT_EQ(display->selectedText(), QStringLiteral("delta\r\nepsi"));
    EXPECT_EQ(display->model().firstRow(), first);
    // Eighteen rows are two more than sixteen, so the two oldest go, including the row where the
    // selection started.
    writeLines(4, 14);
    EXPECT_EQ(display->model().firstRow(), first + 2) << "the first row of the selection is gone";
    EXPECT_EQ(display->selectedText(), QStringLiteral("epsi"));
    writeLines(15, 20);
    EXPECT_EQ(display->selectedText(), QString());
    EXPECT_FALSE(display->hasSelection()) << "nothing of it is left";
    // The last row is empty after the final CR LF, so this selects in the row before it.
    drag(gap(0, display->model().lastRow() - 1), gap(3, display->model().lastRow() - 1));
    EXPECT_TRUE(display->hasSelection());
    display->clearSelection();
    EXPECT_FALSE(display->hasSelection());
    EXPECT_EQ(display->selectedText(), QString());
}

TEST_F(TerminalDisplayTest, SelectionOfWrappedTextIsAsShown)
{
    const int columns = display->model().viewColumns();
    display->Disp(QByteArray(columns, 'a') + "bbb\r\n");
    const qint64 first = display->model().firstRow();
    QApplication::processEvents();
    // The first row is full of "a", and "bbb" wraps to the next row. A selection over the wrap
    // joins the two rows with CR LF, as they are shown.
    drag(gap(columns - 2, first), gap(2, first + 1));
    EXPECT_EQ(display->selectedText(), QStringLiteral("aa\r\nbb"));

    // A re-wrap moves the text under the selection: it is dropped rather than pointing
    // elsewhere.
    display->setScreenColumns(10);
    EXPECT_EQ(display->selectedText(), QString());
}

TEST_F(TerminalDisplayTest, DraggingPastTheEdgeScrolls)
{
    display->setScrollbackRows(100);
    writeLines(1, 50);
    QApplication::processEvents();
    const qint64 top = display->topRow();
    mouse(QEvent::MouseButtonPress, gap(3, top + 2), Qt::LeftButton);
    // A point above the viewport scrolls up by one row for each move, two in all.
    mouse(QEvent::MouseMove, QPointF(0, -5), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPointF(0, -5), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPointF(0, -5), Qt::NoButton);
    EXPECT_EQ(display->topRow(), top - 2);
    EXPECT_EQ(display->selectedText(), QStringLiteral("line 39\r\nline 40\r\nline 41\r\nline 42\r\nline 43\r\nlin"));
}

} // namespace
