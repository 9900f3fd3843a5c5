#pragma once

#include "core/Program.h"
#include "core/SettingsWrite.h"

namespace lanthorn {

/// Whether the settings file and the mailbox can be read (a missing one can). When one is
/// there but cannot be read, the player is told which, where and why, and the answer is false:
/// the program must end without touching it, since starting with nothing read would ask the
/// first-run questions and write their answers over the file.
bool StoredFilesReadable(Program& program);

/// Fills DefaultFont and the screen defaults from section Setup. A value that cannot be read
/// is reported and the next one is read.
void LoadScreenDefaults(Program& program);

/// Reads the seven feature switches from section Settings. A corrupted value shows the
/// corrupted-file box, any other failure the short error report; both go on.
void LoadFeatureSwitches(Program& program);
/// Writes the feature switches; a failure is told to the player. Returns whether all was saved.
bool SaveFeatureSwitches(Program& program);
/// The same as part of a larger group of settings.
void WriteFeatureSwitches(SettingsWrite& write, const FeatureSwitches& features);

/// The check marks of the Options menu as stored; a value that cannot be read keeps its
/// default.
struct MenuChecks {
    bool notify = false;
    bool scrollbars = false;
    bool confirm = true;
    bool speech = false;
};
MenuChecks ReadMenuChecks(Program& program);

/// Writes the value a check item stores for its check mark; a failure is told to the player.
/// Returns whether it was saved.
bool WriteNotifyCheck(Program& program, bool checked);
bool WriteScrollbarsCheck(Program& program, bool checked);
bool WriteConfirmCheck(Program& program, bool checked);
/// "Speak Incoming Text" (`Speech`, "1"/"0").
bool WriteSpeechCheck(Program& program, bool checked);

/// The main frame's placement in twips, and the height of the input window.
struct WindowPlacement {
    double left = 0;
    double top = 0;
    double width = 9585;
    double height = 5550;
};
WindowPlacement ReadWindowPlacement(Program& program);
void WriteWindowPlacement(SettingsWrite& write, const WindowPlacement& placement, double inputHeight);
double ReadInputWindowHeight(Program& program);

/// The message and title of the box shown for a corrupted settings file.
inline const QString kCorruptedText = QStringLiteral("Your Lanthorn.ini file appears to be corrupted.");
inline const QString kCorruptedTitle = QStringLiteral("Lanthorn Load Error.");

} // namespace lanthorn
