// The log viewer in the running program: opening, editing and saving files, and the questions
// before unsaved changes are lost.
#include "EventLoop.h"
#include "FileBytes.h"
#include "QtPrinters.h"
#include "ShellTest.h"
#include "input/FormIn.h"
#include "log/LogCommands.h"
#include "log/frmView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Exact text of the question the viewer asks before unsaved text would be lost; tests compare the
// recorded message texts against it.
const QString kSaveFirst = QStringLiteral("Do you wish to save changes to this file first?");
// Plain ints, so answers can be written as initializer lists for services.core.answer and compared
// with recorded default buttons.
constexpr int Yes = MessageAnswer::Yes;
constexpr int No = MessageAnswer::No;

// Each test starts the shell with its own temporary folder. The helpers queue the answers to
// questions and file dialogs in the fake services before triggering a menu action, because those
// questions are shown while the action runs.
class LogViewerTest : public ShellTest {
protected:
    QTemporaryDir files;

    void SetUp() override
    {
        setUpAsReturningPlayer();
        startShell();
    }

    QString path(const QString& name) const { return files.filePath(name); }
    // A file that cannot be read comes back as "<missing>", so an absent file never compares equal
    // to an empty one.
    QByteArray read(const QString& name) const { return ReadFileBytes(path(name), "<missing>"); }
    // ASSERT_TRUE inside this helper ends only the helper, not the calling test.
    void write(const QString& name, const QByteArray& bytes) const { ASSERT_TRUE(WriteFileBytes(path(name), bytes)); }

    // Null once the viewer has been unloaded, which several tests check after Exit.
    frmView* viewer() { return shell->logging().logViewer(); }

    /// "/view" typed into the input box.
    frmView* view()
    {
        // Goes through the input box and the Return key, as a player would, so the command is
        // handled like any typed line; the viewer is looked up afterwards.
        shell->inputWindow()->txtOutBound->setPlainText("/view");
        QTest::keyClick(shell->inputWindow()->txtOutBound, Qt::Key_Return);
        return viewer();
    }

    /// Opens a file through the menu, answering any question first.
    void open(const std::optional<QString>& file, std::initializer_list<int> answers = {})
    {
        // The answers are queued first. A std::nullopt file is still pushed and stands for a
        // cancelled Open dialog.
        services.core.answer(answers);
        services.fileAnswers.push_back(file);
        viewer()->mnuOpen->trigger();
    }

    void save(const std::optional<QString>& file = std::nullopt, std::initializer_list<int> answers = {})
    {
        services.core.answer(answers);
        // Saving to a known file shows no dialog, so a file answer is queued only when one is
        // given. save(std::nullopt) therefore leaves any dialog with no queued answer, which the
        // tests treat as cancelled.
        if (file)
            services.fileAnswers.push_back(file);
        viewer()->mnuSave->trigger();
    }

    void type(const QString& text)
    {
        // Typing always appends at the end, wherever opening or an earlier edit left the cursor.
        // Text typed after an open lands on the empty last line that the file's final line end
        // leaves.
        viewer()->txtLog->moveCursor(QTextCursor::End);
        QTest::keyClicks(viewer()->txtLog, text);
    }

    /// The box's text as it is, line ends as "\n" (toPlainText would turn non-breaking blanks
    /// into plain ones).
    QString shownText() { return viewer()->txtLog->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'); }
    // Read as text, so it works while the label is hidden; the tests see only "Clean" and "Dirty".
    QString flag() { return viewer()->lblDirty->text(); }
    // Texts of every message box shown so far, in order; callers clear services.core.messages when
    // only later ones matter.
    QStringList boxTexts() const { return services.core.texts(); }
};

TEST_F(LogViewerTest, TheViewCommandShowsTheViewerWithItsControlsAndMenus)
{
    frmView* window = view();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "LogView");
    EXPECT_EQ(flag(), "Clean");
    EXPECT_FALSE(window->lblDirty->isVisible());
    EXPECT_NE(window->findChild<QPlainTextEdit*>("txtLog"), nullptr);
    EXPECT_EQ(window->txtLog->font().family(), QFont(program.state.DefaultFont.name).family());

