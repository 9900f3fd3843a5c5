/*
 * Tests that drive the shell's start-up and the settings its main frame reads and writes. A first
 * run goes through a welcome box, five Yes/No questions and a two-step wizard, and writes the
 * Version key last; a later start with that Version skips all of it. Other tests cover the
 * main-frame placement stored in twips on exit and restored on the next start, the menu tree and
 * option switches, how unwritable, unreadable or damaged settings files are reported, conversion
 * of an old site list, command-line host and port, and help requests. Each test rebuilds or
 * restarts the shell against a settings file that the fixture prepares.
 */
#include "EventLoop.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ShellTest.h"
#include "UnreadableFile.h"
#include "core/frmStart.h"
#include "frame/MDILanthorn.h"
#include "frame/Twips.h"
#include "frame/frmOpen.h"
#include "frame/frmTool.h"
#include "input/FormIn.h"
#include "shell/frmAbout.h"
#include "shell/frmAskFor.h"
#include "shell/frmHelp.h"
#include "worlds/frmAdd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <sys/stat.h>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Adds two checks shared by the tests: the state after a finished start, and a helper that
// completes the wizard.
class StartupTest : public ShellTest {
protected:
    // A finished start has a visible frame, the start-up window gone, exactly one unused world
    // slot whose window is shown with tag "0", and the history cursor at 40. An ASSERT in this
    // helper returns only from the helper, so the test goes on after a failed check.
    void expectMainFrameReady()
    {
        ASSERT_NE(shell->mainFrame(), nullptr);
        EXPECT_TRUE(shell->mainFrame()->isVisible());
        EXPECT_EQ(shell->mainFrame()->windowTitle(), "Lanthorn");
        EXPECT_EQ(shell->startWindow(), nullptr) << "the start-up window is gone";
        ASSERT_NE(shell->inputWindow(), nullptr);
        EXPECT_TRUE(shell->inputWindow()->txtOutBound->isVisible());
        EXPECT_EQ(program.state.WorldStates.size(), 1);
        EXPECT_FALSE(program.state.WorldStates[0].InUse);
        EXPECT_TRUE(shell->WorldWindow(0)->isVisible());
        EXPECT_EQ(shell->WorldWindow(0)->tag(), "0");
        EXPECT_EQ(program.state.HistoryCursor, 40);
    }

    // Command2 is clicked twice: the first click moves the wizard from the colour step to the font
    // step, and the second saves and finishes. The main frame appears only after events have run,
    // so the helper waits for it.
    void finishWizard()
    {
        frmAskFor* wizard = shell->wizard();
        ASSERT_NE(wizard, nullptr);
        wizard->Command2->click();
        wizard->Command2->click();
        waitFor([&] { return shell->mainFrame() != nullptr; });
    }
};

TEST_F(StartupTest, FirstRunAsksTheQuestionsRunsTheWizardAndThenStarts)
{
    // The Ok dismisses the welcome box. The five answers then go to the questions in the table
    // below: Yes, No, Yes, No and Yes give LoadOmits "1", SplitLogs "0", LoadTrigs "1", LoadGags
    // "0" and Scrollbars "1". The default buttons differ from the answers, so a default taken by
    // mistake would show.
    services.core.answer({ MessageAnswer::Ok, MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes,
        MessageAnswer::No, MessageAnswer::Yes });
    startShell();

    const QList<RecordedMessage>& boxes = services.core.messages;
    ASSERT_EQ(boxes.size(), 6);
    EXPECT_TRUE(boxes[0].text.startsWith("Welcome to Lanthorn.\n\n"));
    EXPECT_EQ(boxes[0].title, "Lanthorn SetUp Wizard");
    EXPECT_EQ(boxes[0].icon, MessageIcon::None);
    const struct {
        const char* heading;
        int defaultButton;
        const char* key;
        const char* stored;
    } questions[] = {
        { "Log Ommissions:", MessageAnswer::Yes, "LoadOmits", "1" },
        { "Log Size:", MessageAnswer::No, "SplitLogs", "0" },
        { "Triggers:", MessageAnswer::No, "LoadTrigs", "1" },
        { "Gags:", MessageAnswer::No, "LoadGags", "0" },
        { "Scrollbars:", MessageAnswer::No, "Scrollbars", "1" },
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(boxes[i + 1].text.startsWith(QString(questions[i].heading) + "\n\n")) << i;
        EXPECT_EQ(boxes[i + 1].buttons, MessageButtons::YesNo);
        EXPECT_EQ(boxes[i + 1].defaultButton, questions[i].defaultButton) << questions[i].key;
        EXPECT_EQ(ini("Settings", questions[i].key), questions[i].stored) << questions[i].key;
    }
    EXPECT_TRUE(boxes[5].text.endsWith("\n\nDo you wish to see the scrollbars on the receive window?"));
    EXPECT_EQ(shell->mainFrame(), nullptr) << "the main frame waits for the wizard";

    ASSERT_NE(shell->wizard(), nullptr);
    EXPECT_FALSE(shell->wizard()->cmdTextColor->isEnabled());
    finishWizard();
    EXPECT_EQ(services.core.messages.last().text,
        "Lanthorn is now ready to load, please read the Help File for important information on how to use this "
        "program.");
    // The Version key is written only once the wizard has finished. That is why a restart with it
    // in place asks nothing.
    EXPECT_EQ(ini("Settings", "Version"), kVersionText);
    expectMainFrameReady();

    const int boxesBefore = services.core.messages.size();
    restartShell();
    expectMainFrameReady();
    EXPECT_EQ(services.core.messages.size(), boxesBefore) << "the next start asks nothing";
}

