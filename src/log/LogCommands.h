#pragma once

#include "log/LogWriter.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace lanthorn {

class FilterMatchers;
class LanthornError;
class Program;
class UiServices;
class WorldWindows;
class frmLogOpt;
class frmTool;
class frmView;

/// The player's side of logging: starting a world's log with its questions and the file
/// dialog, stopping it, reporting a log file that cannot be written (logging of that world
/// ends with the first failure, so it is reported once), and the window of the log omissions.
class LogCommands {
public:
    /// dialogParent is the window the file dialog belongs to (the main frame).
    LogCommands(Program& program, UiServices& services, FilterMatchers& filters, WorldWindows& worlds, frmTool& toolbar,
        QWidget* dialogParent);
    ~LogCommands();

    /// Asks whether to log the world, which file to write (again when the player will not
    /// write over an existing file), whether to word-wrap the log, and whether the text
    /// received so far goes in first.
    void StartLogging(int slot);
    /// Asks, then ends the world's log.
    void StopLogging(int slot);
    /// One unit of a logged world, from the line chain.
    void LogLine(const QByteArray& plain, int slot);
    /// A batch of units is coming: their log lines are gathered until writeGatheredUnits.
    void gatherUnits() { m_writer.gatherUnits(); }
    /// Writes the log lines gathered from a batch, one write per world, before the batch can
    /// be painted (its end, or a message box in its middle).
    void writeGatheredUnits();
    /// The world's slot was released: what it gathered is written, then its log ends without
    /// a word and its file is closed.
    void WorldReleased(int slot);

    LogWriter& writer() { return m_writer; }

    /// Shows the log omission window, loading it (and with it the omission list) the first
    /// time.
    void ShowLogOptions();
    /// After the feature switches were set: the omission list is read again when omissions
    /// are on, and emptied, its window dropped, when they are off.
    void ApplyOmissionSwitch();
    /// The log omission window, for tests; null until loaded.
    frmLogOpt* logOptionsWindow() const { return m_logOptions.get(); }
    /// Shows the log viewer in its normal state, made afresh when it was closed ("/view").
    void ShowLogViewer();
    /// The log viewer while it is open, otherwise null.
    frmView* logViewer() const { return m_viewer.get(); }

    /// Gives the keyboard back to the input box.
    std::function<void()> focusInput;
    /// Tiles the dialogs' background picture over a window.
    std::function<void(QWidget*)> tileBackground;

private:
    std::optional<QString> chooseFile(int slot);
    bool loggedElsewhere(int slot, const QString& name) const;
    /// Whether parts an earlier log left under this name may be written over: asks when any
    /// holds something.
    bool earlierPartsMayGo(const QString& name);
    QByteArray displayedText(int slot);
    void writeGathered(int slot);
    void failed(int slot, const LanthornError& error, const QString& before, const QString& after);
    void announce(int slot, const QString& text);
    QString siteName(int slot) const;
    void giveFocusBack();

    Program& m_program;
    UiServices& m_services;
    WorldWindows& m_worlds;
    frmTool& m_toolbar;
    QWidget* m_dialogParent;
    LogWriter m_writer;
    std::unique_ptr<frmLogOpt> m_logOptions;
    std::unique_ptr<frmView> m_viewer;
};

} // namespace lanthorn