    // Each menu's object name, its caption with the & mnemonic, and its item texts in order.
    const struct {
        const char* menu;
        const char* caption;
        QStringList items;
    } menus[] = {
        { "mnuFile", "&File", { "&New", "&Open", "&Save", "E&xit" } },
        { "mnuEdit", "&Edit", { "&Copy", "&Paste", "&Cut" } },
    };
    for (const auto& expected : menus) {
        const auto* menu = window->findChild<QMenu*>(expected.menu);
        ASSERT_NE(menu, nullptr) << expected.menu;
        EXPECT_EQ(menu->title(), expected.caption);
        QStringList items;
        for (const QAction* action : menu->actions())
            items.append(action->text());
        EXPECT_EQ(items, expected.items);
    }
    // Each item can also be found by object name, since the helpers trigger the actions through
    // those members.
    for (const char* name : { "mnuNew", "mnuOpen", "mnuSave", "mnuExit", "mnuCopy", "mnuPaste", "mnuCut" })
        EXPECT_NE(window->findChild<QAction*>(name), nullptr) << name;

    // A second /view on a minimized viewer gives back the same window in its normal state rather
    // than opening a new one.
    window->showMinimized();
    EXPECT_EQ(view(), window) << "the same viewer while it is open";
    EXPECT_FALSE(window->isMinimized()) << "shown in its normal state";
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(LogViewerTest, OpeningAndSavingKeepsTheFilesEncodingAndWritesTheRealPath)
{
    // The Latin-1 case holds bytes that are not valid UTF-8 and must come back unchanged; the
    // UTF-8 case has multi-byte characters. In both, "\r\n" shows as "\n", and saving writes every
    // line followed by "\r\n", so the typed words on the last line gain one.
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        QString shown;
        const char* typed;
        QByteArray saved;
    } cases[] = {
        { "Latin-1 log", "latin.log", "8/17/96\r\n\r\nAlice says, \"caf\xE9\xA0!\"\r\n",
            QString::fromLatin1("8/17/96\n\nAlice says, \"caf\xE9\xA0!\"\n"), "Bob waves.",
            "8/17/96\r\n\r\nAlice says, \"caf\xE9\xA0!\"\r\nBob waves.\r\n" },
        { "UTF-8 file", "utf8.txt", "Na\xC3\xAFve \xE2\x82\xAC\r\n", QString::fromUtf8("Na\xC3\xAFve \xE2\x82\xAC\n"),
            "ok", "Na\xC3\xAFve \xE2\x82\xAC\r\nok\r\n" },
    };
    view();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.file, c.bytes);
        open(path(c.file));
        EXPECT_EQ(shownText(), c.shown);
        EXPECT_EQ(flag(), "Clean") << "filling the box is no change";
        // The caption is the native path in upper case. The check at the end of the loop shows
        // that the save goes to fileName(), not to a file named like the caption.
        EXPECT_EQ(viewer()->windowTitle(), QDir::toNativeSeparators(path(c.file)).toUpper());
        EXPECT_EQ(viewer()->fileName(), path(c.file));
        // The Open dialog's filter is given as label|pattern pairs and proposes "*.log".
        EXPECT_EQ(services.dialogs.last().title, "Open File");
        EXPECT_EQ(services.dialogs.last().filter, "Log|*.log|Text|*.txt|All|*.*");
        EXPECT_EQ(services.dialogs.last().proposed, "*.log");

        type(c.typed);
        EXPECT_EQ(flag(), "Dirty");
        save();
        EXPECT_EQ(flag(), "Clean");
        EXPECT_EQ(read(c.file), c.saved);
        EXPECT_FALSE(QFile::exists(path(c.file).toUpper())) << "the upper-cased caption is not the file";
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
}

TEST_F(LogViewerTest, OpeningAndSavingUnchangedAddsALineEndEachTime)
{
    write("world.log", "line\r\n");
    view();
    // Each open and save with no edit adds a line end. "line\r\n" shows as "line" plus an empty
    // last line, and both are written back with "\r\n", giving "line\r\n\r\n"; the next round adds
    // another.
    for (const QByteArray& expected : { QByteArray("line\r\n\r\n"), QByteArray("line\r\n\r\n\r\n") }) {
        open(path("world.log"));
        save();
        EXPECT_EQ(read("world.log"), expected);
    }
}