// Builds a separate Program on a folder that does not exist yet, so that the first run has to
// create both the folder and the file. The ends counter staying at 0 shows that the first run did
// not end the program.
TEST_F(StartupTest, AFirstRunCreatesAnOwnerOnlySettingsFolderAndFile)
{
    const QString folder = settingsDir.filePath("config/Lanthorn");
    Program fresh(folder, services);
    int ends = 0;
    Shell firstRun(fresh, services, QString(), [&] { ++ends; });
    firstRun.start();
    ASSERT_NE(firstRun.wizard(), nullptr);
    firstRun.wizard()->Command2->click();
    firstRun.wizard()->Command2->click();
    ASSERT_TRUE(waitFor([&] { return firstRun.mainFrame() != nullptr; }));

    // Reads the permission bits through stat, masked with 07777, and returns -1 if the path cannot
    // be stat'ed.
    const auto modeOf = [](const QString& path) {
        struct stat info { };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(fresh.settings.pathOf(kSettingsFile)), 0600);
    EXPECT_EQ(fresh.ReadIniString("Settings", "Version", " "), kVersionText);
    EXPECT_EQ(ends, 0);
}

TEST_F(StartupTest, WizardStoresItsDefaultsAndTheChosenColoursAndFont)
{
    // Each case is a full first run. The untouched case shows the wizard's defaults: background
    // index 0, Courier 9.75. The second case picks bright white, stored as index 15 and as
    // 16777215 (255 in each byte), and chooses a bold Serif 12 font.
    struct Case {
        const char* name;
        const char* background; // colour name clicked in BC, or null
        std::optional<QFont> font;
        const char* TBColor;
        const char* SendColor;
        const char* Font;
        const char* FontSize;
        const char* FontBold;
    } cases[] = {
        { "untouched", nullptr, std::nullopt, "0", "0", "Courier", "9.75", "False" },
        { "bright white, bold font", "Bright White", QFont("Serif", 12, QFont::Bold), "15", "16777215", "Serif", "12",
            "True" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes both sections, so each case starts over as a first run.
        program.WriteIniString("Settings", std::nullopt, std::nullopt);
        program.WriteIniString("Setup", std::nullopt, std::nullopt);
        // A null font answer acts as a cancelled font dialog, which keeps the default Courier.
        services.fontAnswers = { c.font };
        restartShell();
        frmAskFor* wizard = shell->wizard();
        ASSERT_NE(wizard, nullptr);
        if (c.background) {
            wizard->BC->setCurrentItem(wizard->BC->findItems(c.background, Qt::MatchExactly).first());
            // setCurrentItem does not emit itemClicked, and the wizard reacts to the click, so the
            // signal is emitted by hand.
            Q_EMIT wizard->BC->itemClicked(wizard->BC->currentItem());
        }
        wizard->Command2->click();
        EXPECT_TRUE(wizard->cmdTextColor->isEnabled());
        EXPECT_FALSE(wizard->FC->isEnabled());
        EXPECT_TRUE(wizard->lblStat->text().startsWith("Please select the default font"));
        EXPECT_EQ(ini("Settings", "Version"), "<missing>") << "nothing is written before the second OK";
        // This click takes the queued font answer, as the stored Font keys show: Serif 12 bold in
        // the second case, Courier 9.75 when the answer is null.
        wizard->cmdTextColor->click();
        finishWizard();

        EXPECT_EQ(ini("Setup", "TFColor"), "7");
        EXPECT_EQ(ini("Setup", "TBColor"), c.TBColor);
        EXPECT_EQ(ini("Setup", "SendColor"), c.SendColor);
        // The wizard stores the same value for the toolbar colour as for the send colour.
        EXPECT_EQ(ini("Setup", "ToolBackColor"), c.SendColor);
        EXPECT_EQ(ini("Setup", "SendText"), "12632256");
        EXPECT_EQ(ini("Setup", "Font"), c.Font);
        EXPECT_EQ(ini("Setup", "FontSize"), c.FontSize);
        EXPECT_EQ(ini("Setup", "FontBold"), c.FontBold);
        EXPECT_EQ(ini("Setup", "FontItalic"), "False");
        expectMainFrameReady();
    }
}

// Closing the wizard ends the program once. The Version key is not written, so the next start is a
// first run again.
TEST_F(StartupTest, ClosingTheWizardEndsTheProgramWithoutTheVersion)
{
    startShell();
    ASSERT_NE(shell->wizard(), nullptr);
    shell->wizard()->close();
    runEventsFor(20);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(ini("Settings", "Version"), "<missing>");
    EXPECT_EQ(shell->mainFrame(), nullptr);
}

TEST_F(StartupTest, FirstRunAnswersThatCannotBeSavedAreReportedOnceAndTheSetUpEnds)
{
    // The limit holds for the whole test, so the answer to the very first question cannot be
    // saved. The set-up then stops asking, reports the failure once with a warning, and ends the
    // program.
    const FileSizeLimit fullDisk(8);
    services.core.answer({ MessageAnswer::Ok, MessageAnswer::Yes, MessageAnswer::Yes });
    startShell();

    const QStringList texts = services.core.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(" / ").toStdString();
    EXPECT_TRUE(texts[1].startsWith("Log Ommissions:")) << "no question after the first failure";
    EXPECT_TRUE(texts[2].startsWith("Lanthorn could not save your answers to the set-up questions in "))
        << texts[2].toStdString();
    EXPECT_TRUE(texts[2].contains("Lanthorn closes now")) << texts[2].toStdString();
    EXPECT_EQ(services.core.messages[2].icon, MessageIcon::Warning);
    EXPECT_EQ(shell->wizard(), nullptr);
    EXPECT_EQ(programEnds, 1);
}

TEST_F(StartupTest, AWizardThatCannotSaveSaysSoAndStaysOpen)
{
    startShell();
    frmAskFor* wizard = shell->wizard();
    ASSERT_NE(wizard, nullptr);
    wizard->Command2->click();
    services.core.messages.clear();
    {
        // The limit is the file's current size, so the wizard's second OK cannot add its keys. The
        // limit is lifted when the block ends, and finishWizard then succeeds against the same
        // wizard.
        const FileSizeLimit fullDisk(QFileInfo(program.settings.pathOf(kSettingsFile)).size());
        wizard->Command2->click();
    }
    runEventsFor(20);
    ASSERT_EQ(services.core.messages.size(), 1) << services.core.texts().join(" / ").toStdString();
    EXPECT_TRUE(services.core.messages[0].text.startsWith("Lanthorn could not save the default colours and font in "))
        << services.core.messages[0].text.toStdString();
    EXPECT_EQ(ini("Settings", "Version"), "<missing>");
    EXPECT_EQ(shell->wizard(), wizard) << "the wizard stays, to try again or to be closed";
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(shell->mainFrame(), nullptr);

    finishWizard();
    EXPECT_EQ(ini("Settings", "Version"), kVersionText);
    expectMainFrameReady();
}

// The file may not grow beyond its current size. Each option switch and the Exit item must report
// its own failure in exactly one box that names the file, and the file must stay byte for byte as
// it was. Exit still ends the program.
TEST_F(StartupTest, SettingsTheMenusAndExitCannotSaveAreReportedOnceEach)
{
    setUpAsReturningPlayer();
    startShell();
    MDILanthorn* frame = shell->mainFrame();
    const QByteArray before = ReadFileBytes(program.settings.pathOf(kSettingsFile));
    const FileSizeLimit fullDisk(before.size());
    const struct {
        QAction* item;
        const char* what;
    } items[] = {
        { frame->mnuConfirm, "the Confirm When Disconnecting or Closing setting" },
        { frame->mnuScrollbars, "the Use Scrollbars setting" },
        { frame->mnuNotify, "the Notify Message Box setting" },
        { frame->Exit, "the window placement and the feature switches" },
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.what);
        services.core.messages.clear();
        item.item->trigger();
        ASSERT_EQ(services.core.messages.size(), 1) << services.core.texts().join(" / ").toStdString();
        EXPECT_TRUE(services.core.messages[0].text.startsWith(
            QStringLiteral("Lanthorn could not save %1 in %2.\n\n")
                .arg(item.what, QDir::toNativeSeparators(program.settings.pathOf(kSettingsFile)))))
            << services.core.messages[0].text.toStdString();
    }
    EXPECT_EQ(programEnds, 1) << "the program still ends";
    EXPECT_EQ(ReadFileBytes(program.settings.pathOf(kSettingsFile)), before);
}

