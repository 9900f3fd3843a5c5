// Quoting a file to fake worlds through the quote window, the toolbar and the program's clock.
#include "FileBytes.h"
#include "WorldsTest.h"
#include "frame/WorldWindows.h"
#include "frame/frmTool.h"
#include "input/CommandActions.h"
#include "input/FormIn.h"
#include "input/ToolWindows.h"
#include "input/frmQuote.h"
#include "shell/Shell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// The line the quote shows in its world's display when it completes, without its CR LF.
const QString kComplete = QStringLiteral("     ---------Quote Complete---------");

class QuoteWindowTest : public WorldsTest {
protected:
    FakeWorldServer server;
    QTemporaryDir files;

    /// Starts with the named worlds connected, in slots 0, 1, ...; the last one is current.
    void startWithWorlds(const QStringList& names = { "Alpha" })
    {
        QList<TestSite> sites;
        for (const QString& name : names)
            sites.append({ name, server.port(), QStringLiteral(" ") });
        start(sites);
        // Each name is connected in order, lower-cased, and the helper then waits until every
        // connection has reached the server before a test sends anything.
        for (const QString& name : names)
            ASSERT_TRUE(connectByName(name.toLower())) << name.toStdString();
        ASSERT_TRUE(server.waitForClients(int(names.size())));
        shell->mainFrame()->mnuConfirm->setChecked(false);
    }

    QString file(const QByteArray& contents, const QString& name = QStringLiteral("quote.txt"))
    {
        const QString path = files.filePath(name);
        // EXPECT rather than ASSERT, because a gtest ASSERT can only return from a function that
        // returns void.
        EXPECT_TRUE(WriteFileBytes(path, contents));
        return path;
    }

    frmQuote* window() { return shell->tools().quoteWindow(); }
    frmTool* toolbar() { return shell->toolbar(); }
    QuoteSender& quote() { return shell->tools().quote(); }
    void advance(qint64 ms) { services.core.fakeClock.advance(ms); }

    /// Opens the quote window from the menu and fills it in; OK is left to the test.
    frmQuote* fillIn(
        const QString& path, QRadioButton* const frmQuote::*option, const QString& delay, const QString& custom = {})
    {
        shell->mainFrame()->mnuQuote->trigger();
        frmQuote* quote = window();
        EXPECT_NE(quote, nullptr);
        // Null when the menu did not open the window, as when a quote is already running or no
        // world is connected.
        if (!quote)
            return nullptr;
        quote->txtFile->setText(path);
        // option points at one of the window's radio buttons; a null pointer leaves every option
        // unchecked.
        if (option)
            (quote->*option)->click();
        quote->txtCustom->setText(custom);
        quote->txtDelay->setText(delay);
        return quote;
    }

    void startQuote(
        const QString& path, QRadioButton* const frmQuote::*option, const QString& delay, const QString& custom = {})
    {
        // OK is clicked only if the window actually opened.
        if (frmQuote* quote = fillIn(path, option, delay, custom))
            quote->cmdOK->click();
    }
};

