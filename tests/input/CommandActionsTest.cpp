// The actions shared by menus, toolbar and input line, on several connected fake worlds.
#include "input/CommandActions.h"

#include "WorldsTest.h"
#include "frame/WorldWindows.h"
#include "frame/frmTool.h"
#include "input/FormIn.h"
#include "shell/Shell.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// A fixture whose worlds all connect to one server. Tests reach each world's connection through
// its client index on that server.
class CommandActionsTest : public WorldsTest {
protected:
    FakeWorldServer server; // every world of these tests connects here

    /// Starts with the named worlds connected, in slots 0, 1, ...
    void startWithWorlds(const QStringList& names)
    {
        // Every site uses the same port. Each world is connected by its lower-cased name, and the
        // helper waits until the server has every client.
        QList<TestSite> sites;
        for (const QString& name : names)
            sites.append({ name, server.port(), QStringLiteral(" ") });
        start(sites);
        for (const QString& name : names)
            ASSERT_TRUE(connectByName(name.toLower())) << name.toStdString();
        ASSERT_TRUE(server.waitForClients(int(names.size())));
    }
    CommandActions& actions() { return shell->actions(); }
};

TEST_F(CommandActionsTest, ToggleGoesToTheNextWorldInUseInSlotOrder)
{
    startWithWorlds({ "A", "B", "C", "D" });
    // Slot 1 (B) is made current and closed without a question, which leaves a gap in the slots.
    program.state.CurrentWorld = 1;
    shell->mainFrame()->mnuConfirm->setChecked(false);
    actions().CloseWorld();
    // Menu entries keep their slot numbers, so closing B leaves "2." out rather than renumbering.
    ASSERT_EQ(worldsMenu(), (QStringList { "1. A", "3. C", "4. D" }));
    shell->worlds().showWorld(3);
    QList<int> visited;
    for (int i = 0; i < 3; ++i) {
        shell->mainFrame()->Toggle->trigger();
        visited.append(program.state.CurrentWorld);
    }
    // From D, the toggle goes past the last slot to A, skips the freed slot 1, and goes on to C
    // and then D.
    EXPECT_EQ(visited, (QList<int> { 0, 2, 3 }));
}

TEST_F(CommandActionsTest, CloseAsksWhenConfirmationIsOnAndNoKeepsTheWorld)
{
    startWithWorlds({ "Alpha", "Beta" });
    ASSERT_TRUE(shell->mainFrame()->mnuConfirm->isChecked());
    // The queued No answers the confirmation that CloseWorld is about to show.
    services.core.answer({ MessageAnswer::No });
    actions().CloseWorld();
    ASSERT_EQ(services.core.messages.size(), 1);
    // Beta, connected last, is the world the question names.
    EXPECT_EQ(services.core.messages[0].text, "Are you sure you want to disconnect from Beta?");
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_TRUE(world(1)->IPPort1->Connected());

    services.core.answer({ MessageAnswer::Yes });
    // On a world that is still connected, DisconnectWorld with a Yes frees the slot, hides its
    // window and drops the connection.
    actions().DisconnectWorld();
    EXPECT_FALSE(program.state.WorldStates[1].InUse);
    EXPECT_FALSE(world(1)->isVisible());
    EXPECT_TRUE(server.waitForClientGone(1));
    EXPECT_EQ(worldsMenu(), QStringList { "1. Alpha" });
    EXPECT_EQ(program.state.CurrentWorld, 0) << "the next world in use becomes current";

    shell->mainFrame()->mnuConfirm->setChecked(false);
    services.core.messages.clear();
    actions().CloseWorld();
    EXPECT_TRUE(services.core.messages.isEmpty()) << "no question without confirmation";
    EXPECT_TRUE(worldsMenu().isEmpty());
    EXPECT_TRUE(world(0)->isVisible()) << "with no world left, slot 0's window shows";
}