// Any Version text other than the current one is treated as a first run.
TEST_F(StartupTest, AnotherVersionTextTakesTheFirstRunPath)
{
    program.WriteIniString("Settings", "Version", "Lanthorn Version 2.1");
    startShell();
    EXPECT_NE(shell->wizard(), nullptr);
    EXPECT_EQ(shell->mainFrame(), nullptr);
}

// Stored screen keys reach the input box at start. SendColor 255 gives a red base and the hex form
// "&HFF0000&" gives blue text, since red is in the low byte. TBColor falls back to 15 when it is
// not stored. The activity separator is on unless switched off.
TEST_F(StartupTest, NormalStartAppliesTheScreenDefaultsToTheInputBox)
{
    setUpAsReturningPlayer();
    program.WriteIniString("Setup", "Font", "Serif");
    program.WriteIniString("Setup", "FontSize", "14");
    program.WriteIniString("Setup", "FontBold", "True");
    program.WriteIniString("Setup", "SendColor", "255");
    program.WriteIniString("Setup", "SendText", "&HFF0000&");
    program.WriteIniString("Setup", "ScrollRows", "500");
    startShell();
    expectMainFrameReady();
    EXPECT_TRUE(services.core.messages.isEmpty());

    const QPlainTextEdit* box = shell->inputWindow()->txtOutBound;
    EXPECT_EQ(box->font().family(), "Serif");
    EXPECT_EQ(box->font().pointSizeF(), 14);
    EXPECT_TRUE(box->font().bold());
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(program.state.Screen.ScrollRows, 500);
    EXPECT_EQ(program.state.Screen.TBColor, 15);
    EXPECT_EQ(program.state.Features.ActivitySeparator, 1) << "the separator is on unless switched off";
    EXPECT_EQ(program.state.Features.GagsEnabled, 0);
}

