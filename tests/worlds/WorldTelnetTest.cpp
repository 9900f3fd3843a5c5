// A world window and its telnet options, as a player meets them: the size the world is told,
// the site's encoding and compression choices, prompts, and a compressed stream that breaks.
#include "Deflated.h"
#include "LiteralBytes.h"
#include "WorldsTest.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

QByteArray naws(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    QByteArray body = bytes("\xff\xfa\x1f");
    for (const int byte : { w >> 8, w & 0xFF, h >> 8, h & 0xFF }) {
        body.append(char(byte));
        if (byte == 0xFF)
            body.append(char(byte));
    }
    return body + "\xff\xf0";
}

const QByteArray kDoNaws = "\xff\xfd\x1f";
const QByteArray kWillNaws = "\xff\xfb\x1f";

} // namespace

class WorldTelnetTest : public WorldsTest {
protected:
    FakeClock& clock() { return services.core.fakeClock; }
};

TEST_F(WorldTelnetTest, TheWorldIsToldTheDisplaysSizeOnceTheResizingStops)
{
    FakeWorldServer server;
    start({ { "Home", server.port(), "" } });
    ASSERT_TRUE(connectByName("home"));
    clock().advance(frmOpen::kSizeNoticeQuietMs);
    frmOpen* window = world(0);
    const QSize first = window->charactersShown();
    ASSERT_GT(first.width(), 10);
    ASSERT_GT(first.height(), 3);
    server.sendRaw(kDoNaws);
    ASSERT_TRUE(server.waitForReceived(kWillNaws + naws(first)));

    // A drag: one resize after another, each within the quiet time of the last.
    server.clearReceived();
    QSize size = window->size();
    for (int step = 1; step <= 5; ++step) {
        window->resize(size.width() - 40 * step, size.height() - 20 * step);
        clock().advance(frmOpen::kSizeNoticeQuietMs / 2);
    }
    runEventsFor(50);
    EXPECT_EQ(server.received(), "") << "nothing while the size keeps changing";
    clock().advance(frmOpen::kSizeNoticeQuietMs);
    const QSize last = window->charactersShown();
    ASSERT_NE(last, first);
    ASSERT_TRUE(server.waitForReceived(naws(last)));
    runEventsFor(50);
    EXPECT_EQ(server.received(), naws(last)) << "one notice for the whole drag";

    // A change that leaves the size in characters as it was tells nothing: a pixel wider or a
    // pixel narrower keeps the columns (a cell is wider than two pixels).
    server.clearReceived();
    const int width = window->width();
    window->resize(width + 1, window->height());
    runEventsFor(10);
    if (window->charactersShown() != last)
        window->resize(width - 1, window->height());
    runEventsFor(10);
    ASSERT_EQ(window->charactersShown(), last);
    clock().advance(frmOpen::kSizeNoticeQuietMs);
    runEventsFor(50);
    EXPECT_EQ(server.received(), "");
}

TEST_F(WorldTelnetTest, AWrappedSiteTellsItsWrapColumn)
{
    FakeWorldServer server;
    start({ { "Home", server.port(), "", "", kSiteTypeMush, { { "WordWrap", "True" }, { "WrapAt", "40" } } } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_GT(world(0)->Term->viewport()->width() / world(0)->Term->cellWidth(), 40) << "a display wider than 40";
    server.sendRaw(kDoNaws);
    EXPECT_TRUE(server.waitForReceived(kWillNaws + naws({ 40, world(0)->Term->Rows() })))
        << server.received().toHex(' ').toStdString();
}

TEST_F(WorldTelnetTest, TheSitesEncodingAndCompressionChoiceReachTheConnection)
{
    FakeWorldServer server;
    start({ { "Old", server.port(), "", "", kSiteTypeMush, { { "Encoding", "Latin-1" }, { "Compress", "False" } } } });
    ASSERT_TRUE(connectByName("old"));
    ASSERT_TRUE(server.waitForClients(1));
    server.sendRaw("\xff\xfb\x56"
                   "caf\xe9 cr\xe8me\r\n");
    ASSERT_TRUE(server.waitForReceived("\xff\xfe\x56")) << "compression refused";
    ASSERT_TRUE(waitForScreen(0, QStringLiteral("café crème")));
    world(0)->send("say na\xc3\xafve \xe2\x98\x83\r\n");
    EXPECT_TRUE(server.waitForReceived("say na\xefve ?\r\n"));
}

TEST_F(WorldTelnetTest, AScreenReaderOrSpeechInUseIsTold)
{
    // ANSI, 256 colours and truecolor; 64 more for a screen reader.
    struct Case {
        const char* name;
        bool screenReader;
        bool speech;
        QByteArray mtts;
    } cases[] = {
        { "neither", false, false, "MTTS 265" },
        { "a screen reader runs", true, false, "MTTS 329" },
        { "the program speaks", false, true, "MTTS 329" },
    };
    for (const Case& c : cases) {
        FakeWorldServer server;
        services.screenReader = c.screenReader;
        start({ { "Home", server.port(), "" } });
        program.state.SpeechOn = c.speech;
        ASSERT_TRUE(connectByName("home")) << c.name;
        ASSERT_TRUE(server.waitForClients(1)) << c.name;
        const QByteArray send = bytes("\xff\xfa\x18\x01\xff\xf0");
        server.sendRaw("\xff\xfd\x18" + send + send + send);
        EXPECT_TRUE(server.waitForReceived(bytes("\xff\xfa\x18\x00") + c.mtts + "\xff\xf0")) << c.name;
        shell.reset();
        program.state = ProgramState {};
    }
}

TEST_F(WorldTelnetTest, PromptsAreShownAtOnce)
{
    FakeWorldServer mush;
    FakeWorldServer mud;
    start({ { "Mush", mush.port(), "" }, { "Mud", mud.port(), "", "", kSiteTypeMud } });
    ASSERT_TRUE(connectByName("mush"));
    ASSERT_TRUE(connectByName("mud"));
    ASSERT_TRUE(mush.waitForClients(1));
    ASSERT_TRUE(mud.waitForClients(1));
    mush.sendRaw("Welcome\r\n\x1b[1m>\x1b[0m \xff\xf9");
    mud.sendRaw("Welcome\r\nHP 10 MV 20> \xff\xef");
    EXPECT_TRUE(waitForScreen(0, QStringLiteral("Welcome\r\n> ")));
    EXPECT_TRUE(waitForScreen(1, QStringLiteral("Welcome\r\nHP 10 MV 20> ")));
}

TEST_F(WorldTelnetTest, ADamagedCompressedStreamEndsTheWorldWithItsReason)
{
    FakeWorldServer server;
    start({ { "Home", server.port(), "" } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));
    server.sendRaw("\xff\xfb\x56");
    ASSERT_TRUE(server.waitForReceived("\xff\xfd\x56"));
    server.sendRaw("before\r\n\xff\xfa\x56\xff\xf0" + Deflated("inside\r\n", false) + "&garbage");
    ASSERT_TRUE(waitFor([&] { return world(0)->caption().endsWith("[Disconnected]"); }));
    waitFor([&] { return screen(0).contains("Disconnected from this world."); }, 1000);
    // The display wraps the notice where it likes: compared with the line ends as blanks.
    EXPECT_TRUE(screen(0).simplified().contains(
        QStringLiteral("before inside The world's compressed text could not be read (invalid block type), so the "
                       "connection was closed. Disconnected from this world.")))
        << screen(0).toStdString();
    EXPECT_TRUE(server.waitForClientGone());
}
