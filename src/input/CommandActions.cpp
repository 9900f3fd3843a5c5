/*
 * Carries out the menu, toolbar and input-line actions on the world in ProgramState::CurrentWorld,
 * reading and changing its WorldState and the frmOpen window that WorldWindows holds for that
 * slot. Work that belongs to the rest of the program goes through the Hooks callbacks and the
 * public StartLogging, StopLogging and StopReconnecting functions; some of these are checked for
 * being set before they are called. Closing and disconnecting share closeCurrent, the three list
 * editors share openEditor, and the puppet and page routings share toggleChatRoute, which shows
 * the chat pane first when it is hidden.
 */
#include "input/CommandActions.h"

#include "core/Program.h"
#include "frame/BusyPointer.h"
#include "frame/MDILanthorn.h"
#include "frame/WorldWindows.h"
#include "frame/frmOpen.h"
#include "frame/frmTool.h"
#include "input/ToolWindows.h"
#include "platform/TcpConnection.h"
#include "platform/TerminalDisplay.h"

#include <QLabel>

namespace lanthorn {

namespace {
// Appended by sendLine to every line sent to a world.
const QByteArray kCrLf = "\r\n";
} // namespace

CommandActions::CommandActions(
    Program& program, MDILanthorn& frame, frmTool& toolbar, WorldWindows& worlds, ToolWindows& tools, Hooks hooks)
    : m_program(program)
    , m_frame(frame)
    , m_toolbar(toolbar)
    , m_worlds(worlds)
    , m_tools(tools)
    , m_hooks(std::move(hooks))
{
}

frmOpen* CommandActions::current()
{
    return m_worlds.window(m_program.state.CurrentWorld);
}

bool CommandActions::isConnected(int slot)
{
    return m_worlds.window(slot)->IPPort1->Connected();
}

void CommandActions::sendLine(int slot, const QByteArray& line)
{
    m_worlds.window(slot)->IPPort1->sendData(line + kCrLf);
}

void CommandActions::ToggleWorld()
{
    m_worlds.ToggleWorld();
}

void CommandActions::CloseWorld()
{
    closeCurrent(false);
}

void CommandActions::DisconnectWorld()
{
    closeCurrent(true);
}

void CommandActions::closeCurrent(bool onlyDisableWhenUnconnected)
{
    // The world state is fetched before any question is asked, so every later step changes the
    // same slot.
    ProgramState& state = m_program.state;
    WorldState& world = state.WorldStates[state.CurrentWorld];
    frmOpen* window = current();
    // With no connection there is nothing to ask about: the steps below settle the world without
    // the confirmation.
    if (!window->IPPort1->Connected()) {
        // A world waiting to be connected again stops waiting with either command.
        if (StopReconnecting)
            StopReconnecting(state.CurrentWorld);
        // A world still being connected is given up by either command.
        if (onlyDisableWhenUnconnected && !world.Connecting) {
            // DisconnectWorld on an idle world that is not connecting only greys out the menu item
            // and keeps the world in use; CloseWorld goes on to drop it from the list.
            m_frame.mnuDisconnect->setEnabled(false);
            return;
        }
        world.InUse = false;
        m_worlds.RebuildWorldList();
        return;
    }
    // The question is asked only while the frame's confirm item is checked; any answer other than
    // 1 leaves the world connected and in use.
    if (m_frame.mnuConfirm->isChecked()) {
        const SiteRecord* site = state.findSiteOf(state.CurrentWorld);
        const QString name = site ? site->Name : QString();
        if (m_program.AskYesNo(QStringLiteral("Are you sure you want to disconnect from ") + name + u'?', 0) != 1)
            return;
    }
    // Asking may have taken a while: act on the world that was current when the player asked.
    window->IPPort1->setConnected(false);
    world.InUse = false;
    m_worlds.RebuildWorldList();
}

void CommandActions::ToggleLogging()
{
    const int slot = m_program.state.CurrentWorld;
    const WorldState& world = m_program.state.WorldStates[slot];
    if (!world.InUse) {
        m_program.ShowMessage(QStringLiteral("You can only log connected worlds."), MessageKind::Information);
        return;
    }
    // Picks the action that flips the current logging state; an action left unset makes the
    // command do nothing.
    const auto& action = world.Logging ? StopLogging : StartLogging;
    if (action)
        action(slot);
}

void CommandActions::openEditor(int& feature, const QString& question, const std::function<void()>& show, SwitchOn when)
{
    // A feature already switched on just shows its editor, with no question asked.
    if (feature) {
        show();
        return;
    }
    if (m_program.AskYesNo(question, 1) != 1)
        return;
    // AfterShowing shows the editor while the feature is still off and switches it on only
    // afterwards; BeforeShowing switches it on first, with the busy pointer up while the editor
    // loads.
    if (when == SwitchOn::AfterShowing) {
        show();
        feature = 1;
        return;
    }
    BusyPointer::show();
    feature = 1;
    show();
    BusyPointer::restore();
}

void CommandActions::OpenGagEditor()
{
    openEditor(m_program.state.Features.GagsEnabled,
        QStringLiteral("Gags are currently disabled, do you want to enable them now?"), m_hooks.showGagEditor,
        SwitchOn::BeforeShowing);
}

void CommandActions::OpenTriggerEditor()
{
    // Runs on every open, whether or not the player then agrees to switch triggers on.
    if (m_hooks.resumeTriggers)
        m_hooks.resumeTriggers();
    openEditor(m_program.state.Features.TriggersEnabled,
        QStringLiteral("Triggers are currently disabled, do you want to enable them now?"), m_hooks.showTriggerEditor,
        SwitchOn::AfterShowing);
}

void CommandActions::OpenLogOptions()
{
    openEditor(m_program.state.Features.LogOmissionsEnabled,
        QStringLiteral("Log Omissions are currently disabled, do you want to enable them now?"), m_hooks.showLogOptions,
        SwitchOn::BeforeShowing);
}

void CommandActions::OpenQuoteWindow()
{
    // The check comes first, so the quote window never opens for a world that cannot receive text.
    if (!isConnected(m_program.state.CurrentWorld)) {
        m_program.ShowMessage(QStringLiteral("You can only quote to connected worlds."), MessageKind::Information);
        return;
    }
    m_tools.ShowQuoteWindow();
}

void CommandActions::ShowSendHistory()
{
    if (m_hooks.showSendHistory)
        m_hooks.showSendHistory();
}

void CommandActions::QuitProgram()
{
    if (m_program.AskYesNo(QStringLiteral("Are you sure you want to quit Lanthorn?"), 0) != 1)
        return;
    // Only a yes answer saves and ends; saveAndEnd is called without a check that it is set.
    m_hooks.saveAndEnd();
}

void CommandActions::ShowChatPane()
{
    frmOpen* window = current();
    // The chat pane takes the main display's font and colours each time it is shown, and its old
    // contents are cleared.
    window->Chat->setFont(window->Term->font());
    window->Chat->setForeColor(window->Term->ForeColor());
    window->Chat->setBackColor(window->Term->BackColor());
    window->Chat->show();
    window->Chat->Disp(kClearScreen);
    m_program.state.WorldStates[m_program.state.CurrentWorld].SplitScreen = true;
    // The layout runs after SplitScreen is set, since the window's arrangement depends on it.
    m_worlds.LayoutWorldWindow(window);
}

void CommandActions::HideChatPane()
{
    frmOpen* window = current();
    window->Chat->hide();
    // Hiding keeps the puppet and page routings; only toggleChatPane clears them.
    m_program.state.WorldStates[m_program.state.CurrentWorld].SplitScreen = false;
    m_worlds.LayoutWorldWindow(window);
}

void CommandActions::toggleChatPane()
{
    BusyPointer::show();
    WorldState& world = m_program.state.WorldStates[m_program.state.CurrentWorld];
    // Closing the pane with "/chat" also switches both routings off, so nothing stays routed to a
    // hidden pane.
    if (world.SplitScreen) {
        HideChatPane();
        world.PuppetsToChat = false;
        world.PagesToChat = false;
    } else {
        ShowChatPane();
    }
    BusyPointer::restore();
}

void CommandActions::togglePuppets()
{
    toggleChatRoute(&WorldState::PuppetsToChat);
}

void CommandActions::togglePages()
{
    toggleChatRoute(&WorldState::PagesToChat);
}

void CommandActions::toggleChatRoute(bool WorldState::*route)
{
    WorldState& world = m_program.state.WorldStates[m_program.state.CurrentWorld];
    // With the pane showing, the routing flips; with it hidden, the pane is shown and the routing
    // is switched on rather than flipped.
    if (world.SplitScreen) {
        world.*route = !(world.*route);
    } else {
        ShowChatPane();
        world.*route = true;
    }
}

void CommandActions::TogglePause()
{
    WorldState& world = m_program.state.WorldStates[m_program.state.CurrentWorld];
    frmOpen* window = current();
    if (world.Paused) {
        m_toolbar.lblPause->clear();
        world.Paused = false;
        // Resuming lets the connection take in data again and clears the toolbar's pause label.
        window->IPPort1->setAcceptData(true);
    } else {
        // The label names the paused world by its window caption, e.g. "Moor is Paused!" for a
        // caption of "Moor".
        m_toolbar.lblPause->setText(window->caption() + QStringLiteral(" is Paused!"));
        world.Paused = true;
        window->IPPort1->setAcceptData(false);
    }
}

void CommandActions::look()
{
    sendToCurrentIfConnected("look", QStringLiteral("Nothing to look at."));
}

void CommandActions::who()
{
    // The WHO capture is armed only when the line was actually sent and the who window feature is
    // on.
    if (sendToCurrentIfConnected("WHO", QStringLiteral("You must be connected to do that."))
        && m_program.state.Features.WhoWindowEnabled != 0)
        m_tools.ArmWhoCapture(current());
}

bool CommandActions::sendToCurrentIfConnected(const QByteArray& line, const QString& notConnected)
{
    const int slot = m_program.state.CurrentWorld;
    // The check comes before sendLine, so an unconnected world gets the given message instead of a
    // send.
    if (!isConnected(slot)) {
        m_program.ShowMessage(notConnected, MessageKind::Information);
        return false;
    }
    sendLine(slot, line);
    // After a send the input gets the focus back, because the action came from a toolbar button.
    m_hooks.focusInput();
    return true;
}

} // namespace lanthorn
