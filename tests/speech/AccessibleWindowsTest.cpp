// What a screen reader finds in the program's windows: a name for every control the keyboard
// reaches, a description for every window, and the text of a world's display line by line.
#include "../editors/EditorsTestKit.h"
#include "editors/FilterEditors.h"
#include "frame/frmTool.h"
#include "input/ToolWindows.h"
#include "input/frmHistory.h"
#include "input/frmKeys.h"
#include "log/LogCommands.h"
#include "mail/MailRoom.h"
#include "mail/frmMail.h"
#include "shell/Preferences.h"
#include "worlds/frmAdd.h"

#include <QAccessible>
#include <QListWidget>
#include <QToolButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Returns the requested text from the object's accessibility interface, or an empty string when Qt
// supplies no interface, so a missing interface counts the same as a blank name.
QString accessibleText(QObject* object, QAccessible::Text what)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(what) : QString();
}

/// "window/control" for every control of the shown windows that the keyboard reaches but that
/// has no name to announce, and "window" for a window without name or description.
QStringList unnamed()
{
    QStringList missing;
    // Only visible top-level windows are checked, because hidden windows are not presented to a
    // screen reader.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // Falls back to the class name when the window has no object name, so every failure entry
        // still points to a window.
        const QString where = window->objectName().isEmpty() ? window->metaObject()->className() : window->objectName();
        // A window is reported if either its name or its description is blank; whitespace alone
        // counts as blank because of the trim.
        if (accessibleText(window, QAccessible::Name).trimmed().isEmpty()
            || accessibleText(window, QAccessible::Description).trimmed().isEmpty())
            missing.append(where);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // A control counts as keyboard-reachable only if it is visible within its window,
            // takes focus in some way and is enabled; labels and disabled controls are skipped.
            if (!control->isVisibleTo(window) || control->focusPolicy() == Qt::NoFocus || !control->isEnabled())
                continue;
            if (accessibleText(control, QAccessible::Name).trimmed().isEmpty())
                missing.append(where + u'/'
                    + (control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName()));
        }
    }
    return missing;
}

class AccessibleWindowsTest : public EditorsTest { };

// Every window under test is opened first, because unnamed() looks only at windows that are
// visible when it runs.
TEST_F(AccessibleWindowsTest, EveryWindowAndEveryControlTheKeyboardReachesHasAName)
{
    startConnected({ { "Settings", "LoadGags", "1" }, { "Settings", "LoadTrigs", "1" } });
    shell->OpenConnectWindow();
    shell->editors().ShowGagEditor();
    shell->editors().ShowTriggerEditor();
    shell->editors().ShowHiliteEditor();
    shell->editors().ShowSpeechFilterEditor();
    shell->MacroWindow()->ShowKeys();
    shell->SendHistoryWindow()->ShowHistory();
    shell->preferences().ShowFeatureSwitches();
    shell->logging().ShowLogOptions();
    shell->mail().ShowComposer();
    // The two composer buttons are clicked so that any windows they show are also checked.
    button(shell->mail().composer(), "cmdOpen")->click();
    button(shell->mail().composer(), "Command2")->click();
    shell->tools().ShowQuoteWindow();
    // Joining the entries into one string means a failure prints every unnamed window and control
    // at once, rather than just a count.
    EXPECT_EQ(unnamed().join(u' ').toStdString(), "");
}

TEST_F(AccessibleWindowsTest, TheToolbarAndTheActivityListWorkFromTheKeyboard)
{
    // A second fake server gives the test two worlds: Home on the fixture's server and Away on
    // this one.
    FakeWorldServer away;
    startConnected();
    storeSites({ { "Home", server.port(), " ", "x" }, { "Away", away.port(), " ", "x" } });
    shell->ConnectWindow()->LoadSiteBook();
    // Connecting to "away" makes slot 1 current, which leaves Home in the background where its
    // output is listed as activity.
    ASSERT_TRUE(connectByName("away"));
    ASSERT_EQ(program.state.CurrentWorld, 1);
    frmTool* toolbar = shell->toolbar();
    for (QToolButton* button : toolbar->pictureButtons()) {
        // The test requires Tab to reach each picture button, and requires each button's spoken
        // name to equal its tooltip.
        EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0) << button->objectName().toStdString();
        EXPECT_EQ(accessibleText(button, QAccessible::Name), button->toolTip());
    }
    // Enter on an activity entry goes to that world, as a double-click does.
    server.sendLine("Something happens at home.");
    ASSERT_TRUE(waitFor([&] { return toolbar->lworlds->count() == 1; }));
    toolbar->lworlds->setFocus();
    // With exactly one entry in the list, row 0 is that entry, so Return acts on Home.
    toolbar->lworlds->setCurrentRow(0);
    QTest::keyClick(toolbar->lworlds, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return program.state.CurrentWorld == 0; }));
    EXPECT_EQ(toolbar->lworlds->count(), 0) << "the world was made current, which takes its entry away";
    // The wait is needed because focus moves to the input line only after events are processed.
    EXPECT_TRUE(waitFor([&] { return shell->inputWindow()->txtOutBound->hasFocus(); }));
}

TEST_F(AccessibleWindowsTest, AWorldsDisplayGivesItsTextLineByLine)
{
    startConnected();
    server.sendLine("Welcome to the world.");
    server.sendLine("Bob says, \"Hello.\"");
    ASSERT_TRUE(waitForScreen(0, "Bob says"));
    TerminalDisplay* term = world(0)->Term;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(term);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Terminal);
    EXPECT_EQ(face->text(QAccessible::Name), "World text");
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    // The whole text is searched for the welcome line, so the test does not depend on the line
    // starting at offset 0.
    const QString all = text->text(0, text->characterCount());
    const qsizetype welcome = all.indexOf(QStringLiteral("Welcome to the world."));
    ASSERT_GE(welcome, 0) << all.toStdString();

    int start = 0;
    int end = 0;
    // Offset welcome+3 lies inside the line, so a LineBoundary query must widen it to the full
    // line; the trim drops line-end characters.
    EXPECT_EQ(text->textAtOffset(int(welcome) + 3, QAccessible::LineBoundary, &start, &end).trimmed(),
        "Welcome to the world.");
    // Asking for the line after the same offset must give the next line the server sent.
    EXPECT_EQ(text->textAfterOffset(int(welcome) + 3, QAccessible::LineBoundary, &start, &end).trimmed(),
        "Bob says, \"Hello.\"");
    // The reader starts on the newest line.
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
        "Bob says, \"Hello.\"");
}

} // namespace
