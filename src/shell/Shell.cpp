/*
 * Runs the program from its first check to the ready main frame, then ties the windows together
 * until exit. start() checks the stored files and shows the start window. When the stored settings
 * version differs, it runs the yes/no questions and the set-up wizard, and the whole start-up runs
 * again once the wizard finishes. Otherwise it loads the feature switches, screen defaults and the
 * filter lists the switches allow, then LoadMainFrame builds the frame and its collaborators in
 * dependency order and connects their signals through lambdas over this object. Secondary windows
 * are created the first time they are asked for. Exit stores the placement and switches before
 * ending the program.
 */
#include "shell/Shell.h"

#include "core/FirstPlacement.h"
#include "core/Program.h"
#include "core/ProgramFiles.h"
#include "core/ScreenSettings.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"
#include "core/StartupSettings.h"
#include "core/frmBit.h"
#include "core/frmStart.h"
#include "editors/FilterEditors.h"
#include "editors/FilterListLoaders.h"
#include "frame/BusyPointer.h"
#include "frame/FontChoices.h"
#include "frame/MDILanthorn.h"
#include "frame/Twips.h"
#include "frame/WorldWindows.h"
#include "frame/frmOpen.h"
#include "frame/frmTool.h"
#include "incoming/LineChain.h"
#include "input/CommandActions.h"
#include "input/FormIn.h"
#include "input/InputLine.h"
#include "input/ToolWindows.h"
#include "input/frmHistory.h"
#include "input/frmKeys.h"
#include "log/LogCommands.h"
#include "mail/MailRoom.h"
#include "platform/TcpConnection.h"
#include "platform/TerminalDisplay.h"
#include "platform/UiServices.h"
#include "shell/MainFrameForIncoming.h"
#include "shell/Preferences.h"
#include "shell/UnwrapText.h"
#include "shell/frmAbout.h"
#include "shell/frmAskFor.h"
#include "shell/frmHelp.h"
#include "speech/SpeechCommands.h"
#include "worlds/ConnectionLifecycle.h"
#include "worlds/ConvertOldSiteList.h"
#include "worlds/frmAdd.h"
#include "worlds/frmSites.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace lanthorn {

namespace {
// Error number passed with the report raised when the tiled background picture cannot be loaded.
constexpr int kFileNotFound = 53;
}

// Only stores its arguments; no window exists and nothing is read until start() is called.
Shell::Shell(Program& program, UiServices& services, QString startArguments, std::function<void()> endProgram)
    : m_program(program)
    , m_services(services)
    , m_startArguments(std::move(startArguments))
    , m_endProgram(std::move(endProgram))
{
}

// The message-box hook set in LoadMainFrame captures this object, so it is cleared before the
// shell goes away and the program can no longer call into it.
Shell::~Shell()
{
    m_program.beforeMessageBox = nullptr;
    // Puts the pointer back in case the shell is destroyed while the busy pointer is showing.
    BusyPointer::restore();
}

// An empty m_programDirectory, which is the value before setProgramDirectory is called, falls back
// to ProgramFilesDirectory().
QString Shell::programDirectory() const
{
    return m_programDirectory.isEmpty() ? ProgramFilesDirectory() : m_programDirectory;
}

void Shell::start()
{
    StartupWindowLoad();
}

void Shell::setStatus(const QString& text)
{
    // Status text goes nowhere when there is no start window, for example after StartupWindowLoad
    // has reset it.
    if (m_start)
        m_start->setStatus(text);
}

