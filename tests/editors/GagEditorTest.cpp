// The gag editor through its window: the stored section, the warnings and the next line.
#include "EditorsTestKit.h"
#include "editors/EntryChecks.h"
#include "editors/FilterEditors.h"
#include "editors/frmGags.h"
#include "frame/MDILanthorn.h"
#include "incoming/FilterMatchers.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class GagEditorTest : public EditorsTest {
protected:
    // The window is taken from the shell's editors each time, so every helper acts on whichever
    // gag window the shell holds now.
    frmGags* window() { return shell->editors().gagEditor(); }
    void save(const QString& text) { typeAndClick(window(), "txtGag", text, "cmdSave"); }
    QListWidget* gags() { return list(window(), "lstGags"); }
    // An ASSERT inside a void helper ends only the helper, so a missing row shows as a failure
    // here, and the test goes on without a selection.
    void selectGag(const QString& text)
    {
        const QList<QListWidgetItem*> found = gags()->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        gags()->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect);
    }
};

TEST_F(GagEditorTest, TheCommandOffersToSwitchGagsOnThenAddAndDeleteRewriteTheSection)
{
    startConnected();
    enter("/gag");
    // With gags off, "/gag" asks one question with Yes as its default; the answer turns gags on
    // before the window shows.
    ASSERT_EQ(services.core.texts(), QStringList { "Gags are currently disabled, do you want to enable them now?" });
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::Yes);
    EXPECT_EQ(program.state.Features.GagsEnabled, 1);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), "Gags");
    EXPECT_TRUE(services.isOnTop(window()));
    // Each caption is the button name without its "cmd" prefix, with an & for the access key:
    // cmdSave shows "&Save".
    for (const char* name : { "cmdSave", "cmdDelete", "cmdOK" })
        EXPECT_EQ(button(window(), name)->text(), QString(name).mid(3).prepend('&'));

    // Saving B, A, C in that order lets the stored order and the shown order differ.
    for (const char* text : { "B", "A", "C" })
        save(text);
    EXPECT_EQ(section("Gags", { "Gag" }, 3), (QStringList { "3", "B", "A", "C" }));
    EXPECT_EQ(rows(gags()), (QStringList { "A", "B", "C" })) << "alphabetical, whatever the stored order";
    EXPECT_EQ(box(window(), "txtGag")->text(), "C") << "the box keeps its text";

    // Deleting A, stored as Gag2, moves C up to Gag2 and lowers Lines to 2; the old Gag3 key is
    // left on disk.
    selectGag("A");
    button(window(), "cmdDelete")->click();
    EXPECT_EQ(section("Gags", { "Gag" }, 3), (QStringList { "2", "B", "C", "C" })) << "Gag3 stays, ignored";
    EXPECT_EQ(rows(gags()), (QStringList { "B", "C" }));

    // Of two gags with one text, the one stored first goes.
    save("b");
    save("B");
    // Now two rows read B (Gag1 and Gag4); "b" differs in case and stays apart. Deleting B removes
    // Gag1, which leaves C, b and B with Lines at 3.
    selectGag("B");
    button(window(), "cmdDelete")->click();
    EXPECT_EQ(section("Gags", { "Gag" }, 3), (QStringList { "3", "C", "b", "B" }));
    ASSERT_EQ(program.state.GagList.size(), 3);
    EXPECT_EQ(program.state.GagList[0].Text, "C") << "memory follows the file";
    // The one message is still the opening question: no save or delete warned.
    EXPECT_EQ(services.core.messages.size(), 1);
}

TEST_F(GagEditorTest, WhatCannotBeStoredIsRefusedWithAWarningAndNothingIsWritten)
{
    // LoadGags set to 1 starts with gags on, so opening from the menu asks nothing.
    startConnected({ { "Settings", "LoadGags", "1" } });
    shell->mainFrame()->mnuGag->trigger();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(services.core.messages.isEmpty()) << "gags are on: no question";

    const struct {
        QString typed;
        QString warning;
    } cases[] = {
        { "", "No Gag Text Entered." },
        { "[abc", kGagErrorMessage + "93Invalid pattern string" },
        { "* has\nconnected.", *LineBreakRefusal("\n") },
    };
    // Each refused save gives exactly one warning. The section never gets a Lines key, which ini
    // reports as "<missing>".
    for (const auto& c : cases) {
        services.core.messages.clear();
        box(window(), "txtGag")->setText(c.typed);
        button(window(), "cmdSave")->click();
        ASSERT_EQ(services.core.messages.size(), 1) << c.typed.toStdString();
        EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(services.core.messages[0].text, c.warning);
    }
    services.core.messages.clear();
    button(window(), "cmdDelete")->click();
    EXPECT_EQ(services.core.texts(), QStringList { "Please select a gag from the list to delete." });
    EXPECT_EQ(ini("Gags", "Lines"), "<missing>");
    EXPECT_EQ(gags()->count(), 0);
}

TEST_F(GagEditorTest, TheNextLineObeysTheListAsItIsChanged)
{
    startConnected({ { "Settings", "LoadGags", "1" } });
    shell->mainFrame()->mnuGag->trigger();
    // The following line is awaited so that the check for the hidden line runs only once both
    // lines have reached the screen.
    save("* has connected.");
    server.sendLine("Bob has connected.");
    server.sendLine("after the gag");
    ASSERT_TRUE(waitForScreen(0, "after the gag"));
    EXPECT_FALSE(screen(0).contains("has connected")) << screen(0).toStdString();

    // Once the gag is deleted, a line of the same form shows again.
    selectGag("* has connected.");
    button(window(), "cmdDelete")->click();
    server.sendLine("Carol has connected.");
    EXPECT_TRUE(waitForScreen(0, "Carol has connected."));
}

TEST_F(GagEditorTest, EnterSavesEscapeClosesAndTheFocusGoesBackToTheInputLine)
{
    startConnected({ { "Settings", "LoadGags", "1" } });
    enter("/gags");
    // Focus follows activation, so the window must be active before its focus is checked.
    ASSERT_TRUE(waitActive(window()));
    QLineEdit* text = box(window(), "txtGag");
    EXPECT_TRUE(text->hasFocus());
    QTest::keyClicks(text, "* yawns.");
    // Return in the text box saves the gag, and the window stays open.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(ini("Gags", "Gag1"), "* yawns.");
    EXPECT_TRUE(window()->isVisible());

    // The tab order runs from the text box to Save, then to the list.
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_TRUE(button(window(), "cmdSave")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(gags()->hasFocus());

    services.onTopRequests.clear();
    // Escape hides the window and withdraws its on-top request. Focus returns to the input line
    // only after events run, hence the waitFor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(services.onTopRequests, (QList<QPair<QString, bool>> { { "frmGags", false } }));
    EXPECT_TRUE(waitFor([&] { return shell->inputWindow()->txtOutBound->hasFocus(); }));

    window()->ShowEditor();
    ASSERT_TRUE(waitActive(window()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return !window()->isVisible(); })) << "Alt+O is OK";
    EXPECT_EQ(gags()->count(), 1) << "the window kept its list";
}

} // namespace
