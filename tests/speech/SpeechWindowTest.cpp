// Speech as a player reaches it: the Options switch, the keys while typing in the input line,
// the speech filter editor and a site that is never spoken.
#include "../editors/EditorsTestKit.h"
#include "editors/FilterEditors.h"
#include "editors/frmSpeech.h"
#include "worlds/frmAdd.h"

#include <QCheckBox>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class SpeechWindowTest : public EditorsTest {
protected:
    RecordingSpeaker& speaker() { return services.core.fakeSpeaker; }
    frmSpeech* editor() { return shell->editors().speechFilterEditor(); }
    QPlainTextEdit* inputBox() { return shell->inputWindow()->txtOutBound; }

    /// Waits until everything the world sent up to `last` was spoken (or waits in the queue).
    QStringList heardUpTo(const QString& last)
    {
        waitFor([&] {
            speaker().finishAll();
            return speaker().said.contains(last);
        });
        return speaker().finishAll();
    }

    // Ctrl+Shift plus a key, sent to the input line, is the chord this test uses for the speech
    // keys.
    void pressInInputLine(Qt::Key key) { QTest::keyClick(inputBox(), key, Qt::ControlModifier | Qt::ShiftModifier); }
};

TEST_F(SpeechWindowTest, TheSwitchIsKeptAndTheKeysWorkWhileTypingWithoutTypingAnything)
{
    startConnected({ { "Settings", "Speech", "1" } });
    QAction* speech = shell->mainFrame()->mnuSpeech;
    EXPECT_EQ(speech->text(), "&Speak Incoming Text");
    EXPECT_TRUE(speech->isChecked());
    EXPECT_TRUE(program.state.SpeechOn);

    shell->mainFrame()->activateWindow();
    // The frame must be active before the keys go to the focused input line.
    ASSERT_TRUE(waitActive(shell->mainFrame()));
    inputBox()->setFocus();
    QTest::keyClicks(inputBox(), "half a line");
    for (const char* line : { "Bob says, \"one\"", "Bob says, \"two\"", "Bob pages: three" })
        server.sendLine(line);
    EXPECT_EQ(
        heardUpTo("Bob pages: three"), (QStringList { "Bob says, \"one\"", "Bob says, \"two\"", "Bob pages: three" }));

    speaker().said.clear();
    server.sendLine("four");
    server.sendLine("five");
    ASSERT_TRUE(waitFor([&] { return speaker().said.contains("four"); }));
    pressInInputLine(Qt::Key_S); // stop: "five" is never heard
    EXPECT_EQ(speaker().stops, 1);
    // Traced: R repeats the newest line "five" even though it was cut off; then Up, Up, Up give
    // "five", "four" and "Bob pages: three", Down gives "four", and A gives "No new activity.".
    pressInInputLine(Qt::Key_R);
    pressInInputLine(Qt::Key_Up);
    pressInInputLine(Qt::Key_Up);
    pressInInputLine(Qt::Key_Up);
    pressInInputLine(Qt::Key_Down);
    pressInInputLine(Qt::Key_A);
    EXPECT_EQ(speaker().finishAll(),
        (QStringList { "four", "five", "five", "four", "Bob pages: three", "four", "No new activity." }));
    EXPECT_EQ(inputBox()->toPlainText(), "half a line") << "no key typed into the input line";

    // Triggering the checked action switches speech off, stores "0" and announces "Speech off.".
    speech->trigger();
    EXPECT_EQ(ini("Settings", "Speech"), "0");
    EXPECT_FALSE(program.state.SpeechOn);
    EXPECT_EQ(speaker().said.last(), "Speech off.");
    speaker().said.clear();
    server.sendLine("unheard");
    ASSERT_TRUE(waitForScreen(0, "unheard"));
    EXPECT_EQ(speaker().finishAll(), QStringList {});

    // After the restart the menu shows the stored setting rather than the "1" the test started
    // with.
    restartShell();
    EXPECT_FALSE(shell->mainFrame()->mnuSpeech->isChecked());
}

