// Speech against a real MUSH server, as a player hears it. Runs only when
// LANTHORN_LIVE_WORLD=host:port names a world with the players Alice/alicepw and Bob/bobpw
// (the practice world of tools/tinymux); otherwise it is skipped.
#include "../editors/EditorsTestKit.h"

#include <QTcpSocket>
#include <iostream>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class LiveWorldSpeechTest : public WorldsTest { };

TEST_F(LiveWorldSpeechTest, AliceHearsBobsSayAndPageInOrderWhileTypingButNeverAFilteredLine)
{
    // The variable must split into exactly two parts; anything else, such as an empty variable or
    // an address with extra colons, skips the test.
    const QStringList address = qEnvironmentVariable("LANTHORN_LIVE_WORLD").split(u':');
    if (address.size() != 2)
        GTEST_SKIP() << "LANTHORN_LIVE_WORLD=host:port is not set";
    // The filter is written before start() so the shell begins with "*spam*", which should keep
    // Bob's third line from being spoken.
    program.WriteIniString("SpeechFilters", "Lines", "1");
    program.WriteIniString("SpeechFilters", "Filter1", "*spam*");
    start({ { "Live", quint16(address[1].toUInt()), "Alice", "alicepw", kSiteTypeMush, { { "Host", address[0] } } } },
        { { "Speech", "1" } });
    ASSERT_TRUE(connectByName("live"));
    RecordingSpeaker& speaker = services.core.fakeSpeaker;
    QPlainTextEdit* box = shell->inputWindow()->txtOutBound;
    // Text is half-typed in the focused input line so the test can later show that neither
    // arriving speech nor the speech keys change it.
    shell->mainFrame()->activateWindow();
    box->setFocus();
    QTest::keyClicks(box, "I am typing");

    // A raw socket plays Bob, and each command is terminated with CRLF.
    QTcpSocket bob;
    bob.connectToHost(address[0], quint16(address[1].toUInt()));
    ASSERT_TRUE(bob.waitForConnected(3000));
    for (const char* line :
        { "connect Bob bobpw", "say Hello, Alice.", "say buy spam now", "page Alice=Are you there?", "pose waves." })
        bob.write(QByteArray(line) + "\r\n");
    bob.flush();
    // The predicate calls finishAll() on every poll so queued lines keep being spoken; "Bob
    // waves." is Bob's last line, and the wait allows up to 8000 ms.
    ASSERT_TRUE(waitFor(
        [&] {
            speaker.finishAll();
            return speaker.said.contains(QStringLiteral("Bob waves."));
        },
        8000));
    const QStringList heard = speaker.said;
    // Printing what was heard helps diagnose a run against a real server whose wording may differ.
    for (const QString& line : heard)
        std::cout << "heard: " << line.toStdString() << '\n';
    const qsizetype say = heard.indexOf(QStringLiteral("Bob says, \"Hello, Alice.\""));
    const qsizetype page = heard.indexOf(QStringLiteral("Bob pages: Are you there?"));
    EXPECT_GE(say, 0);
    EXPECT_GT(page, say);
    EXPECT_GT(heard.indexOf(QStringLiteral("Bob waves.")), page);
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](const QString& line) { return line.contains("spam"); }));
    EXPECT_TRUE(screen(0).contains("buy spam now")) << "the filtered line is shown";

    // One key stops speech; three more review the last three lines, newest first.
    speaker.said.clear();
    bob.write("say One more thing.\r\n");
    bob.flush();
    ASSERT_TRUE(waitFor([&] { return speaker.said.contains(QStringLiteral("Bob says, \"One more thing.\"")); }));
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(speaker.speaking);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(box, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        speaker.finishAll();
    }
    // mid(1) skips the line that was heard live before the stop, so only the three reviewed lines
    // remain.
    const QStringList reviewed = speaker.said.mid(1);
    for (const QString& line : reviewed)
        std::cout << "reviewed: " << line.toStdString() << '\n';
    EXPECT_EQ(reviewed, (QStringList { "Bob says, \"One more thing.\"", "Bob waves.", "Bob pages: Are you there?" }));
    EXPECT_EQ(box->toPlainText(), "I am typing");
    // QUIT ends Bob's session, and the socket waits up to 1000 ms for the command to be written
    // before it is destroyed.
    bob.write("QUIT\r\n");
    bob.waitForBytesWritten(1000);
}

} // namespace
