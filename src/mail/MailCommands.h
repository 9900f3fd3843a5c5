#pragma once

#include <QString>

namespace lanthorn {

/// The five commands a world's mail system is driven with: start a letter to recipients with
/// a subject, add copies, add blind copies, add text, send.
struct MailCommands {
    QString Mail;
    QString CC;
    QString BCC;
    QString Add;
    QString Send;

    bool operator==(const MailCommands&) const = default;
};

/// The three stored sets of mail commands; the player chooses one of them.
enum class MailStyle { AtMail, PlusMail, Custom };

} // namespace lanthorn
