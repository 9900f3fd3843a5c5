// The WHO window's font and colours as the settings give them.
#include "core/WhoLook.h"

#include "ProgramTest.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class WhoLookTest : public ProgramTest { };

TEST_F(WhoLookTest, SettingsOrTheirDefaults)
{
    // Defaults are Terminal 9, neither bold nor italic, white on black. A flag is read from True
    // or 1, and a colour from decimal or &H hex. A value that cannot be read keeps its own default
    // while the valid keys still apply.
    const struct {
        const char* name;
        QList<QPair<QString, QString>> stored;
        WhoLook look;
    } cases[] = {
        { "nothing stored: Terminal 9, white on black", {}, {} },
        { "every key",
            { { "WHOFont", "Courier New" }, { "WHOFontSize", "12" }, { "WHOFontBold", "True" },
                { "WHOFontItalic", "1" }, { "WHOForeColor", "255" }, { "WHOBackColor", "&HFF0000" } },
            { { "Courier New", 12, true, true }, 255, 0xFF0000 } },
        { "a bad value keeps its default, the others count",
            { { "WHOFontBold", "maybe" }, { "WHOForeColor", "99999999999" }, { "WHOBackColor", "65280" } },
            { { "Terminal", 9, false, false }, 0xFFFFFF, 0x00FF00 } },
    };
    for (const auto& c : cases) {
        // The whole Setup section is removed first so that keys from the previous case do not leak
        // into this one.
        program.WriteIniString("Setup", std::nullopt, std::nullopt);
        for (const auto& [key, value] : c.stored)
            setIni("Setup", key, value);
        EXPECT_EQ(ReadWhoLook(program), c.look) << c.name;
    }
}

} // namespace
