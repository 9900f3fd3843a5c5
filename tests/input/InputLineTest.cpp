// The input box driven by key presses, against a fake world.
#include "input/InputLine.h"

#include "WorldsTest.h"
#include "input/CommandActions.h"
#include "input/FormIn.h"
#include "shell/Shell.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// A fixture that drives the input box with simulated key presses against one fake world.
class InputLineTest : public WorldsTest {
protected:
    FakeWorldServer server;

    void startConnected(const QList<QPair<QString, QString>>& settings = {})
    {
        start({ { "Home", server.port(), " " } }, settings);
        ASSERT_TRUE(connectByName("home"));
        ASSERT_TRUE(server.waitForClients(1));
    }

    QPlainTextEdit* box() { return shell->inputWindow()->txtOutBound; }
    void type(const QString& text) { QTest::keyClicks(box(), text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(box(), key, modifiers);
    }
    // The box is cleared first so leftover text does not prefix the line.
    void enter(const QString& line)
    {
        box()->clear();
        type(line);
        press(Qt::Key_Return);
    }
    /// Everything the world received, after waiting for the last thing expected.
    QByteArray receivedAfter(const QByteArray& last)
    {
        EXPECT_TRUE(server.waitForReceived(last));
        return server.received();
    }
};

TEST_F(InputLineTest, EnterSendsTheLineWithCrLfKeepsItInTheHistoryAndEchoesNothing)
{
    startConnected();
    // Dropping what the connection brought so far lets each check compare against exactly what one
    // key sent.
    server.clearReceived();
    enter("say hi there");
    EXPECT_EQ(receivedAfter("\r\n"), "say hi there\r\n");
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    // After a send, the cursor sits at 40, the history slot that holds the line just sent.
    EXPECT_EQ(program.state.SendHistory[40], "say hi there");
    EXPECT_EQ(program.state.HistoryCursor, 40);
    runEventsFor(50);
    // The 50 ms of events give a wrongly echoed line time to show before the check.
    EXPECT_FALSE(screen(0).contains("say hi there")) << "nothing sent is echoed";

    server.clearReceived();
    press(Qt::Key_Return);
    EXPECT_EQ(receivedAfter("\r\n"), "\r\n") << "an empty box sends CR LF alone";
    EXPECT_EQ(program.state.SendHistory[40], "");
}

TEST_F(InputLineTest, CommandsAreFoundInAnyLetterCaseAndNeverSentOrRemembered)
{
    startConnected();
    server.clearReceived();
    // A line starting with "/" is a client command. Unknown ones put "/Huh?" in the box; known
    // ones leave it empty.
    const struct {
        const char* line;
        const char* boxAfter;
    } cases[] = {
        { "/Nonsense here", "/Huh?" },
        { "/", "/Huh?" },
        { "/grab", "" },
        { "/CLS", "" },
    };
    for (const auto& c : cases) {
        enter(c.line);
        EXPECT_EQ(box()->toPlainText(), c.boxAfter) << c.line;
    }
    services.core.answer({ MessageAnswer::No });
    enter("/QUIT now");
    ASSERT_FALSE(services.core.messages.isEmpty());
    EXPECT_EQ(services.core.messages.last().text, "Are you sure you want to quit Lanthorn?");
    // The No answer keeps the program running, so it never ended.
    EXPECT_EQ(programEnds, 0);
    runEventsFor(50);
    EXPECT_TRUE(server.received().isEmpty());
    EXPECT_TRUE(program.state.SendHistory[40].isEmpty()) << "commands never enter the history";
}

TEST_F(InputLineTest, ALineForAWorldThatIsNotConnectedStaysInTheBox)
{
    start({ { "Home", server.port(), " " } });
    // No connection was made, so the send fails with a warning and the line stays in the box.
    enter("hello?");
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_EQ(services.core.messages[0].text, "Failure to send: Not Connected!");
    EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(box()->toPlainText(), "hello?");
    EXPECT_TRUE(program.state.SendHistory[40].isEmpty());
}

TEST_F(InputLineTest, HistoryKeysWalkTheRingAndCtrlBSetsALineAside)
{
    startConnected();
    for (const char* line : { "A", "B", "C" })
        enter(line);
    // Waiting for "C" makes sure all three lines were sent and remembered before walking the
    // history.
    receivedAfter("C\r\n");
    const struct {
        Qt::Key key;
        const char* shows;
    } walk[] = { { Qt::Key_P, "C" }, { Qt::Key_P, "B" }, { Qt::Key_N, "B" }, { Qt::Key_N, "C" }, { Qt::Key_N, "C" },
        { Qt::Key_N, "" } };
    for (const auto& step : walk) {
        press(step.key, Qt::ControlModifier);
        EXPECT_EQ(box()->toPlainText(), step.shows);
        EXPECT_EQ(box()->textCursor().position(), box()->toPlainText().size()) << "the caret ends after the entry";
    }
    server.clearReceived();
    box()->setPlainText("half typed");
    // Ctrl+B stores the half-typed line in slot 40 without sending it and empties the box; Ctrl+P
    // brings it back.
    press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    EXPECT_EQ(program.state.SendHistory[40], "half typed");
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(box()->toPlainText(), "half typed");
    press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    runEventsFor(50);
    EXPECT_TRUE(server.received().isEmpty());
}

TEST_F(InputLineTest, CtrlSAndCtrlTPrefixEveryLine)
{
    startConnected();
    // A trailing newline makes an empty last line, which gets the prefix too; an empty box gets it
    // once.
    const struct {
        const char* text;
        Qt::Key key;
        const char* result;
    } cases[] = {
        { "hello", Qt::Key_S, "say hello" },
        { "one\ntwo", Qt::Key_S, "say one\nsay two" },
        { "one\n", Qt::Key_T, "@emit one\n@emit " },
        { "", Qt::Key_S, "say " },
    };
    for (const auto& c : cases) {
        box()->setPlainText(c.text);
        press(c.key, Qt::ControlModifier);
        EXPECT_EQ(box()->toPlainText(), c.result) << c.text;
    }
}

TEST_F(InputLineTest, FunctionKeysSendTheirMacroAsStoredAtThatMoment)
{
    startConnected();
    server.clearReceived();
    press(Qt::Key_F5);
    runEventsFor(50);
    EXPECT_TRUE(server.received().isEmpty()) << "no macro stored";
    // The macro is written to the settings between two presses, so each press reads the macro
    // stored at that moment.
    program.WriteIniString("Keys", "F5", "/t");
    press(Qt::Key_F5);
    EXPECT_EQ(receivedAfter("\r\n"), "/t\r\n") << "a macro is never a client command";
    server.clearReceived();
    program.WriteIniString("Keys", "F5", "");
    press(Qt::Key_F5);
    EXPECT_EQ(receivedAfter("\r\n"), "\r\n") << "an emptied macro sends an empty line";
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    EXPECT_EQ(program.state.SendHistory[40], "") << "macros are not remembered";
}

TEST_F(InputLineTest, TheNumberPadMovesWhenTheMapIsOnAndTypesOtherwise)
{
    startConnected({ { "NumberMap", "1" } });
    server.clearReceived();
    box()->setPlainText("half");
    // A keypad 8 sends "north" at once and throws away the half-typed text.
    press(Qt::Key_8, Qt::KeypadModifier);
    EXPECT_EQ(receivedAfter("north\r\n"), "north\r\n");
    EXPECT_TRUE(box()->toPlainText().isEmpty()) << "the half-typed text goes";
    press(Qt::Key_8);
    EXPECT_EQ(box()->toPlainText(), "8") << "the digit row still types";

    // Turning the map off at run time makes the next keypad 8 type its digit.
    program.state.Features.NumberPadMap = 0;
    box()->clear();
    press(Qt::Key_8, Qt::KeypadModifier);
    EXPECT_EQ(box()->toPlainText(), "8");
}

TEST_F(InputLineTest, GrabAsksTheWorldAndItsAnswerFillsTheBoxWithoutBeingShown)
{
    startConnected();
    server.clearReceived();
    enter("/grab me/note");
    EXPECT_EQ(receivedAfter("\r\n"), "@pemit me=1234 me/note [get(me/note)]\r\n");
    // The reply line starts with the same prefix as the request, and the "after" line is waited
    // for to be sure the reply was handled.
    server.sendLine("1234 me/note Some text.");
    server.sendLine("after");
    ASSERT_TRUE(waitForScreen(0, "after"));
    EXPECT_EQ(box()->toPlainText(), "&note me=Some text.");
    EXPECT_FALSE(screen(0).contains("1234"));
}

TEST_F(InputLineTest, TypingIntoADisplayGoesToTheEndOfTheInputBox)
{
    startConnected();
    // Typing into the focused display adds the keys to the end of the input box's text.
    box()->setPlainText("look ");
    world(0)->Term->setFocus();
    QTest::keyClicks(world(0)->Term, "at me");
    EXPECT_EQ(box()->toPlainText(), "look at me");
    // Headless runs may have no focused widget, so either outcome passes.
    EXPECT_TRUE(box()->hasFocus() || !QApplication::focusWidget());
}

TEST_F(InputLineTest, AKeyPressedInADisplayIsActedOnOrTypedButNeverBoth)
{
    startConnected({ { "NumberMap", "1" } });
    program.WriteIniString("Keys", "F5", "look");
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char16_t* text;
        bool numberMap;
        const char* boxAfter;
        const char* sent;
    } cases[] = {
        { "mapped number pad", Qt::Key_8, Qt::KeypadModifier, u"8", true, "", "north\r\n" },
        { "number pad without the map", Qt::Key_8, Qt::KeypadModifier, u"8", false, "half8", "" },
        // Some platforms give function keys a character of their own.
        { "function key", Qt::Key_F5, Qt::NoModifier, u"\xF708", true, "half", "look\r\n" },
        { "help key", Qt::Key_F1, Qt::NoModifier, u"\xF704", true, "half", "" },
        { "letter", Qt::Key_A, Qt::NoModifier, u"a", true, "halfa", "" },
        { "Backspace", Qt::Key_Backspace, Qt::NoModifier, u"\b", true, "half", "" },
        { "Esc", Qt::Key_Escape, Qt::NoModifier, u"\x1b", true, "half", "" },
        { "Ctrl+E", Qt::Key_E, Qt::ControlModifier, u"\x05", true, "half", "" },
        { "Delete", Qt::Key_Delete, Qt::NoModifier, u"\x7f", true, "half", "" },
        { "Enter", Qt::Key_Return, Qt::NoModifier, u"\r", true, "half\n", "" },
    };
    TerminalDisplay* term = world(0)->Term;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the map switch itself, so no case depends on the one before it.
        program.state.Features.NumberPadMap = c.numberMap ? 1 : 0;
        box()->setPlainText("half");
        server.clearReceived();
        term->setFocus();
        // The event carries the key's text as a real key press would, so the display must choose
        // between acting on the key and typing it.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf16(c.text));
        QApplication::sendEvent(term, &press);
        // When something is expected, the test waits for it first. The extra 30 ms then let any
        // unexpected extra data arrive before the exact comparison.
        if (*c.sent) {
            EXPECT_EQ(receivedAfter(c.sent), c.sent);
        }
        runEventsFor(30);
        EXPECT_EQ(server.received(), c.sent);
        EXPECT_EQ(box()->toPlainText(), QString::fromUtf8(c.boxAfter));
    }
}

