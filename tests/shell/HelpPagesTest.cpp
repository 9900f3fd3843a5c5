/*
 * Checks the help files in the build's help source directory. Each HTML page is parsed as XML once
 * into PageFacts and cached by pages(), and unresolved() judges every link, contents target,
 * keyword target and topic target against those cached facts. Other tests compare the keyword
 * index from keywords.txt with the client commands, keys, windows and main-frame menus it must
 * cover. The last tests feed literal text to the keyword and contents parsers. Pages must be
 * well-formed XML, because QXmlStreamReader stops at the first markup error.
 */
#include "frame/MDILanthorn.h"
#include "shell/HelpContents.h"
#include "shell/HelpKeywords.h"
#include "shell/HelpTopics.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>
#include <map>

// Readable failure messages for the texts compared below.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace lanthorn;

namespace {

// Every path in these tests is built from this directory, which a build-time macro supplies.
const QString kHelpDir = QStringLiteral(LANTHORN_HELP_SOURCE_DIR);

/// What the checks need to know of one page: whether it is well-formed, its anchors and links.
struct PageFacts {
    // Empty when the page opened and parsed cleanly; otherwise "cannot be read", or the reader's
    // line number and message.
    QString error;
    QString title;
    // Counts h1 elements only, and each page must have exactly one.
    int headings = 0;
    bool linksStyleSheet = false;
    // Holds the id of any element, plus the name attribute of a elements only.
    QSet<QString> anchors;
    // Gets one entry for each extra occurrence, so an id used three times appears here twice.
    QStringList duplicateAnchors;
    QStringList links; // href and src values, in page order
    QStringList forbiddenElements;
};

// Only start elements are examined. On a markup error atEnd() turns true, the loop ends, and the
// facts gathered before the error are kept beside the error text.
PageFacts readPage(const QString& path)
{
    PageFacts facts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        facts.error = QStringLiteral("cannot be read");
        return facts;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString name = xml.name().toString();
        for (const char* anchorAttribute : { "id", "name" }) {
            const QString anchor = attributes.value(QLatin1String(anchorAttribute)).toString();
            // Skips empty values and name attributes on elements other than a. For example, <a
            // name="x"> adds x, but <meta name="x"> adds nothing.
            if (anchor.isEmpty() || (QLatin1String(anchorAttribute) == QLatin1String("name") && name != u"a"))
                continue;
            // The check comes before the insert; otherwise every anchor would already be present
            // and look like a duplicate.
            if (facts.anchors.contains(anchor))
                facts.duplicateAnchors.append(anchor);
            facts.anchors.insert(anchor);
        }
        // The href or src of any element is collected, including the style sheet link, which
        // unresolved() handles on its own.
        for (const char* linkAttribute : { "href", "src" })
            if (attributes.hasAttribute(QLatin1String(linkAttribute)))
                facts.links.append(attributes.value(QLatin1String(linkAttribute)).toString());
        if (name == u"h1")
            ++facts.headings;
        // readElementText returns the title's text and moves the reader past the title's end tag.
        if (name == u"title")
            facts.title = xml.readElementText();
        // Only an exact href of style.css counts; a path such as ../style.css does not.
        if (name == u"link" && attributes.value(QLatin1String("href")) == u"style.css")
            facts.linksStyleSheet = true;
        if (name == u"script" || name == u"iframe" || name == u"object" || name == u"style")
            facts.forbiddenElements.append(name);
    }
    if (xml.hasError())
        facts.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return facts;
}

/// Every page of the help, read once for all tests.
const std::map<QString, PageFacts>& pages()
{
    // The lambda runs on the first call only; C++ initializes a function-local static once, even
    // when several threads call at the same time.
    static const std::map<QString, PageFacts> all = [] {
        std::map<QString, PageFacts> read;
        // Only *.html files directly in the directory are read. They are keyed by bare file name,
        // the form that links use, and the map keeps them in name order.
        for (const QString& name : QDir(kHelpDir).entryList({ QStringLiteral("*.html") }, QDir::Files))
            read.emplace(name, readPage(QDir(kHelpDir).filePath(name)));
        return read;
    }();
    return all;
}

/// Why a target ("page.html", "page.html#anchor" or "#anchor" seen from fromPage) does not
/// resolve; empty when it does.
QString unresolved(const QString& target, const QString& fromPage)
{
    // Any scheme counts as leaving the help; for example, mailto:x gives "leaves the help
    // (mailto)".
    const QUrl url(target);
    if (!url.scheme().isEmpty())
        return QStringLiteral("leaves the help (") + url.scheme() + u')';
    // A bare "#top" has an empty path, so it is looked up on fromPage. Contents, keyword and topic
    // targets pass an empty fromPage, so a bare anchor there finds no page and returns "no such
    // page".
    const QString file = url.path().isEmpty() ? fromPage : url.path();
    // style.css is not among the parsed pages and has no anchors, so only its existence is
    // checked.
    if (file == u"style.css")
        return QFile::exists(QDir(kHelpDir).filePath(file)) ? QString() : QStringLiteral("missing");
    const auto page = pages().find(file);
    if (page == pages().end())
        return QStringLiteral("no such page");
    if (url.hasFragment() && !page->second.anchors.contains(url.fragment()))
        return QStringLiteral("no anchor ") + url.fragment() + QStringLiteral(" on ") + file;
    return {};
}