// Also runs again from the wizard's finished handler, so every step here must tolerate a second
// pass: m_bit is kept, and m_start and the world states are rebuilt.
void Shell::StartupWindowLoad()
{
    // Unreadable stored files end the program before any window is made.
    if (!StoredFilesReadable(m_program)) {
        endProgram();
        return;
    }
    m_start = std::make_unique<frmStart>();
    ProgramState& state = m_program.state;
    // The start window's own font becomes the program-wide default font.
    state.DefaultFont = FontChoiceOf(m_start->font());

    // The background picture holder is made once and kept across passes. A missing tile.bmp is
    // reported, but the start-up goes on without the picture.
    if (!m_bit) {
        m_bit = std::make_unique<frmBit>();
        const QString tile = QDir(programDirectory()).filePath(QStringLiteral("tile.bmp"));
        if (!m_bit->loadPicture(tile))
            m_program.ReportUnhandledError(
                LanthornError(kFileNotFound, QStringLiteral("File not found: ") + tile, QStringLiteral("frmStart")),
                true);
    }
    m_bit->TileBackground(m_start.get());

    // Any stored version other than kVersionText sends the user to the first-run questions
    // instead. A missing key reads as the default given here.
    if (m_program.ReadIniString(QStringLiteral("Settings"), QStringLiteral("Version"), QStringLiteral(" "))
        != kVersionText) {
        // The start window is dropped before the questions, so setStatus stays silent until the
        // next pass creates it again.
        m_start.reset();
        AskFirstRunQuestions();
        return;
    }

    // The window is shown, kept on top and repainted at once because the loading below runs
    // without returning to the event loop.
    m_start->show();
    SetAlwaysOnTop(m_start.get(), true);
    ShowBusyPointer();
    m_start->repaint();

    setStatus(QStringLiteral("Loading Preferences"));
    // The feature switches must be loaded first, because the trigger, gag and omission loads below
    // are chosen from state.Features.
    LoadFeatureSwitches(m_program);
    setStatus(QStringLiteral("Loading Fonts and Colors"));
    LoadScreenDefaults(m_program);

    try {
        // The stored count of old-style site lines is converted to an integer and passed on as a
        // last index. For example, Lines = 3 passes 2, and a count of 0 or a missing key skips the
        // conversion.
        const int oldSites
            = IntegerValue(m_program.ReadIniString(QStringLiteral("Sites"), QStringLiteral("Lines"), "0"));
        if (oldSites >= 1) {
            setStatus(QStringLiteral("Converting Older Version Site Definitions"));
            ConvertOldSiteList(m_program, oldSites - 1);
        }
    } catch (const LanthornError& error) {
        // A type mismatch shows the corrupted-settings message, an overflow is ignored, and any
        // other error is reported. In every case the start-up continues.
        if (error.number() == ErrorNumber::TypeMismatch)
            m_program.PlainMessage(kCorruptedText, kCorruptedTitle);
        else if (error.number() != ErrorNumber::Overflow)
            m_program.ReportUnhandledError(error, true);
    }

    // The world states start with exactly one default entry, slot 0, which LoadMainFrame opens as
    // the first world window.
    state.WorldStates = { WorldState {} };

    if (state.Features.TriggersEnabled) {
        setStatus(QStringLiteral("Loading Triggers."));
        LoadTriggerList(m_program);
    }
    if (state.Features.GagsEnabled) {
        setStatus(QStringLiteral("Loading Gags."));
        LoadGagList(m_program);
    }
    if (state.Features.LogOmissionsEnabled) {
        setStatus(QStringLiteral("Loading Log Omissions."));
        LoadLogOmissions(m_program);
    }
    setStatus(QStringLiteral("Loading Hilights."));
    // Hilites load whatever the feature switches say.
    LoadHiliteList(m_program);

    setStatus(QStringLiteral("Loading Lanthorn."));
    LoadMainFrame();

    RestorePointer();
    // The start window goes only after the main frame is built, so status messages show during the
    // whole load.
    m_start.reset();
}

