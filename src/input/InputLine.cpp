/*
 * Handles what the player types: an event filter on the input box routes key presses to inputKey,
 * Enter either sends the box's text to the current world or runs it as a client command, and keys
 * that the box does not use go on to HandleWorldKey for scrolling, help, pause, macros and the
 * number pad. Sending goes through CommandActions::sendLine, with the send errors caught and
 * reported here. The send history lives in the program state and is reached through a SendHistory
 * built for each use.
 */
#include "input/InputLine.h"

#include "core/LanthornError.h"
#include "core/Program.h"
#include "frame/WorldWindows.h"
#include "frame/frmOpen.h"
#include "input/ClientCommand.h"
#include "input/CommandActions.h"
#include "input/FormIn.h"
#include "input/InputLineText.h"
#include "input/Macros.h"
#include "input/SendHistory.h"
#include "platform/KeyCodes.h"
#include "platform/TerminalDisplay.h"
#include "platform/UiServices.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <algorithm>
#include <utility>

namespace lanthorn {

namespace {

/// World text as the input box shows it: UTF-8 where it is valid, Latin-1 where it is not.
QString decodeWorldText(const QByteArray& bytes)
{
    // A stateless decoder checks the whole text at once, so one bad sequence makes all of it
    // Latin-1: the bytes "caf" plus 0xE9 are not valid UTF-8 and show as "café".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

/// The box holds its lines separated by LF; a world gets them separated by CR LF.
QByteArray wireText(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // CR LF is first reduced to LF so that the next step does not turn it into CR CR LF:
    // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    bytes.replace("\r\n", "\n");
    bytes.replace('\n', "\r\n");
    return bytes;
}

} // namespace

InputLine::InputLine(
    Program& program, UiServices& services, FormIn& input, WorldWindows& worlds, CommandActions& actions, Hooks hooks)
    : m_program(program)
    , m_services(services)
    , m_box(input.txtOutBound)
    , m_worlds(worlds)
    , m_actions(actions)
    , m_hooks(std::move(hooks))
{
    // The filter sees the box's events before the box does, which lets inputKey take keys away
    // from it.
    m_box->installEventFilter(this);
}

void InputLine::showBoxText(const QString& text)
{
    m_box->setPlainText(text);
    m_box->moveCursor(QTextCursor::End);
}

bool InputLine::sendToCurrentWorld(const QString& text)
{
    try {
        // sendLine adds a final CR LF after the lines that wireText has already joined with CR LF.
        m_actions.sendLine(m_program.state.CurrentWorld, wireText(text));
        return true;
    } catch (const LanthornError& error) {
        // A NotConnected error gets a warning; any other error number is shown as critical, with
        // its number and description.
        if (error.number() == ErrorNumber::NotConnected)
            m_program.ShowMessage(QStringLiteral("Failure to send: Not Connected!"), MessageKind::Warning);
        else
            m_program.ShowMessage(
                QStringLiteral("Error Sending: ") + QString::number(error.number()) + error.description(),
                MessageKind::Critical);
        return false;
    }
}

void InputLine::Enter()
{
    const QString text = m_box->toPlainText();
    // The box is cleared before the text is sent or run, so a command starts with an empty box
    // that it may fill (grab, unknown command).
    m_box->clear();
    if (text.startsWith(u'/')) {
        RunCommand(text);
        return;
    }
    if (!sendToCurrentWorld(text)) {
        // The line stays, so it can be sent again once the world is connected.
        if (m_box->toPlainText().isEmpty())
            showBoxText(text);
        return;
    }
    // Only lines that were sent go into the history; client commands and failed sends never do.
    SendHistory(m_program.state).AddToHistory(text);
    m_box->setFocus();
}

void InputLine::RunCommand(const QString& line)
{
    const ClientCommand command = ParseClientCommand(line);
    ProgramState& state = m_program.state;
    switch (command.kind) {
    case ClientCommandKind::Grab:
        // An empty grab argument sends nothing; the world's answer comes back through GrabResult.
        if (!command.argument.isEmpty())
            sendToCurrentWorld(command.argument);
        break;
    case ClientCommandKind::ToggleWorld:
        m_actions.ToggleWorld();
        break;
    case ClientCommandKind::CloseWorld:
        m_actions.CloseWorld();
        break;
    case ClientCommandKind::DisconnectWorld:
        m_actions.DisconnectWorld();
        break;
    case ClientCommandKind::ShowKeys:
        m_hooks.showKeys();
        break;
    case ClientCommandKind::ShowSettings:
        m_hooks.showSettings();
        break;
    case ClientCommandKind::OpenTriggerEditor:
        m_actions.OpenTriggerEditor();
        break;
    case ClientCommandKind::OpenGagEditor:
        m_actions.OpenGagEditor();
        break;
    case ClientCommandKind::OpenQuoteWindow:
        m_actions.OpenQuoteWindow();
        break;
    case ClientCommandKind::ShowLogViewer:
        m_hooks.showLogViewer();
        break;
    case ClientCommandKind::OpenConnectWindow:
        m_hooks.openConnectWindow();
        break;
    case ClientCommandKind::ConnectByName:
        m_hooks.connectByName(command.argument);
        break;
    case ClientCommandKind::ShowMail:
        m_hooks.showMail();
        break;
    case ClientCommandKind::ShowSendHistory:
        m_actions.ShowSendHistory();
        break;
    case ClientCommandKind::ToggleLogging:
        m_actions.ToggleLogging();
        break;
    case ClientCommandKind::ClearScreen: {
        frmOpen* window = m_worlds.window(state.CurrentWorld);
        window->Term->Disp(kClearScreen);
        // The chat pane is cleared as well, but only while it is showing.
        if (state.WorldStates[state.CurrentWorld].SplitScreen)
            window->Chat->Disp(kClearScreen);
        break;
    }
    case ClientCommandKind::ToggleChatPane:
        m_actions.toggleChatPane();
        break;
    case ClientCommandKind::TogglePuppets:
        m_actions.togglePuppets();
        break;
    case ClientCommandKind::TogglePages:
        m_actions.togglePages();
        break;
    case ClientCommandKind::QuitProgram:
        m_actions.QuitProgram();
        break;
    case ClientCommandKind::Unknown:
        // An unknown command leaves the box holding kUnknownCommandText instead of the typed line.
        showBoxText(kUnknownCommandText);
        break;
    }
}

bool InputLine::HandleWorldKey(int keyCode, int shift, frmOpen* window)
{
    if (!window)
        return false;
    // Any shift state other than zero makes the scroll keys act on the chat pane instead of the
    // main display.
    TerminalDisplay* display = shift != 0 ? window->Chat : window->Term;
    ProgramState& state = m_program.state;
    switch (keyCode) {
    // The four scroll cases return false, so the key is not used up and the focused box still gets
    // it.
    case 33:
        display->scrollPageUp();
        return false;
    case 34:
        display->scrollPageDown();
        return false;
    case 38:
        // The arrow keys scroll only while the box holds at most kArrowScrollLimit characters;
        // with longer text they are left to move in the box.
        if (m_box->toPlainText().size() <= kArrowScrollLimit)
            display->scrollLineUp();
        return false;
    case 40:
        if (m_box->toPlainText().size() <= kArrowScrollLimit)
            display->scrollLineDown();
        return false;
    case 112:
        m_services.showHelp(HelpCommand::Contents);
        return true;
    case 19:
        m_actions.TogglePause();
        return true;
    default:
        break;
    }
    // A macro key is used up even when the world is not connected or the key has no macro, so it
    // never reaches the box.
    if (keyCode >= kFirstMacroKeyCode && keyCode <= kLastMacroKeyCode) {
        if (m_actions.isConnected(state.CurrentWorld)) {
            if (const std::optional<QString> macro = MacroText(m_program, keyCode))
                sendToCurrentWorld(*macro);
        }
        return true;
    }
    if (keyCode >= 96 && keyCode <= 105) {
        // Without a connection or with the number pad map off, the key is not used up and types
        // into the box as usual.
        if (!m_actions.isConnected(state.CurrentWorld) || !state.Features.NumberPadMap)
            return false;
        // The box is emptied, so the word mapped by NumberPadWord is sent in place of anything
        // typed there.
        m_box->clear();
        sendToCurrentWorld(NumberPadWord(keyCode));
        return true;
    }
    return false;
}

void InputLine::typedIntoDisplay(QString& text)
{
    // Typed text goes on to the input box, and Enter starts a new line there (it does not
    // send). Other control characters (Backspace, Esc, Ctrl+letter) and the characters some
    // platforms give function keys mean nothing in the box: they are dropped.
    const QString typed = std::exchange(text, QString());
    // Working on UCS-4 code points checks a surrogate pair as one character, so a printable
    // character beyond the BMP is not taken for a control.
    const QList<uint> characters = typed.toUcs4();
    const bool printable
        = std::all_of(characters.begin(), characters.end(), [](uint c) { return QChar::isPrint(char32_t(c)); });
    // A single non-printable character drops the whole text; a lone CR is the one exception and
    // goes into the box.
    if (!printable && typed != QStringLiteral("\r"))
        return;
    m_box->setFocus();
    m_box->moveCursor(QTextCursor::End);
    m_box->insertPlainText(typed);
}

void InputLine::GrabResult(const QByteArray& line)
{
    // The qualified name calls the free GrabResult function, not this member, which would
    // otherwise hide it.
    showBoxText(lanthorn::GrabResult(decodeWorldText(line)));
}

bool InputLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::ShortcutOverride) {
        // The frame's Edit items own Ctrl+C, Ctrl+V and Ctrl+A, also while the box has the
        // focus; the history and prefix keys are the box's own.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ending the ShortcutOverride without accepting it keeps the box from claiming these keys,
        // so the frame's shortcuts fire.
        if (key->modifiers() == Qt::ControlModifier
            && (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_A))
            return true;
        if (key->modifiers() == Qt::ControlModifier
            && QList<int> { Qt::Key_P, Qt::Key_N, Qt::Key_U, Qt::Key_S, Qt::Key_T, Qt::Key_B }.contains(key->key())) {
            // Accepting the override claims the key for the box, so it comes back as a KeyPress
            // that inputKey handles instead of starting a shortcut.
            event->accept();
            return true;
        }
    }
    // The result of inputKey decides whether the box still gets the key press.
    if (watched == m_box && event->type() == QEvent::KeyPress)
        return inputKey(static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool InputLine::inputKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The keypad Enter always sends, and so does Return without the keypad flag; a Return that
        // carries the keypad flag goes on to HandleWorldKey instead.
        if (!(event->modifiers() & Qt::KeypadModifier) || event->key() == Qt::Key_Enter) {
            Enter();
            return true;
        }
    }
    // The modifiers must be Ctrl alone, so Ctrl+Shift+P, for example, is not a history key.
    if (event->modifiers() == Qt::ControlModifier) {
        SendHistory history(m_program.state);
        switch (event->key()) {
        case Qt::Key_P:
            showBoxText(history.HistoryBack());
            return true;
        case Qt::Key_N:
            showBoxText(history.HistoryForward());
            return true;
        case Qt::Key_U:
            m_box->clear();
            return true;
        case Qt::Key_S:
            showBoxText(PrefixLines(m_box->toPlainText(), QStringLiteral("say ")));
            return true;
        case Qt::Key_T:
            showBoxText(PrefixLines(m_box->toPlainText(), QStringLiteral("@emit ")));
            return true;
        case Qt::Key_B:
            // Ctrl+B stores the box's text in the history without sending it, then empties the
            // box.
            history.AddToHistory(m_box->toPlainText());
            m_box->clear();
            m_box->setFocus();
            return true;
        default:
            break;
        }
    }
    // Every key not handled above goes to the current world's window, given as a Windows-style key
    // code and shift state.
    return HandleWorldKey(
        WindowsKeyCode(event), ShiftState(event->modifiers()), m_worlds.window(m_program.state.CurrentWorld));
}

} // namespace lanthorn