// Exit stores the feature switches and the frame's placement, converting pixels to twips. Rounding
// in that conversion is why the comparisons allow a difference of 1. A restart converts back and
// restores the same pixels.
TEST_F(StartupTest, ExitSavesPlacementAndSwitchesAndTheNextStartRestoresThem)
{
    setUpAsReturningPlayer();
    startShell();
    MDILanthorn* frame = shell->mainFrame();
    frame->move(40, 30);
    frame->resize(700, 500);
    frame->setInputHeight(90);
    program.state.Features.GagsEnabled = 1;
    frame->Exit->trigger();

    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(ini("Settings", "LoadGags"), "1");
    EXPECT_EQ(ini("Settings", "ActSep"), "1");
    EXPECT_NEAR(ini("Setup", "WindowWidth").toDouble(), PixelsToTwips(700, frame), 1);
    EXPECT_NEAR(ini("Setup", "OutBound").toDouble(), PixelsToTwips(90, frame), 1);

    restartShell();
    frame = shell->mainFrame();
    EXPECT_EQ(frame->pos(), QPoint(40, 30));
    EXPECT_EQ(frame->size(), QSize(700, 500));
    EXPECT_EQ(frame->inputHeight(), 90);
    EXPECT_EQ(program.state.Features.GagsEnabled, 1);
}

