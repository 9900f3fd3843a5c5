// The WHO button and the WHO window, with recorded WHO answers sent by a fake world.
#include "FileBytes.h"
#include "WorldsTest.h"
#include "frame/WorldWindows.h"
#include "frame/frmTool.h"
#include "input/ToolWindows.h"
#include "input/frmWho.h"
#include "shell/Shell.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Returns the recording byte for byte, CRLF endings included, so the fake world sends exactly what
// was recorded.
QByteArray recorded(const char* name)
{
    const QByteArray bytes = ReadFileBytes(QStringLiteral(LANTHORN_TEST_FIXTURES "/tinymux/") + QLatin1String(name));
    EXPECT_FALSE(bytes.isEmpty()) << name;
    return bytes;
}

const QString kTwoPlayers = QStringLiteral("2 Players logged in, 2 record, no maximum.");
// The window lists Alice before Bob although the answer sends Bob first, so this order shows the
// list is sorted.
const QStringList kAliceAndBob = { "Alice                0:00   0s  ", "Bob                  0:00   0s  " };

class WhoWindowTest : public WorldsTest {
protected:
    FakeWorldServer server;

    // Every named world is a site on the same fake server; LoadWHO switches the WHO window on or
    // off, each world is connected by its lowercased name, and the server must see one client per
    // world before the test goes on.
    void startWithWorlds(const QStringList& names = { "Alpha" }, bool whoWindow = true)
    {
        QList<TestSite> sites;
        for (const QString& name : names)
            sites.append({ name, server.port(), QStringLiteral(" ") });
        start(sites, { { "LoadWHO", whoWindow ? "1" : "0" } });
        for (const QString& name : names)
            ASSERT_TRUE(connectByName(name.toLower())) << name.toStdString();
        ASSERT_TRUE(server.waitForClients(int(names.size())));
    }

    // Null until a window has been made; several tests check that it stays null.
    frmWho* who() { return shell->tools().whoWindow(); }
    QLabel* marker(int slot) { return world(slot)->lblWHO; }
    void clickWho() { shell->toolbar()->cmdWHO->click(); }

    /// The rows of the WHO window, in the list's order.
    QStringList rows()
    {
        QStringList shown;
        for (int i = 0; who() && i < who()->PlayerName->count(); ++i)
            shown.append(who()->PlayerName->item(i)->text());
        return shown;
    }
    bool waitForAnswer(const QString& title)
    {
        // Waiting on the title is how a test knows the answer arrived, so a window reused between
        // requests needs its title changed or cleared first.
        return waitFor([&] { return who() && who()->isVisible() && who()->windowTitle() == title; });
    }
};

TEST_F(WhoWindowTest, TheAnswerFillsTheWindowSortedAndTitledAndIsStillShown)
{
    startWithWorlds();
    clickWho();
    ASSERT_TRUE(server.waitForReceived("WHO\r\n"));
    // The world's WHO marker shows while the capture is armed and clears once it ends.
    EXPECT_EQ(marker(0)->text(), "WHO");
    server.sendRaw(recorded("c1-who-alice.bin"));
    ASSERT_TRUE(waitForAnswer(kTwoPlayers));
    EXPECT_EQ(rows(), kAliceAndBob);
    EXPECT_EQ(marker(0)->text(), "") << "the capture is over";
    // The answer is shown on the world's screen as well as captured.
    EXPECT_TRUE(screen(0).contains("Player Name        On For Idle  Doing"));
    EXPECT_TRUE(screen(0).contains(kTwoPlayers));

    who()->cmdOK->click();
    EXPECT_FALSE(who()->isVisible());
    // OK hides the window and empties its list.
    EXPECT_EQ(who()->PlayerName->count(), 0);
}

// However the answer is cut into reads, the lines and so the list come out the same.
TEST_F(WhoWindowTest, AnAnswerSplitAcrossReadsAtEveryOffset)
{
    startWithWorlds();
    int units = 0;
    // Counts dataIn emissions; the wait below expects one per whole line received.
    QObject::connect(world(0)->IPPort1, &TcpConnection::dataIn, [&units](QByteArray&, bool) { ++units; });
    const struct {
        const char* file;
        QString title;
        QStringList rows;
    } answers[] = {
        { "c1-who-alice.bin", kTwoPlayers, kAliceAndBob },
        { "a4d-who-wizard-acceptor.bin", "1 Player logged in, 1 record, no maximum.",
            { "Wizard               0:00   0s   #11        2   127.0.0.1" } },
    };
    for (const auto& answer : answers) {
        const QByteArray bytes = recorded(answer.file);
        // Every cut from 1 to size - 1 leaves both parts non-empty, so each split point in the
        // recording is tried once.
        for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
            clickWho();
            if (who())
                who()->setWindowTitle({});
            const QByteArray first = bytes.first(cut);
            const int before = units;
            server.sendRaw(first);
            // The first part is in: its whole lines have been through the chain and the rest
            // of it waits in the connection.
            const qsizetype tail = first.size() - (first.lastIndexOf('\n') + 1);
            ASSERT_TRUE(waitFor([&] {
                return units - before == first.count('\n') && world(0)->IPPort1->bufferedBytes() == tail;
            })) << answer.file
                << " cut at " << cut;
            // A line from the client carries its acknowledgement of the first part at once, so
            // the world's TCP does not hold the second part back waiting for it.
            world(0)->IPPort1->sendData("\r\n");
            server.sendRaw(bytes.sliced(cut));
            ASSERT_TRUE(waitForAnswer(answer.title)) << answer.file << " cut at " << cut;
            // The list must match for every cut; ASSERT stops at the first cut that fails.
            ASSERT_EQ(rows(), answer.rows) << answer.file << " cut at " << cut;
        }
    }
}

