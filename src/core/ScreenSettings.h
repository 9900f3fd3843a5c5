#pragma once

#include "core/ProgramState.h"
#include "core/WhoLook.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace lanthorn {

class Program;

/// The most lines of scroll-back a world display keeps.
inline constexpr int kMaxScrollRows = 100000;

/// A scroll-back the player typed: a whole number of lines from 0 to kMaxScrollRows, blanks
/// around it allowed. Anything else is no scroll-back.
std::optional<int> ScrollRowsOf(const QString& typed);

/// What the player is told when a typed scroll-back is not one.
QString ScrollRowsRangeText();

/// A stored scroll-back as the displays take it: its numeric value made whole and kept within
/// 0 to kMaxScrollRows (a value the program never writes, such as one edited by hand, is held to
/// that range rather than refused).
int ScrollRowsValue(const QString& stored);

/// The toolbar's background colour as stored; 0 (black) when missing or unreadable.
std::int32_t ReadToolBackColor(Program& program);

/// Everything the screen settings window edits.
struct ScreenSettings {
    std::int32_t SendColor = 0; // input box background, a colour value
    std::int32_t SendText = 0; // input box text
    int TFColor = 0; // default display colours, palette indexes
    int TBColor = 0;
    int ScrollRows = 0;
    FontChoice font; // the default screen font
    std::int32_t ToolBackColor = 0;
    WhoLook who;

    bool operator==(const ScreenSettings&) const = default;
};

/// The settings in effect: the screen defaults and default font held in memory, the toolbar
/// colour and the WHO look from the file.
ScreenSettings CurrentScreenSettings(Program& program);

/// Writes the settings to section Setup as one step, then takes the new screen defaults and
/// default font into memory. When a write fails the player is told what was not saved, the
/// rest is not written and memory keeps the defaults in effect; returns false then.
bool SaveScreenSettings(Program& program, const ScreenSettings& settings);

} // namespace lanthorn