// With no placement stored, the frame takes three quarters of the available screen in each
// direction and is centred. Once only a left and top are stored, they are converted from twips,
// and the width falls back to 9585 twips.
TEST_F(StartupTest, WithoutAStoredPlacementTheFrameOpensCentredAtAComfortableSize)
{
    setUpAsReturningPlayer();
    program.WriteIniString("Setup", "OutBound", "1100");
    startShell();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const MDILanthorn* frame = shell->mainFrame();
    EXPECT_EQ(frame->size(), QSize(screen.width() * 3 / 4, screen.height() * 3 / 4));
    // Centred up to the window frame the platform draws around it.
    EXPECT_LE((frame->geometry().center() - screen.center()).manhattanLength(), 8);
    EXPECT_EQ(ini("Setup", "WindowLeft"), "<missing>") << "nothing is stored before the exit";

    program.WriteIniString("Setup", "WindowLeft", "600");
    program.WriteIniString("Setup", "WindowTop", "450");
    restartShell();
    frame = shell->mainFrame();
    EXPECT_EQ(frame->pos(), QPoint(TwipsToPixels(600, frame), TwipsToPixels(450, frame))) << "a stored placement rules";
    EXPECT_EQ(frame->width(), TwipsToPixels(9585, frame)) << "with the defaults for the keys it lacks";
}

// The close box runs the same exit. The frame is minimised when closed, yet the width saved is
// still its normal 720 pixels.
TEST_F(StartupTest, TheCloseBoxExitsLikeTheMenuAndAMinimisedFrameSavesItsNormalPlacement)
{
    setUpAsReturningPlayer();
    startShell();
    MDILanthorn* frame = shell->mainFrame();
    frame->resize(720, 480);
    frame->showMinimized();
    frame->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_NEAR(ini("Setup", "WindowWidth").toDouble(), PixelsToTwips(720, frame), 1);
}

// Each item is triggered twice, starting from the states checked first. The three keys are written
// in different forms: Confirm as 0/1, Scrollbars as 1/0 (it starts off), Notify as True/False.
// Writing the opposite values and restarting shows that each form is read back.
TEST_F(StartupTest, OptionCheckItemsReadTheirKeysAndWriteTheirValueForms)
{
    setUpAsReturningPlayer();
    startShell();
    MDILanthorn* frame = shell->mainFrame();
    EXPECT_TRUE(frame->mnuConfirm->isChecked()) << "confirmation is on by default";
    EXPECT_FALSE(frame->mnuScrollbars->isChecked());
    EXPECT_FALSE(frame->mnuNotify->isChecked());

    const struct {
        QAction* item;
        const char* key;
        const char* first;
        const char* second;
    } items[] = {
        { frame->mnuConfirm, "Confirm", "0", "1" },
        { frame->mnuScrollbars, "Scrollbars", "1", "0" },
        { frame->mnuNotify, "Notify", "True", "False" },
    };
    for (const auto& item : items) {
        item.item->trigger();
        EXPECT_EQ(ini("Settings", item.key), item.first) << item.key;
        item.item->trigger();
        EXPECT_EQ(ini("Settings", item.key), item.second) << item.key;
    }
    program.WriteIniString("Settings", "Notify", "True");
    program.WriteIniString("Settings", "Scrollbars", "1");
    program.WriteIniString("Settings", "Confirm", "0");
    restartShell();
    EXPECT_TRUE(shell->mainFrame()->mnuNotify->isChecked());
    EXPECT_TRUE(shell->mainFrame()->mnuScrollbars->isChecked());
    EXPECT_FALSE(shell->mainFrame()->mnuConfirm->isChecked());
}