// Each answer is written to the Settings section as a number under its key. Then the wizard window
// takes over, and its finished or abandoned signal decides between a fresh start-up and ending the
// program.
void Shell::AskFirstRunQuestions()
{
    m_program.ShowMessage(
        QStringLiteral("Welcome to Lanthorn.\n\nThe next couple of screens will ask you for information that will "
                       "customize Lanthorn to your preferences.\nAt anytime once Lanthorn starts you will be able to "
                       "change these settings again. \nIf you are unsure what to answer, use the default answer.\n\n"),
        MessageKind::Wizard);

    // One entry per question: the text shown, the kind handed to AskYesNo unchanged, and the
    // Settings key that stores the answer.
    const struct {
        const char* heading;
        const char* body;
        const char* question;
        int kind;
        const char* key;
    } questions[] = {
        { "Log Ommissions:",
            "Lanthorn has the ability to filter incoming text and omit customizable lines such as Pages, Whispers "
            "and Channels from your log file.  ",
            "Would you like this feature enabled?", 1, "LoadOmits" },
        { "Log Size:",
            "Lanthorn has the ability to keep the size of your log text files from growing past 32K.  Instead it "
            "will be split into parts.\nThis may be handy if you prefer to use Write as your Log Editor. ",
            "Would you like this feature enabled?", 0, "SplitLogs" },
        { "Triggers:",
            "Lanthorn has the ability to automatically send a response to the game if it receives text that you "
            "define.\nThis is a simple form of what is called Triggers.",
            "Would you like this feature enabled?", 0, "LoadTrigs" },
        { "Gags:",
            "Lanthorn has the ability to filter incoming text and omit customizable lines from being displayed on "
            "your screen.",
            "Would you like this feature enabled?", 0, "LoadGags" },
        { "Scrollbars:",
            "There are many ways of re-viewing text that was received from your game server.  It you are a person "
            "who likes to use the keyboard to navigate programs, you will be able to use the PageUp and PageDown to "
            "open and view a scrollback window.  If you prefer to use the Mouse, choose Yes.",
            "Do you wish to see the scrollbars on the receive window?", 0, "Scrollbars" },
    };
    // Answers that cannot be saved end the set-up: it could not be finished, and the next
    // start asks again.
    SettingsWrite write(m_program, QStringLiteral("your answers to the set-up questions"));
    write.setConsequence(QStringLiteral("Lanthorn closes now; the set-up begins again at the next start."));
    // The dialog text is built as heading, blank line, body, blank line, question.
    for (const auto& q : questions) {
        const QString text = QString::fromLatin1(q.heading) + QStringLiteral("\n\n") + QString::fromLatin1(q.body)
            + QStringLiteral("\n\n") + QString::fromLatin1(q.question);
        const int answer = m_program.AskYesNo(text, q.kind);
        // The loop stops at the first answer that cannot be written; finish() then reports the
        // failure.
        if (!write.set(QStringLiteral("Settings"), QString::fromLatin1(q.key), QString::number(answer)).ok())
            break;
    }
    // A failed write ends the program before the wizard is shown.
    if (!write.finish()) {
        endProgram();
        return;
    }

    m_wizard = std::make_unique<frmAskFor>(m_program, m_services);
    // m_bit was made in StartupWindowLoad before this method is reached, so it can be used here
    // without a check.
    m_bit->TileBackground(m_wizard.get());
    // The wizard is the sender of the signal, so it is released and destroyed with deleteLater
    // instead of being deleted inside its own signal.
    connect(m_wizard.get(), &frmAskFor::finished, this, [this] {
        // The wizard is done: it goes away, and the start-up begins anew on the next turn.
        m_wizard.release()->deleteLater();
        // The zero-delay timer runs the start-up after this handler and the wizard's signal have
        // fully returned.
        QTimer::singleShot(0, this, [this] { StartupWindowLoad(); });
    });
    connect(m_wizard.get(), &frmAskFor::abandoned, this, [this] {
        // Closing the wizard leaves the set-up unfinished; the next start asks again.
        m_wizard.release()->deleteLater();
        endProgram();
    });
    m_wizard->show();
}

