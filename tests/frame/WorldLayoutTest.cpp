// The world windows fill the world area whatever changes its size.
#include "ShellTest.h"
#include "frame/MDILanthorn.h"
#include "frame/frmOpen.h"

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QSplitter>
#include <functional>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class WorldLayoutTest : public ShellTest {
protected:
    MDILanthorn* frame = nullptr;

    // Starts a returning player's shell at 700 by 500. Processing events lets the layout settle
    // before anything is measured.
    void SetUp() override
    {
        setUpAsReturningPlayer();
        startShell();
        frame = shell->mainFrame();
        frame->resize(700, 500);
        QApplication::processEvents();
    }

    /// Drags the border between the world area and the input window down by dy pixels.
    void dragBorder(int dy)
    {
        // Handle 1 of the splitter is the border between the world area and the input window.
        QSplitterHandle* border = frame->findChild<QSplitter*>()->handle(1);
        const QPoint from = border->rect().center();
        // Press, move and release are sent straight to the handle with local and global positions,
        // so no real pointer is needed. The release carries no held buttons.
        const auto send = [border](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, border->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(border, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(0, dy), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPoint(0, dy), Qt::NoButton);
    }
};

TEST_F(WorldLayoutTest, TheWorldWindowFillsTheWorldAreaWhateverChangesItsSize)
{
    frmOpen* world = shell->WorldWindow(0);
    const QWidget* area = frame->worldArea()->viewport();
    // The world window must exactly cover the world area's viewport, starting at its top-left
    // corner.
    ASSERT_EQ(world->geometry(), QRect(QPoint(0, 0), area->size()));
    const struct {
        const char* name;
        std::function<void(int dy)> moveBorder;
    } ways[] = {
        { "dragging the border", [this](int dy) { dragBorder(dy); } },
        { "the program", [this](int dy) { frame->setInputHeight(frame->inputHeight() - dy); } },
    };
    for (const auto& way : ways) {
        // -70 raises the border and makes the input window 70 pixels taller; 50 then lowers it.
        for (const int dy : { -70, 50 }) {
            SCOPED_TRACE(std::string(way.name) + " by " + std::to_string(dy));
            const int before = frame->inputHeight();
            way.moveBorder(dy);
            ASSERT_EQ(frame->inputHeight(), before - dy);
            EXPECT_EQ(world->geometry(), QRect(QPoint(0, 0), area->size()));
        }
    }
    // Resizing the whole frame must also leave the world window filling the area.
    frame->resize(640, 560);
    QApplication::processEvents();
    EXPECT_EQ(world->geometry(), QRect(QPoint(0, 0), area->size())) << "resizing the frame";
}

} // namespace
