// Logging a world's text from the running program: the questions, the file dialog, the file
// written while a fake world sends lines, and the reports when the file cannot be written.
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "WorldsTest.h"
#include "frame/WorldWindows.h"
#include "frame/frmTool.h"
#include "input/CommandActions.h"
#include "log/LogCommands.h"
#include "log/LogFiles.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <functional>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Exact texts of the yes/no questions asked when a log starts, as the program shows them.
const QString kLogBack = QStringLiteral("Do you want to log back to beginning of the current buffer?");
const QString kOverwrite = QStringLiteral("This logfile exits, write over it?");
const QString kUseWrap = QStringLiteral("Use WordWrap formatting in log?");
constexpr int Yes = MessageAnswer::Yes;
constexpr int No = MessageAnswer::No;

// Runs the whole program against fake world servers, with a temporary folder for log files.
// Answers to questions and file dialogs are queued in the fake services before the action that
// shows them.
class LoggingTest : public WorldsTest {
protected:
    QTemporaryDir logs;

    QString path(const QString& name) const { return logs.filePath(name); }
    QByteArray read(const QString& name) const { return ReadFileBytes(path(name), "<missing>"); }
    void write(const QString& name, const QByteArray& bytes) const { ASSERT_TRUE(WriteFileBytes(path(name), bytes)); }
    /// Puts a folder where the log file is, so that the next write fails.
    void replaceByFolder(const QString& name) const
    {
        // The file may not exist yet, so only the folder's creation is asserted; writing into a
        // folder then fails.
        QFile::remove(path(name));
        ASSERT_TRUE(QDir(logs.path()).mkdir(name));
    }
    static QByteArray header() { return LogHeader(QDate::currentDate()); }

    // The toolbar label that shows whether the world on screen is logged.
    QLabel* announce() const { return shell->toolbar()->lblAnnounce; }
    WorldState& state(int slot) { return program.state.WorldStates[slot]; }

    /// Starts the current world's log with these answers to the questions and the dialog.
    void toggleLogging(const QList<int>& answers, const QList<std::optional<QString>>& files = {})
    {
        // Answers are used up in the order the questions are asked.
        services.core.script.insert(services.core.script.end(), answers.begin(), answers.end());
        services.fileAnswers.insert(services.fileAnswers.end(), files.begin(), files.end());
        shell->actions().ToggleLogging();
        // Leftover answers mean the code asked fewer questions, or showed fewer dialogs, than the
        // test expects.
        EXPECT_TRUE(services.core.script.empty()) << "questions left unasked";
        EXPECT_TRUE(services.fileAnswers.empty()) << "dialogs left unshown";
    }
    void forget()
    {
        // Cleared so that later checks see only what happens from here on.
        services.core.messages.clear();
        services.dialogs.clear();
    }
    // Picks reports by their start, since other message boxes may appear in between.
    QStringList messagesStarting(const QString& start) const
    {
        QStringList found;
        for (const QString& text : services.core.texts()) {
            if (text.startsWith(start))
                found.append(text);
        }
        return found;
    }

    /// Connects the site «Home» on the server; the world is in slot 0.
    void connectHome(FakeWorldServer& server, QList<QPair<QString, QString>> more = {})
    {
        // One site named Home on the server's port. Connecting puts the world in slot 0, and the
        // server must see the client before lines can be sent.
        start({ { "Home", server.port(), " ", "x", kSiteTypeMush, std::move(more) } });
        ASSERT_TRUE(connectByName("home"));
        ASSERT_TRUE(server.waitForClients(1));
    }
    /// Sends a line and waits until the display shows it (or its last words, when it is wrapped).
    void send(FakeWorldServer& server, const QByteArray& line, int slot = 0, const QString& shownEnd = {})
    {
        server.sendLine(line);
        // A wrapped line never appears whole on one row, so its last shown words are waited for
        // instead.
        ASSERT_TRUE(waitForScreen(slot, shownEnd.isEmpty() ? QString::fromUtf8(line) : shownEnd));
    }
};