TEST_F(LogViewerTest, ACancelledOpenChangesNothingAndAFailedOneLeavesNoFileToWriteOver)
{
    write("world.log", "kept\r\n");
    view();
    open(path("world.log"));
    type("more");
    // The box is dirty, so the save-first question, answered No, comes before the dialog.
    // Cancelling the dialog leaves the text, the flag and the file name as they were.
    open(std::nullopt, { No });
    EXPECT_EQ(boxTexts(), QStringList({ kSaveFirst }));
    EXPECT_EQ(shownText(), "kept\nmore");
    EXPECT_EQ(flag(), "Dirty");
    EXPECT_EQ(viewer()->fileName(), path("world.log"));

    // A folder with a log name makes the open fail after the dialog returns it.
    ASSERT_TRUE(QDir(files.path()).mkdir("folder.log"));
    open(path("folder.log"), { No });
    // Two save-first questions, one for each open while the box was dirty, and then the critical
    // report, which carries a reason after its fixed start.
    ASSERT_EQ(boxTexts().size(), 3);
    EXPECT_TRUE(boxTexts()[2].startsWith("The file you selected could not be opened: "));
    EXPECT_GT(boxTexts()[2].size(), QString("The file you selected could not be opened: ").size());
    EXPECT_EQ(services.core.messages[2].icon, MessageIcon::Critical);
    // A failed open resets the viewer to an empty, clean, untitled box with no file.
    EXPECT_EQ(viewer()->windowTitle(), "LogView");
    EXPECT_EQ(flag(), "Clean");
    EXPECT_TRUE(shownText().isEmpty());

    type("new text");
    // With no file left, saving asks for one instead of writing back to world.log.
    save(std::nullopt);
    EXPECT_EQ(services.dialogs.last().kind, "save") << "a save after a failed open asks for a file";
    EXPECT_EQ(read("world.log"), "kept\r\n");
}

TEST_F(LogViewerTest, ANewTextAsksForItsFileAtEverySaveAndBeforeWritingOverOne)
{
    view();
    type("first");
    // A text that was never opened from a file has no file to keep. The title stays "LogView", and
    // each later save shows the Save File dialog again.
    save(path("notes.txt"));
    EXPECT_EQ(read("notes.txt"), "first\r\n");
    EXPECT_EQ(flag(), "Clean");
    EXPECT_EQ(viewer()->windowTitle(), "LogView");
    EXPECT_EQ(services.dialogs.last().title, "Save File");

    type(" second");
    // An existing file is asked about, with No as the default button; No writes nothing and keeps
    // the text dirty.
    save(path("notes.txt"), { No });
    EXPECT_EQ(boxTexts().last(), QDir::toNativeSeparators(path("notes.txt")) + " already exists. Write over it?");
    EXPECT_EQ(services.core.messages.last().defaultButton, MessageAnswer::No);
    EXPECT_EQ(read("notes.txt"), "first\r\n");
    EXPECT_EQ(flag(), "Dirty");
    save(path("notes.txt"), { Yes });
    EXPECT_EQ(read("notes.txt"), "first second\r\n");

    type("!");
    save(std::nullopt);
    EXPECT_EQ(flag(), "Dirty") << "a cancelled dialog saves nothing";
    // One dialog for each of the four saves; the last one, with no file queued, saves nothing.
    EXPECT_EQ(services.dialogs.size(), 4);
}