// Keywords are case-folded, so "F1" and "f1" count as the same entry when looked up.
QSet<QString> keywordSet()
{
    QSet<QString> keywords;
    for (const HelpKeyword& entry : ReadHelpKeywords(QDir(kHelpDir).filePath(QStringLiteral("keywords.txt"))))
        keywords.insert(entry.keyword.toCaseFolded());
    return keywords;
}

// Depth first: each entry comes before its children, and the children come before the entry's next
// sibling.
void collectTargets(const QList<HelpContentsEntry>& entries, QStringList& targets)
{
    for (const HelpContentsEntry& entry : entries) {
        targets.append(entry.target);
        collectTargets(entry.children, targets);
    }
}

// ---- The pages themselves ----

TEST(HelpPages, EveryPageIsWellFormedWithTitleHeadingAndStyleSheet)
{
    // With no pages found every loop below would pass without checking anything, so at least ten
    // pages are required.
    ASSERT_GE(pages().size(), 10u) << "help pages expected in " << kHelpDir.toStdString();
    for (const auto& [name, facts] : pages()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(facts.error.isEmpty()) << facts.error.toStdString();
        EXPECT_FALSE(facts.title.trimmed().isEmpty());
        EXPECT_EQ(facts.headings, 1);
        EXPECT_TRUE(facts.linksStyleSheet);
        EXPECT_TRUE(facts.duplicateAnchors.isEmpty()) << facts.duplicateAnchors.join(u' ').toStdString();
        EXPECT_TRUE(facts.forbiddenElements.isEmpty()) << facts.forbiddenElements.join(u' ').toStdString();
    }
}

TEST(HelpPages, EveryLinkStaysInTheHelpAndResolves)
{
    for (const auto& [name, facts] : pages())
        for (const QString& link : facts.links) {
            const QString problem = unresolved(link, name);
            EXPECT_TRUE(problem.isEmpty())
                << name.toStdString() << " links " << link.toStdString() << ": " << problem.toStdString();
        }
}

TEST(HelpPages, TheContentsReachEveryPageAndEveryEntryResolves)
{
    const QList<HelpContentsEntry> contents = ReadHelpContents(QDir(kHelpDir).filePath(QStringLiteral("index.html")));
    QStringList targets;
    collectTargets(contents, targets);
    ASSERT_FALSE(targets.isEmpty());

    // index.html counts as reached because it holds the contents rather than being listed in them.
    QSet<QString> reached { QStringLiteral("index.html") };
    for (const QString& target : targets) {
        EXPECT_TRUE(unresolved(target, {}).isEmpty()) << target.toStdString();
        // Keeps only the page part of a target: "a.html#one" becomes "a.html".
        reached.insert(target.section(u'#', 0, 0));
    }
    for (const auto& page : pages())
        EXPECT_TRUE(reached.contains(page.first)) << page.first.toStdString() << " is not in the contents";
}

/// The words of a page's part that starts at an anchor and ends at the next heading, without
/// the markup.
QString sectionText(const QString& page, const QString& anchor)
{
    // Works on the raw text and finds the anchor only as a literal id="anchor" with double quotes.
    // An anchor written any other way, or an unreadable page, gives empty text, and the caller's
    // check fails.
    QFile file(QDir(kHelpDir).filePath(page));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    const qsizetype start = html.indexOf(QStringLiteral("id=\"%1\"").arg(anchor));
    if (start < 0)
        return {};
    static const QRegularExpression nextHeading(QStringLiteral("<h[1-3][ >]"));
    // The search for the next h1 to h3 starts after the '>' that closes the anchor's tag, so a
    // heading carrying the id is not taken as its own end. Without a later heading, the section
    // runs to the end of the file.
    qsizetype end = html.indexOf(nextHeading, html.indexOf(u'>', start));
    if (end < 0)
        end = html.size();
    QString text = html.mid(start, end - start);
    // Tags are stripped and whitespace collapsed, so a phrase broken across lines or split by
    // inline markup still matches.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.simplified();
}

