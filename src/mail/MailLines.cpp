/*
 * Builds the command lines that deliver a letter. Every command and field is first flattened onto
 * one line. The commands the letter needs are then checked, and the lines are built only when none
 * is missing. When any is missing, the result holds no lines and a message that names all of the
 * missing commands at once.
 */
#include "mail/MailLines.h"

namespace lanthorn {

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kMushLineBreak = QStringLiteral("%r");

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

/// "A", "A or B", "A, B or C".
QString orList(const QStringList& names)
{
    // With no names, value(0) gives an empty string; with one name, it gives that name unchanged.
    if (names.size() < 2)
        return names.value(0);
    // Example: "Mail Command", "Add Text Command", "Send Command" gives "Mail Command, Add Text
    // Command or Send Command".
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + names.last();
}

/// The text on one line: each line break (CR LF, CR or LF) replaced by the given text.
QString joinLines(const QString& text, const QString& lineBreak)
{
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            joined += lineBreak;
            // A CR followed by an LF is one break, so "a\r\nb" joined with "%r" gives "a%rb", not
            // "a%r%rb".
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            joined += c;
        }
    }
    return joined;
}

} // namespace

MailLines MailLinesOf(const Letter& letter, const MailCommands& commands)
{
    const QString mail = joinLines(commands.Mail, kBlank);
    const QString cc = joinLines(commands.CC, kBlank);
    const QString bcc = joinLines(commands.BCC, kBlank);
    const QString add = joinLines(commands.Add, kBlank);
    const QString send = joinLines(commands.Send, kBlank);
    const QString copies = joinLines(letter.CC, kBlank);
    const QString blindCopies = joinLines(letter.BCC, kBlank);

    QStringList missing;
    bool forCopies = false;
    // Each blank command is collected. forCopies turns true when a missing command was needed only
    // because a copy list was filled in.
    const auto need = [&](const QString& command, const QString& name, bool copyList) {
        if (isBlank(command)) {
            missing.append(name);
            forCopies = forCopies || copyList;
        }
    };
    need(mail, QStringLiteral("Mail Command"), false);
    // The CC command is needed only when the letter has copies, so a style without one still sends
    // letters that have no copies.
    if (!isBlank(copies))
        need(cc, QStringLiteral("CC Command"), true);
    if (!isBlank(blindCopies))
        need(bcc, QStringLiteral("BCC Command"), true);
    need(add, QStringLiteral("Add Text Command"), false);
    need(send, QStringLiteral("Send Command"), false);
    if (!missing.isEmpty()) {
        QString problem = QStringLiteral("Cannot send mail: the mail style in use has no ") + orList(missing)
            + QStringLiteral(".  Choose Configure to fill it in.");
        if (forCopies)
            problem += QStringLiteral("  A copy list is never sent without its command.");
        return { {}, problem };
    }

    MailLines result;
    // No blank follows the "=": mail "@mail", To "bob" and Subject "hi" give "@mail bob =hi".
    result.lines.append(
        mail + kBlank + joinLines(letter.To, kBlank) + QStringLiteral(" =") + joinLines(letter.Subject, kBlank));
    if (!isBlank(copies))
        result.lines.append(cc + kBlank + copies);
    if (!isBlank(blindCopies))
        result.lines.append(bcc + kBlank + blindCopies);
    // Body breaks become "%r", so the whole body goes out as one add-text line.
    result.lines.append(add + kBlank + joinLines(letter.Body, kMushLineBreak));
    result.lines.append(send);
    return result;
}

} // namespace lanthorn
