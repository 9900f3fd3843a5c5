/*
 * Handles the player's side of logging and hands the file work to a LogWriter it owns.
 * StartLogging asks whether to log, lets chooseFile loop over the save dialog until it gets a
 * usable name, then starts the log, removes earlier split parts, and holds arriving units while it
 * asks about the text received so far. Any LanthornError from the writer goes to failed, which
 * ends that world's log before reporting. The log omission window and the log viewer are made on
 * first use. focusInput and tileBackground are optional callbacks and are called only when set.
 */
#include "log/LogCommands.h"

#include "core/Program.h"
#include "editors/FilterListLoaders.h"
#include "frame/WorldWindows.h"
#include "frame/frmOpen.h"
#include "frame/frmTool.h"
#include "log/LogFiles.h"
#include "log/frmLogOpt.h"
#include "log/frmView.h"
#include "platform/TerminalDisplay.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>

namespace lanthorn {

namespace {
const QString kDialogTitle = QStringLiteral("Open/Save");
const QString kDialogFilter = QStringLiteral("Log (*.log)|*.log|Text (*.txt)|*.txt");
const QString kProposedName = QStringLiteral("*.log");
} // namespace

LogCommands::LogCommands(Program& program, UiServices& services, FilterMatchers& filters, WorldWindows& worlds,
    frmTool& toolbar, QWidget* dialogParent)
    : m_program(program)
    , m_services(services)
    , m_worlds(worlds)
    , m_toolbar(toolbar)
    , m_dialogParent(dialogParent)
    , m_writer(program, filters)
{
}

LogCommands::~LogCommands() = default;

void LogCommands::ShowLogOptions()
{
    // Made once and kept; the background is tiled and the focus hook connected only when the
    // window is created.
    if (!m_logOptions) {
        m_logOptions = std::make_unique<frmLogOpt>(m_program, m_services);
        if (tileBackground)
            tileBackground(m_logOptions.get());
        QObject::connect(m_logOptions.get(), &frmLogOpt::closed, m_logOptions.get(), [this] { giveFocusBack(); });
    }
    m_logOptions->ShowEditor();
}

void LogCommands::ApplyOmissionSwitch()
{
    // Omissions off: the window is dropped and the list emptied. On: the list is reloaded through
    // the window when it exists, otherwise straight into the program state.
    if (m_program.state.Features.LogOmissionsEnabled == 0) {
        m_logOptions.reset();
        m_program.state.LogOmissions.clear();
    } else if (m_logOptions) {
        m_logOptions->LoadLogOmissions();
    } else {
        LoadLogOmissions(m_program);
    }
}

void LogCommands::ShowLogViewer()
{
    if (!m_viewer) {
        m_viewer = std::make_unique<frmView>(m_program, m_services);
        QObject::connect(m_viewer.get(), &frmView::unloaded, m_viewer.get(), [this] {
            // Closed: the next view command makes a fresh viewer.
            m_viewer.release()->deleteLater();
            giveFocusBack();
        });
    }
    m_viewer->ShowViewer();
}

QString LogCommands::siteName(int slot) const
{
    const SiteRecord* site = m_program.state.findSiteOf(slot);
    // Empty when no site belongs to the slot, so the questions then carry no name.
    return site ? site->Name : QString();
}

void LogCommands::giveFocusBack()
{
    if (focusInput)
        focusInput();
}

void LogCommands::announce(int slot, const QString& text)
{
    // The label tells about the world the player is looking at, whichever world's log changed.
    if (slot == m_program.state.CurrentWorld)
        m_toolbar.lblAnnounce->setText(text);
}

void LogCommands::StartLogging(int slot)
{
    // An answer other than 1 (yes) leaves everything as it was.
    if (m_program.AskYesNo(QStringLiteral("Log ") + siteName(slot) + u'?', 1) != 1)
        return;
    try {
        const std::optional<QString> name = chooseFile(slot);
        // No name means the dialog was cancelled or returned an empty name.
        if (!name)
            return;
        WorldState& world = m_program.state.world(slot);
        // A site without word wrap logs unwrapped, whatever an earlier log in this slot chose.
        world.LogWordWrap = m_program.state.siteOf(slot).WordWrap
            && m_program.AskYesNo(QStringLiteral("Use WordWrap formatting in log?"), 1) == 1;
        // Creates the file with its header and marks the world as logging; if it throws, the catch
        // below reports the error.
        m_writer.BeginLog(slot, *name);
        // The player let the log write over an earlier log's parts (or it does not split).
        if (m_program.state.Features.SplitLogs != 0) {
            for (const QString& part : EarlierLogParts(*name))
                QFile::remove(part);
        }
        announce(slot, QStringLiteral("Logging"));
        m_program.Announce(QStringLiteral("Logging ") + siteName(slot) + u'.');
        // Units arriving while the player answers are part of the text received so far if it
        // is written; otherwise they are the log's first units.
        m_writer.holdUnits(slot);
        if (m_program.AskYesNo(QStringLiteral("Do you want to log back to beginning of the current buffer?"), 1) == 1) {
            // The held units are already part of the buffer written next, so they are dropped to
            // keep them from appearing twice.
            m_writer.dropHeldUnits(slot);
            // displayedText is empty unless the log word-wraps; without word wrap the writer uses
            // the receive buffer instead.
            m_writer.WriteBufferToLog(slot, displayedText(slot));
        } else {
            m_writer.writeHeldUnits(slot);
        }
        giveFocusBack();
    } catch (const LanthornError& error) {
        failed(slot, error, QStringLiteral("Error Opening Log File: "), QStringLiteral(" Logging Aborted."));
    }
}

std::optional<QString> LogCommands::chooseFile(int slot)
{
    // Each refusal below opens the dialog again; only a cancel or an empty name ends the loop
    // without a file.
    for (;;) {
        const std::optional<QString> name
            = m_services.saveFileName(m_dialogParent, kDialogTitle, kDialogFilter, kProposedName);
        // A cancelled dialog is reported and gives the focus back; an empty name returns quietly.
        if (!name) {
            m_program.ShowMessage(QStringLiteral("Logging cancelled."), MessageKind::Information);
            giveFocusBack();
            return std::nullopt;
        }
        if (name->isEmpty())
            return std::nullopt;
        // Names are compared as absolute paths, so a relative name and an absolute one for the
        // same file match.
        if (loggedElsewhere(slot, *name)) {
            m_program.ShowMessage(
                QStringLiteral("Another world is being logged to this file. Please choose another one."),
                MessageKind::Warning);
            continue;
        }
        // An empty existing file counts as no file and is written over without asking.
        if (LogFileExists(*name) && m_program.AskYesNo(QStringLiteral("This logfile exits, write over it?"), 1) != 1)
            continue;
        if (m_program.state.Features.SplitLogs != 0 && !earlierPartsMayGo(*name))
            continue;
        return name;
    }
}

bool LogCommands::earlierPartsMayGo(const QString& name)
{
    const QStringList parts = EarlierLogParts(name);
    // When no earlier part holds anything, there is nothing to ask. When one does, the list has at
    // least one entry, so parts.first() exists.
    if (std::none_of(parts.cbegin(), parts.cend(), LogFileExists))
        return true;
    return m_program.AskYesNo(
               QStringLiteral("Parts of an earlier log are under this name (%1 and on). Write over them?")
                   .arg(QFileInfo(parts.first()).fileName()),
               1)
        == 1;
}

bool LogCommands::loggedElsewhere(int slot, const QString& name) const
{
    const QString path = QFileInfo(name).absoluteFilePath();
    const QList<WorldState>& worlds = m_program.state.WorldStates;
    for (int other = 0; other < worlds.size(); ++other) {
        // The slot's own log is skipped, so choosing the world's current file again is allowed.
        if (other != slot && worlds[other].Logging && QFileInfo(worlds[other].LogFileName).absoluteFilePath() == path)
            return true;
    }
    return false;
}

QByteArray LogCommands::displayedText(int slot)
{
    // Only a word-wrapped log needs the displayed text.
    if (!m_program.state.world(slot).LogWordWrap)
        return {};
    const TerminalDisplay* term = m_worlds.window(slot)->Term;
    // Scrollback first, then the screen, so the text reads top to bottom, sent as UTF-8.
    return (term->ScrollbackText() + term->ScreenText()).toUtf8();
}

void LogCommands::StopLogging(int slot)
{
    if (m_program.AskYesNo(QStringLiteral("Stop logging ") + siteName(slot) + u'?', 0) != 1)
        return;
    // The toolbar label is cleared before the log ends.
    announce(slot, {});
    m_writer.EndLog(slot);
    m_program.Announce(QStringLiteral("Logging of ") + siteName(slot) + QStringLiteral(" stopped."));
    giveFocusBack();
}

void LogCommands::LogLine(const QByteArray& plain, int slot)
{
    try {
        m_writer.LogLine(plain, slot);
    } catch (const LanthornError& error) {
        failed(slot, error, QStringLiteral("Error opening log file: "), QStringLiteral(" logging aborted."));
    }
}

void LogCommands::writeGatheredUnits()
{
    // endGathering returns only the slots with gathered text; each is written on its own, so a
    // failing file ends only its own world's log.
    for (const int slot : m_writer.endGathering())
        writeGathered(slot);
}

void LogCommands::writeGathered(int slot)
{
    try {
        m_writer.writeGathered(slot);
    } catch (const LanthornError& error) {
        failed(slot, error, QStringLiteral("Error opening log file: "), QStringLiteral(" logging aborted."));
    }
}

void LogCommands::WorldReleased(int slot)
{
    // Written first because EndLog throws away whatever is still gathered.
    writeGathered(slot);
    m_writer.EndLog(slot);
}

void LogCommands::failed(int slot, const LanthornError& error, const QString& before, const QString& after)
{
    // Logging ends before the player is told, so that nothing arriving while the message is
    // shown tries the file again.
    if (slot >= 0 && slot < m_program.state.WorldStates.size())
        m_writer.EndLog(slot);
    announce(slot, {});
    // Reads as the caller's opening words, the error number, its description, then the closing
    // words.
    m_program.PlainMessage(before + QString::number(error.number()) + u' ' + error.description() + after);
    giveFocusBack();
}

} // namespace lanthorn
