// The screen settings window in the running program.
#include "EventLoop.h"
#include "FileSizeLimit.h"
#include "ShellTest.h"
#include "WorldsTest.h"
#include "core/ScreenSettings.h"
#include "frame/MDILanthorn.h"
#include "frame/frmTool.h"
#include "input/FormIn.h"
#include "input/ToolWindows.h"
#include "input/frmWho.h"
#include "shell/Preferences.h"
#include "shell/frmLoad.h"
#include "worlds/frmAdd.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class ScreenSettingsWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        setUpAsReturningPlayer();
        startShell();
    }

    // Looks the window up again on every call instead of keeping a pointer, because the tests rely
    // on it returning nullptr as soon as the window is closed and unloaded.
    frmLoad* window() { return shell->preferences().screenSettings(); }

    // Opens the window the way a player does, through the Settings menu item, and hands back
    // whatever window the preferences then hold.
    frmLoad* openFromMenu()
    {
        shell->mainFrame()->mnuSetting->trigger();
        return window();
    }

    // Selects by exact, case-sensitive match on the colour's visible name. Only the current item
    // changes and no click is simulated, so this checks that the window reacts to a change of
    // selection alone.
    static void pick(QListWidget* list, const char* name)
    {
        list->setCurrentItem(list->findItems(QString::fromLatin1(name), Qt::MatchExactly).value(0));
    }

    // Clears the field with a real Backspace over a full selection before typing, so the window
    // sees user edits rather than a setText call. For an empty string only the clearing happens,
    // which is how the empty scroll-back case is produced.
    void typeScrollBack(const QString& text)
    {
        window()->txtScBack->selectAll();
        QTest::keyClick(window()->txtScBack, Qt::Key_Backspace);
        QTest::keyClicks(window()->txtScBack, text);
    }

    /// Presses OK and answers its questions in order.
    void ok(std::initializer_list<int> answers)
    {
        // The answers are queued before the click because the window asks its questions while the
        // click is being handled. Each box takes the next answer in order, so the list must follow
        // the order in which the questions appear; an empty list suits an OK that should ask
        // nothing.
        services.core.answer(answers);
        window()->cmdOK2->click();
    }

    // Returns the text of every box recorded since the shell started. Tests that need only the
    // boxes from one step clear services.core.messages first.
    QStringList boxTexts() const { return services.core.texts(); }
    // Label2 reads "Saved" while the window matches what is stored and "Changed" after any edit.
    QString status() { return window()->Label2->text(); }
    // The colour samples and panels show their colours through the Window and WindowText palette
    // roles, so these two helpers read exactly those roles.
    static QColor background(const QWidget* widget) { return widget->palette().color(QPalette::Window); }
    static QColor text(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }
};

