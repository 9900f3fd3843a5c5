/*
 * Moves the screen settings between three places: what the player types, what section Setup of the
 * settings file stores, and what the program holds in memory. CurrentScreenSettings takes the
 * screen defaults and default font from memory, but reads the toolbar colour and the WHO look from
 * the file. SaveScreenSettings queues every key on one SettingsWrite and reloads the defaults only
 * after finish succeeds. Stored numbers are read through readOr, which turns a LanthornError into
 * a fallback.
 */
#include "core/ScreenSettings.h"

#include "core/Program.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"
#include "core/StartupSettings.h"

#include <algorithm>
#include <cmath>

namespace lanthorn {

namespace {

const QString kSetup = QStringLiteral("Setup");

/// The value read by `read`, or the fallback when the stored text cannot be read that way.
template <typename T, typename Read> T readOr(T fallback, Read read)
{
    // Only a LanthornError raised by `read` becomes the fallback; any other exception passes on to
    // the caller.
    try {
        return read();
    } catch (const LanthornError&) {
        return fallback;
    }
}

} // namespace

std::optional<int> ScrollRowsOf(const QString& typed)
{
    const QString digits = typed.trimmed();
    // Seven digits hold every allowed value with leading zeros and cannot overflow.
    if (digits.isEmpty() || digits.size() > 7)
        return std::nullopt;
    int rows = 0;
    for (const QChar c : digits) {
        // A sign, decimal point or inner blank makes the text no scroll-back. For example, "-5"
        // and "1.5" yield nothing, while " 0012 " yields 12.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        rows = rows * 10 + (c.unicode() - u'0');
    }
    if (rows > kMaxScrollRows)
        return std::nullopt;
    return rows;
}

QString ScrollRowsRangeText()
{
    return QStringLiteral("The scrollback buffer holds a whole number of lines from 0 to %1. Please enter a number "
                          "in that range.")
        .arg(kMaxScrollRows);
}

int ScrollRowsValue(const QString& stored)
{
    // std::nearbyint rounds in the current rounding mode. Under the default mode, "2.5" becomes 2
    // and "2.6" becomes 3.
    const double value = std::nearbyint(NumericValue(stored));
    // Written as a negated test so that NaN, zero and negatives all give 0.
    if (!(value > 0))
        return 0;
    // The cap happens in double before the cast, so a stored "250000" gives 100000 and never
    // overflows int.
    return int(std::min(value, double(kMaxScrollRows)));
}

std::int32_t ReadToolBackColor(Program& program)
{
    // A missing key reads as "0", which gives 0 as well.
    return readOr<std::int32_t>(
        0, [&] { return LongValue(program.ReadIniString(kSetup, QStringLiteral("ToolBackColor"), "0")); });
}

ScreenSettings CurrentScreenSettings(Program& program)
{
    const ProgramState& state = program.state;
    ScreenSettings settings;
    settings.SendColor = state.Screen.SendColor;
    settings.SendText = state.Screen.SendText;
    settings.TFColor = state.Screen.TFColor;
    settings.TBColor = state.Screen.TBColor;
    settings.ScrollRows = state.Screen.ScrollRows;
    settings.font = state.DefaultFont;
    settings.ToolBackColor = ReadToolBackColor(program);
    settings.who = ReadWhoLook(program);
    return settings;
}

bool SaveScreenSettings(Program& program, const ScreenSettings& settings)
{
    // One formatter serves the int32 colours and the int indexes alike; a negative colour is
    // written with its sign.
    const auto number = [](std::int64_t value) { return QString::number(value); };
    SettingsWrite write(program, QStringLiteral("the screen settings"));
    write.set(kSetup, QStringLiteral("SendColor"), number(settings.SendColor))
        .set(kSetup, QStringLiteral("SendText"), number(settings.SendText))
        .set(kSetup, QStringLiteral("TFColor"), number(settings.TFColor))
        .set(kSetup, QStringLiteral("TBColor"), number(settings.TBColor))
        .set(kSetup, QStringLiteral("ScrollRows"), number(settings.ScrollRows))
        .set(kSetup, QStringLiteral("Font"), settings.font.name)
        .set(kSetup, QStringLiteral("FontBold"), BoolText(settings.font.bold))
        .set(kSetup, QStringLiteral("FontSize"), NumberText(settings.font.size))
        .set(kSetup, QStringLiteral("FontItalic"), BoolText(settings.font.italic))
        .set(kSetup, QStringLiteral("ToolBackColor"), number(settings.ToolBackColor))
        .set(kSetup, QStringLiteral("WHOFont"), settings.who.font.name)
        .set(kSetup, QStringLiteral("WHOFontSize"), NumberText(settings.who.font.size))
        .set(kSetup, QStringLiteral("WHOFontBold"), BoolText(settings.who.font.bold))
        .set(kSetup, QStringLiteral("WHOFontItalic"), BoolText(settings.who.font.italic))
        .set(kSetup, QStringLiteral("WHOForeColor"), number(settings.who.foreColour))
        .set(kSetup, QStringLiteral("WHOBackColor"), number(settings.who.backColour));
    // Returning here skips LoadScreenDefaults, so memory does not take values the file failed to
    // keep.
    if (!write.finish())
        return false;
    LoadScreenDefaults(program);
    return true;
}

} // namespace lanthorn
