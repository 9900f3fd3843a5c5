#pragma once

#include "incoming/IncomingMainFrame.h"

#include <functional>

namespace lanthorn {

class MDILanthorn;
class ToolWindows;
class WorldWindows;

/// What the incoming text pipeline asks of the main frame, answered by the frame, its world
/// windows, the input box and the WHO capture.
class MainFrameForIncoming : public IncomingMainFrame {
public:
    MainFrameForIncoming(MDILanthorn& frame, WorldWindows& worlds, ToolWindows& tools);

    bool isMinimized() const override;
    bool notifyChecked() const override;
    void setCaption(const QString& caption) override;
    int AddActivity(const QString& caption) override;
    void GrabResult(const QByteArray& line) override;
    void RebuildWorldList() override;
    void LogLine(const QByteArray& plain, int slot) override;
    void WhoCapture(const QByteArray& text, IncomingWorldWindow& window) override;
    void WhoCancel(IncomingWorldWindow& window) override;

    /// Where a grab answer goes (the input box).
    std::function<void(const QByteArray&)> grabResult;
    /// Where the units of logged worlds go (the log writer).
    std::function<void(const QByteArray& plain, int slot)> logLine;

private:
    MDILanthorn& m_frame;
    WorldWindows& m_worlds;
    ToolWindows& m_tools;
};

} // namespace lanthorn
