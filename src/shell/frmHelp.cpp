/*
 * The help window. The constructor builds the tab of contents, the keyword search and the page
 * browser, resolves the help directory, and loadHelp fills the tree and the keyword list from the
 * files there. Each public show call runs present and then openPage, which turns a target such as
 * "page.html#anchor" into a local file URL. The browser's sourceChanged feeds pageChanged, which
 * moves the tree's selection to match the page. m_followingPage stops that selection change from
 * opening the page a second time. Typing in the keyword field hides entries that do not match and
 * picks the list's current entry.
 */
#include "shell/frmHelp.h"

#include "core/ProgramFiles.h"
#include "shell/HelpBrowser.h"
#include "shell/HelpKeywords.h"
#include "shell/HelpTopics.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace lanthorn {

namespace {

const QString kContentsPage = QStringLiteral("index.html");
const QString kKeywordFile = QStringLiteral("keywords.txt");
// The role under which tree and list items keep their target, in the form "page.html" or
// "page.html#anchor".
constexpr int kTargetRole = Qt::UserRole;
// Tab indexes follow the order of the addTab calls below: contents first, search second.
constexpr int kContentsTab = 0;
constexpr int kSearchTab = 1;

QToolButton* navigationButton(const char* name, const QString& text, QStyle::StandardPixmap icon, QStyle* style)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setIcon(style->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

frmHelp::frmHelp(QWidget* parent, const QString& helpDirectory)
    : QWidget(parent, Qt::Window)
    , cmdBack(navigationButton("cmdBack", QStringLiteral("&Back"), QStyle::SP_ArrowBack, style()))
    , cmdForward(navigationButton("cmdForward", QStringLiteral("&Forward"), QStyle::SP_ArrowForward, style()))
    , cmdContents(navigationButton("cmdContents", QStringLiteral("&Contents"), QStyle::SP_DirHomeIcon, style()))
    , tabNavigation(new QTabWidget)
    , tvwContents(new QTreeWidget)
    , txtKeyword(new QLineEdit)
    , lstKeywords(new QListWidget)
    , brwPage(new HelpBrowser)
{
    setObjectName(QStringLiteral("frmHelp"));
    setAccessibleDescription(QStringLiteral("The program's help"));
    setWindowTitle(QStringLiteral("Lanthorn Help"));
    tabNavigation->setObjectName(QStringLiteral("tabNavigation"));
    tvwContents->setObjectName(QStringLiteral("tvwContents"));
    txtKeyword->setObjectName(QStringLiteral("txtKeyword"));
    lstKeywords->setObjectName(QStringLiteral("lstKeywords"));
    brwPage->setObjectName(QStringLiteral("brwPage"));

    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);
    tvwContents->setHeaderHidden(true);
    tvwContents->setRootIsDecorated(true);
    txtKeyword->setClearButtonEnabled(true);
    txtKeyword->setPlaceholderText(QStringLiteral("Type a word"));
    // The filter passes the arrow and paging keys on to the keyword list; see eventFilter.
    txtKeyword->installEventFilter(this);

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* prompt = new QLabel(QStringLiteral("&Type the word you are looking for, then press Enter or double-click "
                                             "an entry of the list:"));
    prompt->setWordWrap(true);
    // The "&T" in the prompt gives Alt+T, which focuses the keyword field through this buddy.
    prompt->setBuddy(txtKeyword);
    searchLayout->addWidget(prompt);
    searchLayout->addWidget(txtKeyword);
    searchLayout->addWidget(lstKeywords, 1);
    tabNavigation->addTab(tvwContents, QStringLiteral("C&ontents"));
    tabNavigation->addTab(searchPage, QStringLiteral("&Search"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tabNavigation);
    splitter->addWidget(brwPage);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The starting widths. The stretch factors give any extra width to the page, not to the
    // navigation.
    splitter->setSizes({ 270, 650 });
    splitter->setChildrenCollapsible(false);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdForward);
    buttons->addWidget(cmdContents);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    resize(940, 660);

    connect(cmdBack, &QToolButton::clicked, brwPage, &QTextBrowser::backward);
    connect(cmdForward, &QToolButton::clicked, brwPage, &QTextBrowser::forward);
    connect(cmdContents, &QToolButton::clicked, this, [this] { openPage(kContentsPage); });
    // Back and Forward start disabled and then follow the browser's history signals.
    connect(brwPage, &QTextBrowser::backwardAvailable, cmdBack, &QToolButton::setEnabled);
    connect(brwPage, &QTextBrowser::forwardAvailable, cmdForward, &QToolButton::setEnabled);
    connect(brwPage, &QTextBrowser::sourceChanged, this, &frmHelp::pageChanged);
    connect(tvwContents, &QTreeWidget::itemClicked, this, &frmHelp::contentsChosen);
    // When pageChanged moves the current item, this would open the page again; the flag blocks
    // that loop. itemClicked also opens pages, so clicking the item that is already current still
    // works.
    connect(tvwContents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_followingPage)
            contentsChosen(item);
    });
    connect(txtKeyword, &QLineEdit::textChanged, this, &frmHelp::filterKeywords);
    // Enter opens the entry that filterKeywords made current, and does nothing when no entry
    // matches.
    connect(txtKeyword, &QLineEdit::returnPressed, this, [this] { openKeyword(lstKeywords->currentItem()); });
    connect(lstKeywords, &QListWidget::itemActivated, this, &frmHelp::openKeyword);

    // An empty argument falls back to the "help" folder among the program's files.
    m_directory = helpDirectory.isEmpty() ? ProgramFilesDirectory() + QStringLiteral("/help") : helpDirectory;
    loadHelp();
}

