/*
 * Sends a letter through a MailWorld after a fixed series of checks: a recipient, a connection,
 * commands for the style in use, the player's yes, and the connection again. Lines are sent one at
 * a time, and the first LanthornError stops sending and reports how many lines went out. A copy is
 * filed only after every line was sent, and only when saving copies is on.
 */
#include "mail/SendLetter.h"

#include "core/LanthornError.h"
#include "core/Program.h"
#include "mail/MailConfiguration.h"
#include "mail/MailLines.h"
#include "mail/MailWorld.h"
#include "mail/Mailbox.h"

namespace lanthorn {

namespace {

bool connectedOrSaySo(Program& program, MailWorld& world)
{
    if (world.connected())
        return true;
    program.ShowMessage(
        QStringLiteral("Cannot send mail, not connected.  Choose Later and Connect first."), MessageKind::Warning);
    return false;
}

} // namespace

SendResult SendLetter(Program& program, const Letter& letter, MailWorld& world)
{
    if (letter.To.trimmed().isEmpty()) {
        program.ShowMessage(QStringLiteral("Can't send mail without a recipient."), MessageKind::Warning);
        return SendResult::NotSent;
    }
    if (!connectedOrSaySo(program, world))
        return SendResult::NotSent;
    MailConfiguration configuration(program);
    const MailLines mail = MailLinesOf(letter, configuration.commandsInUse());
    if (!mail.problem.isEmpty()) {
        program.ShowMessage(mail.problem, MessageKind::Warning);
        return SendResult::NotSent;
    }
    // Only a reply of 1 goes on; any other answer sends nothing and says nothing more.
    if (program.AskYesNo(QStringLiteral("Send this to world ") + world.name() + u'?', 1) != 1)
        return SendResult::NotSent;
    // The world may have gone while the question was open.
    if (!connectedOrSaySo(program, world))
        return SendResult::NotSent;

    // At a failure, sent is the number of lines already delivered, so "2 of its 5" means the first
    // two lines reached the world.
    for (qsizetype sent = 0; sent < mail.lines.size(); ++sent) {
        try {
            world.sendLine(mail.lines[sent].toUtf8());
        } catch (const LanthornError& error) {
            program.ShowMessage(QStringLiteral("The letter was not sent whole: %1 of its %2 lines went to the world, "
                                               "then sending failed (%3).\n\nThe letter is still in the Mail Room. "
                                               "Look at your mail on the world before you send it again.")
                                    .arg(sent)
                                    .arg(mail.lines.size())
                                    .arg(error.description()),
                MessageKind::Warning);
            return SendResult::NotSent;
        }
    }
    // When filing fails, the result is Sent rather than SentAndFiled, so the composer keeps the
    // letter on screen instead of clearing it.
    if (configuration.saveCopies() && Mailbox(program).SaveLetter(letter))
        return SendResult::SentAndFiled;
    return SendResult::Sent;
}

} // namespace lanthorn
