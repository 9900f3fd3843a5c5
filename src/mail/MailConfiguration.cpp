/*
 * Reads and writes the mail settings kept in the mail section through the program's settings
 * calls. Each style has one flag key, and its five command keys are that key plus a suffix.
 * kCommandKeys points each suffix at the matching MailCommands member, so the same table drives
 * both reading and writing. Values that are not stored fall back to built-in defaults, and each
 * save goes through one SettingsWrite whose finish reports whether it succeeded.
 */
#include "mail/MailConfiguration.h"

#include "core/LanthornError.h"
#include "core/Program.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"

namespace lanthorn {

namespace {

// The order matters: selectedStyle keeps the last style whose flag is on, so Custom wins over
// PlusMail and PlusMail over AtMail.
constexpr MailStyle kStyles[] = { MailStyle::AtMail, MailStyle::PlusMail, MailStyle::Custom };

/// The flag key of a style, which is also the first part of its command keys.
QString styleKey(MailStyle style)
{
    switch (style) {
    case MailStyle::AtMail:
        return QStringLiteral("Mail1");
    case MailStyle::PlusMail:
        return QStringLiteral("Mail2");
    case MailStyle::Custom:
        break;
    }
    // Custom leaves the switch, so every path returns a key.
    return QStringLiteral("Custom");
}

struct CommandKey {
    const char* suffix;
    // A pointer to the MailCommands member that this suffix reads and writes.
    QString MailCommands::*command;
};
const CommandKey kCommandKeys[] = {
    { "M", &MailCommands::Mail },
    { "CC", &MailCommands::CC },
    { "BCC", &MailCommands::BCC },
    { "Add", &MailCommands::Add },
    { "Send", &MailCommands::Send },
};

} // namespace

MailConfiguration::MailConfiguration(Program& program)
    : m_program(program)
{
}

MailCommands MailConfiguration::defaultCommands(MailStyle style)
{
    if (style == MailStyle::PlusMail)
        return { QStringLiteral("+mail"), QStringLiteral("+cc"), QStringLiteral("+bcc"), QStringLiteral("-"),
            QStringLiteral("--") };
    // AtMail and Custom share these defaults, which have no blind-copy command.
    return { QStringLiteral("@mail"), QStringLiteral("@mail/cc"), QString(), QStringLiteral("-"),
        QStringLiteral("--") };
}

bool MailConfiguration::flag(MailStyle style)
{
    // A missing flag counts as on only for PlusMail, so with nothing stored PlusMail is the
    // selected style.
    const QString fallback = BoolText(style == MailStyle::PlusMail);
    try {
        return BooleanText(m_program.ReadIniString(kMailSection, styleKey(style), fallback));
    } catch (const LanthornError&) {
        return false;
    }
}

std::optional<MailStyle> MailConfiguration::selectedStyle()
{
    std::optional<MailStyle> selected;
    // For example, with the Mail1 and Custom flags both on, the result is Custom. With no flag on,
    // the result is empty.
    for (MailStyle style : kStyles) {
        if (flag(style))
            selected = style;
    }
    return selected;
}

MailCommands MailConfiguration::commands(MailStyle style)
{
    MailCommands result = defaultCommands(style);
    for (const CommandKey& key : kCommandKeys) {
        // Each default is passed as the fallback, so a stored value replaces it and a missing one
        // leaves it in place.
        QString& command = result.*key.command;
        command = m_program.ReadIniString(kMailSection, styleKey(style) + QLatin1String(key.suffix), command);
    }
    return result;
}

MailCommands MailConfiguration::commandsInUse()
{
    const std::optional<MailStyle> style = selectedStyle();
    // With no style selected, every command is empty.
    return style ? commands(*style) : MailCommands {};
}

bool MailConfiguration::save(MailStyle chosen, const MailCommands& commands)
{
    SettingsWrite write(m_program, QStringLiteral("the mail configuration"));
    // Only the chosen style's flag is written as on; the other two are written as off.
    for (MailStyle style : kStyles)
        write.set(kMailSection, styleKey(style), BoolText(style == chosen));
    for (const CommandKey& key : kCommandKeys)
        write.set(kMailSection, styleKey(chosen) + QLatin1String(key.suffix), commands.*key.command);
    return write.finish();
}

bool MailConfiguration::saveCopies()
{
    const QString stored = m_program.ReadIniString(kMailSection, QStringLiteral("SaveCopies"), QStringLiteral("0"));
    try {
        // Any whole number other than 0 counts as on; for example, "2" turns copies on.
        return IntegerValue(stored) != 0;
    } catch (const LanthornError&) {
        return true; // a number too large for a whole-number setting is still not 0
    }
}

bool MailConfiguration::setSaveCopies(bool on)
{
    SettingsWrite write(m_program, QStringLiteral("the Save Copies of Mail Sent setting"));
    // The setting is always written as "1" or "0".
    write.set(kMailSection, QStringLiteral("SaveCopies"), on ? QStringLiteral("1") : QStringLiteral("0"));
    return write.finish();
}

} // namespace lanthorn