void frmHelp::loadHelp()
{
    const QDir dir(m_directory);
    // Only the contents page decides whether help is available. Without it, the browser, the tree
    // and the list are all left empty.
    m_available = dir.exists(kContentsPage);
    // The history is cleared so Back and Forward cannot reach pages from an earlier load.
    brwPage->clearHistory();
    brwPage->clear();
    tvwContents->clear();
    lstKeywords->clear();
    if (!m_available)
        return;

    addContents(nullptr, ReadHelpContents(dir.filePath(kContentsPage)));
    for (const HelpKeyword& entry : ReadHelpKeywords(dir.filePath(kKeywordFile))) {
        auto* item = new QListWidgetItem(entry.keyword, lstKeywords);
        item->setData(kTargetRole, entry.target);
    }
    // The current field text is applied again, so after a reload the list shows the same matches
    // as before.
    filterKeywords(txtKeyword->text());
}

void frmHelp::addContents(QTreeWidgetItem* parent, const QList<HelpContentsEntry>& entries)
{
    for (const HelpContentsEntry& entry : entries) {
        // Top-level entries go straight into the tree; the recursion below adds children to any
        // depth.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwContents);
        item->setText(0, entry.title);
        item->setData(0, kTargetRole, entry.target);
        item->setToolTip(0, entry.title);
        addContents(item, entry.children);
    }
}

