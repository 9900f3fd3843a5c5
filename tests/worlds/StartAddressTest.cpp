#include "worlds/StartAddress.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using lanthorn::ReadStartArguments;
using lanthorn::StartAddress;

namespace {

TEST(StartAddress, NothingAfterTheProgramNameAsksForNothing)
{
    EXPECT_FALSE(ReadStartArguments("").has_value());
}

TEST(StartAddress, HostAndPortAndTelnetLinksGiveTheAddress)
{
    const struct {
        const char* arguments;
        const char* host;
        const char* port;
        const char* user;
        const char* password;
        bool secure;
    } cases[] = {
        // "host port" as the word routine cuts it, unchanged
        { "mush.example.org 4201", "mush.example.org", "4201", "", "", false },
        { "solo", "solo", "solo", "", "", false },
        { "mush.example.org:4201", "mush.example.org:4201", "mush.example.org:4201", "", "", false },
        { "a b c", "a", "b ", "", "", false },
        // links
        { "telnet://mush.example.org:4201", "mush.example.org", "4201", "", "", false },
        { "TELNET://Mush.Example.org:4201/", "Mush.Example.org", "4201", "", "", false },
        { "telnet://127.0.0.1:04201", "127.0.0.1", "4201", "", "", false },
        { "telnet://alice@127.0.0.1:4201", "127.0.0.1", "4201", "alice", "", false },
        { "telnet://alice:open%20sesame@127.0.0.1:4201", "127.0.0.1", "4201", "alice", "open sesame", false },
        { " telnet://mush.example.org:4201 ", "mush.example.org", "4201", "", "", false },
        { "telnets://mush.example.org:4202", "mush.example.org", "4202", "", "", true },
        // IPv6 literals
        { "telnet://[::1]:4201", "::1", "4201", "", "", false },
        { "telnet://[2001:db8::7]/", "2001:db8::7", "23", "", "", false },
        // no port: the scheme's own
        { "telnet://mush.example.org", "mush.example.org", "23", "", "", false },
        { "telnet://mush.example.org:", "mush.example.org", "23", "", "", false },
        { "telnets://mush.example.org", "mush.example.org", "992", "", "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::optional<StartAddress> address = ReadStartArguments(QString::fromUtf8(c.arguments));
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->refusal, "");
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->user, c.user);
        EXPECT_EQ(address->password, c.password);
        EXPECT_EQ(address->secure, c.secure);
    }
}

TEST(StartAddress, AMalformedLinkIsRefusedWithTheReason)
{
    const struct {
        const char* link;
        const char* reason;
    } cases[] = {
        { "telnet://", "it names no host" },
        { "telnet://:4201", "it names no host" },
        { "telnet://alice@:4201", "it names no host" },
        { "telnet://mush.example.org:abc", "the port must be a number from 1 to 65535" },
        { "telnet://mush.example.org:0", "the port must be a number from 1 to 65535" },
        { "telnet://mush.example.org:65536", "the port must be a number from 1 to 65535" },
        { "telnet://mush.example.org:-23", "the port must be a number from 1 to 65535" },
        { "telnet://mush.example.org:99999999999999999999", "the port must be a number from 1 to 65535" },
        { "telnet://mush.example.org:\u0664\u0662", "the port must be a number from 1 to 65535" },
        { "telnet://::1:4201", "an IPv6 address is written in brackets, as in telnet://[::1]:4201" },
        { "telnet://[::1:4201", "the IPv6 address has no closing bracket" },
        { "telnet://[mush.example.org]:4201", "the address in brackets is not an IPv6 address" },
        { "telnet://[127.0.0.1]:4201", "the address in brackets is not an IPv6 address" },
        { "telnet://[::1]4201", "a telnet link holds nothing but a host and a port" },
        { "telnet://mush.example.org:4201/look", "a telnet link holds nothing but a host and a port" },
        { "telnet://mush.example.org:4201?x=1", "a telnet link holds nothing but a host and a port" },
        { "telnet://mush.example.org 4201", "a telnet link holds nothing but a host and a port" },
        { "telnet://mush\texample.org", "a telnet link holds nothing but a host and a port" },
        { "telnet://<b>mush:4201", "its host name holds characters no host name has" },
        { "telnet://mush%2eexample.org:4201", "its host name holds characters no host name has" },
        { "telnet:mush.example.org:4201", "a link begins with telnet://" },
        { "TelNetS:/mush.example.org", "a link begins with telnets://" },
        { "http://mush.example.org:4201", "it opens telnet:// links only" },
        { "ssh://mush.example.org", "it opens telnet:// links only" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const QString link = QString::fromUtf8(c.link);
        const std::optional<StartAddress> address = ReadStartArguments(link);
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->refusal,
            QStringLiteral("Lanthorn cannot open the link %1 because %2.").arg(link.trimmed(), c.reason));
        EXPECT_EQ(address->host, "") << "nothing of a refused link reaches the Connect window";
        EXPECT_EQ(address->port, "");
    }
}

TEST(StartAddress, AVeryLongLinkIsShownShortened)
{
    const QString link = QStringLiteral("telnet://") + QString(500, u'x') + QStringLiteral(":port");
    const std::optional<StartAddress> address = ReadStartArguments(link);
    ASSERT_TRUE(address.has_value());
    EXPECT_TRUE(address->refusal.contains(link.left(120) + QStringLiteral("... because")));
    EXPECT_LT(address->refusal.size(), 250);
}

} // namespace