// Each way of sending a line, as the world receives it: one line per delay, each ending in
// LF CR, and one delay after the last the display shows that the quote is complete.
TEST_F(QuoteWindowTest, EachPrefixReachesTheWorldOneLinePerDelay)
{
    startWithWorlds();
    const QString path = file("first line\r\nsecond line\n");
    // A "no option" quote goes raw and ignores the custom text; "Say" and "Emit" typed as custom
    // text act like their options.
    const struct {
        const char* name;
        QRadioButton* const frmQuote::*option;
        QString custom;
        QByteArray first;
    } cases[] = {
        { "say", &frmQuote::optSay, {}, "say first line\n\r" },
        { "emit", &frmQuote::optEmit, {}, "@emit first line\n\r" },
        { "raw", &frmQuote::optRaw, {}, "first line\n\r" },
        { "custom", &frmQuote::optCustom, "+ooc", "+ooc first line\n\r" },
        { "custom Say", &frmQuote::optCustom, "Say", "say first line\n\r" },
        { "custom Emit", &frmQuote::optCustom, "Emit", "@emit first line\n\r" },
        { "empty custom", &frmQuote::optCustom, {}, "first line\n\r" },
        { "no option", nullptr, "ignored", "first line\n\r" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One connection and one file serve every case, so the server's record and the world's
        // screen are cleared and each case sees only its own quote.
        server.clearReceived();
        world(0)->Term->setScreenText({});
        // A delay of "2" is 2000 ms: the first line is due at 2000, the second at 4000 and the
        // complete line at 6000, counted from OK.
        startQuote(path, c.option, "2", c.custom);
        EXPECT_EQ(window(), nullptr) << "the window goes when the quote starts";
        EXPECT_EQ(toolbar()->lblQuote->text(), "Quote In Progress.");
        EXPECT_TRUE(toolbar()->cmdCancel->isVisibleTo(toolbar()));

        advance(1999);
        // Gives anything sent too early time to reach the fake server before the check that
        // nothing has arrived.
        runEventsFor(20);
        EXPECT_TRUE(server.received().isEmpty());
        advance(1);
        ASSERT_TRUE(server.waitForReceived(c.first)) << server.received().toStdString();
        EXPECT_EQ(server.received(), c.first);
        advance(2000);
        // The expected pair is the first line followed by a copy with "first" replaced by
        // "second", for example "@emit second line" ending in LF CR.
        const QByteArray both = c.first + QByteArray(c.first).replace("first", "second");
        ASSERT_TRUE(server.waitForReceived(both));
        EXPECT_EQ(server.received(), both);
        EXPECT_FALSE(screen(0).contains(kComplete));

        advance(2000);
        EXPECT_TRUE(screen(0).contains(kComplete));
        EXPECT_EQ(toolbar()->lblQuote->text(), "");
        EXPECT_FALSE(toolbar()->cmdCancel->isVisibleTo(toolbar()));
        EXPECT_FALSE(quote().isRunning());
    }
    EXPECT_TRUE(services.core.messages.isEmpty());
}

TEST_F(QuoteWindowTest, CancelQuoteStopsAtTheNextTickAndAnotherQuoteWaitsForIt)
{
    startWithWorlds();
    // A delay of "3": line one goes at 3000 ms, and the cancel below comes before line two.
    startQuote(file("one\ntwo\nthree\n"), &frmQuote::optSay, "3");
    advance(3000);
    ASSERT_TRUE(server.waitForReceived("say one\n\r"));

    // While a quote runs, the menu refuses to start another and opens no window.
    shell->mainFrame()->mnuQuote->trigger();
    EXPECT_EQ(services.core.texts(), QStringList { "A quote is already running. Cancel it first." });
    EXPECT_EQ(window(), nullptr);

    const QPalette colours = toolbar()->cmdCancel->palette();
    EXPECT_NE(colours.color(QPalette::ButtonText), colours.color(QPalette::Button))
        << "the caption can be read on the toolbar's colour";
    // Cancel only asks. The quote runs until its next tick, but the toolbar already shows it as
    // aborted and hides the button.
    toolbar()->cmdCancel->click();
    EXPECT_EQ(toolbar()->lblQuote->text(), "Quote Aborted");
    EXPECT_FALSE(toolbar()->cmdCancel->isVisibleTo(toolbar()));
    // While the cancel is still pending, the menu gives a different refusal.
    shell->mainFrame()->mnuQuote->trigger();
    EXPECT_EQ(services.core.texts().last(), "The quote that was cancelled stops at its next line. Try again then.");

    services.core.messages.clear();
    // The tick at 6000 ms stops the quote with the Cancelled message and still shows the complete
    // line.
    advance(3000);
    EXPECT_EQ(services.core.texts(), QStringList { "Quoting Stopped, Cancelled" });
    EXPECT_TRUE(screen(0).contains(kComplete));
    EXPECT_EQ(toolbar()->lblQuote->text(), "");
    // Well past the times of the remaining lines, yet only the first line ever reaches the server.
    advance(30000);
    runEventsFor(50);
    EXPECT_EQ(server.received(), "say one\n\r");

    shell->mainFrame()->mnuQuote->trigger();
    EXPECT_NE(window(), nullptr) << "once it has stopped, the next quote can start";
}

TEST_F(QuoteWindowTest, AWorldThatClosesTheConnectionEndsTheQuoteAtTheNextTick)
{
    startWithWorlds();
    startQuote(file("one\ntwo\n"), &frmQuote::optRaw, "1");
    advance(1000);
    ASSERT_TRUE(server.waitForReceived("one\n\r"));
    // The server drops the connection, and the test waits until the world's socket sees it, so the
    // next tick finds the world disconnected.
    server.closeClient(0);
    ASSERT_TRUE(waitFor([&] { return !world(0)->IPPort1->Connected(); }));
    advance(1000);
    EXPECT_EQ(services.core.texts(), QStringList { "Quoting Stopped, Connection Lost!" });
    EXPECT_TRUE(screen(0).contains(kComplete));
    EXPECT_FALSE(quote().isRunning());
}

// Closing the quote's world stops the quote there and then: not one line goes to the world
// that is opened in the same slot next.
TEST_F(QuoteWindowTest, ReleasingTheWorldStopsTheQuoteBeforeTheSlotIsReused)
{
    // Both sites are listed but only Alpha connects, which leaves Beta to take slot 0 later.
    start({ { "Alpha", server.port(), " " }, { "Beta", server.port(), " " } });
    shell->mainFrame()->mnuConfirm->setChecked(false);
    ASSERT_TRUE(connectByName("alpha"));
    ASSERT_TRUE(server.waitForClients(1));
    startQuote(file("one\ntwo\nthree\n"), &frmQuote::optSay, "5");
    advance(5000);
    ASSERT_TRUE(server.waitForReceived("say one\n\r"));

    // Closing the world releases its slot at once. The message comes with no tick, and the
    // released screen gets nothing of the quote.
    shell->actions().CloseWorld();
    EXPECT_EQ(services.core.texts(), QStringList { "Quoting Stopped, Connection Lost!" });
    EXPECT_FALSE(quote().isRunning());
    EXPECT_EQ(toolbar()->lblQuote->text(), "");
    EXPECT_FALSE(screen(0).contains(kComplete)) << "the released window shows nothing of the quote";

    ASSERT_TRUE(connectByName("beta"));
    ASSERT_TRUE(server.waitForClients(2));
    // Beta now holds slot 0, the quote's old slot; received(1) is the server's second connection,
    // which is Beta's.
    ASSERT_EQ(world(0)->caption(), "1 Beta");
    // Enough time for every remaining line, none of which may go to Beta.
    advance(60000);
    runEventsFor(50);
    EXPECT_EQ(server.received(1), "");
}

TEST_F(QuoteWindowTest, TheQuoteStaysWithItsWorldWhileThePlayerMovesOn)
{
    startWithWorlds({ "Alpha", "Beta" });
    // Slot 0 is shown when the window opens, so the window names Alpha; showing slot 1 before OK
    // must not move the quote.
    shell->worlds().showWorld(0);
    shell->mainFrame()->mnuQuote->trigger();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->lblWorld->text(), "1 Alpha");
    shell->worlds().showWorld(1);
    window()->txtFile->setText(file("one\ntwo\n"));
    window()->optRaw->click();
    window()->cmdOK->click();
    advance(1000);
    shell->worlds().showWorld(1);
    advance(1000);
    // Both lines arrive on the server's first connection, Alpha's, and nothing arrives on Beta's.
    ASSERT_TRUE(server.waitForReceived("one\n\rtwo\n\r", 0));
    EXPECT_EQ(server.received(1), "");
    advance(1000);
    EXPECT_TRUE(screen(0).contains(kComplete));
    EXPECT_FALSE(screen(1).contains(kComplete));
}

