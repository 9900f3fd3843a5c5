#pragma once

#include "mail/Letter.h"

#include <QList>
#include <QString>
#include <optional>

namespace lanthorn {

class Program;

/// One stored letter as the mailbox lists it.
struct MailboxEntry {
    int number = 0;
    QString date;
    QString to;
    QString subject;

    /// The list's text: the number, the date, the recipients and the subject, each after one
    /// blank, so the number is always the text before the first blank.
    QString text() const;
    bool operator==(const MailboxEntry&) const = default;
};

/// The local mailbox, the file mailbox.dat: letter k in section "Letter" k (keys "Date", "To",
/// "CC", "BCC", "Sub", "Text"), and in section "Mail" the count "Letters" of numbers used.
/// Numbers only grow: a deleted letter keeps its section, dated "Dead" and emptied, so no
/// number is ever given twice.
class Mailbox {
public:
    explicit Mailbox(Program& program);

    /// Stores the letter, dated now ("m/d/yy h:mm"), under the first number from "Letters" on
    /// whose section holds no date, so a damaged count never leads to a letter written over.
    /// Returns the number, or none when a write failed (the player has been told).
    std::optional<int> SaveLetter(const Letter& letter);

    /// The letters that are not deleted, by ascending number. Letters stored beyond the count
    /// are listed too.
    QList<MailboxEntry> entries();

    /// A stored letter (empty fields where the file has none).
    Letter letter(int number);

    /// Marks the letter deleted and empties it; false when that failed (the player has been
    /// told).
    bool DeleteLetter(int number);

    /// The date of a deleted letter.
    static inline const QString kDead = QStringLiteral("Dead");

private:
    /// "Letters", or 0 when it is missing or no usable number.
    int storedCount();
    /// Whether the letter's section holds a date (a deleted letter's "Dead" included).
    bool holdsDate(int number);

    Program& m_program;
};

} // namespace lanthorn
