#pragma once

#include "mail/Letter.h"
#include "mail/MailCommands.h"

#include <QString>
#include <QStringList>

namespace lanthorn {

/// The command lines that send a letter, or why it cannot be sent.
struct MailLines {
    /// Without line ends; empty when the letter cannot be sent.
    QStringList lines;
    /// The message for the player when the letter cannot be sent; empty otherwise.
    QString problem;
};

/// Turns a letter into the mail commands of a style, in this order: the mail command with the
/// recipients, a blank, "=" and the subject; the copy command with the copies and the
/// blind-copy command with the blind copies (each only when that list is not blank); the
/// add-text command with the body; the send command alone.
///
/// No field can start a command line of its own: line breaks in the body (CR LF, CR or LF)
/// become "%r", the code a MUSH shows as a new line, and elsewhere they become a blank.
/// Nothing is sent when the mail, add-text or send command is blank, or when a copy list is
/// given whose command is blank; the problem then names the missing command.
MailLines MailLinesOf(const Letter& letter, const MailCommands& commands);

} // namespace lanthorn
