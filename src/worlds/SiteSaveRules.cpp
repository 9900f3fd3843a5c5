/*
 * Decides whether a site may be saved, and under what name, by returning the warning text to show
 * or nothing. SaveRefusal runs SiteNameRefusal's name checks first and then checks host, port,
 * password and a clash in letter case with a stored name. It stops at the first rule broken, so
 * the player sees one warning at a time. IsProgramSection compares a name, ignoring case, with the
 * fixed list of the program's own sections.
 */
#include "worlds/SiteSaveRules.h"

#include "core/GetWord.h"
#include "core/IniFile.h"

#include <array>

namespace lanthorn {

namespace {

constexpr std::array kProgramSections { "Settings", "Setup", "Sites", "Keys", "Gags", "Trigs", "Hili", "Omits",
    "Mail" };

bool IsPortNumber(const QString& port)
{
    // At most five characters, so toInt cannot overflow. For example, "080" passes and gives 80,
    // while "0" and "65536" fail the range test below.
    if (port.isEmpty() || port.size() > 5)
        return false;
    for (QChar c : port) {
        // Only ASCII digits pass, so a sign, an inner blank or digits from other scripts are
        // refused before toInt sees them.
        if (c < u'0' || c > u'9')
            return false;
    }
    const int value = port.toInt();
    return value >= 1 && value <= 65535;
}

} // namespace

std::optional<QString> SiteNameRefusal(const QString& name)
{
    if (IsProgramSection(name)) {
        return QStringLiteral("\"") + name
            + QStringLiteral("\" is the name of one of Lanthorn's own settings sections and cannot be used for a site. "
                             "Please choose another name.");
    }
    // Comparing with the trimmed copy catches any leading or trailing whitespace, not just spaces.
    if (name.trimmed() != name)
        return QStringLiteral("Site names cannot begin or end with a blank. Please remove the blanks.");
    if (!IniFile::isStorableName(name)) {
        return QStringLiteral(
            "Site names cannot contain the characters [ ] or = or a line break. Please choose another name.");
    }
    return std::nullopt;
}

bool IsProgramSection(const QString& name)
{
    for (const char* section : kProgramSections) {
        if (name.compare(QLatin1String(section), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<QString> SaveRefusal(const QString& name, const SiteFields& fields, const QStringList& storedNames)
{
    if (name.isEmpty())
        return QStringLiteral("Please name this site first.");
    if (auto refusal = SiteNameRefusal(name))
        return refusal;

    const QString host = fields.Host.trimmed();
    if (host.isEmpty())
        return QStringLiteral("Saved records must have a Host Address. \nPlease Enter One.");
    if (host.contains(u' ') || host.contains(u'\t'))
        return QStringLiteral("A Hostname cannot contain blanks. Please correct the Hostname.");

    const QString port = fields.Port.trimmed();
    if (port.isEmpty())
        return QStringLiteral("Saved records must have a Port Address. \nPlease Enter One.");
    if (!IsPortNumber(port))
        return QStringLiteral("The Port must be a whole number from 1 to 65535.");

    // WordCount cuts the password as the word routine does, so a password with a blank inside it
    // counts as two words and is refused.
    if (WordCount(fields.Password) > 1)
        return QStringLiteral("The Password should only be one word.");

    // An exact match is left to the caller, which asks whether to overwrite. For example, with
    // "Elf" stored, saving "Elf" passes here but saving "elf" is refused.
    if (!storedNames.contains(name)) {
        for (const QString& stored : storedNames) {
            if (stored.compare(name, Qt::CaseInsensitive) == 0) {
                return QStringLiteral("A site named ") + stored
                    + QStringLiteral(" already exists. Site names must differ by more than letter case.");
            }
        }
    }
    return std::nullopt;
}

} // namespace lanthorn
