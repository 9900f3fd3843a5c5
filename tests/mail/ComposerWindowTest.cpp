// The Mail Room: opening it, its keys, and the draft kept whenever it closes.
#include "FileSizeLimit.h"
#include "MailRoomTest.h"
#include "frame/frmTool.h"
#include "mail/Mailbox.h"

#include <QPushButton>
#include <QToolButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

using ComposerWindowTest = MailRoomTest;

// The draft comes from the To, Out and Subject keys of section Mail, and the %r in Out stays as
// typed text rather than becoming a line break.
TEST_F(ComposerWindowTest, TheMailButtonAndBothCommandsOpenTheComposerWithTheDraft)
{
    setIni("Mail", "To", "Bob");
    setIni("Mail", "Out", "Hello%rthere");
    setIni("Mail", "Subject", "Hi");
    start();
    EXPECT_EQ(composer(), nullptr) << "made when first needed";
    // The button must be enabled, or the toolbar row's click would do nothing and the loop would
    // fail for the wrong reason.
    ASSERT_TRUE(shell->toolbar()->cmdBack->isEnabled());

    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {
        { "toolbar", [&] { shell->toolbar()->cmdBack->click(); } },
        { "/mail", [&] { openComposer(); } },
        { "/M",
            [&] {
                // Typing /M in the input box and pressing Return opens the composer through the
                // command line rather than through a direct call.
                shell->inputWindow()->txtOutBound->setPlainText("/M");
                QTest::keyClick(shell->inputWindow()->txtOutBound, Qt::Key_Return);
            } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // From the second way on the window already exists, so minimizing it first checks that
        // each way also restores it rather than only creating it.
        if (composer())
            composer()->showMinimized();
        way.open();
        ASSERT_NE(composer(), nullptr);
        EXPECT_TRUE(composer()->isVisible());
        EXPECT_FALSE(composer()->isMinimized());
        EXPECT_EQ(composer()->windowTitle(), "Mail Room");
        // Each way shows the same draft, whether the window was just made or was minimized.
        EXPECT_EQ(composer()->letter(), (Letter { "Bob", "", "", "Hi", "Hello%rthere" }));
    }
    // None of the three ways may raise a message box.
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(ComposerWindowTest, EnterMovesThroughTheFieldsAndPutsALineBreakCodeIntoTheBody)
{
    start();
    frmMail* mail = openComposer();
    // Keyboard focus moves only within the active window, so the composer must be active before
    // focus is set and checked.
    ASSERT_TRUE(waitFor([&] { return mail->isActiveWindow(); }));
    mail->txtTo->setFocus();
    const QList<QWidget*> order = { mail->txtTo, mail->txtCC, mail->txtBCC, mail->txtSubject, mail->txtOut };
    // Return in each field but the body moves focus to the next one in the list; i is printed so a
    // failure names the step.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QTest::keyClick(order[i], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), order[i + 1]) << i;
    }
    EXPECT_EQ(mail->letter(), Letter {}) << "Enter is not typed into a field";

    QTest::keyClicks(mail->txtOut, "One");
    QTest::keyClick(mail->txtOut, Qt::Key_Return);
    // Return and keypad Enter each insert %r, giving "One%r%r"; after "Two xx", two Shift+Left
    // select "xx" and Shift+Return replaces them with %r.
    QTest::keyClick(mail->txtOut, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(mail->txtOut, "Two xx");
    QTest::keyClick(mail->txtOut, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(mail->txtOut, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(mail->txtOut, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(mail->txtOut->toPlainText(), "One%r%rTwo %r") << "the code replaces the selection";
}

TEST_F(ComposerWindowTest, ClosingInAnyWayKeepsTheLetterAsTheDraftForTheNextRun)
{
    const Letter letter { "Bob", "Carol", "Eve", "Plans", "Line one%rLine two" };
    // Command4 is the Later row; Exit ends the whole program, so its row is judged by programEnds
    // instead of by the window hiding.
    const struct {
        const char* name;
        std::function<void(Shell&)> close;
        bool endsTheProgram;
    } ways[] = {
        { "Later", [](Shell& s) { s.mail().composer()->Command4->click(); }, false },
        { "close box", [](Shell& s) { s.mail().composer()->close(); }, false },
        { "Exit", [](Shell& s) { s.Exit(); }, true },
    };
    start();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        openComposer();
        fill(letter);
        // Read before each way, so the Exit row can check that the count rose by exactly one.
        const int endsBefore = programEnds;
        way.close(*shell);
        if (way.endsTheProgram) {
            EXPECT_EQ(programEnds, endsBefore + 1);
        } else {
            EXPECT_FALSE(composer()->isVisible());
        }
        // Whichever way closed it, the letter must already be the stored draft.
        EXPECT_EQ(draft(), letter);

        // After restartShell the reopened composer shows the letter again, so the draft outlived
        // the shell.
        restartShell();
        openComposer();
        EXPECT_EQ(composer()->letter(), letter);
        // Command3 empties the fields, but the stored draft is rewritten only when the window
        // closes, here through Command4, after which it is empty.
        composer()->Command3->click();
        EXPECT_EQ(composer()->letter(), Letter {}) << "Clear empties every field";
        EXPECT_EQ(draft(), letter) << "the draft waits for the window to close";
        composer()->Command4->click();
        EXPECT_EQ(draft(), Letter {});
    }
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(ComposerWindowTest, ALetterWhoseDraftCannotBeStoredStaysOnTheScreen)
{
    start();
    openComposer();
    fill({ "Bob", "", "", "Hi", "Hello" });
    // The limit lasts to the end of the test, so closing cannot store the draft; the window stays
    // open with the letter and one message reports the failure.
    const FileSizeLimit fullDisk(8);
    composer()->close();
    EXPECT_TRUE(composer()->isVisible());
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith("Lanthorn could not save your unsent letter in "));
    EXPECT_EQ(composer()->letter(), (Letter { "Bob", "", "", "Hi", "Hello" }));
}

TEST_F(ComposerWindowTest, SaveAsksThenKeepsTheLetterInTheMailboxAndLeavesTheFields)
{
    start();
    // The saved Date key is taken from this clock time, written as month/day/two-digit year with
    // hours and minutes.
    services.core.fakeClock.startTime = QDateTime(QDate(2026, 7, 8), QTime(21, 15));
    openComposer();
    const Letter letter { "Bob", "", "", "Hi", "Hello" };
    fill(letter);

    // Answering No stores nothing: the question, asked with Yes as its default button, is the only
    // message and the Letters key stays absent.
    services.core.answer({ MessageAnswer::No });
    composer()->cmdSave->click();
    EXPECT_EQ(messageTexts(), QStringList { "Save this letter in your mailbox?" });
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::Yes);
    EXPECT_EQ(box("Mail", "Letters"), "<missing>");

    services.core.messages.clear();
    // With Yes the letter becomes entry 0, a second Information message confirms it, and the
    // fields keep the letter.
    services.core.answer({ MessageAnswer::Yes });
    composer()->cmdSave->click();
    EXPECT_EQ(messageTexts(), (QStringList { "Save this letter in your mailbox?", "Letter saved to mailbox." }));
    EXPECT_EQ(services.core.messages[1].icon, MessageIcon::Information);
    EXPECT_EQ(Mailbox(program).letter(0), letter);
    EXPECT_EQ(box("Letter0", "Date"), "7/8/26 21:15");
    EXPECT_EQ(composer()->letter(), letter);

    // A mailbox that cannot be written: the player is told that, and nothing else.
    services.core.messages.clear();
    services.core.answer({ MessageAnswer::Yes });
    {
        // The limit covers only this click; the question is still asked, the second message
        // reports the failure, and the Letters count stays at 1 from the earlier save.
        const FileSizeLimit fullDisk(8);
        composer()->cmdSave->click();
    }
    ASSERT_EQ(messageTexts().size(), 2);
    EXPECT_TRUE(messageTexts()[1].startsWith("Lanthorn could not save the letter in your mailbox in "));
    EXPECT_EQ(composer()->letter(), letter);
    EXPECT_EQ(box("Mail", "Letters"), "1");
}

} // namespace