TEST_F(CommandActionsTest, AWorldTheServerClosedIsReleasedWithoutAskingButDisconnectOnlyDisablesTheItem)
{
    startWithWorlds({ "Alpha" });
    server.closeClient(0);
    ASSERT_TRUE(waitFor([&] { return !world(0)->IPPort1->Connected(); }));
    // Once the server has closed the connection, DisconnectWorld only disables the menu item, and
    // the slot stays in use until CloseWorld frees it without asking.
    actions().DisconnectWorld();
    EXPECT_FALSE(shell->mainFrame()->mnuDisconnect->isEnabled());
    EXPECT_TRUE(program.state.WorldStates[0].InUse);
    actions().CloseWorld();
    EXPECT_TRUE(services.core.messages.isEmpty());
    EXPECT_FALSE(program.state.WorldStates[0].InUse);
}

TEST_F(CommandActionsTest, ClosingAMiddleWorldRenumbersTheMenuAndTheActivityList)
{
    startWithWorlds({ "A", "B", "C" });
    // With A in front, the lines to B and C each add an activity entry.
    shell->worlds().showWorld(0);
    server.sendLine("to B", 1);
    server.sendLine("to C", 2);
    ASSERT_TRUE(waitForScreen(2, "to C"));
    QListWidget* activity = shell->toolbar()->lworlds;
    ASSERT_EQ(activity->count(), 2);
    EXPECT_EQ(activity->item(0)->text(), "2 B");
    // ActivityIndex is the position of a world's entry in the list; C's entry is second.
    EXPECT_EQ(program.state.WorldStates[2].ActivityIndex, 1);

    shell->mainFrame()->mnuConfirm->setChecked(false);
    shell->worlds().showWorld(1);
    EXPECT_EQ(activity->count(), 1) << "looking at B clears its entry";
    // Clearing B's entry moves C's entry up to position 0.
    EXPECT_EQ(program.state.WorldStates[2].ActivityIndex, 0);
    server.sendLine("again", 1);
    shell->worlds().showWorld(0);
    // The test switches back to A right after B is sent "again"; waiting for "B talks" makes sure
    // both lines have arrived.
    server.sendLine("B talks", 1);
    ASSERT_TRUE(waitForScreen(1, "B talks"));
    ASSERT_EQ(activity->count(), 2);
    // Closing B (its entry goes with it) moves on to the next world, C, whose entry goes too.
    program.state.CurrentWorld = 1;
    actions().CloseWorld();
    EXPECT_EQ(worldsMenu(), (QStringList { "1. A", "3. C" }));
    // WorldMenuCount counts the remaining menu entries, not the highest slot.
    EXPECT_EQ(program.state.WorldMenuCount, 2);
    EXPECT_EQ(program.state.CurrentWorld, 2);
    EXPECT_EQ(activity->count(), 0);
    // An ActivityIndex of -1 marks a world that has no entry.
    EXPECT_EQ(program.state.WorldStates[1].ActivityIndex, -1);

    server.sendLine("to A", 0);
    ASSERT_TRUE(waitForScreen(0, "to A"));
    ASSERT_EQ(activity->count(), 1);
    EXPECT_EQ(activity->item(0)->text(), "1 A");
    Q_EMIT activity->itemDoubleClicked(activity->item(0));
    EXPECT_EQ(program.state.CurrentWorld, 0);
    EXPECT_EQ(activity->count(), 0);
}

TEST_F(CommandActionsTest, ChatPaneSwitches)
{
    startWithWorlds({ "Alpha" });
    const WorldState& world0 = program.state.WorldStates[0];
    // The first togglePuppets opens the pane and sends puppets to it; the second only stops
    // sending them.
    actions().togglePuppets();
    EXPECT_TRUE(world0.SplitScreen);
    EXPECT_TRUE(world0.PuppetsToChat);
    actions().togglePuppets();
    EXPECT_TRUE(world0.SplitScreen) << "a second /puppet leaves the pane open";
    EXPECT_FALSE(world0.PuppetsToChat);
    actions().togglePages();
    EXPECT_TRUE(world0.PagesToChat);
    // Closing the pane also stops pages from going to it, and the main display takes the full
    // height again.
    actions().toggleChatPane();
    EXPECT_FALSE(world0.SplitScreen);
    EXPECT_FALSE(world0.PagesToChat);
    EXPECT_FALSE(world(0)->Chat->isVisible());
    EXPECT_EQ(world(0)->Term->height(), world(0)->widget()->height());
}