TEST_F(LoggingTest, ALoggedWorldsLinesGoToItsFileUntilLoggingStops)
{
    FakeWorldServer server;
    connectHome(server);
    send(server, "before");
    forget();

    // With Yes to "Log Home?" and to logging back, a save-mode dialog titled Open/Save opens, with
    // a Log and a Text filter, proposing "*.log"; both questions default to Yes.
    ASSERT_TRUE(shell->mainFrame()->Log->isEnabled());
    services.core.answer({ Yes, Yes });
    services.fileAnswers = { path("game.log") };
    shell->mainFrame()->Log->trigger();
    EXPECT_EQ(services.core.texts(), QStringList({ "Log Home?", kLogBack }));
    for (const RecordedMessage& asked : services.core.messages)
        EXPECT_EQ(asked.defaultButton, Yes) << asked.text.toStdString();
    ASSERT_EQ(services.dialogs.size(), 1);
    EXPECT_EQ(services.dialogs[0].kind, "save");
    EXPECT_EQ(services.dialogs[0].title, "Open/Save");
    EXPECT_EQ(services.dialogs[0].filter, "Log (*.log)|*.log|Text (*.txt)|*.txt");
    EXPECT_EQ(services.dialogs[0].proposed, "*.log");
    EXPECT_EQ(announce()->text(), "Logging");

    send(server, "after one");
    send(server, "after two");
    // The receive buffer keeps every line behind a line end.
    const QByteArray logged = header() + "\r\nbefore\r\n" + "after one\r\nafter two\r\n";
    // Logging back writes the buffer as received, "\r\nbefore", plus a line end, then each later
    // line with its own "\r\n".
    EXPECT_EQ(read("game.log"), logged);

    forget();
    services.core.answer({ Yes });
    QToolButton* button = shell->toolbar()->cmdLog;
    ASSERT_TRUE(button->isEnabled());
    // The toolbar button asks before stopping, with No as the default; Yes stops at once, and
    // later lines are not written.
    button->click();
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_EQ(services.core.messages[0].text, "Stop logging Home?");
    EXPECT_EQ(services.core.messages[0].defaultButton, No);
    EXPECT_FALSE(state(0).Logging);
    EXPECT_TRUE(announce()->text().isEmpty());
    send(server, "after the stop");
    EXPECT_EQ(read("game.log"), logged);

    // The same file again: the player is asked before it is written over.
    forget();
    // Answers: log Home, write over the file, do not log back. The file is truncated to the
    // header, and the part count starts at zero.
    toggleLogging({ Yes, Yes, No }, { path("game.log") });
    EXPECT_EQ(services.core.texts(), QStringList({ "Log Home?", kOverwrite, kLogBack }));
    EXPECT_EQ(read("game.log"), header());
    EXPECT_EQ(state(0).LogPart, 0);
}

