#pragma once

#include "input/QuoteSender.h"
#include "input/WhoCapture.h"

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace lanthorn {

class IncomingWorldWindow;
class Program;
class UiServices;
class WorldWindows;
class frmOpen;
class frmQuote;
class frmTool;
class frmWho;

/// The input subsystem's tool windows and what runs behind them: the quote window with the
/// quote being sent (and its toolbar status), and the WHO window with the WHO capture. The
/// windows are made when first needed.
class ToolWindows : public QObject, private QuoteWorlds {
    Q_OBJECT
public:
    /// What the tool windows need of the rest of the program.
    struct Hooks {
        /// Tiles the program's background picture over a window.
        std::function<void(QWidget*)> tileBackground;
        std::function<void()> focusInput;
    };

    ToolWindows(Program& program, UiServices& ui, WorldWindows& worlds, frmTool& toolbar, Hooks hooks);
    ~ToolWindows() override;

    /// Shows the quote window for the current world (which the caller found connected); while
    /// a quote is being sent, says so instead.
    void ShowQuoteWindow();
    /// Null while the quote window is not open.
    frmQuote* quoteWindow() const { return m_quoteWindow.get(); }
    QuoteSender& quote() { return m_sender; }

    /// A world slot was released: a quote to it stops.
    void WorldReleased(int slot);

    /// A WHO request was sent to the world of this window: its capture starts fresh, and no
    /// other world's capture stays armed.
    void ArmWhoCapture(frmOpen* window);
    /// The line chain's WHO capture step: a line of the current world while its capture is
    /// armed, and the cancel for a line of an armed world that is not the current one.
    void WhoCapture(const QByteArray& text, IncomingWorldWindow& window);
    void WhoCancel(IncomingWorldWindow& window);
    /// Null until the first answer was shown.
    frmWho* whoWindow() const { return m_whoWindow.get(); }
    /// New WHO settings were saved: the WHO window takes them.
    void WhoLookChanged();
    const lanthorn::WhoCapture& capture() const { return m_capture; }

private:
    bool isConnected(int slot) override;
    void send(int slot, const QByteArray& bytes) override;
    void showInDisplay(int slot, const QByteArray& text) override;

    void startQuote(const QString& file, int delayMs, const QString& prefix);
    void unloadQuoteWindow();

    Program& m_program;
    UiServices& m_ui;
    WorldWindows& m_worlds;
    frmTool& m_toolbar;
    Hooks m_hooks;
    QuoteSender m_sender;
    std::unique_ptr<frmQuote> m_quoteWindow;
    int m_quoteWindowWorld = 0; // the slot of the world the open quote window names
    lanthorn::WhoCapture m_capture;
    std::unique_ptr<frmWho> m_whoWindow;
};

} // namespace lanthorn