TEST_F(QuoteWindowTest, TheWindowChecksItsFileAndDelay)
{
    startWithWorlds();
    // An empty file name with a delay of 0 fails on the file name before the delay is looked at.
    frmQuote* w = fillIn({}, &frmQuote::optSay, "0");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Quote File");
    w->cmdOK->click();
    EXPECT_EQ(services.core.texts(), QStringList { "Please Enter A Filename to Quote or Click Cancel." });
    EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Warning);
    ASSERT_EQ(window(), w) << "the window stays for the player to fix it";

    // fileAnswers gives the open dialog one answer per click: first a cancel, then the path of a
    // written file.
    services.fileAnswers = { std::nullopt, file("a\n") };
    w->cmdSel->click();
    EXPECT_TRUE(w->txtFile->text().isEmpty()) << "a cancelled dialog changes nothing";
    w->cmdSel->click();
    EXPECT_EQ(w->txtFile->text(), files.filePath("quote.txt"));
    EXPECT_EQ(services.dialogs[0].title, "Open For Quote");
    // The title and filter are recorded from the first click, the one that was cancelled.
    EXPECT_EQ(services.dialogs[0].filter, "Text (*.txt)| *.txt|Log (*.log)|*.log|All (*.*)|*.*");

    // Above 60, negative, below a millisecond and not a number each keep the window open with the
    // same range message.
    for (const char* refused : { "61", "-2", "0.0001", "soon" }) {
        services.core.messages.clear();
        w->txtDelay->setText(refused);
        w->cmdOK->click();
        EXPECT_EQ(services.core.texts(), QStringList { "The delay value must be between 1 and 60 seconds." })
            << refused;
        ASSERT_EQ(window(), w);
    }

    // "00" is a zero form, so it is accepted as one second, written back to the box as "1" and set
    // as a 1000 ms timer interval.
    w->txtDelay->setText("00");
    w->cmdOK->click();
    EXPECT_EQ(w->txtDelay->text(), "1") << "a zero delay reads as one second";
    EXPECT_EQ(quote().tmQuote->interval(), 1000);
}