TEST_F(LoggingTest, StartingAsksOnlyWhatItMustAndComesBackToTheDialog)
{
    FakeWorldServer server;
    connectHome(server);
    const QString game = path("game.log");
    // Each case answers the questions and dialogs in order and lists the texts expected. No to
    // writing over brings the dialog back, and choosing the same file again asks again; a
    // cancelled second dialog shows "Logging cancelled." and keeps the old file. An empty file
    // name stops silently, and an empty existing file is not asked about.
    const struct {
        const char* name;
        bool siteWraps;
        std::optional<QByteArray> existing;
        QList<int> answers;
        QList<std::optional<QString>> files;
        QStringList asked;
        bool logging;
        bool logWordWrap;
        QByteArray fileAfter;
    } cases[] = {
        { "declined", false, std::nullopt, { No }, {}, { "Log Home?" }, false, false, "<missing>" },
        { "dialog cancelled", false, std::nullopt, { Yes }, { std::nullopt }, { "Log Home?", "Logging cancelled." },
            false, false, "<missing>" },
        { "no name", false, std::nullopt, { Yes }, { QString() }, { "Log Home?" }, false, false, "<missing>" },
        { "written over after a second look", true, "old log", { Yes, No, Yes, Yes, No }, { game, game },
            { "Log Home?", kOverwrite, kOverwrite, kUseWrap, kLogBack }, true, true, header() },
        { "kept after all", false, "old log", { Yes, No }, { game, std::nullopt },
            { "Log Home?", kOverwrite, "Logging cancelled." }, false, false, "old log" },
        { "an empty file is no log", false, "", { Yes, No }, { game }, { "Log Home?", kLogBack }, true, false,
            header() },
        { "wrap declined", true, std::nullopt, { Yes, No, No }, { game }, { "Log Home?", kUseWrap, kLogBack }, true,
            false, header() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        // Each round starts with no log in slot 0, an empty label and no file.
        shell->logging().writer().EndLog(0);
        announce()->clear();
        QFile::remove(game);
        if (c.existing)
            write("game.log", *c.existing);
        // The wrap question is asked only when the site wraps.
        program.state.Sites[0].WordWrap = c.siteWraps;
        // What an earlier log in this slot chose does not carry over to a site without wrap.
        state(0).LogWordWrap = true;

        toggleLogging(c.answers, c.files);
        EXPECT_EQ(services.core.texts(), c.asked);
        EXPECT_EQ(services.dialogs.size(), qsizetype(c.files.size()));
        // Every yes/no question defaults to Yes; the other boxes are plain information.
        for (const RecordedMessage& shown : services.core.messages) {
            if (shown.buttons == MessageButtons::YesNo) {
                EXPECT_EQ(shown.defaultButton, Yes) << shown.text.toStdString();
            } else {
                EXPECT_EQ(shown.icon, MessageIcon::Information);
            }
        }
        EXPECT_EQ(state(0).Logging, c.logging);
        if (c.logging) {
            EXPECT_EQ(state(0).LogWordWrap, c.logWordWrap);
        }
        EXPECT_EQ(announce()->text(), c.logging ? "Logging" : "");
        // "<missing>" means no file was created.
        EXPECT_EQ(read("game.log"), c.fileAfter);
    }
}

TEST_F(LoggingTest, PartsOfAnEarlierLogAreWrittenOverOnlyWhenThePlayerSaysSo)
{
    FakeWorldServer server;
    connectHome(server);
    // Asked, when splitting, after the player agrees to write over a file whose parts are on disk.
    const QString kParts = QStringLiteral("Parts of an earlier log are under this name (gamept0.log and on). Write "
                                          "over them?");
    // With splitting on, Yes to the parts question deletes gamept0.log and gamept1.log, while No
    // brings the dialog back, here answered with fresh.log, and keeps the parts. Without
    // splitting, the parts are neither asked about nor touched.
    const struct {
        const char* name;
        int splitLogs;
        QList<int> answers;
        QList<std::optional<QString>> files;
        QStringList asked;
        const char* loggedTo;
        bool partsKept;
    } cases[] = {
        { "written over", 1, { Yes, Yes, Yes, No }, { path("game.log") }, { "Log Home?", kOverwrite, kParts, kLogBack },
            "game.log", false },
        { "kept: another file is chosen", 1, { Yes, Yes, No, No }, { path("game.log"), path("fresh.log") },
            { "Log Home?", kOverwrite, kParts, kLogBack }, "fresh.log", true },
        { "a log that does not split", 0, { Yes, Yes, No }, { path("game.log") }, { "Log Home?", kOverwrite, kLogBack },
            "game.log", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell->logging().writer().EndLog(0);
        program.state.Features.SplitLogs = c.splitLogs;
        write("game.log", "old log\r\n");
        write("gamept0.log", "earlier first split\r\n");
        write("gamept1.log", "earlier second split\r\n");
        forget();
        toggleLogging(c.answers, c.files);
        EXPECT_EQ(services.core.texts(), c.asked);
        EXPECT_EQ(state(0).LogFileName, path(c.loggedTo));
        EXPECT_EQ(read("gamept0.log"), c.partsKept ? "earlier first split\r\n" : "<missing>");
        EXPECT_EQ(read("gamept1.log"), c.partsKept ? "earlier second split\r\n" : "<missing>");
    }
    // A log that was let write over its parts starts them afresh.
    program.state.Features.SplitLogs = 1;
    shell->logging().writer().EndLog(0);
    // After the parts were deleted, a crossing line makes the next line start gamept0.log afresh.
    toggleLogging({ Yes, Yes, Yes, No }, { path("game.log") });
    // 31000 bytes cross the split size; the screen shows the long line only in pieces, so "xxxx"
    // is waited for.
    send(server, QByteArray(31000, 'x'), 0, "xxxx");
    send(server, "the first part's first line");
    EXPECT_EQ(read("gamept0.log"), "the first part's first line\r\n");
}

TEST_F(LoggingTest, LinesArrivingWhileThePlayerDecidesAreLoggedOnceAndInOrder)
{
    FakeWorldServer server;
    connectHome(server);
    const struct {
        int logBack;
        QByteArray expected;
    } cases[] = {
        { Yes, "\r\nbefore 1\r\nduring 1\r\nafter 1\r\n" },
        { No, "during 2\r\nafter 2\r\n" },
    };
    // The round number marks each round's lines, so they can be told apart in the file.
    int round = 0;
    for (const auto& c : cases) {
        const QByteArray n = QByteArray::number(++round);
        // Emptied so that the second round's buffer does not still hold the first round's lines.
        state(0).ReceiveBuffer.clear();
        send(server, "before " + n);
        // A line arrives while the log-back question is shown.
        services.core.whileShown = [&](const RecordedMessage& shown) {
            if (shown.text == kLogBack)
                send(server, "during " + n);
        };
        // With Yes, "before" and "during" come from the buffer, and "during" is not written a
        // second time. With No, only the lines that arrive once the start is decided are logged,
        // "during" among them.
        toggleLogging({ Yes, c.logBack }, { path("game.log") });
        services.core.whileShown = {};
        send(server, "after " + n);
        EXPECT_EQ(read("game.log"), header() + c.expected) << "log back " << c.logBack;
        shell->logging().writer().EndLog(0);
        QFile::remove(path("game.log"));
    }
}

TEST_F(LoggingTest, EveryLineOnTheScreenIsAlreadyInTheLogFile)
{
    FakeWorldServer server;
    connectHome(server);
    toggleLogging({ Yes, No }, { path("game.log") });
    // Whenever the display paints, the newest line it shows is in the file.
    int paints = 0;
    QStringList missing;
    // The filter sees each paint of the terminal's viewport before it happens, and returns false
    // so the paint still goes ahead.
    struct PaintWatch : QObject {
        std::function<void()> painting;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painting();
            return false;
        }
    } watch;
    watch.painting = [&] {
        // Rows are split at "\r\n", with empty ones skipped. The last row is the newest shown
        // line, which must already be in the file with its line end.
        const QStringList rows = screen(0).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        if (rows.isEmpty())
            return;
        ++paints;
        if (!read("game.log").contains(rows.last().toUtf8() + "\r\n"))
            missing << rows.last();
    };
    world(0)->Term->viewport()->installEventFilter(&watch);
    // 3000 distinct lines sent in one block, numbered from 10000 so that each number has five
    // digits.
    QByteArray flood;
    for (int i = 0; i < 3000; ++i)
        flood += "line " + QByteArray::number(10000 + i) + " of the flood\r\n";
    server.sendRaw(flood);
    ASSERT_TRUE(waitForScreen(0, "line 12999 of the flood"));
    // Lets the last paints run before the filter is removed.
    runEventsFor(100);
    world(0)->Term->viewport()->removeEventFilter(&watch);
    EXPECT_GT(paints, 0);
    EXPECT_EQ(missing, QStringList());
    EXPECT_EQ(read("game.log").count("of the flood\r\n"), 3000);
}

TEST_F(LoggingTest, GatheredLinesAreWrittenBeforeAMessageBoxLetsThemBePainted)
{
    FakeWorldServer server;
    connectHome(server);
    toggleLogging({ Yes, No }, { path("game.log") });
    // Lines logged after gatherUnits are kept back from the file until the batch ends.
    shell->logging().gatherUnits();
    shell->logging().LogLine("shown before the box", 0);
    EXPECT_EQ(read("game.log"), header()) << "gathered";
    QByteArray whileShown;
    services.core.whileShown = [&](const RecordedMessage&) { whileShown = read("game.log"); };
    // Showing any message box writes the gathered lines first, so the file already holds them
    // while the box is up.
    program.ShowMessage(QStringLiteral("Activity in 1 Home"), MessageKind::Information);
    services.core.whileShown = {};
    EXPECT_EQ(whileShown, header() + "shown before the box\r\n");
}

TEST_F(LoggingTest, AWordWrappedLogStartsWithTheDisplayedTextAndWrapsEachLine)
{
    FakeWorldServer server;
    // The site wraps at 20 with an indent of 2, so the first line is shown in pieces.
    connectHome(server, { { "WordWrap", "True" }, { "WrapAt", "20" }, { "Indent", "2" } });
    send(server, "Ann says, \"Lines this long are wrapped on the screen.\"", 0, "  screen.\"");
    const TerminalDisplay* term = world(0)->Term;
    // The displayed text is the scrollback followed by the screen, with the display's own breaks.
    const QByteArray displayed = (term->ScrollbackText() + term->ScreenText()).toUtf8();
    ASSERT_TRUE(displayed.contains("  wrapped on the\r\n")) << displayed.constData();

    // Yes to logging, to word wrap and to logging back. The file begins with the displayed text
    // plus a line end, and each new line is then wrapped like the display.
    toggleLogging({ Yes, Yes, Yes }, { path("game.log") });
    EXPECT_TRUE(state(0).LogWordWrap);
    send(server, "Bob says, \"The quick brown fox jumps over the lazy dog.\"", 0, "  lazy dog.\"");
    EXPECT_EQ(read("game.log"),
        header() + displayed + "\r\n"
            + "Bob says, \"The\r\n  quick brown fox\r\n  jumps over the\r\n  lazy dog.\"\r\n");
}

TEST_F(LoggingTest, AFileThatCannotBeWrittenIsReportedOnceAndLoggingEnds)
{
    FakeWorldServer server;
    connectHome(server);
    toggleLogging({ Yes, No }, { path("game.log") });
    send(server, "one");
    replaceByFolder("game.log");
    forget();
    // Set by the callback to whether logging was still on when the report appeared.
    bool loggingWhileReported = true;
    services.core.whileShown = [&](const RecordedMessage&) {
        loggingWhileReported = state(0).Logging;
        // The line chain is busy with the failed unit: this line waits for it.
        server.sendLine("sent while the message is shown");
        runEventsFor(100);
    };
    // Two more lines both meet the folder, yet only one report is expected.
    server.sendLine("two");
    server.sendLine("three");
    ASSERT_TRUE(waitForScreen(0, "sent while the message is shown"));
    services.core.whileShown = {};

    ASSERT_EQ(services.core.messages.size(), 1) << services.core.texts().join(" / ").toStdString();
    const RecordedMessage& report = services.core.messages[0];
    // The report's exact text, its title, no icon and a single Ok button.
    EXPECT_EQ(report.text, "Error opening log file: 75 Path/File access error logging aborted.");
    EXPECT_EQ(report.title, "Lanthorn");
    EXPECT_EQ(report.icon, MessageIcon::None);
    EXPECT_EQ(report.buttons, MessageButtons::Ok);
    EXPECT_FALSE(loggingWhileReported);
    EXPECT_FALSE(state(0).Logging);
    EXPECT_EQ(state(0).LogPart, 0);
    EXPECT_TRUE(announce()->text().isEmpty());
}

TEST_F(LoggingTest, AWriteThatFailsInAnOpenFileIsReportedOnceAndWhatWasWrittenStays)
{
    FakeWorldServer server;
    connectHome(server);
    toggleLogging({ Yes, No }, { path("game.log") });
    send(server, "kept before the disk filled");
    const QByteArray before = read("game.log");
    ASSERT_EQ(before, header() + "kept before the disk filled\r\n");
    forget();
    {
        // Caps the file size at ten bytes beyond what is already written, for the life of this
        // scope, so the long line fails part way; the limit ends at the closing brace.
        const FileSizeLimit fullDisk(before.size() + 10);
        send(server, "a line longer than the room that is left on the disk");
        send(server, "the next line");
    }
    const QStringList reports = messagesStarting("Error opening log file: ");
    ASSERT_EQ(reports.size(), 1) << services.core.texts().join(" / ").toStdString();
    EXPECT_TRUE(reports[0].endsWith(" logging aborted.")) << reports[0].toStdString();
    EXPECT_FALSE(state(0).Logging);
    EXPECT_TRUE(announce()->text().isEmpty());
    // Only the start is compared, since the failed line may be partly written.
    EXPECT_TRUE(read("game.log").startsWith(before)) << "what was written before stays";
    EXPECT_TRUE(screen(0).contains("the next line")) << "the world's text still shows";
}

TEST_F(LoggingTest, AFailedStartIsReportedOnceAndLeavesLoggingOff)
{
    FakeWorldServer server;
    connectHome(server);
    ASSERT_TRUE(QDir(logs.path()).mkdir("folder.log"));
    // Three ways a start can fail: the chosen name is a folder, its folder does not exist, or the
    // file turns into a folder while the log-back question is shown, so the failure comes when the
    // buffer is written.
    const struct {
        const char* name;
        QString file;
        QList<int> answers;
        bool failsWhenWritingTheBuffer;
        QString report;
    } cases[] = {
        { "a folder", path("folder.log"), { Yes }, false,
            "Error Opening Log File: 75 Path/File access error Logging Aborted." },
        { "a missing folder", path("nowhere/game.log"), { Yes }, false,
            "Error Opening Log File: 76 Path not found Logging Aborted." },
        { "the file goes while asking", path("gone.log"), { Yes, Yes }, true,
            "Error Opening Log File: 75 Path/File access error Logging Aborted." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        // Another line arrives while the report is shown, and it must not bring a second report.
        services.core.whileShown = [&](const RecordedMessage& shown) {
            if (shown.text == kLogBack && c.failsWhenWritingTheBuffer)
                replaceByFolder("gone.log");
            if (shown.text.startsWith("Error"))
                send(server, QByteArray("sent while the failure is shown: ") + c.name);
        };
        toggleLogging(c.answers, { c.file });
        services.core.whileShown = {};
        // A failed start uses the capitalised wording given in the table.
        const QStringList reports = messagesStarting("Error");
        ASSERT_EQ(reports.size(), 1) << services.core.texts().join(" / ").toStdString();
        EXPECT_EQ(reports[0], c.report);
        EXPECT_EQ(services.core.messages.last().icon, MessageIcon::None);
        EXPECT_FALSE(state(0).Logging);
        EXPECT_TRUE(announce()->text().isEmpty());
    }
}

TEST_F(LoggingTest, SeveralWorldsLogAtOnceEachToItsOwnFile)
{
    FakeWorldServer alpha, beta;
    start({ { "Alpha", alpha.port(), " " }, { "Beta", beta.port(), " " } });
    ASSERT_TRUE(connectByName("alpha"));
    ASSERT_TRUE(connectByName("beta"));
    ASSERT_TRUE(alpha.waitForClients(1));
    ASSERT_TRUE(beta.waitForClients(1));
    // Beta, connected last, is the current world.
    ASSERT_EQ(program.state.CurrentWorld, 1);
    toggleLogging({ Yes, No }, { path("beta.log") });

    // The label follows the shown world, and Alpha is not logged.
    shell->worlds().showWorld(0);
    EXPECT_TRUE(announce()->text().isEmpty()) << "Alpha is not logged";
    forget();
    // Beta's file is taken: the dialog comes again.
    toggleLogging({ Yes, MessageAnswer::Ok, No }, { path("beta.log"), path("alpha.log") });
    EXPECT_EQ(services.core.texts(),
        QStringList(
            { "Log Alpha?", "Another world is being logged to this file. Please choose another one.", kLogBack }));
    EXPECT_EQ(services.core.messages[1].icon, MessageIcon::Warning);

    send(alpha, "a1", 0);
    send(beta, "b1", 1);
    EXPECT_EQ(read("alpha.log"), header() + "a1\r\n");
    EXPECT_EQ(read("beta.log"), header() + "b1\r\n");
    shell->worlds().showWorld(1);
    // With both worlds logged, the label reads "Logging." whichever world is shown.
    EXPECT_EQ(announce()->text(), "Logging.");
    shell->worlds().showWorld(0);
    EXPECT_EQ(announce()->text(), "Logging.");

    // Beta fails in the background: Alpha's log and its label are not touched.
    forget();
    // Beta's file becomes a folder, so its next line fails in the background.
    replaceByFolder("beta.log");
    send(beta, "b2", 1);
    send(alpha, "a2", 0);
    EXPECT_EQ(messagesStarting("Error opening log file: ").size(), 1);
    EXPECT_FALSE(state(1).Logging);
    EXPECT_TRUE(state(0).Logging);
    EXPECT_EQ(announce()->text(), "Logging.");
    EXPECT_EQ(read("alpha.log"), header() + "a1\r\na2\r\n");
}

/// How many of the program's open file descriptors lead to the file.
int openHandlesOf(const QString& name)
{
    int count = 0;
    // The canonical path is used so that it can be compared with the resolved link targets.
    const QString target = QFileInfo(name).canonicalFilePath();
    // Each entry under /proc/self/fd is a link to what one descriptor refers to, so this count
    // works only where that folder exists, as on Linux.
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        count += fd.symLinkTarget() == target ? 1 : 0;
    return count;
}

TEST_F(LoggingTest, AClosedWorldLetsGoOfItsLogFile)
{
    FakeWorldServer server;
    connectHome(server);
    toggleLogging({ Yes, No }, { path("game.log") });
    send(server, "one");
    EXPECT_EQ(openHandlesOf(path("game.log")), 1) << "held open while the world logs";

    // Unchecking the confirm item lets CloseWorld close the world without asking.
    shell->mainFrame()->mnuConfirm->setChecked(false);
    shell->actions().CloseWorld();
    ASSERT_FALSE(state(0).InUse);
    // Closing the world closes the log file, and what was written stays.
    EXPECT_EQ(openHandlesOf(path("game.log")), 0);
    EXPECT_EQ(read("game.log"), header() + "one\r\n");
}

TEST_F(LoggingTest, OnlyWorldsInUseCanBeLogged)
{
    FakeWorldServer server;
    // The site is started but never connected, so ToggleLogging only informs and shows no dialog.
    start({ { "Home", server.port(), " " } });
    forget();
    shell->actions().ToggleLogging();
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_EQ(services.core.messages[0].text, "You can only log connected worlds.");
    EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(services.dialogs.isEmpty());
    EXPECT_FALSE(state(0).Logging);
}

} // namespace
