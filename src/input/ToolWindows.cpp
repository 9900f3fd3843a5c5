/*
 * Owns the quote window, the quote sender, the WHO window and the WHO capture, and is itself the
 * QuoteWorlds the sender works through, reaching each world window by slot. A quote flows from
 * ShowQuoteWindow, which makes the window for the current world, through the window's
 * startRequested signal to startQuote. startQuote checks the world, reads the file, unloads the
 * window and starts the sender. WHO lines go from ArmWhoCapture through WhoCapture, which hands
 * each line to the capture and, when the capture closes or gives up, takes the world window's
 * marker down.
 */
#include "input/ToolWindows.h"

#include "core/Program.h"
#include "frame/WorldWindows.h"
#include "frame/frmOpen.h"
#include "frame/frmTool.h"
#include "input/frmQuote.h"
#include "input/frmWho.h"
#include "platform/TcpConnection.h"
#include "platform/TerminalDisplay.h"
#include "platform/UiServices.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace lanthorn {

ToolWindows::ToolWindows(Program& program, UiServices& ui, WorldWindows& worlds, frmTool& toolbar, Hooks hooks)
    : m_program(program)
    , m_ui(ui)
    , m_worlds(worlds)
    , m_toolbar(toolbar)
    , m_hooks(std::move(hooks))
    , m_sender(program, *this)
{
    // The toolbar status follows the sender's signals: it is shown on start, reads "Quote Aborted"
    // with the button hidden on a cancel, and is cleared on any end.
    connect(m_toolbar.cmdCancel, &QPushButton::clicked, &m_sender, &QuoteSender::Cancel);
    connect(&m_sender, &QuoteSender::started, this, [this] {
        m_toolbar.lblQuote->setText(QStringLiteral("Quote In Progress."));
        m_toolbar.cmdCancel->setVisible(true);
    });
    connect(&m_sender, &QuoteSender::cancelRequested, this, [this] {
        m_toolbar.cmdCancel->setVisible(false);
        m_toolbar.lblQuote->setText(QStringLiteral("Quote Aborted"));
    });
    connect(&m_sender, &QuoteSender::ended, this, [this] {
        m_toolbar.lblQuote->clear();
        m_toolbar.cmdCancel->setVisible(false);
    });
}

ToolWindows::~ToolWindows() = default;

void ToolWindows::ShowQuoteWindow()
{
    if (m_sender.isRunning()) {
        m_program.ShowMessage(m_sender.cancelPending()
                ? QStringLiteral("The quote that was cancelled stops at its next line. Try again then.")
                : QStringLiteral("A quote is already running. Cancel it first."),
            MessageKind::Information);
        return;
    }
    // An open window is reused as it is, still naming the world it was made for, even if the
    // current world has changed since.
    if (!m_quoteWindow) {
        const int slot = m_program.state.CurrentWorld;
        m_quoteWindow = std::make_unique<frmQuote>(m_program, m_ui, m_worlds.window(slot)->caption());
        m_quoteWindowWorld = slot;
        if (m_hooks.tileBackground)
            m_hooks.tileBackground(m_quoteWindow.get());
        connect(m_quoteWindow.get(), &frmQuote::startRequested, this, &ToolWindows::startQuote);
        connect(m_quoteWindow.get(), &frmQuote::unloadRequested, this, [this] {
            unloadQuoteWindow();
            m_hooks.focusInput();
        });
    }
    m_quoteWindow->show();
    m_ui.setAlwaysOnTop(m_quoteWindow.get(), true);
    m_quoteWindow->raise();
    m_quoteWindow->activateWindow();
}

void ToolWindows::unloadQuoteWindow()
{
    if (!m_quoteWindow)
        return;
    m_quoteWindow->hide();
    // Disconnecting first means a click still being handled cannot reach startQuote or the unload
    // lambda again.
    m_quoteWindow->disconnect(this);
    // The window may be in the middle of its own click handler.
    m_quoteWindow.release()->deleteLater();
}

void ToolWindows::startQuote(const QString& file, int delayMs, const QString& prefix)
{
    // The quote goes to the world the window names, when it is still there: not to a world
    // that took its slot meanwhile, nor to the world the player went to.
    const int slot = m_quoteWindowWorld;
    // The label holds the caption the slot's world had when the window was made, so a different
    // world now in that slot fails this comparison.
    const bool named = m_worlds.window(slot)->caption() == m_quoteWindow->lblWorld->text();
    if (!named || !m_program.state.WorldStates.value(slot).InUse || !isConnected(slot)) {
        unloadQuoteWindow();
        m_program.ShowMessage(QStringLiteral("Quoting Stopped, Connection Lost!"), MessageKind::Information);
        m_hooks.focusInput();
        return;
    }
    QByteArray text;
    try {
        text = ReadQuoteFile(file);
    } catch (const LanthornError& error) {
        unloadQuoteWindow();
        m_program.ShowMessage(
            QStringLiteral("The file you selected could not be opened: ") + error.description(), MessageKind::Critical);
        m_hooks.focusInput();
        return;
    }
    // The window is unloaded before the quote starts, so a later ShowQuoteWindow finds no window
    // and makes one for the world that is current then.
    unloadQuoteWindow();
    m_sender.Start(slot, delayMs, prefix, std::move(text));
    m_hooks.focusInput();
}

void ToolWindows::WorldReleased(int slot)
{
    m_sender.WorldReleased(slot);
}

bool ToolWindows::isConnected(int slot)
{
    return m_worlds.window(slot)->IPPort1->Connected();
}

void ToolWindows::send(int slot, const QByteArray& bytes)
{
    m_worlds.window(slot)->IPPort1->sendData(bytes);
}

void ToolWindows::showInDisplay(int slot, const QByteArray& text)
{
    m_worlds.window(slot)->Term->Disp(text);
}

void ToolWindows::ArmWhoCapture(frmOpen* window)
{
    // Disarming every window first leaves only this window's world feeding the single shared
    // capture.
    for (frmOpen* other : m_worlds.windows())
        other->disarmWho();
    m_capture.Arm();
    if (m_whoWindow)
        m_whoWindow->PlayerName->clear();
    window->lblWHO->setText(QStringLiteral("WHO"));
}

void ToolWindows::WhoCapture(const QByteArray& text, IncomingWorldWindow& window)
{
    switch (m_capture.Capture(text)) {
    case lanthorn::WhoCapture::Step::Closed:
        window.disarmWho();
        if (!m_whoWindow) {
            m_whoWindow = std::make_unique<frmWho>(m_program, m_ui);
            if (m_hooks.tileBackground)
                m_hooks.tileBackground(m_whoWindow.get());
        }
        // A capture that gave up is never shown; its rows stay in the capture until the next Arm
        // or Cancel.
        m_whoWindow->ShowAnswer(m_capture.title(), m_capture.rows());
        break;
    case lanthorn::WhoCapture::Step::GaveUp:
        window.disarmWho();
        break;
    default:
        break;
    }
}

void ToolWindows::WhoCancel(IncomingWorldWindow& window)
{
    m_capture.Cancel();
    if (m_whoWindow)
        m_whoWindow->PlayerName->clear();
    window.disarmWho();
}

void ToolWindows::WhoLookChanged()
{
    if (m_whoWindow)
        m_whoWindow->LookChanged();
}

} // namespace lanthorn
