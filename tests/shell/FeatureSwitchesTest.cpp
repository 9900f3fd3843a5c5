// The feature switches window: its boxes and explanations, what OK and closing store, and the
// lists it loads and drops.
#include "EventLoop.h"
#include "ShellTest.h"
#include "editors/FilterEditors.h"
#include "editors/frmGags.h"
#include "frame/MDILanthorn.h"
#include "input/CommandActions.h"
#include "log/LogCommands.h"
#include "shell/Preferences.h"
#include "shell/frmOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// One row per check box: its object name, its caption, its key in the Settings section, the
// FeatureSwitches member it drives and the text lblExplain shows after a click. The member is a
// pointer to member, read as program.state.Features.*field. Both tests walk the rows in this
// order.
const struct {
    const char* box;
    const char* caption;
    const char* key;
    int FeatureSwitches::*field;
    const char* explanation;
} kBoxes[] = {
    { "chGag", "Enable &Gags", "LoadGags", &FeatureSwitches::GagsEnabled,
        "Determines whether Gags are loaded at start up and polled for during incoming text." },
    { "chTrigs", "Enable &Triggers", "LoadTrigs", &FeatureSwitches::TriggersEnabled,
        "Determines whether Triggers are loaded at start up and polled for during incoming text." },
    { "chNumber", "&Number Pad As Map", "NumberMap", &FeatureSwitches::NumberPadMap,
        "Determines whether the Number Pad will send map directions to the MU*." },
    { "chLog", "Enable &Log Ommissions", "LoadOmits", &FeatureSwitches::LogOmissionsEnabled,
        "Determines whether Log Ommisions are loaded at start up and polled for during incoming text." },
    { "chWHO", "Display &WHO Window", "LoadWHO", &FeatureSwitches::WhoWindowEnabled,
        "Determines whether the WHO window will be used with the WHO button." },
    { "chWW", "Use ---New &Activity--- Separator", "ActSep", &FeatureSwitches::ActivitySeparator,
        "Determines whether the ---New Activity--- separator is used." },
    { "chSplit", "&Split Logs into 32K Parts", "SplitLogs", &FeatureSwitches::SplitLogs,
        "Splits log files into 32K parts so the they can be edited with programs like Notepad." },
};

