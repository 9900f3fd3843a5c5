#pragma once

#include <QString>
#include <optional>

namespace lanthorn {

/// The address the program was started with, for a new site in the Connect window.
struct StartAddress {
    QString host;
    QString port;
    QString user; ///< a link's user name, for the automatic login
    QString password; ///< a link's password
    bool secure = false; ///< a telnets:// link
    /// Not empty: a link that cannot be opened, and this is the message that says why.
    QString refusal;
};

/// Reads the text after the program name. Empty text asks for nothing. A link
/// telnet://[user[:password]@]host[:port][/] (or telnets://) gives its parts: a host name, an
/// IPv4 address or an IPv6 address in brackets, and the port, which is the scheme's own (23,
/// or 992 for telnets) when the link names none. Any other text is "host port": host = its
/// first word and port = its second, as the word routine cuts them.
std::optional<StartAddress> ReadStartArguments(const QString& arguments);

} // namespace lanthorn