// A second request starts fresh: a page before its header does not end it, and the players of
// the first answer are not listed twice.
TEST_F(WhoWindowTest, ASecondRequestWithAPageBeforeItsHeader)
{
    startWithWorlds();
    clickWho();
    server.sendRaw(recorded("c1-who-alice.bin"));
    ASSERT_TRUE(waitForAnswer(kTwoPlayers));

    clickWho();
    // A new click clears the window's list before any answer comes.
    EXPECT_EQ(who()->PlayerName->count(), 0) << "a new request empties the list";
    server.sendLine("Bob pages: are you there?");
    ASSERT_TRUE(waitForScreen(0, "Bob pages: are you there?"));
    EXPECT_EQ(marker(0)->text(), "WHO") << "the page does not end the capture";
    // Changing the count in the closing line gives a title the first answer did not have, so the
    // window left over from the first request cannot satisfy waitForAnswer.
    server.sendRaw(recorded("c1-who-alice.bin").replace("2 Players", "3 Players"));
    ASSERT_TRUE(waitForAnswer("3 Players logged in, 2 record, no maximum."));
    // Still two rows: the first answer's players are not added again.
    EXPECT_EQ(rows(), kAliceAndBob);
}

TEST_F(WhoWindowTest, AnAnswerWithoutClosingLineStopsAfterAThousandRows)
{
    startWithWorlds();
    clickWho();
    // A header and exactly 1000 rows, with no closing line.
    QByteArray answer = "Player Name        On For Idle  Doing\r\n";
    for (int i = 0; i < 1000; ++i)
        answer += "Player" + QByteArray::number(i) + "   1m\r\n";
    server.sendRaw(answer);
    ASSERT_TRUE(waitForScreen(0, "Player999   1m"));
    // The marker is gone once the capture gives up, though no closing line came.
    EXPECT_EQ(marker(0)->text(), "");
    // A line that ends like the closing lines, sent after the capture gave up; no window appears
    // for it.
    server.sendLine("Someone logged in.");
    ASSERT_TRUE(waitForScreen(0, "Someone logged in."));
    EXPECT_EQ(who(), nullptr) << "nothing was captured after the capture gave up";
}

TEST_F(WhoWindowTest, AnotherWorldsLineCancelsAndOnlyOneWorldIsArmed)
{
    startWithWorlds({ "Alpha", "Beta" });
    clickWho();
    // The first click arms world 1, the world on show at that point.
    EXPECT_EQ(marker(1)->text(), "WHO");
    shell->worlds().showWorld(0);
    clickWho();
    EXPECT_EQ(marker(0)->text(), "WHO");
    EXPECT_EQ(marker(1)->text(), "") << "a new request takes the capture to its world";

    // These lines go to the server's client 0, which reaches world 0: the header opens its capture
    // and Bob becomes a row.
    server.sendLine("Player Name        On For Idle  Doing", 0);
    server.sendLine("Bob   1m", 0);
    ASSERT_TRUE(waitForScreen(0, "Bob   1m"));
    shell->worlds().showWorld(1);
    // A line for world 0 arriving while world 1 is shown cancels world 0's capture: the marker
    // clears and the tools' capture loses its rows.
    server.sendLine("Carol   2m", 0);
    ASSERT_TRUE(waitFor([&] { return marker(0)->text().isEmpty(); }));
    EXPECT_TRUE(shell->tools().capture().rows().isEmpty());
    server.sendLine("1 Player logged in.", 0);
    // The closing line makes no window; the test waits for the world list entry 1 Alpha before
    // checking that.
    ASSERT_TRUE(waitFor([&] { return !shell->toolbar()->lworlds->findItems("1 Alpha", Qt::MatchExactly).isEmpty(); }));
    EXPECT_EQ(who(), nullptr);
}

TEST_F(WhoWindowTest, WithTheWindowSwitchedOffWhoOnlySends)
{
    startWithWorlds({ "Alpha" }, false);
    clickWho();
    ASSERT_TRUE(server.waitForReceived("WHO\r\n"));
    // With the window off no capture is armed, so no marker shows, while WHO is still sent.
    EXPECT_EQ(marker(0)->text(), "");
    server.sendRaw(recorded("c1-who-alice.bin"));
    ASSERT_TRUE(waitForScreen(0, kTwoPlayers));
    EXPECT_EQ(who(), nullptr);
}

TEST_F(WhoWindowTest, TheListTakesItsLookFromTheSettings)
{
    setIni("Setup", "WHOFontSize", "14");
    setIni("Setup", "WHOFontBold", "True");
    setIni("Setup", "WHOForeColor", "255");
    // Colours are read with red in the lowest byte: 255 gives red and &HFF0000 gives blue, as the
    // palette checks below show.
    setIni("Setup", "WHOBackColor", "&HFF0000");
    startWithWorlds();
    clickWho();
    server.sendRaw(recorded("c1-who-alice.bin"));
    ASSERT_TRUE(waitForAnswer(kTwoPlayers));
    const QListWidget* list = who()->PlayerName;
    EXPECT_EQ(list->font().pointSize(), 14);
    EXPECT_TRUE(list->font().bold());
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 0, 255));

    setIni("Setup", "WHOFontSize", "10");
    who()->activateWindow();
    ASSERT_TRUE(waitFor([&] { return who()->isActiveWindow(); }));
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(who(), &activation);
    // An activation alone does not read the settings again, so the new size of 10 is not taken.
    EXPECT_EQ(list->font().pointSize(), 14) << "the look is read again only when told";
    // With tag set, the next activation rereads the look and clears tag again.
    who()->tag = "changed";
    QCoreApplication::sendEvent(who(), &activation);
    EXPECT_EQ(list->font().pointSize(), 10);
    EXPECT_TRUE(who()->tag.isEmpty());
}

} // namespace
