// Painting a full terminal display of 200 x 50 characters of coloured text, offscreen.
#include "platform/TerminalDisplay.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace lanthorn;

namespace {

constexpr int kColumns = 200;
constexpr int kRows = 50;

/// A display of kColumns x kRows cells filled with rows of eight colour runs each, with this
/// much scroll-back kept and full.
std::unique_ptr<TerminalDisplay> filledDisplay(int scrollbackRows = 100)
{
    auto display = std::make_unique<TerminalDisplay>();
    display->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    display->setScrollBarVisible(false);
    display->resize(int(std::ceil(kColumns * display->cellWidth())), kRows * display->lineHeight());
    display->setRows(kRows);
    display->setScrollbackRows(scrollbackRows);
    display->show();
    for (int row = 0; row < scrollbackRows + kRows + 10; ++row) {
        QByteArray line;
        for (int run = 0; run < 8; ++run) {
            line += "\x1b[" + QByteArray(run % 2 ? "1;" : "") + "3" + QByteArray::number((row + run) % 8) + ";4"
                + QByteArray::number((row + run + 3) % 8) + "m";
            line += QByteArray("The quick brown fox jumps.").leftJustified(kColumns / 8, '-');
        }
        display->Disp(line + "\x1b[0m\r\n");
    }
    QApplication::processEvents();
    return display;
}

void BM_RenderFullScreenIntoImage(benchmark::State& state)
{
    const auto display = filledDisplay();
    QImage image(display->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        display->viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["columns"] = display->model().viewColumns();
    state.counters["rows"] = display->visibleRows();
}
BENCHMARK(BM_RenderFullScreenIntoImage)->Unit(benchmark::kMicrosecond);

void BM_RepaintFullScreen(benchmark::State& state)
{
    const auto display = filledDisplay();
    for (auto _ : state)
        display->viewport()->repaint();
}
BENCHMARK(BM_RepaintFullScreen)->Unit(benchmark::kMicrosecond);

// A page up in a full scroll-back of 100,000 lines and the repaint it causes: what the player
// waits for at every Page Up.
void BM_RepaintAfterScrollInFullScrollback(benchmark::State& state)
{
    const auto display = filledDisplay(int(state.range(0)));
    for (auto _ : state) {
        if (display->topRow() <= display->model().firstRow())
            display->scroll(TerminalDisplay::ScrollRequest::PageDown); // back to the newest text
        display->scroll(TerminalDisplay::ScrollRequest::PageUp);
        display->viewport()->repaint();
    }
    state.counters["kept_rows"] = double(display->model().lastRow() - display->model().firstRow() + 1);
}
BENCHMARK(BM_RepaintAfterScrollInFullScrollback)->Unit(benchmark::kMicrosecond)->Arg(100)->Arg(100000);

} // namespace