// Each of the three ways of opening must show the same window. Each round ends with Cancel, and
// the window has to be unloaded before the next round starts. After the loop, every control is
// looked up by its object name.
TEST_F(ScreenSettingsWindowTest, OpensFromTheMenuAndTheCommandsInTheTopmostBandShowingTheSettingsInEffect)
{
    EXPECT_TRUE(shell->mainFrame()->mnuSetting->isEnabled());
    for (const char* command : { "menu", "/settings", "/SET" }) {
        SCOPED_TRACE(command);
        if (QString(command) == "menu") {
            openFromMenu();
        } else {
            shell->inputWindow()->txtOutBound->setPlainText(command);
            QTest::keyClick(shell->inputWindow()->txtOutBound, Qt::Key_Return);
        }
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(window()->isVisible());
        EXPECT_TRUE(services.isOnTop(window()));
        EXPECT_EQ(window()->windowTitle(), "Lanthorn Default Settings");
        EXPECT_EQ(status(), "Saved");
        // A window of its own: nothing places it over the frame, so it places itself.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The window has no parent frame to centre it, so it centres itself on the screen. The
        // tolerance of 8 pixels leaves room for the frame that the platform draws around the
        // window.
        EXPECT_LE((window()->frameGeometry().center() - screen.center()).manhattanLength(), 8)
            << "opens in the middle of the screen, not in a corner";
        window()->cmdCancel->click();
        EXPECT_EQ(window(), nullptr) << "a closed window is unloaded";
        // Lets pending events run, so the closed window has finished tearing down before the next
        // command opens it again.
        runEventsFor(10);
    }
    // Opening and cancelling with nothing changed must never raise a box.
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();

    // A null caption means only that the control must exist. Otherwise its "text" property is
    // compared, which works for both labels and buttons; the "&" marks the mnemonic letter, as in
    // Qt captions.
    const struct {
        const char* name;
        const char* caption;
    } controls[] = {
        { "FC", nullptr },
        { "BC", nullptr },
        { "lblColor", "Sample Screen Color Scheme" },
        { "txtScBack", nullptr },
        { "SSCommand1", "C&hange Default Font" },
        { "lstWHO", nullptr },
        { "cmdFont", "C&hange WHO Font" },
        { "cmdTextColor", "WHO &Color" },
        { "cmdBackColor", "&WHO Backcolor" },
        { "Pan_Send_Color", nullptr },
        { "pan_Send_Text", nullptr },
        { "pan_tool", nullptr },
        { "cmdChSend", "&Send Window Color" },
        { "cmdChTC", "&Send Text Color" },
        { "cmdchTool", "ToolBa&r Color" },
        { "Label2", "Saved" },
        { "cmdOK2", "&OK" },
        { "cmdCancel", "&Cancel" },
    };
    frmLoad* settings = openFromMenu();
    for (const auto& control : controls) {
        const QWidget* widget = settings->findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr) << control.name;
        if (control.caption) {
            const QVariant caption = widget->property("text");
            EXPECT_EQ(caption.toString(), control.caption) << control.name;
        }
    }
    QStringList samples;
    for (int i = 0; i < settings->lstWHO->count(); ++i)
        samples.append(settings->lstWHO->item(i)->text());
    // The WHO sample list is filled with fixed names, so that the font and colour choices have
    // something to show on.
    EXPECT_EQ(samples, QStringList({ "Jane", "Joe", "John" }));
}

