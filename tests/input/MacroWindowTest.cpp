/*
 * Drives the keyboard macro window through its widgets and the program's ini "Keys" section.
 * load() builds and shows an frmKeys and waits until it is the active window, and the helpers find
 * its boxes and buttons by object name and read or write stored macros. Tests seed the ini before
 * load(), because the window reads it only when it is made. They then check what moving the focus,
 * failing to save, Enter, OK and closing do to the boxes and the stored values.
 */
#include "EventLoop.h"
#include "FileSizeLimit.h"
#include "UiProgramTest.h"
#include "core/Program.h"
#include "input/Macros.h"
#include "input/frmKeys.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace lanthorn;
using lanthorn::testing::FileSizeLimit;
using lanthorn::testing::UiProgramTest;
using lanthorn::testing::waitFor;

namespace {

class MacroWindowTest : public UiProgramTest {
protected:
    std::unique_ptr<frmKeys> window;

    void load()
    {
        window = std::make_unique<frmKeys>(program, services);
        window->ShowKeys();
        // The focus tests below need the window to be active first, so this polls until it is
        // rather than trusting show to be immediate.
        ASSERT_TRUE(waitFor([&] { return window->isActiveWindow(); }));
    }
    // Boxes are named txt2 to txt12, so key 5 finds txt5; a key outside that range gives a null
    // pointer.
    QLineEdit* box(int key) const { return window->findChild<QLineEdit*>(QStringLiteral("txt%1").arg(key)); }
    QPushButton* button(const QString& name) const { return window->findChild<QPushButton*>(name); }
    void setIni(const QString& key, const QString& value) { program.WriteIniString("Keys", key, value); }
    // "<missing>" is returned for an absent key, which lets a test tell a key never written apart
    // from one saved as empty text.
    QString ini(const QString& key) { return program.ReadIniString("Keys", key, "<missing>"); }
};

TEST_F(MacroWindowTest, EveryBoxShowsItsStoredMacro)
{
    setIni("F3", "look");
    setIni("f12", "");
    setIni("F7", "/t");
    load();
    EXPECT_EQ(window->windowTitle(), "KeyBoard Macros");
    EXPECT_EQ(button("cmdOK")->text(), "OK");
    EXPECT_TRUE(services.isOnTop(window.get()));
    for (int key = 2; key <= 12; ++key) {
        SCOPED_TRACE(key);
        ASSERT_NE(box(key), nullptr);
        ASSERT_NE(button(QStringLiteral("cF%1").arg(key)), nullptr);
        EXPECT_EQ(button(QStringLiteral("cF%1").arg(key))->text(), QStringLiteral("F%1").arg(key));
        // Unset keys show a single space, F3 and F7 show their stored text, and F12 shows the
        // empty text stored under "f12", so the lower-case key is expected to be found for F12.
        const QString expected = key == 3 ? "look" : key == 7 ? "/t" : key == 12 ? "" : " ";
        EXPECT_EQ(box(key)->text(), expected);
    }
    EXPECT_EQ(ini("F2"), "<missing>") << "loading writes nothing";
}

TEST_F(MacroWindowTest, ABoxIsSavedWhenItLosesTheFocus)
{
    load();
    button("cF5")->click();
    ASSERT_TRUE(box(5)->hasFocus()) << "a key's button focuses its box";
    box(5)->selectAll();
    // selectAll first, so the typed word replaces what the box held, such as the single space of
    // an unset key.
    QTest::keyClicks(box(5), "wave");
    EXPECT_EQ(ini("F5"), "<missing>") << "nothing is saved while the box has the focus";

    // Clicking another key's button moves the focus, and that loss of focus is what writes F5.
    button("cF6")->click();
    EXPECT_TRUE(box(6)->hasFocus());
    EXPECT_EQ(ini("F5"), "wave");
    EXPECT_EQ(MacroText(program, 116), QString("wave")) << "in force for the function key at once";

    box(6)->clear();
    // A separate top-level window takes the activation, so box 6 loses the focus without any other
    // box getting it.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(waitFor([&] { return elsewhere.isActiveWindow(); }));
    EXPECT_EQ(ini("F6"), "") << "moving to another window saves the box too";
    EXPECT_EQ(MacroText(program, 117), QString(""));
    EXPECT_EQ(ini("F7"), "<missing>") << "boxes that never had the focus are not written";
}

TEST_F(MacroWindowTest, AMacroThatCannotBeSavedIsReportedOnce)
{
    load();
    button("cF5")->click();
    box(5)->setText("wave");
    {
        // While fullDisk exists, the write made when box 5 loses the focus fails; the limit ends
        // at the closing brace, before the checks run.
        const FileSizeLimit fullDisk(8);
        button("cF6")->click();
    }
    // Exactly one message is allowed; on failure every reported text is printed, joined, to show
    // what went wrong.
    ASSERT_EQ(services.core.messages.size(), 1) << services.core.texts().join(" / ").toStdString();
    EXPECT_TRUE(services.core.messages[0].text.startsWith("Lanthorn could not save the macro of F5 in "))
        << services.core.messages[0].text.toStdString();
    EXPECT_EQ(ini("F5"), "<missing>");
    EXPECT_EQ(box(5)->text(), "wave") << "the box keeps it, to be saved when it loses the focus again";
}

TEST_F(MacroWindowTest, EnterInABoxIsConsumed)
{
    load();
    int returns = 0;
    // Counts returnPressed so the test can show that neither Return nor keypad Enter reaches the
    // line edit.
    QObject::connect(box(4), &QLineEdit::returnPressed, [&] { ++returns; });
    button("cF4")->click();
    box(4)->clear();
    QTest::keyClicks(box(4), "ab");
    QTest::keyClick(box(4), Qt::Key_Return);
    QTest::keyClick(box(4), Qt::Key_Enter, Qt::KeypadModifier);
    // Typing after both keys shows that the box kept both the focus and its text.
    QTest::keyClicks(box(4), "c");
    EXPECT_EQ(box(4)->text(), "abc");
    EXPECT_EQ(returns, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ini("F4"), "<missing>") << "Enter does not end the editing";
}

TEST_F(MacroWindowTest, OkHidesTheWindowWhichKeepsItsBoxes)
{
    load();
    button("cF3")->click();
    box(3)->setText("typed, then OK");
    // Cleared so that the check below sees only the request made by OK.
    services.onTopRequests.clear();
    button("cmdOK")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(services.onTopRequests, (QList<QPair<QString, bool>> { { "frmKeys", false } }));
    EXPECT_EQ(ini("F3"), "typed, then OK") << "the box with the focus is saved";

    // Written after the window was made, to show that ShowKeys shows the boxes as they were rather
    // than reloading them.
    setIni("F8", "changed on disk");
    window->ShowKeys();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(services.isOnTop(window.get()));
    EXPECT_EQ(box(8)->text(), " ") << "the file is read only when the window is made";
    EXPECT_EQ(box(3)->text(), "typed, then OK");

    window->close();
    EXPECT_FALSE(window->isVisible());
    // Closing also takes the window off the top, undoing what ShowKeys asked for.
    EXPECT_FALSE(services.isOnTop(window.get()));
    EXPECT_EQ(box(3)->text(), "typed, then OK") << "the close box only hides";
}

} // namespace
