/*
 * Turns the text after the program name into a StartAddress for the Connect window.
 * ReadStartArguments sends text that IsLink takes for a link to ReadLink. ReadLink checks the
 * scheme, then "//", then any user and password, then a bracketed IPv6 address or a plain host,
 * and last the port. On the first problem it returns a StartAddress that holds only a refusal
 * built by Refused. Any other text is split into first and second word.
 */
#include "worlds/StartAddress.h"

#include "core/GetWord.h"

#include <QHostAddress>
#include <QUrl>
#include <algorithm>

namespace lanthorn {

namespace {

constexpr int kTelnetPort = 23;
constexpr int kTelnetsPort = 992;
// Links longer than this are cut to 120 characters plus "..." in the refusal message.
constexpr qsizetype kShownLinkLength = 120;

/// A link names its scheme first; "host port" never holds "://" and no host starts with a
/// telnet scheme.
bool IsLink(const QString& arguments)
{
    return arguments.startsWith(QStringLiteral("telnet:"), Qt::CaseInsensitive)
        || arguments.startsWith(QStringLiteral("telnets:"), Qt::CaseInsensitive)
        || arguments.section(u' ', 0, 0).contains(QStringLiteral("://"));
}

bool IsHostNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'.' || c == u'_';
}

bool IsHostName(QStringView host)
{
    return std::all_of(host.begin(), host.end(), IsHostNameCharacter);
}

/// The port a link names, or nothing when it is not a number from 1 to 65535.
std::optional<int> PortNumber(QStringView text)
{
    // Digits are limited to ASCII because isDigit alone also accepts digits of other scripts,
    // which toInt would not read as the port.
    if (text.isEmpty() || text.size() > 5
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

QString Decoded(QStringView text)
{
    // Percent escapes are decoded as UTF-8, so "%40" in a user name becomes "@".
    return QUrl::fromPercentEncoding(text.toUtf8());
}

StartAddress Refused(const QString& link, const QString& reason)
{
    const QString shown = link.size() > kShownLinkLength ? link.left(kShownLinkLength) + QStringLiteral("...") : link;
    StartAddress address;
    address.refusal = QStringLiteral("Lanthorn cannot open the link %1 because %2.").arg(shown, reason);
    return address;
}

StartAddress ReadLink(const QString& link)
{
    StartAddress address;
    // IsLink only passes text that holds a colon, so colon is never -1 here.
    const qsizetype colon = link.indexOf(u':');
    const QString scheme = link.left(colon).toLower();
    if (scheme == QStringLiteral("telnets"))
        address.secure = true;
    else if (scheme != QStringLiteral("telnet"))
        return Refused(link, QStringLiteral("it opens telnet:// links only"));

    QStringView rest = QStringView(link).mid(colon + 1);
    if (!rest.startsWith(QStringLiteral("//")))
        return Refused(link, QStringLiteral("a link begins with %1://").arg(scheme));
    rest = rest.mid(2);
    // One trailing slash is dropped; any other slash left over is refused by the loop below, so a
    // link with a path cannot be opened.
    if (rest.endsWith(u'/'))
        rest.chop(1);
    for (QChar c : rest) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'/' || c == u'?' || c == u'#')
            return Refused(link, QStringLiteral("a telnet link holds nothing but a host and a port"));
    }

    const qsizetype at = rest.lastIndexOf(u'@');
    if (at >= 0) {
        const QStringView userInfo = rest.left(at);
        // The first colon splits user from password, so a password may itself hold colons.
        const qsizetype split = userInfo.indexOf(u':');
        address.user = Decoded(split < 0 ? userInfo : userInfo.left(split));
        if (split >= 0)
            address.password = Decoded(userInfo.mid(split + 1));
        rest = rest.mid(at + 1);
    }

    QStringView portText;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        if (close < 0)
            return Refused(link, QStringLiteral("the IPv6 address has no closing bracket"));
        const QString host = rest.mid(1, close - 1).toString();
        QHostAddress ip;
        if (!ip.setAddress(host) || ip.protocol() != QAbstractSocket::IPv6Protocol)
            return Refused(link, QStringLiteral("the address in brackets is not an IPv6 address"));
        address.host = host;
        const QStringView after = rest.mid(close + 1);
        // After the closing bracket only ":port" or nothing may follow.
        if (!after.isEmpty() && !after.startsWith(u':'))
            return Refused(link, QStringLiteral("a telnet link holds nothing but a host and a port"));
        // With nothing after the bracket, or only ":", portText is empty and the scheme's default
        // port is used.
        portText = after.mid(1);
    } else {
        // Two or more colons without brackets can only be an IPv6 address, which must be written
        // in brackets.
        if (rest.count(u':') > 1)
            return Refused(link, QStringLiteral("an IPv6 address is written in brackets, as in telnet://[::1]:4201"));
        const qsizetype portColon = rest.indexOf(u':');
        const QStringView host = portColon < 0 ? rest : rest.left(portColon);
        if (host.isEmpty())
            return Refused(link, QStringLiteral("it names no host"));
        if (!IsHostName(host))
            return Refused(link, QStringLiteral("its host name holds characters no host name has"));
        address.host = host.toString();
        portText = portColon < 0 ? QStringView() : rest.mid(portColon + 1);
    }

    // With no port named, 23 is used, or 992 for telnets.
    if (portText.isEmpty()) {
        address.port = QString::number(address.secure ? kTelnetsPort : kTelnetPort);
    } else if (const std::optional<int> port = PortNumber(portText)) {
        // The number is written back as text, so "04201" becomes "4201".
        address.port = QString::number(*port);
    } else {
        return Refused(link, QStringLiteral("the port must be a number from 1 to 65535"));
    }
    return address;
}

} // namespace

std::optional<StartAddress> ReadStartArguments(const QString& arguments)
{
    // Empty text asks for nothing at all, which is different from a refused link.
    if (arguments.isEmpty())
        return std::nullopt;
    // Only the link check uses the trimmed text; the "host port" path cuts the untrimmed arguments
    // with GetWord.
    if (const QString link = arguments.trimmed(); IsLink(link))
        return ReadLink(link);
    StartAddress address;
    address.host = GetWord(arguments, 1);
    address.port = GetWord(arguments, 2);
    return address;
}

} // namespace lanthorn
