// Where the keyboard goes after menus and windows come and go.
#include "EventLoop.h"
#include "ShellTest.h"
#include "frame/MDILanthorn.h"
#include "input/FormIn.h"
#include "worlds/frmAdd.h"
#include "worlds/frmSites.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// focusComesTo polls for up to 2000 ms, because focus moves only once Qt's event loop has
// processed the queued events.
class FocusTest : public ShellTest {
protected:
    QWidget* focus() const { return QApplication::focusWidget(); }
    bool focusComesTo(const QWidget* widget)
    {
        return waitFor([&] { return focus() == widget; }, 2000);
    }
};

TEST_F(FocusTest, EscapeFromAMenuLeavesTheKeysToTheInputBox)
{
    setUpAsReturningPlayer();
    startShell();
    MDILanthorn* frame = shell->mainFrame();
    QWidget* box = shell->inputWindow()->txtOutBound;
    ASSERT_TRUE(focusComesTo(box));
    // Each menu is opened with Alt and its mnemonic and closed with Escape. After that, focus must
    // be back in the input box, and F1 must produce exactly one help request.
    const struct {
        Qt::Key mnemonic;
        QMenu* menu;
    } menus[] = { { Qt::Key_F, frame->File }, { Qt::Key_W, frame->Worlds }, { Qt::Key_H, frame->mnuHelp } };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu->title().toStdString());
        services.helpRequests.clear();
        // Sent to whatever widget has focus, as a real key press would be.
        QTest::keyClick(focus(), m.mnemonic, Qt::AltModifier);
        ASSERT_TRUE(waitFor([&] { return QApplication::activePopupWidget() == m.menu; }, 2000));
        QTest::keyClick(m.menu, Qt::Key_Escape);
        EXPECT_TRUE(focusComesTo(box));
        QTest::keyClick(focus(), Qt::Key_F1);
        EXPECT_EQ(services.helpRequests.size(), 1) << "F1 after Escape opens the help";
    }
}

TEST_F(FocusTest, TheConnectWindowOfTheCommandLineComesUpInFrontWithItsList)
{
    setUpAsReturningPlayer();
    // A host and port on the command line bring up the Connect window at start. It must stay on
    // top even though the main frame is shown after it.
    startShell("mush.example.org 4201");
    frmAdd* add = shell->ConnectWindow();
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(services.isOnTop(add)) << "above the main frame, which comes up after it";
    EXPECT_TRUE(focusComesTo(add->findChild<QListWidget*>("cmbWorlds")));
}

TEST_F(FocusTest, TheConnectWindowAndTheSiteListTakeTheKeysToTheirLists)
{
    setUpAsReturningPlayer();
    startShell();
    frmAdd* add = shell->ConnectWindow();
    auto* sites = add->findChild<QListWidget*>("cmbWorlds");
    ASSERT_TRUE(focusComesTo(shell->inputWindow()->txtOutBound));

    // Opening the Connect window again puts focus on its world list. The site list takes focus to
    // its Sites list, and each Cancel hands focus back one step: first to the world list, then to
    // the input box.
    shell->OpenConnectWindow();
    EXPECT_TRUE(focusComesTo(sites));
    add->findChild<QPushButton*>("cmdNew")->click();
    // Focus is on txtHost when the site list opens, so the later check shows focus returning to
    // cmbWorlds rather than to the field focused last.
    add->findChild<QWidget*>("txtHost")->setFocus();
    add->findChild<QPushButton*>("cmdList")->click();
    EXPECT_TRUE(focusComesTo(add->siteList()->findChild<QListWidget*>("Sites")));
    add->siteList()->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_TRUE(focusComesTo(sites)) << "back in the Connect window";
    add->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_TRUE(focusComesTo(shell->inputWindow()->txtOutBound));
}

} // namespace