// With no Setup keys stored, the window shows the WHO window's own look and a black-on-white
// sample. Then a few keys are stored and the shell is restarted, so the same window is checked
// against values read from the file.
TEST_F(ScreenSettingsWindowTest, ShowsTheStoredSettingsAndTheWhoWindowsLookWhenNothingIsStored)
{
    frmLoad* settings = openFromMenu();
    EXPECT_EQ(settings->txtScBack->text(), "150");
    EXPECT_EQ(settings->lstWHO->font().family(), "Terminal") << "the WHO window's own default font";
    EXPECT_EQ(settings->lstWHO->font().pointSizeF(), 9) << "the WHO window's own default size";
    EXPECT_EQ(settings->lstWHO->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(settings->lstWHO->palette().color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_EQ(background(settings->Pan_Send_Color), QColor(255, 255, 255));
    EXPECT_EQ(background(settings->pan_Send_Text), QColor(0, 0, 0));
    EXPECT_EQ(text(settings->lblColor), QColor(0, 0, 0)) << "default text: black";
    EXPECT_EQ(background(settings->lblColor), QColor(255, 255, 255)) << "default background: bright white";
    EXPECT_EQ(settings->FC->currentRow(), -1) << "no colour name is highlighted";
    settings->cmdCancel->click();

    setIni("Setup", "ScrollRows", "40000");
    setIni("Setup", "TFColor", "14");
    setIni("Setup", "WHOFont", "Serif");
    setIni("Setup", "WHOFontBold", "True");
    // The "&H...&" hex form is accepted as well. This one comes out as red, QColor(255, 0, 0), on
    // the toolbar panel below.
    setIni("Setup", "ToolBackColor", "&HFF&");
    restartShell();
    settings = openFromMenu();
    EXPECT_EQ(settings->txtScBack->text(), "40000");
    EXPECT_EQ(text(settings->lblColor), QColor(255, 255, 0));
    // The colour index that was read is kept in FC's "tag" property. The sample shows colour 14 as
    // yellow text, QColor(255, 255, 0).
    EXPECT_EQ(settings->FC->property("tag").toString(), "14");
    EXPECT_EQ(settings->lstWHO->font().family(), "Serif");
    EXPECT_TRUE(settings->lstWHO->font().bold());
    EXPECT_EQ(background(settings->pan_tool), QColor(255, 0, 0));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// Every control is changed once, then saved. The test checks each stored key, the immediate effect
// on the input box and the toolbar, and that reopening the window shows the saved values.
TEST_F(ScreenSettingsWindowTest, SavingStoresWhatWasChosenAndTheInputBoxAndToolbarTakeItAtOnce)
{
    frmLoad* settings = openFromMenu();
    // Picking a colour updates the sample and the status at once, but nothing else changes until
    // OK is pressed.
    pick(settings->BC, "Bright Yellow");
    EXPECT_EQ(background(settings->lblColor), QColor(255, 255, 0));
    EXPECT_EQ(status(), "Changed");
    pick(settings->FC, "Blue");
    typeScrollBack("500");
    // Both queues are used up in click order. The font answers go to SSCommand1 (default font) and
    // cmdFont (WHO font). The colour answers go to cmdTextColor, cmdBackColor, cmdChSend, cmdChTC
    // and cmdchTool, in that order, which matches the stored table below.
    services.fontAnswers = { QFont("Serif", 12, QFont::Bold), QFont("Monospace", 11) };
    services.colourAnswers
        = { QColor(0, 0, 255), QColor(10, 20, 30), QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 128, 0) };
    settings->SSCommand1->click();
    EXPECT_TRUE(settings->SSCommand1->font().bold());
    settings->cmdFont->click();
    settings->cmdTextColor->click();
    settings->cmdBackColor->click();
    settings->cmdChSend->click();
    settings->cmdChTC->click();
    settings->cmdchTool->click();
    EXPECT_EQ(background(settings->pan_tool), QColor(0, 128, 0));
    EXPECT_EQ(shell->inputWindow()->txtOutBound->palette().color(QPalette::Base), QColor(255, 255, 255))
        << "nothing takes effect before saving";

    // One Yes is enough: 500 is not above the memory threshold, so the save question is the only
    // box.
    ok({ MessageAnswer::Yes });
    EXPECT_EQ(boxTexts(), QStringList({ "You have made changes, save them to your preferences file?" }))
        << "500 lines is not asked about";
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::Yes);
    EXPECT_EQ(window(), nullptr);

    // Colours are stored as integers with red in the low byte. For example QColor(10, 20, 30)
    // gives 30*65536 + 20*256 + 10 = 1971210, and QColor(0, 128, 0) gives 128*256 = 32768. TBColor
    // 14 and TFColor 1 are the indexes of "Bright Yellow" and "Blue".
    const struct {
        const char* key;
        const char* value;
    } stored[] = {
        { "TBColor", "14" },
        { "TFColor", "1" },
        { "ScrollRows", "500" },
        { "Font", "Serif" },
        { "FontSize", "12" },
        { "FontBold", "True" },
        { "FontItalic", "False" },
        { "WHOFont", "Monospace" },
        { "WHOFontSize", "11" },
        { "WHOFontBold", "False" },
        { "WHOForeColor", "16711680" }, // blue, red in the low byte
        { "WHOBackColor", "1971210" },
        { "SendColor", "255" },
        { "SendText", "65280" },
        { "ToolBackColor", "32768" },
    };
    for (const auto& key : stored)
        EXPECT_EQ(ini("Setup", key.key), key.value) << key.key;

    // After the save, the input box uses SendColor (red) as its base and SendText (green) as its
    // text. The toolbar and its announce label take ToolBackColor.
    const QPlainTextEdit* box = shell->inputWindow()->txtOutBound;
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(box->font().family(), "Serif");
    EXPECT_TRUE(box->font().bold());
    EXPECT_EQ(background(shell->toolbar()), QColor(0, 128, 0));
    EXPECT_EQ(background(shell->toolbar()->lblAnnounce), QColor(0, 128, 0));
    EXPECT_EQ(program.state.Screen.ScrollRows, 500);
    EXPECT_EQ(program.state.Screen.TBColor, 14);
    EXPECT_EQ(program.state.DefaultFont.name, "Serif");

    settings = openFromMenu();
    EXPECT_EQ(status(), "Saved");
    EXPECT_TRUE(settings->lstWHO->font().family() == "Monospace");
    EXPECT_EQ(settings->lstWHO->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_TRUE(settings->SSCommand1->font().bold()) << "reopened, the window shows what was saved";
}

// Up to 500 lines is saved without a second question. Above 500 a memory warning follows the save
// question. The third case shows that order: the first Yes answers the save question and the No
// goes to the warning, which leaves the status at "Changed" and nothing stored.
TEST_F(ScreenSettingsWindowTest, AScrollBackAboveFiveHundredLinesIsAskedAbout)
{
    const struct {
        const char* typed;
        std::initializer_list<int> answers;
        bool asked;
        const char* stored;
    } cases[] = {
        { "500", { MessageAnswer::Yes }, false, "500" },
        { "501", { MessageAnswer::Yes, MessageAnswer::Yes }, true, "501" },
        { "40000", { MessageAnswer::Yes, MessageAnswer::No }, true, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from the same stored value, so after a No the stored value can be
        // checked against 150.
        setIni("Setup", "ScrollRows", "150");
        openFromMenu();
        // Clears the earlier rounds' boxes, so boxTexts holds only the boxes from this case.
        services.core.messages.clear();
        typeScrollBack(c.typed);
        ok(c.answers);
        const QString woah = QStringLiteral("Woah!  Are you sure you want to be able to scroll back ") + c.typed
            + QStringLiteral(" lines, that's going to eat a lot of memory?");
        EXPECT_EQ(boxTexts().contains(woah), c.asked) << boxTexts().join(" | ").toStdString();
        if (c.stored) {
            EXPECT_EQ(window(), nullptr);
            EXPECT_EQ(ini("Setup", "ScrollRows"), c.stored);
        } else {
            ASSERT_NE(window(), nullptr) << "No keeps the window open";
            EXPECT_EQ(status(), "Changed");
            EXPECT_EQ(ini("Setup", "ScrollRows"), "150");
            // Closing the window discards the edit without a question, as the close-box test below
            // shows, so the next case starts clean.
            window()->close();
        }
    }
}

// Text that is not a whole number, that is empty, negative or above 100000, gets two boxes: the
// save question, then a warning with the allowed range. Nothing is written, not even keys that
// were untouched, as the missing Font key shows. 100000 itself passes, after the memory question.
TEST_F(ScreenSettingsWindowTest, AScrollBackThatIsNotAWholeNumberInRangeIsRefusedWithTheRange)
{
    for (const char* typed : { "abc", "", "-1", "100001", "1.5", "12 lines" }) {
        SCOPED_TRACE(typed);
        setIni("Setup", "ScrollRows", "150");
        openFromMenu();
        services.core.messages.clear();
        typeScrollBack(typed);
        ok({ MessageAnswer::Yes });
        ASSERT_EQ(boxTexts().size(), 2);
        EXPECT_EQ(boxTexts()[1], ScrollRowsRangeText());
        EXPECT_EQ(services.core.messages[1].icon, MessageIcon::Warning);
        ASSERT_NE(window(), nullptr) << "the window stays open";
        EXPECT_EQ(status(), "Changed");
        EXPECT_EQ(ini("Setup", "ScrollRows"), "150");
        EXPECT_EQ(ini("Setup", "Font"), "<missing>") << "nothing is written";
        window()->close();
    }
    openFromMenu();
    typeScrollBack("100000");
    ok({ MessageAnswer::Yes, MessageAnswer::Yes });
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(ini("Setup", "ScrollRows"), "100000");
    EXPECT_EQ(program.state.Screen.ScrollRows, 100000);
}

// Answering No to the save question restores the stored values and the "Saved" status. BC's tag
// goes back to 15, the index shown as the bright-white default.
TEST_F(ScreenSettingsWindowTest, DecliningToSaveUndoesTheEditsAndASecondOkCloses)
{
    frmLoad* settings = openFromMenu();
    pick(settings->BC, "Red");
    typeScrollBack("300");
    ok({ MessageAnswer::No });
    ASSERT_EQ(window(), settings) << "the window stays open";
    EXPECT_EQ(status(), "Saved");
    EXPECT_EQ(settings->txtScBack->text(), "150");
    EXPECT_EQ(background(settings->lblColor), QColor(255, 255, 255));
    EXPECT_EQ(settings->BC->property("tag").toString(), "15");
    // With nothing changed any more, OK closes without asking, so no answers are queued.
    ok({});
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(boxTexts().size(), 1) << "a second OK closes without a question";
    EXPECT_EQ(ini("Setup", "TBColor"), "<missing>");
}

// A dialog with no queued answer acts as cancelled, so each of the seven buttons opens a dialog
// and changes nothing. Afterwards both Cancel and the close box throw away a typed scroll-back
// without asking.
TEST_F(ScreenSettingsWindowTest, CancelledDialogsCancelAndTheCloseBoxChangeNothing)
{
    frmLoad* settings = openFromMenu();
    for (QPushButton* button : { settings->SSCommand1, settings->cmdFont, settings->cmdTextColor,
             settings->cmdBackColor, settings->cmdChSend, settings->cmdChTC, settings->cmdchTool })
        button->click();
    EXPECT_EQ(services.dialogs.size(), 7);
    EXPECT_EQ(status(), "Saved") << "a cancelled dialog changes nothing";
    ok({});
    EXPECT_EQ(window(), nullptr) << "OK without changes closes at once";

    for (const char* way : { "Cancel", "close box" }) {
        SCOPED_TRACE(way);
        settings = openFromMenu();
        typeScrollBack("999");
        if (QString(way) == "Cancel")
            settings->cmdCancel->click();
        else
            settings->close();
        EXPECT_EQ(window(), nullptr);
        EXPECT_FALSE(settings->isVisible());
        runEventsFor(10);
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << "no question";
    EXPECT_EQ(ini("Setup", "ScrollRows"), "<missing>");
}

// During the OK, the settings file may grow to only 8 bytes, so the save fails. The limit is
// lifted when the inner block ends. The second box names the failure, the window stays "Changed",
// and the send colour is applied only after the second OK succeeds.
TEST_F(ScreenSettingsWindowTest, AFailedWriteKeepsTheWindowChangedAndSaysWhatWasNotSaved)
{
    frmLoad* settings = openFromMenu();
    pick(settings->FC, "Bright Red");
    services.colourAnswers = { QColor(1, 2, 3) };
    settings->cmdChSend->click();
    {
        const FileSizeLimit fullDisk(8);
        ok({ MessageAnswer::Yes });
    }
    ASSERT_EQ(boxTexts().size(), 2);
    EXPECT_TRUE(boxTexts()[1].startsWith("Lanthorn could not save the screen settings in "));
    ASSERT_EQ(window(), settings);
    EXPECT_EQ(status(), "Changed");
    EXPECT_NE(shell->inputWindow()->txtOutBound->palette().color(QPalette::Base), QColor(1, 2, 3))
        << "what was not saved does not take effect";

    ok({ MessageAnswer::Yes });
    EXPECT_EQ(window(), nullptr) << "once the disk has room, OK saves";
    // "Bright Red" is stored as colour index 12.
    EXPECT_EQ(ini("Setup", "TFColor"), "12");
    EXPECT_EQ(shell->inputWindow()->txtOutBound->palette().color(QPalette::Base), QColor(1, 2, 3));
}

// Adds a fake world server, so that worlds can really be connected while the screen settings
// change.
class ScreenSettingsAndWorldsTest : public WorldsTest {
protected:
    FakeWorldServer server;
};

// A new scroll-back length applies only to worlds opened afterwards; the world already open keeps
// 150. A site created after the save copies the default Font, TFColor and TBColor into its own
// section.
TEST_F(ScreenSettingsAndWorldsTest, TheNextWorldOpenedTakesTheNewScrollBackFontAndColours)
{
    start({ { "Home", server.port() } });
    ASSERT_TRUE(connectByName("home"));
    EXPECT_EQ(world(0)->Term->ScrollbackRows(), 150);

    shell->mainFrame()->mnuSetting->trigger();
    frmLoad* settings = shell->preferences().screenSettings();
    settings->txtScBack->selectAll();
    QTest::keyClicks(settings->txtScBack, "40000");
    settings->BC->setCurrentItem(settings->BC->findItems("Blue", Qt::MatchExactly).value(0));
    settings->FC->setCurrentItem(settings->FC->findItems("Bright Yellow", Qt::MatchExactly).value(0));
    services.fontAnswers = { QFont("Serif", 14) };
    settings->SSCommand1->click();
    // Two Yes answers: the first is for the save question, the second for the memory warning that
    // 40000 lines raises.
    services.core.answer({ MessageAnswer::Yes, MessageAnswer::Yes });
    settings->cmdOK2->click();
    ASSERT_EQ(shell->preferences().screenSettings(), nullptr);
    EXPECT_EQ(world(0)->Term->ScrollbackRows(), 150) << "an open world keeps its scroll-back";

    // A new site starts with the new defaults.
    frmAdd* connect = shell->ConnectWindow();
    connect->findChild<QPushButton*>("cmdNew")->click();
    connect->findChild<QLineEdit*>("txtName")->setText("Fresh");
    connect->findChild<QLineEdit*>("txtHost")->setText(FakeWorldServer::host());
    connect->findChild<QLineEdit*>("txtPort")->setText(QString::number(server.port()));
    connect->findChild<QPushButton*>("cmdSave")->click();
    EXPECT_EQ(ini("Fresh", "Font"), "Serif");
    EXPECT_EQ(ini("Fresh", "TFColor"), "14");
    EXPECT_EQ(ini("Fresh", "TBColor"), "1");

    ASSERT_TRUE(connectByName("fresh"));
    const int slot = program.state.CurrentWorld;
    // The home world is still connected in slot 0, so the new world must take another slot.
    ASSERT_NE(slot, 0);
    EXPECT_EQ(world(slot)->Term->ScrollbackRows(), 40000);
    EXPECT_EQ(world(slot)->Term->font().family(), "Serif");
    EXPECT_EQ(world(slot)->Term->ForeColor(), 14);
    EXPECT_EQ(world(slot)->Term->BackColor(), 1);
}

// The WHO list shows the saved WHO font and colours straight away, unlike a world's scroll-back.
// The server's reply fills the WHO window before the settings are changed.
TEST_F(ScreenSettingsAndWorldsTest, TheWhoWindowTakesTheNewLookAtOnce)
{
    // LoadWHO is set to "1" under [Settings], alongside the Home site.
    start({ { "Home", server.port() } }, { { "LoadWHO", "1" } });
    ASSERT_TRUE(connectByName("home"));
    ASSERT_TRUE(server.waitForClients(1));
    shell->toolbar()->cmdWHO->click();
    ASSERT_TRUE(server.waitForReceived("WHO\r\n"));
    // The reply is answered only after the WHO command has arrived, so it is read as the answer to
    // that command.
    server.sendRaw("Player Name        On For Idle  Doing\r\nAlice                0:00   0s\r\n"
                   "1 Player logged in, 1 record, no maximum.\r\n");
    ASSERT_TRUE(waitFor([&] { return shell->tools().whoWindow() && shell->tools().whoWindow()->isVisible(); }));
    const QListWidget* list = shell->tools().whoWindow()->PlayerName;
    EXPECT_EQ(list->font().family(), "Terminal");

    shell->mainFrame()->mnuSetting->trigger();
    frmLoad* settings = shell->preferences().screenSettings();
    services.fontAnswers = { QFont("Serif", 15, QFont::Bold) };
    services.colourAnswers = { QColor(255, 255, 0), QColor(0, 0, 128) };
    settings->cmdFont->click();
    settings->cmdTextColor->click();
    settings->cmdBackColor->click();
    // A single Yes is enough because the scroll-back is left unchanged, so only the save question
    // is asked.
    services.core.answer({ MessageAnswer::Yes });
    settings->cmdOK2->click();
    ASSERT_EQ(shell->preferences().screenSettings(), nullptr);

    EXPECT_EQ(list->font().family(), "Serif");
    EXPECT_EQ(list->font().pointSizeF(), 15);
    EXPECT_TRUE(list->font().bold());
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(255, 255, 0));
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 0, 128));
}

} // namespace