TEST(HelpPages, TellWhatBecomesOfThePlayersDataAndTheSetUp)
{
    // Each row names a page, an anchor, and a phrase that the anchor's section must contain word
    // for word.
    const struct {
        const char* page;
        const char* anchor;
        const char* says;
    } facts[] = {
        { "getting-started.html", "wizard", "Closing the set-up window before its second OK ends Lanthorn" },
        { "settings-file.html", "unreadable", "If Lanthorn cannot read Lanthorn.ini or mailbox.dat" },
        { "settings-file.html", "not-saved", "Lanthorn tells you once what could not be saved" },
        { "sites.html", "damaged", "Only the settings that are damaged are reset" },
        { "logging.html", "split", "game.log → gamept0.log → gamept1.log" },
    };
    for (const auto& fact : facts) {
        const QString text = sectionText(QString::fromLatin1(fact.page), QString::fromLatin1(fact.anchor));
        // fromUtf8 keeps the arrows in the logging phrase, which lie outside Latin-1.
        EXPECT_TRUE(text.contains(QString::fromUtf8(fact.says)))
            << fact.page << "#" << fact.anchor << " does not say: " << fact.says << "\n"
            << text.toStdString();
    }
}

// ---- The keyword index and the topic numbers ----

TEST(HelpKeywordIndex, EveryTargetResolvesAndNoKeywordIsListedTwice)
{
    const QList<HelpKeyword> keywords = ReadHelpKeywords(QDir(kHelpDir).filePath(QStringLiteral("keywords.txt")));
    // Requires at least 101 entries, so a truncated or misread index fails here.
    ASSERT_GT(keywords.size(), 100);
    QSet<QString> seen;
    for (const HelpKeyword& entry : keywords) {
        EXPECT_TRUE(unresolved(entry.target, {}).isEmpty())
            << entry.keyword.toStdString() << " -> " << entry.target.toStdString() << ": "
            << unresolved(entry.target, {}).toStdString();
        // Compared after case folding, so "Apple" and "apple" count as one keyword listed twice.
        EXPECT_FALSE(seen.contains(entry.keyword.toCaseFolded())) << "listed twice: " << entry.keyword.toStdString();
        seen.insert(entry.keyword.toCaseFolded());
    }
}

TEST(HelpKeywordIndex, EveryTopicNumberOfTheMenusLeadsToAnAnchor)
{
    // HelpTopicNumbers must return exactly these numbers in this order. Each target must carry an
    // anchor and resolve, and an unknown number such as 999 yields an empty target.
    const QList<int> menuTopics { 110, 130, 250, 260, 270 };
    EXPECT_EQ(HelpTopicNumbers(), menuTopics);
    for (int topic : menuTopics) {
        const QString target = HelpTopicTarget(topic);
        EXPECT_TRUE(target.contains(u'#')) << topic;
        EXPECT_TRUE(unresolved(target, {}).isEmpty()) << topic << " -> " << target.toStdString();
    }
    EXPECT_TRUE(HelpTopicTarget(999).isEmpty());
}

TEST(HelpKeywordIndex, EveryClientCommandKeyAndWindowHasAKeyword)
{
    const QSet<QString> keywords = keywordSet();
    const std::map<const char*, QStringList> groups {
        { "client command",
            { "/grab", "/gr", "/t", "/close", "/dc", "/keys", "/key", "/settings", "/set", "/triggers", "/trig", "/gag",
                "/gags", "/quote", "/view", "/connect", "/con", "/w", "/mail", "/m", "/history", "/his", "/log", "/l",
                "/cls", "/chat", "/puppet", "/pages", "/page", "/quit", "/qu", "/q", "/Huh?" } },
        { "key",
            { "Enter", "Ctrl+P", "Ctrl+N", "Ctrl+B", "Ctrl+U", "Ctrl+S", "Ctrl+T", "Ctrl+D", "Ctrl+L", "Ctrl+Q",
                "Ctrl+W", "Ctrl+C", "Ctrl+V", "Ctrl+A", "Page Up", "Page Down", "Up arrow", "Down arrow", "Pause key",
                "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "number pad" } },
        { "window",
            { "Connect Window", "Site List", "KeyBoard Macros", "history window", "Quote File window", "WHO window",
                "Mail Room", "Mail Configure", "Mailbox", "Gags window", "Lanthorn Triggers", "Hilites window",
                "Log Omissions", "LogView", "Enable/Disable Features", "Lanthorn Default Settings",
                "Lanthorn Global Defaults", "Lanthorn Load Screen", "About Lanthorn", "Lanthorn Help", "toolbar" } },
    };
    for (const auto& [group, names] : groups)
        for (const QString& name : names)
            EXPECT_TRUE(keywords.contains(name.toCaseFolded()))
                << group << " without a keyword: " << name.toStdString();
}

TEST(HelpKeywordIndex, EveryMenuAndMenuItemOfTheMainFrameHasAKeyword)
{
    // Read from the main frame itself, so that a new menu item without a keyword is noticed.
    const QSet<QString> keywords = keywordSet();
    // A frame is built directly, without starting the shell, just to read its menu bar.
    MDILanthorn frame;
    int items = 0;
    for (QAction* top : frame.menuBar()->actions()) {
        // The '&' markers are removed, so "&File" becomes "File". A menu is looked up as its title
        // plus " menu", and a bar entry without a menu is looked up by its bare title.
        const QString title = top->text().remove(u'&');
        if (!top->menu()) {
            EXPECT_TRUE(keywords.contains(title.toCaseFolded())) << "menu bar entry " << title.toStdString();
            continue;
        }
        EXPECT_TRUE(keywords.contains((title + QStringLiteral(" menu")).toCaseFolded())) << title.toStdString();
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator() || !item->isVisible())
                continue; // the world entries fill in at run time
            ++items;
            const QString caption = item->text().remove(u'&');
            EXPECT_TRUE(keywords.contains(caption.toCaseFolded()))
                << title.toStdString() << " > " << caption.toStdString();
        }
    }
    // At least 20 menu items must be counted, so a menu bar that comes up nearly empty fails.
    EXPECT_GE(items, 20);
}