// An empty shortcut string makes an empty QKeySequence, so the check also proves that an item has
// no shortcut. The frame also holds 21 hidden entries in mnuArray, a clock item in 12-hour form,
// and a repeating 5-second timer.
TEST_F(StartupTest, MenuTreeHasEveryItemWithItsCaptionAndShortcut)
{
    setUpAsReturningPlayer();
    startShell();
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } items[] = {
        { "Connect", "&Connect", "Ctrl+D" },
        { "mnuDisconnect", "&Disconnect", "" },
        { "mnuClose", "Cl&ose", "" },
        { "Log", "&Log", "Ctrl+L" },
        { "mnuQuote", "&Quote File", "Ctrl+Q" },
        { "Exit", "E&xit", "" },
        { "mnuCopy", "&Copy Selected Text", "Ctrl+C" },
        { "mnuPaste", "&Paste Into Outbound Window", "Ctrl+V" },
        { "mnuLine", "&Remove Carriage Returns From Selected Text", "Ctrl+A" },
        { "mnuView", "&View Send History", "" },
        { "mnuGag", "Define &Gag Settings", "" },
        { "mnuHilites", "Define &Hilights", "" },
        { "mnuKeys", "Define &Keyboard Macros", "" },
        { "mnuLog", "Define &Log Options", "" },
        { "mnuTriggers", "Define &Triggers", "" },
        { "mnuSounds", "&Assign Sounds", "" },
        { "mnuSetting", "&Set Default Screen Settings", "" },
        { "mnuEnable", "&Enable Or Disable Features", "" },
        { "mnuConfirm", "&Confirm When Disconnecting or Closing", "" },
        { "mnuScrollbars", "&Use Scrollbars", "" },
        { "mnuNotify", "&Notify Message Box", "" },
        { "Toggle", "&Toggle", "Ctrl+W" },
        { "mnuAbout", "&About", "" },
        { "mnuHelpAr0", "&Help Contents", "" },
        { "mnuHelpAr1", "&Search For Help", "" },
    };
    for (const auto& item : items) {
        auto* action = shell->mainFrame()->findChild<QAction*>(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.caption) << item.name;
        EXPECT_EQ(action->shortcut(), QKeySequence(item.shortcut)) << item.name;
    }
    MDILanthorn* frame = shell->mainFrame();
    EXPECT_FALSE(frame->mnuSounds->isVisible());
    EXPECT_FALSE(frame->mnuDisconnect->isEnabled()) << "nothing is connected yet";
    for (QAction* editor : { frame->mnuGag, frame->mnuHilites, frame->mnuLog, frame->mnuTriggers, frame->mnuEnable })
        EXPECT_TRUE(editor->isEnabled()) << editor->objectName().toStdString();
    for (QAction* entry : frame->mnuArray)
        EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(frame->mnuArray.size(), 21u);
    EXPECT_TRUE(QRegularExpression("^(1[0-2]|[1-9]):[0-5][0-9] (AM|PM)$").match(frame->mnuTime->text()).hasMatch())
        << frame->mnuTime->text().toStdString();
    EXPECT_EQ(frame->Timer1->interval(), 5000);
    EXPECT_TRUE(frame->Timer1->isActive());
}

// The About window stays on top while shown. OK hides it rather than unloading it.
TEST_F(StartupTest, AboutWindowShowsTheVersionOnTopAndOkHidesIt)
{
    setUpAsReturningPlayer();
    startShell();
    shell->mainFrame()->mnuAbout->trigger();
    frmAbout* about = shell->aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Lanthorn");
    EXPECT_TRUE(about->lblAbout->text().startsWith("Lanthorn Version 2.2.6\n"));
    EXPECT_TRUE(about->lblAbout->text().endsWith("\n8/17/96"));
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(services.isOnTop(about));
    about->cmdAbOK->click();
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(services.isOnTop(about));
}