TEST_F(QuoteWindowTest, AFileThatCannotBeQuotedIsRefused)
{
    startWithWorlds();
    // A missing file and one a byte over the limit; each message puts a fixed lead-in before the
    // reason that ReadQuoteFile gives.
    const struct {
        const char* name;
        QString path;
        QString message;
    } cases[] = {
        { "missing", files.filePath("missing.txt"),
            "The file you selected could not be opened: No such file or directory" },
        { "over 4 MB", file(QByteArray(kQuoteFileLimit + 1, 'x'), "big.txt"),
            "The file you selected could not be opened: The file is larger than 4 MB." },
    };
    for (const auto& c : cases) {
        services.core.messages.clear();
        startQuote(c.path, &frmQuote::optRaw, "1");
        EXPECT_EQ(services.core.texts(), QStringList { c.message }) << c.name;
        // A refused file is critical, closes the window and starts no quote.
        EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(window(), nullptr);
        EXPECT_FALSE(quote().isRunning());
        EXPECT_EQ(toolbar()->lblQuote->text(), "");
    }
}

// The window names the world it quotes to; a world that is gone by the time OK is clicked is
// not replaced by the one that took its slot.
TEST_F(QuoteWindowTest, AWindowWhoseWorldIsGoneQuotesNothing)
{
    // The window is opened for Alpha in slot 0; Alpha is then closed and Beta connects into the
    // freed slot while the window stays open.
    start({ { "Alpha", server.port(), " " }, { "Beta", server.port(), " " } });
    shell->mainFrame()->mnuConfirm->setChecked(false);
    ASSERT_TRUE(connectByName("alpha"));
    shell->mainFrame()->mnuQuote->trigger();
    ASSERT_NE(window(), nullptr);
    shell->actions().CloseWorld();
    ASSERT_TRUE(connectByName("beta"));
    ASSERT_TRUE(server.waitForClients(2));
    window()->txtFile->setText(file("one\n"));
    // OK finds its own world gone and reports a lost connection instead of quoting to Beta.
    window()->cmdOK->click();
    EXPECT_EQ(services.core.texts(), QStringList { "Quoting Stopped, Connection Lost!" });
    EXPECT_FALSE(quote().isRunning());
    EXPECT_EQ(window(), nullptr);
}

TEST_F(QuoteWindowTest, TheMenuTheCommandAndCtrlQOpenItForAConnectedWorld)
{
    start({ { "Alpha", server.port(), " " } });
    // Alpha is listed but not yet connected, so the menu refuses.
    shell->mainFrame()->mnuQuote->trigger();
    EXPECT_EQ(services.core.texts(), QStringList { "You can only quote to connected worlds." });
    EXPECT_EQ(window(), nullptr);
    ASSERT_TRUE(connectByName("alpha"));

    QPlainTextEdit* box = shell->inputWindow()->txtOutBound;
    // The /quote command typed into the input box opens the same window.
    box->setPlainText("/quote");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(services.isOnTop(window()));
    EXPECT_EQ(window()->lblWorld->text(), "1 Alpha");
    // A fresh window has a delay of "0" and no option checked.
    EXPECT_EQ(window()->txtDelay->text(), "0");
    for (QRadioButton* option : { window()->optSay, window()->optRaw, window()->optEmit, window()->optCustom })
        EXPECT_FALSE(option->isChecked());
    window()->cmdCancel->click();
    EXPECT_EQ(window(), nullptr);

    // The main frame is activated and the input box focused so that the Ctrl+Q key reaches the
    // shortcut.
    shell->mainFrame()->activateWindow();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_NE(window(), nullptr);
}

} // namespace