void frmHelp::present()
{
    // A minimized window is restored rather than only shown; raise and activate then bring it to
    // the front.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void frmHelp::showContents()
{
    tabNavigation->setCurrentIndex(kContentsTab);
    present();
    openPage(kContentsPage);
}

void frmHelp::showSearch(const QString& keyword)
{
    tabNavigation->setCurrentIndex(kSearchTab);
    present();
    // When help is missing, the notice page is shown. When nothing has been opened yet, the
    // contents page fills the browser beside the search.
    if (!m_available)
        showMissingHelp();
    else if (brwPage->source().isEmpty())
        openPage(kContentsPage);
    // Setting the text runs filterKeywords through textChanged. Selecting it all lets the next
    // keystroke replace the given keyword.
    txtKeyword->setText(keyword);
    txtKeyword->selectAll();
    txtKeyword->setFocus(Qt::OtherFocusReason);
}

void frmHelp::showTopic(int topicNumber)
{
    const QString target = HelpTopicTarget(topicNumber);
    // An unknown topic number gives an empty target and falls back to the contents.
    if (target.isEmpty()) {
        showContents();
        return;
    }
    tabNavigation->setCurrentIndex(kContentsTab);
    present();
    openPage(target);
}

void frmHelp::showPage(const QString& target)
{
    present();
    openPage(target);
}

void frmHelp::openPage(const QString& target)
{
    if (!m_available) {
        showMissingHelp();
        return;
    }
    // For "commands.html#say" the file is commands.html in the help directory and the fragment is
    // "say". A target without '#' is taken as a plain file name.
    const qsizetype hash = target.indexOf(u'#');
    QUrl url = QUrl::fromLocalFile(QDir(m_directory).filePath(hash < 0 ? target : target.left(hash)));
    if (hash >= 0)
        url.setFragment(target.mid(hash + 1));
    brwPage->setSource(url);
}

void frmHelp::showMissingHelp()
{
    // The path is escaped, so characters such as '<' in a folder name show as text.
    brwPage->setHtml(QStringLiteral("<h2>The help files are missing</h2>"
                                    "<p>Lanthorn looks for its help pages in the folder</p><p><tt>%1</tt></p>"
                                    "<p>but could not find them there. The help pages are installed with Lanthorn, "
                                    "in the folder <tt>help</tt> beside the program.</p>")
                         .arg(m_directory.toHtmlEscaped()));
}

void frmHelp::filterKeywords(const QString& text)
{
    // Empty or all-space text matches every entry, because every string contains and starts with
    // an empty string; the whole index then shows, with the first entry current.
    const QString wanted = text.trimmed();
    QListWidgetItem* firstShown = nullptr;
    QListWidgetItem* firstStarting = nullptr;
    for (int i = 0; i < lstKeywords->count(); ++i) {
        QListWidgetItem* item = lstKeywords->item(i);
        const bool shown = item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (!shown)
            continue;
        if (!firstShown)
            firstShown = item;
        if (!firstStarting && item->text().startsWith(wanted, Qt::CaseInsensitive))
            firstStarting = item;
    }
    // A keyword that starts with the typed text is a better guess than one that merely holds it.
    QListWidgetItem* choice = firstStarting ? firstStarting : firstShown;
    // When nothing matches, this clears the current item, so Enter opens nothing.
    lstKeywords->setCurrentItem(choice);
    if (choice)
        lstKeywords->scrollToItem(choice, QAbstractItemView::PositionAtTop);
}

void frmHelp::openKeyword(QListWidgetItem* item)
{
    // A null or hidden entry opens nothing, which covers an Enter pressed with no match.
    if (!item || item->isHidden())
        return;
    openPage(item->data(kTargetRole).toString());
}

void frmHelp::contentsChosen(QTreeWidgetItem* item)
{
    if (item)
        openPage(item->data(0, kTargetRole).toString());
}

QString frmHelp::targetOf(const QUrl& url) const
{
    // This is the reverse of openPage: a file in the help directory with fragment "say" gives back
    // "commands.html#say", ready to compare with the stored targets.
    QString target = QDir(m_directory).relativeFilePath(url.toLocalFile());
    if (url.hasFragment())
        target += u'#' + url.fragment();
    return target;
}

void frmHelp::pageChanged(const QUrl& url)
{
    // The contents follow the page, so the reader always sees where in the help they are.
    const QString exact = targetOf(url);
    // The same target without its anchor, used when no entry names the anchor itself.
    const QString page = exact.section(u'#', 0, 0);
    QTreeWidgetItem* found = nullptr;
    // Two passes over the tree: any entry naming the exact anchor wins over one naming only its
    // page, wherever each lies in the tree.
    for (QTreeWidgetItemIterator it(tvwContents); *it && !found; ++it)
        if ((*it)->data(0, kTargetRole).toString() == exact)
            found = *it;
    for (QTreeWidgetItemIterator it(tvwContents); *it && !found; ++it)
        if ((*it)->data(0, kTargetRole).toString() == page)
            found = *it;

    // The flag is raised while the selection changes, so the currentItemChanged handler does not
    // navigate.
    m_followingPage = true;
    tvwContents->collapseAll();
    if (found) {
        // The page's own sections stay in view; the other branches fold away.
        found->setExpanded(true);
        tvwContents->setCurrentItem(found);
        tvwContents->scrollToItem(found);
    } else {
        // A page outside the contents clears the selection; the page itself stays shown.
        tvwContents->setCurrentItem(nullptr);
    }
    m_followingPage = false;
}

bool frmHelp::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow and paging keys in the keyword field move through the list below it.
    if (watched == txtKeyword && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The key event goes to the list instead, and returning true keeps the field from
            // handling it too.
            QCoreApplication::sendEvent(lstKeywords, event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lanthorn
