#pragma once

#include "mail/MailCommands.h"

#include <QString>
#include <optional>

namespace lanthorn {

class Program;

inline const QString kMailSection = QStringLiteral("Mail");

/// The mail configuration kept in section "Mail" of the settings file: the style in use
/// (flags "Mail1", "Mail2", "Custom"), the five commands of each style (keys such as
/// "Mail1M", "Mail2CC", "CustomSend", with the defaults of each style for missing keys), and
/// whether every sent letter is also kept in the mailbox ("SaveCopies").
class MailConfiguration {
public:
    explicit MailConfiguration(Program& program);

    /// The style whose flag is true; with several, Custom wins over +Mail and +Mail over
    /// @Mail. None when no flag is true (a flag that is no boolean text counts as false).
    std::optional<MailStyle> selectedStyle();
    /// A style's stored commands.
    MailCommands commands(MailStyle style);
    /// The commands of the selected style; all empty when no style is selected.
    MailCommands commandsInUse();
    /// Makes the style the one in use and stores its commands, telling the player when that
    /// failed.
    bool save(MailStyle style, const MailCommands& commands);

    bool saveCopies();
    bool setSaveCopies(bool on);

    /// The style's commands when nothing is stored.
    static MailCommands defaultCommands(MailStyle style);

private:
    bool flag(MailStyle style);

    Program& m_program;
};

} // namespace lanthorn