// The order of construction matters: each collaborator takes references to the ones built before
// it. The lambdas handed out reach later members, such as m_logging, m_lifecycle and m_inputLine,
// only through this object when they are called.
void Shell::LoadMainFrame()
{
    ProgramState& state = m_program.state;
    m_frame = std::make_unique<MDILanthorn>();

    setStatus(QStringLiteral("Loading Lanthorn.."));
    m_frame->updateClock();
    // World bookkeeping starts from slot 0, with no Worlds menu entries and nothing to toggle.
    state.CurrentWorld = 0;
    state.LastWorldIndex = 0;
    state.WorldMenuCount = 0;
    state.ToggleIndex = 0;
    m_frame->setWindowTitle(QStringLiteral("Lanthorn"));

    setStatus(QStringLiteral("Loading Lanthorn..."));
    // The three menu checks come from the stored settings, and wireMenus writes them back when
    // clicked.
    const MenuChecks checks = ReadMenuChecks(m_program);
    m_frame->mnuNotify->setChecked(checks.notify);
    m_frame->mnuScrollbars->setChecked(checks.scrollbars);
    m_frame->mnuConfirm->setChecked(checks.confirm);

    setStatus(QStringLiteral("Loading Lanthorn...."));
    // The toolbar and, below, the input window are plain pointers; once they are handed to the
    // frame, the frame owns them.
    m_toolbar = new frmTool(m_program);
    setStatus(QStringLiteral("Loading Lanthorn....."));
    m_frame->setToolbar(m_toolbar);
    m_worlds = std::make_unique<WorldWindows>(m_program, *m_frame, *m_toolbar);
    m_worlds->focusInput = [this] { focusInput(); };
    // Reports no reconnection until ConnectWindow creates the lifecycle.
    m_worlds->reconnecting = [this](int slot) { return m_lifecycle && m_lifecycle->reconnecting(slot); };
    m_tools = std::make_unique<ToolWindows>(m_program, m_services, *m_worlds, *m_toolbar,
        ToolWindows::Hooks { [this](QWidget* window) { TileBackground(window); }, [this] { focusInput(); } });
    m_incomingFrame = std::make_unique<MainFrameForIncoming>(*m_frame, *m_worlds, *m_tools);
    // Incoming text flows from each connection into the line chain, which reaches the frame, world
    // windows and tool windows through MainFrameForIncoming. The speech output is set as its
    // listener.
    m_chain = std::make_unique<LineChain>(m_program, *m_incomingFrame);
    m_speech = std::make_unique<SpeechCommands>(m_program, m_services, *m_frame);
    m_chain->setListener(&m_speech->output());
    // Releasing a slot clears that slot's state in every per-slot holder. Logging is checked
    // because it is created further down.
    connect(m_worlds.get(), &WorldWindows::slotReset, this, [this](int slot) {
        m_chain->ResetWorld(slot);
        m_speech->output().forgetWorld(slot);
        m_tools->WorldReleased(slot);
        if (m_logging)
            m_logging->WorldReleased(slot);
    });
    // Each world window's connection and keys are wired when the window is created, including
    // windows made long after start-up.
    connect(m_worlds.get(), &WorldWindows::windowCreated, this, [this](frmOpen* window) {
        // A batch's log lines are written together when it ends, before it can be painted.
        connect(window->IPPort1, &TcpConnection::dataIn, this, [this, window](QByteArray& text, bool endOfLine) {
            m_logging->gatherUnits();
            m_chain->DataIn(*window, text, endOfLine);
        });
        connect(window->IPPort1, &TcpConnection::batchDelivered, this, [this] { m_logging->writeGatheredUnits(); });
        // The window learns through used whether the input line consumed the key.
        connect(window, &frmOpen::keyDown, this, [this, window](int keyCode, int shift, bool& used) {
            used = m_inputLine->HandleWorldKey(keyCode, shift, window);
        });
        connect(window, &frmOpen::keyPress, this, [this](QString& text) { m_inputLine->typedIntoDisplay(text); });
    });
    // The hooks are positional, and their order must match CommandActions::Hooks.
    m_actions = std::make_unique<CommandActions>(m_program, *m_frame, *m_toolbar, *m_worlds, *m_tools,
        CommandActions::Hooks {
            [this] { focusInput(); },
            [this] { Exit(); },
            [this] { SendHistoryWindow()->ShowHistory(); },
            [this] { editors().ShowGagEditor(); },
            [this] { editors().ShowTriggerEditor(); },
            [this] { m_logging->ShowLogOptions(); },
            [this] { m_chain->triggerGuard().resumeAll(); },
        });
    // Logging shares the line chain's filters, which is why the chain must exist first.
    m_logging = std::make_unique<LogCommands>(
        m_program, m_services, m_chain->filters(), *m_worlds, *m_toolbar, m_frame.get());
    m_logging->focusInput = [this] { focusInput(); };
    m_logging->tileBackground = [this](QWidget* window) { TileBackground(window); };
    // Any message box the program raises first writes the log lines gathered so far, so a modal
    // box cannot hold back a partly gathered batch.
    m_program.beforeMessageBox = [this] { m_logging->writeGatheredUnits(); };
    m_incomingFrame->logLine = [this](const QByteArray& plain, int slot) { m_logging->LogLine(plain, slot); };
    m_actions->StartLogging = [this](int slot) { m_logging->StartLogging(slot); };
    m_actions->StopLogging = [this](int slot) { m_logging->StopLogging(slot); };
    // Returns false when no connection lifecycle exists yet.
    m_actions->StopReconnecting = [this](int slot) { return m_lifecycle && m_lifecycle->StopReconnecting(slot); };
    m_mail = std::make_unique<MailRoom>(m_program, m_services, *m_worlds,
        MailRoom::Hooks { [this] { focusInput(); }, [this](QWidget* window) { TileBackground(window); } });

    setStatus(QStringLiteral("Loading Lanthorn......"));
    // The input window must exist before InputLine, which takes a reference to it, and before
    // focusInput does anything.
    m_input = new FormIn(m_program);
    m_frame->setInputWindow(m_input);
    m_inputLine = std::make_unique<InputLine>(m_program, m_services, *m_input, *m_worlds, *m_actions,
        InputLine::Hooks {
            [this] { OpenConnectWindow(); },
            [this](const QString& name) {
                ConnectWindow(); // loads the site book and the connection lifecycle with it
                m_lifecycle->ConnectByName(name);
            },
            [this] { MacroWindow()->ShowKeys(); },
            [this] { m_mail->ShowComposer(); },
            [this] { preferences().ShowScreenSettings(); },
            [this] { m_logging->ShowLogViewer(); },
        });
    m_incomingFrame->grabResult = [this](const QByteArray& line) { m_inputLine->GrabResult(line); };
    // Keys typed on the toolbar are handled as if typed into the current world's window.
    connect(m_toolbar, &frmTool::keyDown, this, [this](int keyCode, int shift) {
        m_inputLine->HandleWorldKey(keyCode, shift, WorldWindow(m_program.state.CurrentWorld));
    });

    setStatus(QStringLiteral("Loading Lanthorn......."));
    // The placement is applied while the frame is still hidden.
    RestoreMainWindowPlacement();

    setStatus(QStringLiteral("Loading Lanthorn........"));
    // Creates the slot 0 world window, which fires windowCreated and wires it through the handler
    // above.
    frmOpen* first = WorldWindow(0);

    setStatus(QStringLiteral("Loading Lanthorn........."));
    // The stored height is in twips and is converted for this frame.
    const int inputHeight = TwipsToPixels(ReadInputWindowHeight(m_program), m_frame.get());
    m_frame->setInputHeight(inputHeight);

    setStatus(QStringLiteral("Loading Defined Sites"));
    RestorePointer();
    // Loads the Connect window hidden, and with it the site book and the connection lifecycle.
    ConnectWindow();

    // Menus are wired last because they connect to every collaborator built above.
    wireMenus();
    m_frame->show();
    // The input height is set a second time once the frame is visible.
    m_frame->setInputHeight(inputHeight);
    first->show();
    m_worlds->LayoutWorldWindow(first);
    // The clock timer starts only now; timerTick uses the frame on every tick.
    m_frame->Timer1->start();
    focusInput();
    // A host and port on the command line open the Connect window with a new site there.
    m_add->setStartArguments(m_startArguments);
}

