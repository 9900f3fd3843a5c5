#pragma once

#include "core/ProgramState.h"

namespace lanthorn {

class Program;

/// How the WHO window shows its list, from section `Setup` of the settings.
struct WhoLook {
    FontChoice font { QStringLiteral("Terminal"), 9, false, false };
    std::int32_t foreColour = 0xFFFFFF; // colour values, 0x00BBGGRR: white
    std::int32_t backColour = 0; // black

    bool operator==(const WhoLook&) const = default;
};

/// Reads the WHO window's font and colours (WHOFont, WHOFontSize, WHOFontBold, WHOFontItalic,
/// WHOForeColor, WHOBackColor). A value that cannot be read keeps its default.
WhoLook ReadWhoLook(Program& program);

} // namespace lanthorn
