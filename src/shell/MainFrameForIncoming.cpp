/*
 * Answers the incoming-text pipeline's requests to the main frame. Window state, caption and
 * notify questions go to the MDILanthorn frame; activity and the world list go to WorldWindows;
 * WHO capture goes to ToolWindows. Grab answers and log lines go to two callbacks that are set
 * from outside. Only references are held, so the three objects must outlive this one.
 */
#include "shell/MainFrameForIncoming.h"

#include "frame/MDILanthorn.h"
#include "frame/WorldWindows.h"
#include "input/ToolWindows.h"

namespace lanthorn {

MainFrameForIncoming::MainFrameForIncoming(MDILanthorn& frame, WorldWindows& worlds, ToolWindows& tools)
    : m_frame(frame)
    , m_worlds(worlds)
    , m_tools(tools)
{
}

bool MainFrameForIncoming::isMinimized() const
{
    return m_frame.isMinimized();
}

bool MainFrameForIncoming::notifyChecked() const
{
    return m_frame.mnuNotify->isChecked();
}

void MainFrameForIncoming::setCaption(const QString& caption)
{
    m_frame.setWindowTitle(caption);
}

int MainFrameForIncoming::AddActivity(const QString& caption)
{
    return m_worlds.AddActivity(caption);
}

void MainFrameForIncoming::GrabResult(const QByteArray& line)
{
    // While the callback is unset, the grab answer is dropped.
    if (grabResult)
        grabResult(line);
}

void MainFrameForIncoming::RebuildWorldList()
{
    m_worlds.RebuildWorldList();
}

void MainFrameForIncoming::LogLine(const QByteArray& plain, int slot)
{
    // While the callback is unset, the logged line is dropped.
    if (logLine)
        logLine(plain, slot);
}

void MainFrameForIncoming::WhoCapture(const QByteArray& text, IncomingWorldWindow& window)
{
    m_tools.WhoCapture(text, window);
}

void MainFrameForIncoming::WhoCancel(IncomingWorldWindow& window)
{
    m_tools.WhoCancel(window);
}

} // namespace lanthorn
