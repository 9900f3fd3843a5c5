/*
 * Builds a WhoLook from section Setup, starting from the struct's initialisers and overwriting
 * each field with its stored value converted by the SettingsValues helpers.
 */
#include "core/WhoLook.h"

#include "core/LanthornError.h"
#include "core/Program.h"
#include "core/SettingsValues.h"

namespace lanthorn {

WhoLook ReadWhoLook(Program& program)
{
    WhoLook look;
    const auto read = [&program](const char* key, const QString& defaultValue) {
        return program.ReadIniString(QStringLiteral("Setup"), QString::fromLatin1(key), defaultValue);
    };
    // Each value on its own, so that one bad value leaves the others as stored.
    const auto keep = [](auto&& readValue) {
        try {
            readValue();
        } catch (const LanthornError&) {
        }
    };
    // The struct's own font name is the default, so a missing WHOFont key leaves it unchanged.
    look.font.name = read("WHOFont", look.font.name);
    look.font.size = NumericValue(read("WHOFontSize", QStringLiteral("9")));
    // Bold, italic and the two colours each get their own keep, so a WHOForeColor that cannot be
    // converted still lets WHOBackColor be read.
    keep([&] { look.font.bold = BooleanText(read("WHOFontBold", QStringLiteral("False"))); });
    keep([&] { look.font.italic = BooleanText(read("WHOFontItalic", QStringLiteral("False"))); });
    keep([&] { look.foreColour = LongValue(read("WHOForeColor", QStringLiteral("&HFFFFFF"))); });
    keep([&] { look.backColour = LongValue(read("WHOBackColor", QStringLiteral("0"))); });
    return look;
}

} // namespace lanthorn