// startWith writes ini entries before the shell starts, so the shell sees them at start-up. box
// and clickOk look the window up through the preferences on each call instead of keeping a
// pointer.
class FeatureSwitchesTest : public ShellTest {
protected:
    void startWith(const QList<std::tuple<QString, QString, QString>>& settings)
    {
        // The triples are written after the returning-player set-up and before startShell.
        setUpAsReturningPlayer();
        for (const auto& [section, key, value] : settings)
            setIni(section, key, value);
        startShell();
    }
    frmOptions* open()
    {
        // Opens the window through the mnuEnable action, as a player would. EXPECT is used rather
        // than ASSERT because a gtest ASSERT cannot appear in a function that returns a value.
        shell->mainFrame()->mnuEnable->trigger();
        frmOptions* window = shell->preferences().featureSwitches();
        EXPECT_NE(window, nullptr);
        return window;
    }
    QCheckBox* box(const char* name)
    {
        auto* found = shell->preferences().featureSwitches()->findChild<QCheckBox*>(QLatin1String(name));
        // A missing box is reported here with its name; the null pointer is still returned to the
        // caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void clickOk() { shell->preferences().featureSwitches()->findChild<QPushButton*>("cmdOK")->click(); }
};

TEST_F(FeatureSwitchesTest, EachBoxShowsItsSwitchAndAClickSetsItAndExplainsIt)
{
    // LoadWHO is 2, not 1, to show that any non-zero value makes the box checked and that showing
    // the box leaves the 2 alone.
    startWith({ { "Settings", "LoadWHO", "2" }, { "Settings", "SplitLogs", "1" } });
    frmOptions* window = open();
    EXPECT_EQ(window->windowTitle(), "Enable/Disable Features");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(services.isOnTop(window));
    for (const auto& entry : kBoxes) {
        SCOPED_TRACE(entry.box);
        EXPECT_EQ(box(entry.box)->text(), entry.caption);
        // Reads the member named in the table row through its pointer to member.
        const int stored = program.state.Features.*entry.field;
        EXPECT_EQ(box(entry.box)->isChecked(), stored != 0) << "any value but 0 shows as on";
    }
    EXPECT_EQ(program.state.Features.WhoWindowEnabled, 2) << "showing a switch does not change it";

    auto* explain = window->findChild<QLabel*>("lblExplain");
    for (const auto& entry : kBoxes) {
        SCOPED_TRACE(entry.box);
        const bool before = box(entry.box)->isChecked();
        box(entry.box)->click();
        EXPECT_EQ(explain->text(), entry.explanation);
        // A click changes the switch in memory at once: a box that was on gives 0, and a box that
        // was off gives 1.
        EXPECT_EQ(program.state.Features.*entry.field, before ? 0 : 1) << "in force at once";
        // Until OK only the two keys written by startWith are in the file. Every other key reads
        // back as "<missing>", the value ini gives for an absent key.
        const QMap<QString, QString> stored { { "LoadWHO", "2" }, { "SplitLogs", "1" } };
        EXPECT_EQ(ini("Settings", entry.key), stored.value(entry.key, "<missing>")) << "not stored before OK";
    }

    // Clearing the log first leaves only the one request that OK makes, taking frmOptions off the
    // top.
    services.onTopRequests.clear();
    clickOk();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(services.onTopRequests, (QList<QPair<QString, bool>> { { "frmOptions", false } }));
    // Every box was clicked once: the three that were on are off now.
    for (const auto& entry : kBoxes) {
        // These three were on before their clicks, so OK stores 0 for them and 1 for the other
        // four boxes.
        const bool wasOn = QStringList { "LoadWHO", "SplitLogs", "ActSep" }.contains(entry.key);
        EXPECT_EQ(ini("Settings", entry.key), wasOn ? "0" : "1") << entry.key;
    }
}

TEST_F(FeatureSwitchesTest, OkLoadsTheListsOfSwitchedOnFeaturesAndDropsTheOthers)
{
    // Gags start on with one stored gag, so the gag list holds one entry. Triggers and log
    // omissions each have one stored line, but their switches are not set, and the trigger list
    // starts empty.
    startWith({ { "Settings", "LoadGags", "1" }, { "Gags", "Lines", "1" }, { "Gags", "Gag1", "* yawns." },
        { "Trigs", "Lines", "1" }, { "Trigs", "Trig1", "* pages: *" }, { "Trigs", "React1", "page |=hi" },
        { "Omits", "Lines", "1" }, { "Omits", "Omit1", "Set." } });
    ASSERT_EQ(program.state.GagList.size(), 1);
    EXPECT_TRUE(program.state.TriggerList.isEmpty());
    // The gag editor is opened first, so the test can see that switching gags off also closes it.
    shell->actions().OpenGagEditor();
    ASSERT_NE(shell->editors().gagEditor(), nullptr);

    open();
    box("chGag")->click();
    box("chTrigs")->click();
    box("chLog")->click();
    clickOk();
    EXPECT_TRUE(program.state.GagList.isEmpty()) << "gags off: the list is dropped";
    EXPECT_EQ(shell->editors().gagEditor(), nullptr) << "and its editor with it";
    ASSERT_EQ(program.state.TriggerList.size(), 1) << "triggers on: the list is loaded";
    EXPECT_EQ(shell->editors().triggerEditor(), nullptr) << "without showing the editor";
    EXPECT_EQ(program.state.LogOmissions.size(), 1);
    EXPECT_EQ(ini("Gags", "Gag1"), "* yawns.") << "the stored gags stay";

    // Off and on again reads the list from the file afresh.
    setIni("Trigs", "Lines", "0");
    open();
    box("chTrigs")->click();
    box("chTrigs")->click();
    clickOk();
    EXPECT_TRUE(program.state.TriggerList.isEmpty());

    // Log omissions are switched off while the log options window is open; OK drops the list and
    // closes that window.
    shell->actions().OpenLogOptions();
    ASSERT_NE(shell->logging().logOptionsWindow(), nullptr);
    open();
    box("chLog")->click();
    clickOk();
    EXPECT_TRUE(program.state.LogOmissions.isEmpty());
    EXPECT_EQ(shell->logging().logOptionsWindow(), nullptr);
}

TEST_F(FeatureSwitchesTest, ClosingWithoutOkKeepsTheClicksAndTheirListsButStoresNothing)
{
    startWith({ { "Gags", "Lines", "1" }, { "Gags", "Gag1", "* yawns." } });
    frmOptions* window = open();
    // Key clicks only reach an active window, so the test waits for activation before typing.
    ASSERT_TRUE(waitFor([&] { return window->isActiveWindow(); }));
    // Space toggles the box like a click. Gags were off, so they come on, and the one stored gag
    // is loaded at once.
    QTest::keyClick(box("chGag"), Qt::Key_Space);
    EXPECT_EQ(program.state.Features.GagsEnabled, 1);
    QTest::keyClick(box("chGag"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(services.isOnTop(window));
    EXPECT_EQ(program.state.Features.GagsEnabled, 1);
    ASSERT_EQ(program.state.GagList.size(), 1) << "gags are never on with an empty list";
    // Only the in-memory switch has changed; LoadGags reaches the file at exit, which the Exit
    // action below brings about.
    EXPECT_EQ(ini("Settings", "LoadGags"), "<missing>") << "stored at exit, not now";
    EXPECT_TRUE(waitFor([&] {
        return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "txtOutBound";
    })) << "the keyboard goes back to the input line";

    shell->mainFrame()->Exit->trigger();
    EXPECT_EQ(ini("Settings", "LoadGags"), "1");
}

} // namespace