// Every damaged content is followed by a valid Version section, so each case takes the
// returning-player path and must still reach a ready frame. Some errors raise a box: a feature
// switch beyond the 16-bit range gives Overflow, and a non-boolean bold gives Type mismatch. The
// other cases start silently.
TEST_F(StartupTest, DamagedSettingsNeverStopTheStartUp)
{
    struct Case {
        const char* name;
        QByteArray content;
        QStringList expectedMessages; // prefixes
    } cases[] = {
        { "empty", "", {} },
        { "garbage", QByteArray("\x00\xff[[[==\n\x01\x02", 10) + QByteArray(5000, '\xfe'), {} },
        { "no equals signs", "[Settings]\nVersion\nLoadGags\n", {} },
        { "old sites count beyond 16 bits", "[Sites]\nLines=99999\n", {} },
        { "feature switch beyond 16 bits", "[Settings]\nLoadGags=70000\n", { "Error #  6\rOverflow" } },
        { "bold that is not a boolean", "[Setup]\nFontBold=perhaps\n",
            { "Error #  13 was generated by Lanthorn\rType mismatch" } },
        { "duplicate sections and keys", "[Setup]\nFont=A\nFont=B\n[Setup]\nFont=C\nFontSize=12\n", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Releases the previous shell before its settings file is overwritten.
        shell.reset();
        ASSERT_TRUE(WriteFileBytes(
            program.settings.pathOf(kSettingsFile), c.content + "\n[Settings]\nVersion=Lanthorn Version 2.2.6\n"));
        services.core.messages.clear();
        restartShell();
        expectMainFrameReady();
        ASSERT_EQ(services.core.messages.size(), c.expectedMessages.size())
            << services.core.texts().join("|").toStdString();
        for (int i = 0; i < c.expectedMessages.size(); ++i)
            EXPECT_TRUE(services.core.messages[i].text.startsWith(c.expectedMessages[i]))
                << services.core.messages[i].text.toStdString();
    }
}

// Both files are tried in two ways: a folder in place of the file, and a file that cannot be read.
// Each way must give exactly one critical box naming the path, end the program, and skip the
// first-run questions. The file or folder is left as it was.
TEST_F(StartupTest, AStoredFileThatCannotBeReadIsReportedAndTheProgramEndsWithoutTouchingIt)
{
    const QByteArray stored = "[Settings]\nVersion=Lanthorn Version 2.2.6\n[Sites]\nTotal=1\nSite0=Home\n";
    const struct {
        const char* name;
        bool folder; // a folder in the file's place; otherwise the file belongs to another user
    } ways[] = { { "a folder in its place", true }, { "another user's file", false } };
    for (const QString& file : { kSettingsFile, kMailboxFile }) {
        for (const auto& way : ways) {
            SCOPED_TRACE(file.toStdString() + ": " + way.name);
            const QString path = program.settings.pathOf(file);
            // The settings file is written each time, so it is valid whenever the mailbox file is
            // the one broken.
            ASSERT_TRUE(WriteFileBytes(program.settings.pathOf(kSettingsFile), stored));
            ASSERT_TRUE(WriteFileBytes(path, stored));
            std::unique_ptr<UnreadableFile> unreadable;
            if (way.folder) {
                QFile::remove(path);
                ASSERT_TRUE(QDir().mkdir(path));
            } else {
                unreadable = std::make_unique<UnreadableFile>(path);
            }
            services.core.messages.clear();
            const int endsBefore = programEnds;
            restartShell();

            ASSERT_EQ(services.core.messages.size(), 1) << services.core.texts().join(" / ").toStdString();
            const RecordedMessage& told = services.core.messages[0];
            EXPECT_TRUE(told.text.startsWith("Lanthorn cannot read " + file)) << told.text.toStdString();
            EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(path))) << told.text.toStdString();
            EXPECT_EQ(told.icon, MessageIcon::Critical);
            EXPECT_EQ(programEnds, endsBefore + 1);
            EXPECT_EQ(shell->wizard(), nullptr) << "no first-run questions";
            EXPECT_EQ(shell->mainFrame(), nullptr);

            // Access to the file is restored before it is read back.
            unreadable.reset();
            if (way.folder) {
                EXPECT_TRUE(QFileInfo(path).isDir());
                ASSERT_TRUE(QDir().rmdir(path));
            } else {
                EXPECT_EQ(ReadFileBytes(path), stored) << "the file is left as it was";
            }
        }
    }
}

// A program directory with no tile picture gives one "File not found" box, and the start still
// finishes.
TEST_F(StartupTest, AMissingTilePictureIsReportedAndTheStartGoesOn)
{
    setUpAsReturningPlayer();
    QTemporaryDir emptyProgramDir;
    shell = std::make_unique<Shell>(program, services, QString(), [this] { ++programEnds; });
    shell->setProgramDirectory(emptyProgramDir.path());
    shell->start();
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_TRUE(services.core.messages[0].text.startsWith("Error #  53\rFile not found"));
    expectMainFrameReady();
}

} // namespace