// The connection lifecycle is created together with this window, so lifecycle() and the hooks that
// call m_lifecycle need this method to have run once.
frmAdd* Shell::ConnectWindow()
{
    if (!m_add) {
        m_add = std::make_unique<frmAdd>(m_program, m_services);
        TileBackground(m_add.get());
        TileBackground(m_add->siteList());
        connect(m_add.get(), &frmAdd::inputFocusRequested, this, &Shell::focusInput);
        // Reloading the site book tells the world windows to reload their view of it.
        connect(m_add.get(), &frmAdd::siteBookLoaded, m_worlds.get(), &WorldWindows::siteBookReloaded);
        // The steps are positional and must keep the order of ConnectionLifecycle::ShellSteps.
        m_lifecycle = std::make_unique<ConnectionLifecycle>(m_program, *m_frame, *m_worlds, *m_add,
            ConnectionLifecycle::ShellSteps { [this] { DisableToolbarButtons(); }, [this] { EnableToolbarButtons(); },
                [this] { focusInput(); }, [this] { return m_services.screenReaderActive(); },
                [this](
                    const CertificateQuestion& question) { return m_services.askCertificate(m_frame.get(), question); },
                [this] { return m_services.tlsAvailable(); } });
    }
    return m_add.get();
}

void Shell::OpenConnectWindow()
{
    // The busy pointer covers the first load of the window as well as Open().
    ShowBusyPointer();
    ConnectWindow()->Open();
    RestorePointer();
}

