/*
 * Stores letters in the mailbox file, with one settings section per number and a count in the mail
 * section. Saving picks the first undated number from the count on. Listing walks from zero past
 * the count for as long as sections still hold dates. Deleting writes kDead over the date and
 * blanks the fields, so no section or number is ever handed out again.
 */
#include "mail/Mailbox.h"

#include "core/LanthornError.h"
#include "core/Program.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"

#include <algorithm>

namespace lanthorn {

namespace {

const QString kMail = QStringLiteral("Mail");
const QString kLetters = QStringLiteral("Letters");
const QString kDate = QStringLiteral("Date");
/// What a date reads as when its key is missing: a stored date never holds a line break.
const QString kNoDate = QStringLiteral("\n");

QString sectionOf(int number)
{
    return QStringLiteral("Letter") + QString::number(number);
}

} // namespace

QString MailboxEntry::text() const
{
    return QString::number(number) + u' ' + date + u' ' + to + u' ' + subject;
}

Mailbox::Mailbox(Program& program)
    : m_program(program)
{
}

int Mailbox::storedCount()
{
    try {
        // A negative count becomes 0, and a count that IntegerValue cannot read ends in the catch
        // and also gives 0.
        return std::max(0, IntegerValue(m_program.ReadIniString(kMail, kLetters, QStringLiteral("0"), kMailboxFile)));
    } catch (const LanthornError&) {
        return 0;
    }
}

bool Mailbox::holdsDate(int number)
{
    // Only a missing key returns kNoDate, so any stored date counts, kDead and an empty date
    // included.
    return m_program.ReadIniString(sectionOf(number), kDate, kNoDate, kMailboxFile) != kNoDate;
}

std::optional<int> Mailbox::SaveLetter(const Letter& letter)
{
    int number = storedCount();
    // Example: with Letters at 3 and Letter3 already dated, the letter goes to number 4 and
    // Letters becomes 5.
    while (holdsDate(number))
        ++number;
    const QString section = sectionOf(number);
    // Month, day, two-digit year, 24-hour hour and minutes, with no leading zeros except in the
    // minutes.
    const QString date = m_program.services.clock().localTime().toString(QStringLiteral("M/d/yy H:mm"));
    SettingsWrite write(m_program, QStringLiteral("the letter in your mailbox"), kMailboxFile);
    write.set(section, kDate, date)
        .set(section, QStringLiteral("To"), letter.To)
        .set(section, QStringLiteral("CC"), letter.CC)
        .set(section, QStringLiteral("BCC"), letter.BCC)
        .set(section, QStringLiteral("Sub"), letter.Subject)
        .set(section, QStringLiteral("Text"), letter.Body)
        .set(kMail, kLetters, QString::number(number + 1));
    if (!write.finish())
        return std::nullopt;
    return number;
}

QList<MailboxEntry> Mailbox::entries()
{
    QList<MailboxEntry> list;
    const int count = storedCount();
    // The walk goes past the count while sections are dated, so letters above a count that is too
    // small are still listed; it stops at the first undated number at or past the count.
    for (int number = 0; number < count || holdsDate(number); ++number) {
        const QString section = sectionOf(number);
        // The default is kDead, so an undated section below the count is skipped the same way as a
        // deleted letter.
        const QString date = m_program.ReadIniString(section, kDate, kDead, kMailboxFile);
        if (date == kDead)
            continue;
        const QString blank = QStringLiteral(" ");
        // A missing "To" or "Sub" reads as a single blank.
        list.append({ number, date, m_program.ReadIniString(section, QStringLiteral("To"), blank, kMailboxFile),
            m_program.ReadIniString(section, QStringLiteral("Sub"), blank, kMailboxFile) });
    }
    return list;
}

Letter Mailbox::letter(int number)
{
    const QString section = sectionOf(number);
    const auto read
        = [&](const char* key) { return m_program.ReadIniString(section, QLatin1String(key), {}, kMailboxFile); };
    return { read("To"), read("CC"), read("BCC"), read("Sub"), read("Text") };
}

bool Mailbox::DeleteLetter(int number)
{
    const QString section = sectionOf(number);
    SettingsWrite write(m_program, QStringLiteral("the deletion of letter %1").arg(number), kMailboxFile);
    // The section stays dated, so holdsDate still sees the number as used and SaveLetter passes
    // over it.
    write.set(section, kDate, kDead);
    for (const char* key : { "To", "CC", "BCC", "Sub", "Text" })
        write.set(section, QLatin1String(key), QString());
    return write.finish();
}

} // namespace lanthorn