TEST_F(SpeechWindowTest, TheFilterEditorStoresItsListAndTheNextLineObeysIt)
{
    startConnected({ { "Settings", "Speech", "1" } });
    shell->mainFrame()->mnuSpeechFilters->trigger();
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->windowTitle(), "Speech Filters");

    // An empty filter and an unbalanced bracket must each be refused with exactly one warning.
    const struct {
        QString typed;
        QString warning;
    } refused[] = {
        { "", "No Filter Text Entered." },
        { "[abc",
            "An error occurred when matching a speech filter: You may have incorrect syntax.93Invalid pattern "
            "string" },
    };
    for (const auto& c : refused) {
        // Messages are cleared for each case so each warning is checked on its own.
        services.core.messages.clear();
        typeAndClick(editor(), "txtFilter", c.typed, "cmdSave");
        EXPECT_EQ(services.core.texts(), QStringList { c.warning });
    }
    for (const char* text : { "* has connected.", "*spam*" })
        typeAndClick(editor(), "txtFilter", text, "cmdSave");
    // The stored section reads as a count followed by the filters in the order they were saved.
    EXPECT_EQ(section("SpeechFilters", { "Filter" }, 2), (QStringList { "2", "* has connected.", "*spam*" }));
    EXPECT_EQ(rows(list(editor(), "lstFilters")), (QStringList { "* has connected.", "*spam*" }));

    // Leftover speech is cleared so only the three lines below are compared.
    speaker().finishAll();
    speaker().said.clear();
    // The first two lines each match one saved filter, so only Ann's greeting is spoken.
    server.sendLine("Ann has connected.");
    server.sendLine("more spam");
    server.sendLine("Ann says, \"hi\"");
    EXPECT_EQ(heardUpTo("Ann says, \"hi\""), QStringList { "Ann says, \"hi\"" });
    EXPECT_TRUE(screen(0).contains("Ann has connected.")) << "shown, though not spoken";

    // Deleting row 0 removes "* has connected.", so the count drops to one and a connect notice is
    // spoken again.
    selectRow(list(editor(), "lstFilters"), 0);
    button(editor(), "cmdDelete")->click();
    EXPECT_EQ(section("SpeechFilters", { "Filter" }, 1), (QStringList { "1", "*spam*" }));
    server.sendLine("Bob has connected.");
    EXPECT_EQ(heardUpTo("Bob has connected.").last(), "Bob has connected.");

    restartShell();
    ASSERT_EQ(program.state.SpeechFilters.size(), 1) << "read at start-up, before the editor is opened";
    EXPECT_EQ(program.state.SpeechFilters[0].Text, "*spam*");
}

TEST_F(SpeechWindowTest, TheProgramsOwnNoticesAreHeardInTurnWithTheWorldsLines)
{
    startConnected({ { "Settings", "Speech", "1" } });
    speaker().finishAll();
    speaker().said.clear();
    server.sendLine("Goodbye.");
    // Closing the client ends the connection; the program's own notice must follow the world's
    // last line in the same queue.
    server.closeClient();
    EXPECT_EQ(heardUpTo("1 Home: Disconnected from this world."),
        (QStringList { "Goodbye.", "1 Home: Disconnected from this world." }));
}

TEST_F(SpeechWindowTest, ASiteSetNeverToBeSpokenIsStoredAndSilent)
{
    startConnected({ { "Settings", "Speech", "1" } });
    frmAdd* connect = shell->ConnectWindow();
    // The checkbox is found by object name and must start unchecked for a new site.
    auto* silent = connect->findChild<QCheckBox*>(QStringLiteral("chSilent"));
    ASSERT_NE(silent, nullptr);
    EXPECT_FALSE(silent->isChecked());
    silent->click();
    button(connect, "cmdSave")->click();
    EXPECT_EQ(ini("Home", "Silent"), "1");

    speaker().said.clear();
    server.sendLine("Bob pages: anyone?");
    // Waiting for the line to reach the screen shows it arrived, so an empty speech list means
    // silence, not slowness.
    ASSERT_TRUE(waitForScreen(0, "anyone?"));
    EXPECT_EQ(speaker().finishAll(), QStringList {});
}

} // namespace