TEST_F(InputLineTest, PageKeysScrollTheMainDisplayAndWithShiftTheChatPane)
{
    startConnected();
    // 200 lines give the main display more than a screen of scrollback to page through.
    for (int i = 0; i < 200; ++i)
        server.sendLine(QByteArray("line ") + QByteArray::number(i));
    ASSERT_TRUE(waitForScreen(0, "line 199"));
    shell->actions().ShowChatPane();
    TerminalDisplay* term = world(0)->Term;
    ASSERT_TRUE(term->isFollowing());
    // Shift+PageUp pages the chat pane, so the main display still follows new text.
    press(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_TRUE(term->isFollowing()) << "Shift pages the chat pane";
    press(Qt::Key_PageUp);
    EXPECT_FALSE(term->isFollowing());
    const qint64 top = term->topRow();
    press(Qt::Key_Down);
    // With the box short, the Down arrow scrolls the main display by one row.
    EXPECT_EQ(term->topRow(), top + 1);
    box()->setPlainText(QString(76, u'x'));
    press(Qt::Key_Down);
    // Once the input holds a long line, the arrow keys stay with the box and the display does not
    // move.
    EXPECT_EQ(term->topRow(), top + 1) << "a long input line keeps the arrows for itself";
}

TEST_F(InputLineTest, F1OpensHelpAndPausePauses)
{
    startConnected();
    press(Qt::Key_F1);
    ASSERT_EQ(services.helpRequests.size(), 1);
    // F1 asks the help service for its contents page.
    EXPECT_EQ(services.helpRequests[0].first, HelpCommand::Contents);
    press(Qt::Key_Pause);
    // Each Pause key press flips the current world's Paused flag.
    EXPECT_TRUE(program.state.WorldStates[0].Paused);
    press(Qt::Key_Pause);
    EXPECT_FALSE(program.state.WorldStates[0].Paused);
}

} // namespace

namespace {

TEST_F(InputLineTest, ThePagesCommandOpensTheChatPaneForPages)
{
    startConnected();
    // /pages opens the split pane and routes pages to it, so the page below appears only in the
    // chat pane.
    enter("/pages");
    EXPECT_TRUE(program.state.WorldStates[0].SplitScreen);
    EXPECT_TRUE(program.state.WorldStates[0].PagesToChat);
    EXPECT_TRUE(world(0)->Chat->isVisible());
    server.sendLine("Bob pages: Look at the chat pane.");
    ASSERT_TRUE(waitFor([&] { return chatScreen(0).contains("Look at the chat pane."); }));
    EXPECT_FALSE(screen(0).contains("Look at the chat pane."));
}

} // namespace
