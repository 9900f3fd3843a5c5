// The trigger editor through its window: the stored section, the warnings and the next line.
#include "EditorsTestKit.h"
#include "editors/EntryChecks.h"
#include "editors/FilterEditors.h"
#include "editors/frmTrigs.h"
#include "frame/MDILanthorn.h"
#include "incoming/FilterMatchers.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// The stored keys of each trigger: the pattern, the reaction and the stack word.
const QStringList kKeys { "Trig", "React", "Stack" };

class TriggerEditorTest : public EditorsTest {
protected:
    frmTrigs* window() { return shell->editors().triggerEditor(); }
    // Fills all three boxes, then clicks SSCommand1, which stores the trigger.
    void save(const QString& pattern, const QString& reaction, const QString& stack)
    {
        box(window(), "txtTrigs")->setText(pattern);
        box(window(), "txtReact")->setText(reaction);
        box(window(), "txtStack")->setText(stack);
        button(window(), "SSCommand1")->click();
    }
    /// The three columns, row by row: "pattern | word | reaction".
    QStringList table()
    {
        QStringList out;
        QListWidget* patterns = list(window(), "lstTrigs");
        QListWidget* words = list(window(), "lstWord");
        QListWidget* reactions = list(window(), "lstReact");
        EXPECT_EQ(words->count(), patterns->count());
        EXPECT_EQ(reactions->count(), patterns->count());
        for (int row = 0; row < patterns->count(); ++row)
            out.append(
                patterns->item(row)->text() + " | " + words->item(row)->text() + " | " + reactions->item(row)->text());
        return out;
    }
};

TEST_F(TriggerEditorTest, TheCommandOffersToSwitchTriggersOnThenAddAndDeleteKeepTheColumnsAligned)
{
    startConnected();
    enter("/trig");
    ASSERT_EQ(
        services.core.texts(), QStringList { "Triggers are currently disabled, do you want to enable them now?" });
    EXPECT_EQ(program.state.Features.TriggersEnabled, 1);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), "Lanthorn Triggers");
    EXPECT_TRUE(services.isOnTop(window()));

    // An empty stack box is stored as 0; "two" is stored as typed.
    save("* pages: *", "page |=got it", "1");
    save("* has arrived.", "wave", "");
    save("Huh?*", "look", "two");
    EXPECT_EQ(box(window(), "txtStack")->text(), "two") << "the boxes keep their text";
    EXPECT_EQ(section("Trigs", kKeys, 3),
        (QStringList {
            "3", "* pages: *", "page |=got it", "1", "* has arrived.", "wave", "0", "Huh?*", "look", "two" }))
        << "an empty stack word is stored as 0, letters as typed";
    // In the window, "two" reads back as 0.
    EXPECT_EQ(
        table(), (QStringList { "* pages: * | 1 | page |=got it", "* has arrived. | 0 | wave", "Huh?* | 0 | look" }))
        << "stored order; letters read back as 0";

    // Deleting row 1 moves Huh?* up to key 2 and rewrites Stack2 as 0, the number "two" reads as.
    // Key 3 still holds the old entry with "two".
    selectRow(list(window(), "lstTrigs"), 1);
    button(window(), "cmdDelete")->click();
    EXPECT_EQ(section("Trigs", kKeys, 3),
        (QStringList { "2", "* pages: *", "page |=got it", "1", "Huh?*", "look", "0", "Huh?*", "look", "two" }))
        << "a moved entry's stack word is written as the number it reads as";
    EXPECT_EQ(table(), (QStringList { "* pages: * | 1 | page |=got it", "Huh?* | 0 | look" }));
    // Only the opening question was shown; no save warned.
    EXPECT_EQ(services.core.messages.size(), 1);
}

TEST_F(TriggerEditorTest, DeleteTakesTheSelectedRowEvenWhenAnEarlierTriggerHasTheSamePattern)
{
    startConnected({ { "Settings", "LoadTrigs", "1" } });
    shell->mainFrame()->mnuTriggers->trigger();
    ASSERT_NE(window(), nullptr);
    // Two triggers with the same pattern and stack word that differ only in their reaction.
    save("* pages: *", "page |=first", "1");
    save("* pages: *", "page |=second", "1");

    // A row chosen in the other columns does not count.
    selectRow(list(window(), "lstReact"), 1);
    button(window(), "cmdDelete")->click();
    EXPECT_EQ(services.core.texts(), QStringList { "Please select a Trigger from the left column list to delete." });

    selectRow(list(window(), "lstTrigs"), 1);
    // Deleting row 1 removes the second trigger; React1 keeps the first one's reaction.
    button(window(), "cmdDelete")->click();
    EXPECT_EQ(table(), QStringList { "* pages: * | 1 | page |=first" });
    EXPECT_EQ(ini("Trigs", "React1"), "page |=first");
    EXPECT_EQ(ini("Trigs", "Lines"), "1");
}

TEST_F(TriggerEditorTest, WhatCannotBeStoredIsRefusedWithAWarningAndNothingIsWritten)
{
    startConnected({ { "Settings", "LoadTrigs", "1" } });
    shell->mainFrame()->mnuTriggers->trigger();
    const QString lineBreak = *LineBreakRefusal("\n");
    // Empty pattern, empty reaction, a line break in any of the three boxes, or an invalid
    // pattern: each gives one warning and nothing is written.
    const struct {
        QString pattern, reaction, stack, warning;
    } cases[] = {
        { "", "say hi", "0", "No Trigger Text Entered." },
        { "* pages: *", "", "0", "No Reaction Text Entered." },
        { "* pages: *", "page |=hi\r\n@destroy me", "1", lineBreak },
        { "* pages: *", "page |=hi", "1\n", lineBreak },
        { "* pages:\n*", "page |=hi", "1", lineBreak },
        { "*[z-a]*", "page |=hi", "1", kTriggerErrorMessage + "93Invalid pattern string" },
    };
    for (const auto& c : cases) {
        services.core.messages.clear();
        save(c.pattern, c.reaction, c.stack);
        ASSERT_EQ(services.core.messages.size(), 1) << c.reaction.toStdString();
        EXPECT_EQ(services.core.messages[0].text, c.warning);
        EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Warning);
    }
    EXPECT_EQ(ini("Trigs", "Lines"), "<missing>");
    EXPECT_TRUE(table().isEmpty());
}

TEST_F(TriggerEditorTest, TheNextPageIsAnsweredWithTheStackWord)
{
    startConnected({ { "Settings", "LoadTrigs", "1" } });
    enter("/triggers");
    ASSERT_TRUE(waitActive(window()));
    // Pattern, stack word and reaction in the order of the columns, by the keyboard.
    QTest::keyClicks(QApplication::focusWidget(), "* pages: *");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "page |=got it");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(table(), QStringList { "* pages: * | 1 | page |=got it" });

    server.sendLine("Bob pages: are you there?");
    // The page matches "* pages: *". The reaction comes back as "page Bob=got it": the | is
    // replaced by Bob, the text the first * matched.
    EXPECT_TRUE(server.waitForReceived("page Bob=got it\r\n"));

    // Alt+O clicks OK, which closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return !window()->isVisible(); })) << "Alt+O is OK";
}

} // namespace