namespace {

// In the old list, each WorldN line holds the site name, host, port, user and password, separated
// by spaces, with its type in TypeN. Conversion gives every site its own section, sets Total, and
// sets Lines to 0. Because Lines is 0 afterwards, a later start leaves a changed Host alone.
TEST_F(StartupTest, AnOldSiteListIsConvertedOnceAtStartUp)
{
    setUpAsReturningPlayer();
    program.WriteIniString("Sites", "Lines", "2");
    program.WriteIniString("Sites", "World0", "Home 127.0.0.1 4201 Alice alicepw");
    program.WriteIniString("Sites", "Type0", "0");
    program.WriteIniString("Sites", "World1", "Dungeon 127.0.0.1 4000 Bob bobpw");
    program.WriteIniString("Sites", "Type1", "1");
    startShell();
    EXPECT_EQ(ini("Sites", "Lines"), "0");
    EXPECT_EQ(ini("Sites", "Total"), "2");
    EXPECT_EQ(ini("Dungeon", "Type"), "1");
    ASSERT_GE(program.state.Sites.size(), 2);
    EXPECT_EQ(program.state.Sites[0].Name, "Home") << "the Connect window loaded the converted book";

    program.WriteIniString("Home", "Host", "example.invalid");
    restartShell();
    EXPECT_EQ(ini("Home", "Host"), "example.invalid") << "nothing is converted a second time";
}

// A Lines count of zero or below leaves the file byte for byte unchanged, and the existing site
// book still loads.
TEST_F(StartupTest, AnOldSiteCountBelowOneConvertsNothing)
{
    setUpAsReturningPlayer();
    program.WriteIniString("Sites", "Total", "1");
    program.WriteIniString("Sites", "Site0", "Home");
    program.WriteIniString("Home", "Host", "home.example.org");
    for (const char* lines : { "0", "-1", "-3" }) {
        SCOPED_TRACE(lines);
        program.WriteIniString("Sites", "Lines", lines);
        const QByteArray before = ReadFileBytes(program.settings.pathOf(kSettingsFile));
        restartShell();
        EXPECT_EQ(ReadFileBytes(program.settings.pathOf(kSettingsFile)), before);
        ASSERT_GE(program.state.Sites.size(), 1);
        EXPECT_EQ(program.state.Sites[0].Name, "Home");
    }
}

// A "host port" command line opens the Connect window expanded, on a new site with an empty name.
TEST_F(StartupTest, HostAndPortOnTheCommandLineOpenANewSiteInTheConnectWindow)
{
    setUpAsReturningPlayer();
    startShell("mush.example.org 4201");
    frmAdd* add = shell->ConnectWindow();
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(add->isExpanded());
    EXPECT_EQ(add->findChild<QLineEdit*>("txtHost")->text(), "mush.example.org");
    EXPECT_EQ(add->findChild<QLineEdit*>("txtPort")->text(), "4201");
    EXPECT_TRUE(add->findChild<QLineEdit*>("txtName")->text().isEmpty());
}

// The Connect window is created hidden at start. Both the menu item and the toolbar button show it
// on top.
TEST_F(StartupTest, ConnectMenuAndToolbarShowTheConnectWindowOnTop)
{
    setUpAsReturningPlayer();
    startShell();
    frmAdd* add = shell->ConnectWindow();
    EXPECT_FALSE(add->isVisible()) << "loaded hidden at start-up";
    shell->mainFrame()->Connect->trigger();
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(services.isOnTop(add));
    add->hide();
    shell->toolbar()->cmdConnect->click();
    EXPECT_TRUE(add->isVisible());
}

} // namespace

namespace {

// The two help items request contents and search with topic 0. F1 on a highlighted menu item asks
// for that item's topic. The Notify item has none, so only the Confirm item's topic is recorded.
TEST_F(StartupTest, HelpItemsAndF1OnAHighlightedItemOpenTheProgramsHelp)
{
    setUpAsReturningPlayer();
    startShell();
    MDILanthorn* frame = shell->mainFrame();
    frame->mnuHelpAr[0]->trigger();
    frame->mnuHelpAr[1]->trigger();
    frame->mnuOptions->popup(QPoint(0, 0));
    frame->mnuOptions->setActiveAction(frame->mnuNotify);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(frame->mnuOptions, &f1);
    frame->mnuOptions->setActiveAction(frame->mnuConfirm);
    QCoreApplication::sendEvent(frame->mnuOptions, &f1);
    frame->mnuOptions->hide();

    const QList<QPair<HelpCommand, int>> expected { { HelpCommand::Contents, 0 }, { HelpCommand::Search, 0 },
        { HelpCommand::Topic, 270 } };
    EXPECT_EQ(services.helpRequests, expected) << "an item without a topic opens nothing";

    shell->showHelpWindow(HelpCommand::Contents);
    ASSERT_NE(shell->helpWindow(), nullptr);
    EXPECT_TRUE(shell->helpWindow()->isVisible());
    EXPECT_EQ(shell->helpWindow()->windowTitle(), "Lanthorn Help");
}

} // namespace
