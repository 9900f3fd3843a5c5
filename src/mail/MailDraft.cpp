/*
 * Reads and writes the composer's one draft letter in the mail section of the settings, with the
 * same keys both ways, so a saved draft reads back field for field.
 */
#include "mail/MailDraft.h"

#include "core/Program.h"
#include "core/SettingsWrite.h"
#include "mail/MailConfiguration.h"

namespace lanthorn {

Letter ReadMailDraft(Program& program)
{
    // A missing key reads as the empty default, so the composer starts with empty fields before
    // any draft exists.
    const auto read = [&](const char* key) { return program.ReadIniString(kMailSection, QLatin1String(key), {}); };
    return { read("To"), read("CC"), read("BCC"), read("Subject"), read("Out") };
}

bool SaveMailDraft(Program& program, const Letter& letter)
{
    SettingsWrite write(program, QStringLiteral("your unsent letter"));
    write.set(kMailSection, QStringLiteral("To"), letter.To)
        .set(kMailSection, QStringLiteral("Out"), letter.Body)
        .set(kMailSection, QStringLiteral("CC"), letter.CC)
        .set(kMailSection, QStringLiteral("BCC"), letter.BCC)
        .set(kMailSection, QStringLiteral("Subject"), letter.Subject);
    return write.finish();
}

} // namespace lanthorn
