/*
 * Reads and writes the startup settings: screen defaults and window placement in section Setup,
 * and feature switches and Options menu check marks in section Settings. Reads go through
 * Program::ReadIniString with fixed default texts and are converted by the SettingsValues helpers.
 * step wraps one read so that a LanthornError from it goes to a handler and the next value is
 * still read. Writes go through SettingsWrite, so a failure skips the rest of its group and the
 * player is told once. StoredFilesReadable checks that both stored files can be read, so the
 * caller can end before anything is written over them.
 */
#include "core/StartupSettings.h"

#include "core/ScreenSettings.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"

#include <QDir>
#include <functional>

namespace lanthorn {

namespace {

/// The feature switches: their keys in section Settings, their defaults and their fields, in
/// the order they are saved (a fresh settings file lists them so).
const struct {
    const char* key;
    // The default is kept as stored text and goes through IntegerValue like a value read from the
    // file.
    const char* defaultValue;
    // Pointer to the int member the switch is loaded into and saved from, so this one table serves
    // both LoadFeatureSwitches and WriteFeatureSwitches.
    int FeatureSwitches::*field;
} kSwitches[] = {
    { "SplitLogs", "0", &FeatureSwitches::SplitLogs },
    { "LoadWHO", "0", &FeatureSwitches::WhoWindowEnabled },
    { "LoadGags", "0", &FeatureSwitches::GagsEnabled },
    { "LoadTrigs", "0", &FeatureSwitches::TriggersEnabled },
    { "NumberMap", "0", &FeatureSwitches::NumberPadMap },
    { "LoadOmits", "0", &FeatureSwitches::LogOmissionsEnabled },
    { "ActSep", "1", &FeatureSwitches::ActivitySeparator },
};

// Section names shared by every read and write in this file.
const QString kSetup = QStringLiteral("Setup");
const QString kSettings = QStringLiteral("Settings");

/// Runs one reading step; a numbered error goes to the handler and the caller goes on with
/// its next step.
void step(const std::function<void()>& body, const std::function<void(const LanthornError&)>& onError)
{
    // Only LanthornError is caught; any other exception passes out of step and ends the caller's
    // sequence of reads.
    try {
        body();
    } catch (const LanthornError& error) {
        onError(error);
    }
}

} // namespace

bool StoredFilesReadable(Program& program)
{
    const struct {
        const QString& file;
        const char* holds;
    } files[] = { { kSettingsFile, "your settings and your sites" }, { kMailboxFile, "your letters" } };
    // Files are checked in table order and the first unreadable one ends the check, so at most one
    // message is shown. The mailbox is checked only when the settings file can be read.
    for (const auto& stored : files) {
        // readFailure is empty for a file that is readable or missing, so only a file that is
        // present but unreadable stops startup.
        const QString reason = program.settings.readFailure(stored.file);
        if (reason.isEmpty())
            continue;
        program.ShowMessage(QStringLiteral("Lanthorn cannot read %1, where it keeps %2:\n%3\n\n%4\n\nLanthorn will "
                                           "close now and leave the file as it is. Please make the file readable for "
                                           "your user account (or move it away to start afresh) and start Lanthorn "
                                           "again.")
                                .arg(stored.file, QString::fromLatin1(stored.holds),
                                    QDir::toNativeSeparators(program.settings.pathOf(stored.file)), reason),
            MessageKind::Critical);
        return false;
    }
    return true;
}

void LoadScreenDefaults(Program& program)
{
    ProgramState& state = program.state;
    // Every failure goes to ReportUnhandledError here, with no special case for a corrupted value
    // as in LoadFeatureSwitches.
    const auto report = [&](const LanthornError& error) { program.ReportUnhandledError(error); };
    const auto read = [&](const char* key, const char* defaultValue) {
        return program.ReadIniString(kSetup, QString::fromLatin1(key), QString::fromLatin1(defaultValue));
    };
    step([&] { state.DefaultFont.name = read("Font", "Courier"); }, report);
    // Each field has its own step, so a FontSize that cannot be converted still lets FontBold,
    // FontItalic and the colours be read; the failed field keeps what it held.
    step([&] { state.DefaultFont.size = NumericValue(read("FontSize", "10")); }, report);
    step([&] { state.DefaultFont.bold = BooleanText(read("FontBold", "False")); }, report);
    step([&] { state.DefaultFont.italic = BooleanText(read("FontItalic", "False")); }, report);
    step([&] { state.Screen.TBColor = IntegerValue(read("TBColor", "15")); }, report);
    step([&] { state.Screen.TFColor = IntegerValue(read("TFColor", "0")); }, report);
    // Defaults are given in the same stored text form as file values and go through the same
    // conversion.
    step([&] { state.Screen.SendColor = LongValue(read("SendColor", "&HFFFFFF")); }, report);
    step([&] { state.Screen.SendText = LongValue(read("SendText", "&H0&")); }, report);
    step([&] { state.Screen.ScrollRows = ScrollRowsValue(read("ScrollRows", "150")); }, report);
}

void LoadFeatureSwitches(Program& program)
{
    FeatureSwitches& features = program.state.Features;
    const auto onError = [&](const LanthornError& error) {
        // Only TypeMismatch shows the corrupted-file box; every other error number goes to the
        // error report.
        if (error.number() == ErrorNumber::TypeMismatch)
            program.PlainMessage(kCorruptedText, kCorruptedTitle);
        else
            program.ReportUnhandledError(error, true);
    };
    // One step per switch in table order, so a failing LoadGags still lets LoadTrigs and the rest
    // be read. A switch that fails keeps whatever its field held before.
    for (const auto& entry : kSwitches) {
        step(
            [&] {
                features.*entry.field = IntegerValue(program.ReadIniString(
                    kSettings, QString::fromLatin1(entry.key), QString::fromLatin1(entry.defaultValue)));
            },
            onError);
    }
}

bool SaveFeatureSwitches(Program& program)
{
    // The group name is what finish names in its failure message.
    SettingsWrite write(program, QStringLiteral("the feature switches"));
    WriteFeatureSwitches(write, program.state.Features);
    return write.finish();
}

void WriteFeatureSwitches(SettingsWrite& write, const FeatureSwitches& features)
{
    // Written in kSwitches order, so a fresh file lists them that way. After the first failed
    // write SettingsWrite skips the rest. QString::number gives decimal text, e.g. 1 becomes "1".
    for (const auto& entry : kSwitches)
        write.set(kSettings, QString::fromLatin1(entry.key), QString::number(features.*entry.field));
}

MenuChecks ReadMenuChecks(Program& program)
{
    MenuChecks checks;
    // Failures are dropped silently: the field keeps its MenuChecks default, e.g. confirm stays
    // true when Confirm cannot be converted.
    const auto ignore = [](const LanthornError&) {};
    // Notify is converted with BooleanText, the other three with NumericBoolean; WriteNotifyCheck
    // stores it through BoolText to match.
    step([&] { checks.notify = BooleanText(program.ReadIniString(kSettings, "Notify", "0")); }, ignore);
    step([&] { checks.scrollbars = NumericBoolean(program.ReadIniString(kSettings, "Scrollbars", "0")); }, ignore);
    step([&] { checks.confirm = NumericBoolean(program.ReadIniString(kSettings, "Confirm", "1")); }, ignore);
    step([&] { checks.speech = NumericBoolean(program.ReadIniString(kSettings, "Speech", "0")); }, ignore);
    return checks;
}

namespace {

bool WriteCheck(Program& program, const QString& item, const QString& key, const QString& value)
{
    // Each check mark is a group of one value, so the message names the menu item, e.g. "the Speak
    // Incoming Text setting".
    SettingsWrite write(program, QStringLiteral("the %1 setting").arg(item));
    return write.set(kSettings, key, value).finish();
}

} // namespace

bool WriteNotifyCheck(Program& program, bool checked)
{
    // Notify is stored as BoolText's text; the other check items store "1" or "0".
    return WriteCheck(program, QStringLiteral("Notify Message Box"), QStringLiteral("Notify"), BoolText(checked));
}

bool WriteScrollbarsCheck(Program& program, bool checked)
{
    return WriteCheck(
        program, QStringLiteral("Use Scrollbars"), QStringLiteral("Scrollbars"), QString::number(checked ? 1 : 0));
}

bool WriteConfirmCheck(Program& program, bool checked)
{
    return WriteCheck(program, QStringLiteral("Confirm When Disconnecting or Closing"), QStringLiteral("Confirm"),
        QString::number(checked ? 1 : 0));
}

bool WriteSpeechCheck(Program& program, bool checked)
{
    return WriteCheck(
        program, QStringLiteral("Speak Incoming Text"), QStringLiteral("Speech"), QString::number(checked ? 1 : 0));
}

WindowPlacement ReadWindowPlacement(Program& program)
{
    WindowPlacement placement;
    // These reads are not wrapped in step, so a LanthornError from NumericValue passes out of
    // ReadWindowPlacement to its caller.
    placement.left = NumericValue(program.ReadIniString(kSetup, "WindowLeft", "0"));
    placement.top = NumericValue(program.ReadIniString(kSetup, "WindowTop", "0"));
    // The default texts match the WindowPlacement member defaults, 9585 by 5550.
    placement.width = NumericValue(program.ReadIniString(kSetup, "WindowWidth", "9585"));
    placement.height = NumericValue(program.ReadIniString(kSetup, "WindowHeight", "5550"));
    return placement;
}

void WriteWindowPlacement(SettingsWrite& write, const WindowPlacement& placement, double inputHeight)
{
    // Five keys in one group. If one write fails the later keys keep their old values, e.g. a
    // failed WindowWidth leaves WindowLeft, WindowHeight and OutBound untouched.
    write.set(kSetup, QStringLiteral("WindowTop"), NumberText(placement.top))
        .set(kSetup, QStringLiteral("WindowWidth"), NumberText(placement.width))
        .set(kSetup, QStringLiteral("WindowLeft"), NumberText(placement.left))
        .set(kSetup, QStringLiteral("WindowHeight"), NumberText(placement.height))
        .set(kSetup, QStringLiteral("OutBound"), NumberText(inputHeight));
}

double ReadInputWindowHeight(Program& program)
{
    // OutBound is also written by WriteWindowPlacement, together with the frame's placement.
    return NumericValue(program.ReadIniString(kSetup, "OutBound", "1100"));
}

} // namespace lanthorn