void Shell::wireMenus()
{
    MDILanthorn* frame = m_frame.get();
    connect(frame->Exit, &QAction::triggered, this, &Shell::Exit);
    connect(frame, &MDILanthorn::closeRequested, this, &Shell::Exit);
    connect(frame, &MDILanthorn::frameResized, this, &Shell::frameResized);
    connect(frame, &MDILanthorn::worldAreaResized, m_worlds.get(), &WorldWindows::layoutAll);
    connect(frame, &MDILanthorn::menuDismissed, this, &Shell::focusInput);
    connect(frame->Timer1, &QTimer::timeout, this, &Shell::timerTick);

    connect(
        frame->mnuConfirm, &QAction::triggered, this, [this](bool checked) { WriteConfirmCheck(m_program, checked); });
    connect(
        frame->mnuNotify, &QAction::triggered, this, [this](bool checked) { WriteNotifyCheck(m_program, checked); });
    connect(frame->mnuScrollbars, &QAction::triggered, this, [this](bool checked) {
        WriteScrollbarsCheck(m_program, checked);
        m_worlds->LayoutWorldWindow(WorldWindow(m_program.state.CurrentWorld));
    });
    connect(frame->Connect, &QAction::triggered, this, &Shell::OpenConnectWindow);
    connect(m_toolbar->cmdConnect, &QToolButton::clicked, this, &Shell::OpenConnectWindow);
    // Each button wired in this method is recorded, so EnableToolbarButtons turns on only buttons
    // that do something.
    m_toolbarReady.insert(m_toolbar->cmdConnect);
    connect(m_toolbar->cmdBack, &QToolButton::clicked, m_mail.get(), &MailRoom::ShowComposer);
    m_toolbarReady.insert(m_toolbar->cmdBack);
    connect(frame->Toggle, &QAction::triggered, m_worlds.get(), &WorldWindows::ToggleWorld);
    connect(frame->mnuClose, &QAction::triggered, m_actions.get(), &CommandActions::CloseWorld);
    connect(frame->mnuView, &QAction::triggered, m_actions.get(), &CommandActions::ShowSendHistory);
    connect(frame->mnuKeys, &QAction::triggered, this, [this] { MacroWindow()->ShowKeys(); });
    connect(frame->mnuSetting, &QAction::triggered, this, [this] { preferences().ShowScreenSettings(); });
    connect(frame->mnuCopy, &QAction::triggered, this, &Shell::CopySelectedText);
    connect(frame->mnuPaste, &QAction::triggered, this, &Shell::PasteIntoInput);
    connect(frame->mnuLine, &QAction::triggered, this, &Shell::RemoveCarriageReturns);
    connect(frame->mnuDisconnect, &QAction::triggered, m_actions.get(), &CommandActions::DisconnectWorld);
    connect(frame->mnuGag, &QAction::triggered, m_actions.get(), &CommandActions::OpenGagEditor);
    connect(frame->mnuTriggers, &QAction::triggered, m_actions.get(), &CommandActions::OpenTriggerEditor);
    connect(frame->mnuLog, &QAction::triggered, m_actions.get(), &CommandActions::OpenLogOptions);
    connect(frame->mnuHilites, &QAction::triggered, this, [this] { editors().ShowHiliteEditor(); });
    connect(frame->mnuSpeechFilters, &QAction::triggered, this, [this] { editors().ShowSpeechFilterEditor(); });
    connect(frame->mnuEnable, &QAction::triggered, this, [this] { preferences().ShowFeatureSwitches(); });
    connect(frame->Log, &QAction::triggered, m_actions.get(), &CommandActions::ToggleLogging);
    connect(frame->mnuQuote, &QAction::triggered, m_actions.get(), &CommandActions::OpenQuoteWindow);
    // Each toolbar button is paired with the CommandActions member it runs.
    const struct {
        QToolButton* button;
        void (CommandActions::*action)();
    } buttons[]
        = { { m_toolbar->cmdPause, &CommandActions::TogglePause }, { m_toolbar->cmdLook, &CommandActions::look },
              { m_toolbar->cmdWHO, &CommandActions::who }, { m_toolbar->cmdLog, &CommandActions::ToggleLogging } };
    for (const auto& entry : buttons) {
        connect(entry.button, &QToolButton::clicked, m_actions.get(), entry.action);
        m_toolbarReady.insert(entry.button);
    }
    connect(frame->mnuHelpAr[0], &QAction::triggered, this, [this] { m_services.showHelp(HelpCommand::Contents); });
    connect(frame->mnuHelpAr[1], &QAction::triggered, this, [this] { m_services.showHelp(HelpCommand::Search); });
    connect(frame, &MDILanthorn::helpTopicRequested, this,
        [this](int topic) { m_services.showHelp(HelpCommand::Topic, topic); });
    // The About window is built on first use and tiled with the dialog background.
    connect(frame->mnuAbout, &QAction::triggered, this, [this] {
        if (!m_about) {
            m_about = std::make_unique<frmAbout>(m_services);
            m_bit->TileBackground(m_about.get());
        }
        m_about->showAbout();
    });

    // Enables the wired buttons now that m_toolbarReady is filled.
    EnableToolbarButtons();
}

frmOpen* Shell::WorldWindow(int slot)
{
    return m_worlds->window(slot);
}