TEST_F(LogViewerTest, UnsavedChangesAreAskedAboutBeforeTheyAreLost)
{
    write("world.log", "log\r\n");
    // Each case triggers New or Exit with an unsaved edit. Yes saves to world.log first ("log"
    // plus the typed "edit" on the last line gives "log\r\nedit\r\n"), and No drops the edit. A
    // null titleAfter marks Exit, after which no viewer is left to inspect.
    const struct {
        const char* action;
        int answer;
        const char* file;
        const char* titleAfter;
    } cases[] = {
        { "New", No, "log\r\n", "LogView" },
        { "New", Yes, "log\r\nedit\r\n", "LogView" },
        { "Exit", No, "log\r\n", nullptr },
        { "Exit", Yes, "log\r\nedit\r\n", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.answer == Yes ? " Yes" : " No"));
        // The file is rewritten each round because the Yes cases change it, and the viewer is
        // opened again because Exit unloads it.
        write("world.log", "log\r\n");
        view();
        open(path("world.log"));
        type("edit");
        // Cleared so that only the question asked by New or Exit is compared; unlike the
        // write-over question, its default is Yes.
        services.core.messages.clear();
        services.core.answer({ c.answer });
        (QString(c.action) == "New" ? viewer()->mnuNew : viewer()->mnuExit)->trigger();
        EXPECT_EQ(boxTexts(), QStringList({ kSaveFirst }));
        EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::Yes);
        EXPECT_EQ(read("world.log"), c.file);
        if (c.titleAfter) {
            EXPECT_EQ(viewer()->windowTitle(), c.titleAfter);
            EXPECT_TRUE(shownText().isEmpty());
            EXPECT_EQ(flag(), "Clean");
            services.core.messages.clear();
            // After New the box is clean, so Exit closes it without asking.
            viewer()->mnuExit->trigger();
            EXPECT_TRUE(boxTexts().isEmpty()) << "a clean text closes without a question";
        }
        EXPECT_EQ(viewer(), nullptr) << "the viewer is unloaded";
        // Lets pending events run before the next round opens a viewer.
        runEventsFor(10);
    }
}

TEST_F(LogViewerTest, TextThatCouldNotBeSavedIsNotDroppedByExitNewOrOpen)
{
    write("world.log", "log\r\n");
    view();
    open(path("world.log"));
    type("precious");
    // The file is replaced by a folder, so every save attempt fails.
    ASSERT_TRUE(QFile::remove(path("world.log")));
    ASSERT_TRUE(QDir(files.path()).mkdir("world.log"));

    save();
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(boxTexts()[0].isEmpty());
    EXPECT_EQ(flag(), "Dirty");

    // Yes to the save question starts another save that fails, so closing is refused and the
    // window stays.
    services.core.answer({ Yes });
    viewer()->close();
    ASSERT_NE(viewer(), nullptr) << "the window stays while the save failed";
    EXPECT_TRUE(viewer()->isVisible());
    // The same holds for New and Open: each Yes fails to save, and the text stays in the box.
    services.core.answer({ Yes });
    viewer()->mnuNew->trigger();
    open(path("other.log"), { Yes });
    EXPECT_EQ(shownText(), "log\nprecious");
    EXPECT_EQ(flag(), "Dirty");

    // Only No lets the unsaved text go and the viewer unload.
    services.core.answer({ No });
    viewer()->mnuExit->trigger();
    EXPECT_EQ(viewer(), nullptr) << "No lets the changes go";
}

TEST_F(LogViewerTest, CopyCutAndPasteUseTheClipboard)
{
    view();
    type("one two three");
    QTextCursor cursor = viewer()->txtLog->textCursor();
    // Positions 4 to 7 select "two" in "one two three".
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    viewer()->txtLog->setTextCursor(cursor);

    viewer()->mnuCopy->trigger();
    EXPECT_EQ(services.clipboard, "two");
    EXPECT_FALSE(viewer()->txtLog->textCursor().hasSelection()) << "copy removes the selection";
    EXPECT_EQ(shownText(), "one two three");

    // Positions 0 to 4 select "one ", which the cut removes.
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    viewer()->txtLog->setTextCursor(cursor);
    viewer()->mnuCut->trigger();
    EXPECT_EQ(services.clipboard, "one ");
    EXPECT_EQ(shownText(), "two three");

    // The pasted line break becomes a line in the box, and pasting marks the text dirty.
    services.clipboard = "line\nbreak ";
    viewer()->txtLog->moveCursor(QTextCursor::Start);
    viewer()->mnuPaste->trigger();
    EXPECT_EQ(shownText(), "line\nbreak two three");
    EXPECT_EQ(flag(), "Dirty");
}

} // namespace