// ---- Reading the index and the contents ----

TEST(HelpKeywordParsing, ReadsTabSeparatedLinesSkipsTheRestAndSortsWithoutRegardToCase)
{
    // Each skip rule has a line here: a comment, a blank line, no tab, an empty keyword and a
    // blank target. The input also has CRLF, padding spaces and UTF-8. zebra comes first but ends
    // last, because the result is sorted without regard to case: Apple, banana, café, zebra.
    const QByteArray text = "# comment\tnot.html\n"
                            "\n"
                            "zebra\tz.html#top\r\n"
                            "Apple\ta.html\n"
                            "no tab here\n"
                            "\tempty-keyword.html\n"
                            "empty target\t  \n"
                            "  banana  \t  b.html#x  \n"
                            "caf\xc3\xa9\tc.html\n";
    const QList<HelpKeyword> expected {
        { QStringLiteral("Apple"), QStringLiteral("a.html") },
        { QStringLiteral("banana"), QStringLiteral("b.html#x") },
        { QString::fromUtf8("caf\xc3\xa9"), QStringLiteral("c.html") },
        { QStringLiteral("zebra"), QStringLiteral("z.html#top") },
    };
    EXPECT_EQ(ParseHelpKeywords(text), expected);
    // An unreadable file gives an empty list rather than an error.
    EXPECT_TRUE(ReadHelpKeywords(QStringLiteral("/nonexistent/keywords.txt")).isEmpty());
}

TEST(HelpContentsParsing, TakesTheNestedContentsListAndIgnoresEverythingElse)
{
    struct Case {
        const char* name;
        QByteArray page;
        QStringList flattened; // "depth:title=target" in order
    };
    // The first case shows that only the first list whose classes include contents is read. Markup
    // inside a link is dropped, spaces are collapsed, items without a link are skipped, and a
    // nested list becomes children at depth 1. The last case shows that a parse error keeps the
    // entries read before it.
    const QList<Case> cases {
        { "nested lists, links with markup, other lists ignored",
            "<!DOCTYPE html><html><body><ul><li><a href=\"other.html\">Not contents</a></li></ul>"
            "<ul class=\"wide contents\">"
            "<li><a href=\"a.html\">First <code>page</code></a>"
            "<ul><li><a href=\"a.html#one\">One</a></li><li><a href=\"a.html#two\">Two</a></li></ul></li>"
            "<li>No link, skipped</li>"
            "<li><a href=\"b.html\">  Second\n  page </a></li>"
            "</ul><ul class=\"contents\"><li><a href=\"late.html\">Second list ignored</a></li></ul></body></html>",
            { "0:First page=a.html", "1:One=a.html#one", "1:Two=a.html#two", "0:Second page=b.html" } },
        { "no contents list", "<html><body><p>Nothing</p></body></html>", {} },
        { "broken page keeps what was read",
            "<html><body><ul class=\"contents\"><li><a href=\"a.html\">A</a></li>"
            "<li><a href=\"b.html\">B</li></ul>",
            { "0:A=a.html" } },
    };
    for (const Case& c : cases) {
        QStringList flattened;
        // std::function gives the lambda a named type, so it can call itself for the children at
        // depth + 1.
        std::function<void(const QList<HelpContentsEntry>&, int)> flatten = [&](const auto& entries, int depth) {
            for (const HelpContentsEntry& entry : entries) {
                flattened.append(QStringLiteral("%1:%2=%3").arg(depth).arg(entry.title, entry.target));
                flatten(entry.children, depth + 1);
            }
        };
        flatten(ParseHelpContents(c.page), 0);
        EXPECT_EQ(flattened, c.flattened) << c.name;
    }
}

} // namespace
