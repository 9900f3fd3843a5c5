#pragma once

#include "mail/Letter.h"

namespace lanthorn {

class MailWorld;
class Program;

enum class SendResult {
    /// Nothing was sent, or not all of it; the player has been told why (or said no).
    NotSent,
    /// Every line went to the world.
    Sent,
    /// Every line went to the world and a copy is in the mailbox ("Save Copies of Mail Sent").
    SentAndFiled,
};

/// Sends a letter to a world as the mail commands of the style in use, after asking the
/// player. Nothing is sent without a recipient, to a world that is not connected (checked
/// before and after the question), or when the style lacks a command the letter needs; a
/// send that fails part of the way is reported as such, and no copy is filed then.
SendResult SendLetter(Program& program, const Letter& letter, MailWorld& world);

} // namespace lanthorn