// Minimizing disables the picture buttons, and restoring enables the wired ones. Any resize clears
// the pending notification, which stops the flashing in timerTick.
void Shell::frameResized()
{
    if (!m_frame)
        return;
    if (m_frame->isMinimized())
        DisableToolbarButtons();
    else
        EnableToolbarButtons();
    m_program.state.NotifyPending = 0;
}

void Shell::timerTick()
{
    m_frame->updateClock();
    // The frame flashes on every tick while a notification is pending.
    if (m_program.state.NotifyPending != 0)
        m_services.flashWindow(m_frame.get());
}

// The stored placement is in twips and is converted with the frame's own pixel scale.
void Shell::RestoreMainWindowPlacement()
{
    // Until the first exit stores a placement, the frame opens centred at a comfortable size.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!WindowPlacementStored(m_program) && primary) {
        const QRect geometry = FirstFrameGeometry(primary->availableGeometry());
        m_frame->move(geometry.topLeft());
        m_frame->resize(geometry.size());
        return;
    }
    const WindowPlacement placement = ReadWindowPlacement(m_program);
    QRect geometry(TwipsToPixels(placement.left, m_frame.get()), TwipsToPixels(placement.top, m_frame.get()),
        TwipsToPixels(placement.width, m_frame.get()), TwipsToPixels(placement.height, m_frame.get()));
    // A too-small stored size is raised to at least 320 by 240 pixels; for example, a width that
    // converts to 100 pixels becomes 320.
    geometry.setSize(geometry.size().expandedTo(QSize(320, 240)));
    // A placement from another screen arrangement is moved back onto a screen that exists.
    const QScreen* screen = QGuiApplication::screenAt(geometry.topLeft() + QPoint(20, 20));
    if (!screen && QGuiApplication::primaryScreen())
        geometry.moveTopLeft(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    m_frame->move(geometry.topLeft());
    m_frame->resize(geometry.size());
}

// The four edges are stored in twips, and the input box height goes into the same write.
void Shell::SaveMainWindowPlacement(SettingsWrite& write)
{
    const QWidget* frame = m_frame.get();
    WindowPlacement placement;
    placement.top = PixelsToTwips(frame->pos().y(), frame);
    placement.width = PixelsToTwips(frame->width(), frame);
    placement.left = PixelsToTwips(frame->pos().x(), frame);
    placement.height = PixelsToTwips(frame->height(), frame);
    WriteWindowPlacement(write, placement, PixelsToTwips(m_frame->inputHeight(), frame));
}

void Shell::Exit()
{
    // The menu and the frame's close request can both call Exit. After endProgram has run, later
    // calls do nothing.
    if (m_ended)
        return;
    ShowBusyPointer();
    // A minimized frame is restored first, so the stored placement is the normal window's.
    if (m_frame->isMinimized())
        m_frame->showNormal();
    SettingsWrite write(m_program, QStringLiteral("the window placement and the feature switches"));
    SaveMainWindowPlacement(write);
    WriteFeatureSwitches(write, m_program.state.Features);
    write.finish();
    // The mail draft is saved after the settings write has finished.
    m_mail->SaveDraft();
    m_frame->hide();
    RestorePointer();
    endProgram();
}

void Shell::endProgram()
{
    // Set before the callback, so an Exit triggered while the program ends returns at once.
    m_ended = true;
    // An empty callback leaves only the flag set.
    if (m_endProgram)
        m_endProgram();
}

// Built once and tiled with the dialog background, then kept for later calls.
frmKeys* Shell::MacroWindow()
{
    if (!m_keys) {
        m_keys = std::make_unique<frmKeys>(m_program, m_services);
        TileBackground(m_keys.get());
    }
    return m_keys.get();
}

FilterEditors& Shell::editors()
{
    if (!m_editors) {
        m_editors = std::make_unique<FilterEditors>(m_program, m_services,
            FilterEditors::Hooks { [this](QWidget* window) { TileBackground(window); }, [this] { focusInput(); } });
    }
    return *m_editors;
}

// The third hook reloads the filter lists and the log omission switch after the feature switches
// change. The fourth pushes new screen settings to the input box, toolbar colour and WHO window.
Preferences& Shell::preferences()
{
    if (!m_preferences) {
        m_preferences = std::make_unique<Preferences>(m_program, m_services,
            Preferences::Hooks {
                [this](QWidget* window) { TileBackground(window); },
                [this] { focusInput(); },
                [this] {
                    editors().ApplyFeatureSwitches();
                    m_logging->ApplyOmissionSwitch();
                },
                [this] {
                    m_input->ApplyInputColours();
                    m_toolbar->setToolColour(ReadToolBackColor(m_program));
                    m_tools->WhoLookChanged();
                },
            });
    }
    return *m_preferences;
}