TEST_F(CommandActionsTest, LookAndWhoNeedAConnection)
{
    start({ { "Alpha", server.port(), " " } });
    // Without a connection, each button shows its own message instead of sending.
    shell->toolbar()->cmdLook->click();
    shell->toolbar()->cmdWHO->click();
    EXPECT_EQ(services.core.texts(), (QStringList { "Nothing to look at.", "You must be connected to do that." }));
    ASSERT_TRUE(connectByName("alpha"));
    ASSERT_TRUE(server.waitForClients(1));
    shell->toolbar()->cmdLook->click();
    shell->toolbar()->cmdWHO->click();
    // Once connected, both commands reach the world in the order the buttons were clicked.
    EXPECT_TRUE(server.waitForReceived("look\r\nWHO\r\n"));
}

TEST_F(CommandActionsTest, SwitchingGagsOnFromTheCommandLoadsTheList)
{
    start({ { "Alpha", server.port(), " " } });
    // The gag list is written to the settings before gags are enabled; answering Yes loads it from
    // there.
    program.WriteIniString("Gags", "Lines", "1");
    program.WriteIniString("Gags", "Gag1", "* has arrived.");
    services.core.answer({ MessageAnswer::No });
    actions().OpenGagEditor();
    EXPECT_EQ(services.core.messages[0].text, "Gags are currently disabled, do you want to enable them now?");
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::Yes);
    EXPECT_EQ(program.state.Features.GagsEnabled, 0);
    services.core.answer({ MessageAnswer::Yes });
    actions().OpenGagEditor();
    EXPECT_EQ(program.state.Features.GagsEnabled, 1);
    ASSERT_EQ(program.state.GagList.size(), 1);
    // The enabled switch is saved to the settings only at exit.
    shell->mainFrame()->Exit->trigger();
    EXPECT_EQ(ini("Settings", "LoadGags"), "1") << "the switch is saved at exit";
}

TEST_F(CommandActionsTest, CopyUndoesTheWordWrapAndRemoveCarriageReturnsJoinsLines)
{
    // Indent 3 tells the copy how many leading blanks mark a wrapped continuation.
    start({ { "Alpha", server.port(), " ", "x", kSiteTypeMush, { { "Indent", "3" }, { "WordWrap", "True" } } } });
    ASSERT_TRUE(connectByName("alpha"));
    QPlainTextEdit* box = shell->inputWindow()->txtOutBound;
    box->setFocus();
    // "   three" starts with exactly the three-blank indent, so the copy joins it to the line
    // before with one blank. "  four" has only two blanks and stays a separate line after CR LF.
    box->setPlainText("one two\n   three\n  four");
    box->selectAll();
    shell->mainFrame()->mnuCopy->trigger();
    EXPECT_EQ(services.clipboard, "one two three\r\n  four");

    box->setPlainText("a\nb");
    box->selectAll();
    // mnuLine joins the selected lines by removing their line breaks.
    shell->mainFrame()->mnuLine->trigger();
    EXPECT_EQ(box->toPlainText(), "ab");

    services.clipboard = "pasted";
    box->setPlainText("xy");
    QTextCursor cursor = box->textCursor();
    // The caret sits between "x" and "y", so the paste goes in there.
    cursor.setPosition(1);
    box->setTextCursor(cursor);
    shell->mainFrame()->mnuPaste->trigger();
    EXPECT_EQ(box->toPlainText(), "xpastedy");
}

} // namespace