frmHistory* Shell::SendHistoryWindow()
{
    if (!m_history) {
        // The history window is built over the input window's text box.
        m_history = std::make_unique<frmHistory>(m_program, m_services, m_input->txtOutBound);
        TileBackground(m_history.get());
    }
    return m_history.get();
}

QString Shell::selectedTextOfFocusedControl() const
{
    // The control with the focus: the input box, or a display of the active world window.
    // The focus goes back to the input box after most actions, so a box without a selection
    // leaves the choice to the displays.
    QWidget* focus = QApplication::focusWidget();
    if (focus == m_input->txtOutBound && m_input->txtOutBound->textCursor().hasSelection()) {
        QString text = m_input->txtOutBound->textCursor().selectedText();
        // Qt's selectedText marks line breaks with the Unicode paragraph separator; they become CR
        // LF here.
        text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        return text;
    }
    if (auto* display = qobject_cast<TerminalDisplay*>(focus))
        return display->selectedText();
    // Without a focused selection, the current world's main display is tried before its chat
    // display; the first one with a selection wins.
    frmOpen* current = m_worlds->window(m_program.state.CurrentWorld);
    for (TerminalDisplay* display : { current->Term, current->Chat }) {
        if (display->hasSelection())
            return display->selectedText();
    }
    // Empty when nothing is selected anywhere.
    return {};
}

void Shell::CopySelectedText()
{
    const int slot = m_program.state.CurrentWorld;
    // The site's indent is used only for a slot in use that has a site record; otherwise the
    // unwrap uses 0.
    const SiteRecord* site = m_program.state.WorldStates[slot].InUse ? m_program.state.findSiteOf(slot) : nullptr;
    const int indent = site ? site->Indent : 0;
    m_services.setClipboardText(UnwrapCopiedText(selectedTextOfFocusedControl(), indent));
}

void Shell::PasteIntoInput()
{
    m_input->txtOutBound->insertPlainText(m_services.clipboardText());
}

void Shell::RemoveCarriageReturns()
{
    // The selected text, with its line breaks removed, goes in at the input box's cursor.
    ShowBusyPointer();
    m_input->txtOutBound->insertPlainText(RemoveLineBreaks(selectedTextOfFocusedControl()));
    RestorePointer();
}

void Shell::showHelpWindow(HelpCommand command, int topic)
{
    // The help window has no parent and reads from the help folder under the program directory.
    if (!m_help)
        m_help = std::make_unique<frmHelp>(nullptr, QDir(programDirectory()).filePath(QStringLiteral("help")));
    switch (command) {
    case HelpCommand::Contents:
        m_help->showContents();
        break;
    case HelpCommand::Search:
        m_help->showSearch();
        break;
    case HelpCommand::Topic:
        m_help->showTopic(topic);
        break;
    }
}

void Shell::ShowBusyPointer()
{
    BusyPointer::show();
}

void Shell::RestorePointer()
{
    BusyPointer::restore();
}

void Shell::DisableToolbarButtons()
{
    // Before LoadMainFrame makes the toolbar, this does nothing.
    if (m_toolbar) {
        for (QToolButton* button : m_toolbar->pictureButtons())
            button->setEnabled(false);
    }
}

void Shell::EnableToolbarButtons()
{
    if (m_toolbar) {
        for (QToolButton* button : m_toolbar->pictureButtons())
            button->setEnabled(m_toolbarReady.contains(button));
    }
}

void Shell::SetAlwaysOnTop(QWidget* window, bool on)
{
    m_services.setAlwaysOnTop(window, on);
}

void Shell::TileBackground(QWidget* window)
{
    // Does nothing until StartupWindowLoad has made m_bit.
    if (m_bit)
        m_bit->TileBackground(window);
}

void Shell::focusInput()
{
    // Before LoadMainFrame creates the input window, this does nothing.
    if (!m_input)
        return;
    m_input->activateWindow();
    m_input->txtOutBound->setFocus();
    // Activating a world window hands the focus to its display once the activation is done;
    // take it back then too.
    QTimer::singleShot(0, m_input, [input = m_input] { input->txtOutBound->setFocus(); });
}

} // namespace lanthorn
