/*
 * Builds the main window. It creates the menus, with object names that handlers find them by, and
 * a vertical splitter whose first pane is the world area and whose second pane is the input window
 * added later, with a toolbar slot below both. It turns raw window events into signals: F1 on a
 * highlighted menu item with a help topic, a menu closed without a choice, the close box, frame
 * resizes and world area resizes. Timer1 is only configured here, and whoever owns the frame
 * starts it and calls updateClock.
 */
#include "frame/MDILanthorn.h"

#include "frame/MenuItem.h"
#include "speech/SpeechKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QSplitter>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace lanthorn {

MDILanthorn::MDILanthorn(QWidget* parent)
    : QMainWindow(parent)
    , Timer1(new QTimer(this))
    , m_worldArea(new QMdiArea)
    , m_splitter(new QSplitter(Qt::Vertical))
    , m_toolbarSlot(new QWidget)
{
    setObjectName(QStringLiteral("MDILanthorn"));
    setWindowTitle(QStringLiteral("Lanthorn"));
    setAccessibleDescription(QStringLiteral("The worlds you play, the input line and the toolbar"));

    QMenuBar* bar = menuBar();
    File = bar->addMenu(QStringLiteral("&File"));
    File->setObjectName(QStringLiteral("File"));
    Connect = AddMenuItem(File, "Connect", QStringLiteral("&Connect"), QKeySequence(QStringLiteral("Ctrl+D")));
    mnuDisconnect = AddMenuItem(File, "mnuDisconnect", QStringLiteral("&Disconnect"));
    mnuDisconnect->setEnabled(false);
    mnuClose = AddMenuItem(File, "mnuClose", QStringLiteral("Cl&ose"));
    Log = AddMenuItem(File, "Log", QStringLiteral("&Log"), QKeySequence(QStringLiteral("Ctrl+L")));
    mnuQuote = AddMenuItem(File, "mnuQuote", QStringLiteral("&Quote File"), QKeySequence(QStringLiteral("Ctrl+Q")));
    File->addSeparator();
    Exit = AddMenuItem(File, "Exit", QStringLiteral("E&xit"));

    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuCopy = AddMenuItem(
        mnuEdit, "mnuCopy", QStringLiteral("&Copy Selected Text"), QKeySequence(QStringLiteral("Ctrl+C")));
    mnuPaste = AddMenuItem(
        mnuEdit, "mnuPaste", QStringLiteral("&Paste Into Outbound Window"), QKeySequence(QStringLiteral("Ctrl+V")));
    mnuLine = AddMenuItem(mnuEdit, "mnuLine", QStringLiteral("&Remove Carriage Returns From Selected Text"),
        QKeySequence(QStringLiteral("Ctrl+A")));
    mnuView = AddMenuItem(mnuEdit, "mnuView", QStringLiteral("&View Send History"));

    mnuPrefs = bar->addMenu(QStringLiteral("&Preferences"));
    mnuPrefs->setObjectName(QStringLiteral("mnuPrefs"));
    mnuGag = AddMenuItem(mnuPrefs, "mnuGag", QStringLiteral("Define &Gag Settings"));
    mnuHilites = AddMenuItem(mnuPrefs, "mnuHilites", QStringLiteral("Define &Hilights"));
    mnuKeys = AddMenuItem(mnuPrefs, "mnuKeys", QStringLiteral("Define &Keyboard Macros"));
    mnuLog = AddMenuItem(mnuPrefs, "mnuLog", QStringLiteral("Define &Log Options"));
    mnuTriggers = AddMenuItem(mnuPrefs, "mnuTriggers", QStringLiteral("Define &Triggers"));
    mnuSpeechFilters = AddMenuItem(mnuPrefs, "mnuSpeechFilters", QStringLiteral("Define S&peech Filters"));
    mnuSounds = AddMenuItem(mnuPrefs, "mnuSounds", QStringLiteral("&Assign Sounds"));
    // The sounds item exists so that handlers can find it by name, but it is hidden and disabled,
    // so the user can never choose it.
    mnuSounds->setVisible(false);
    mnuSounds->setEnabled(false);
    mnuSetting = AddMenuItem(mnuPrefs, "mnuSetting", QStringLiteral("&Set Default Screen Settings"));
    mnuEnable = AddMenuItem(mnuPrefs, "mnuEnable", QStringLiteral("&Enable Or Disable Features"));

    mnuOptions = bar->addMenu(QStringLiteral("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuConfirm = AddMenuItem(mnuOptions, "mnuConfirm", QStringLiteral("&Confirm When Disconnecting or Closing"));
    mnuScrollbars = AddMenuItem(mnuOptions, "mnuScrollbars", QStringLiteral("&Use Scrollbars"));
    mnuNotify = AddMenuItem(mnuOptions, "mnuNotify", QStringLiteral("&Notify Message Box"));
    mnuOptions->addSeparator();
    mnuSpeech = AddMenuItem(mnuOptions, "mnuSpeech", QStringLiteral("&Speak Incoming Text"));
    for (QAction* check : { mnuConfirm, mnuScrollbars, mnuNotify, mnuSpeech })
        check->setCheckable(true);
    // Each speech command takes its name, caption and keys from kSpeechKeys. PortableText parses
    // key strings such as "Ctrl+..." the same way on every platform.
    for (std::size_t i = 0; i < kSpeechKeys.size(); ++i) {
        const SpeechKey& key = kSpeechKeys[i];
        mnuSpeechKeys[i] = AddMenuItem(mnuOptions, key.item, QString::fromLatin1(key.caption),
            QKeySequence(QString::fromLatin1(key.keys), QKeySequence::PortableText));
    }

    Worlds = bar->addMenu(QStringLiteral("&Worlds"));
    Worlds->setObjectName(QStringLiteral("Worlds"));
    Toggle = AddMenuItem(Worlds, "Toggle", QStringLiteral("&Toggle"), QKeySequence(QStringLiteral("Ctrl+W")));
    Worlds->addSeparator();
    // These are the world slots, named mnuArray0 to mnuArray20 and hidden until a world fills one.
    // Only their captions and visibility change later.
    for (std::size_t i = 0; i < mnuArray.size(); ++i) {
        mnuArray[i] = AddMenuItem(Worlds, QStringLiteral("mnuArray%1").arg(i).toLatin1().constData(), QString());
        mnuArray[i]->setVisible(false);
    }

    // The clock is an action placed directly on the menu bar, not a menu. Its caption is the time
    // that updateClock writes.
    mnuTime = bar->addAction(QStringLiteral("Time Display"));
    mnuTime->setObjectName(QStringLiteral("mnuTime"));

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = AddMenuItem(mnuHelp, "mnuAbout", QStringLiteral("&About"));
    mnuHelpAr[0] = AddMenuItem(mnuHelp, "mnuHelpAr0", QStringLiteral("&Help Contents"));
    mnuHelpAr[1] = AddMenuItem(mnuHelp, "mnuHelpAr1", QStringLiteral("&Search For Help"));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_worldArea->setObjectName(QStringLiteral("worldArea"));
    m_worldArea->setAccessibleName(QStringLiteral("Worlds"));
    // With collapsing off, dragging the border can never shrink the world area or the input window
    // to nothing.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_worldArea);
    layout->addWidget(m_splitter, 1);
    // The toolbar slot gets an empty layout now so that setToolbar can add the toolbar to it
    // later.
    new QVBoxLayout(m_toolbarSlot);
    m_toolbarSlot->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolbarSlot);
    setCentralWidget(central);

    // Help topic numbers are stored as a dynamic property on five items. helpTopic reads the
    // property back, and items without it give 0.
    const struct {
        QAction* item;
        int topic;
    } topics[] = { { mnuQuote, 110 }, { mnuLog, 130 }, { mnuKeys, 250 }, { mnuSetting, 260 }, { mnuNotify, 270 } };
    for (const auto& entry : topics)
        entry.item->setProperty("helpTopic", entry.topic);
    // Each menu is filtered so that F1 can be caught while the menu is open. aboutToHide fires
    // both when an item is chosen and when the menu is dismissed.
    for (QMenu* menu : { File, mnuEdit, mnuPrefs, mnuOptions, Worlds, mnuHelp }) {
        menu->installEventFilter(this);
        connect(menu, &QMenu::aboutToHide, this, &MDILanthorn::menuHidden);
    }
    // The viewport is resized both by frame resizes and by moves of the splitter border, so one
    // filter here covers every change of the world area's size.
    m_worldArea->viewport()->installEventFilter(this);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer gets a 5-second interval, but it is not started here.
    Timer1->setInterval(5000);
}

void MDILanthorn::setInputWindow(QWidget* input)
{
    m_splitter->addWidget(input);
    // Pane 0 (the world area) takes all growth and shrinkage of the frame, and the input window
    // keeps its height. This assumes the input is the second widget added to the splitter.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
}

void MDILanthorn::setToolbar(QWidget* toolbar)
{
    m_toolbarSlot->layout()->addWidget(toolbar);
}

int MDILanthorn::inputHeight() const
{
    const QList<int> sizes = m_splitter->sizes();
    // Before setInputWindow has run, the splitter has one pane, so the height is 0.
    return sizes.size() > 1 ? sizes[1] : 0;
}

void MDILanthorn::setInputHeight(int pixels)
{
    // Without an input pane there is no border to move.
    if (m_splitter->count() < 2)
        return;
    // The total is at least pixels + 1, so the world area always keeps at least one pixel. For
    // example, with a height of 300 and pixels 100 the sizes are {200, 100}. With a height of 50
    // and pixels 100 the total is 101 and the sizes are {1, 100}.
    const int total = std::max(m_splitter->height(), pixels + 1);
    m_splitter->setSizes({ total - pixels, pixels });
}

void MDILanthorn::updateClock()
{
    // The time uses a 12-hour clock without a leading zero on the hour, so 14:05 shows as "2:05
    // PM".
    mnuTime->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP")));
}

int MDILanthorn::helpTopic(const QAction* item)
{
    // A null item, or an item without the property, gives 0 because an invalid QVariant converts
    // to 0.
    return item ? item->property("helpTopic").toInt() : 0;
}

bool MDILanthorn::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes of the viewport are only reported, never consumed, and other viewport events also
    // pass through untouched.
    if (watched == m_worldArea->viewport()) {
        if (event->type() == QEvent::Resize)
            Q_EMIT worldAreaResized();
        return QMainWindow::eventFilter(watched, event);
    }
    // Filters are installed only on the six menus and the viewport, and the viewport was handled
    // above, so the watched object here is a menu.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // When the item has no topic, or no item is highlighted, F1 falls through to normal
        // handling.
        if (const int topic = helpTopic(static_cast<QMenu*>(watched)->activeAction())) {
            Q_EMIT helpTopicRequested(topic);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDILanthorn::menuHidden()
{
    // Escape closes a menu but leaves the menu bar waiting for keys (arrows, letters) that a
    // player of this program does not expect to press there: F1 or typing would do nothing.
    // The check waits until the menu is gone and no other menu has opened in its place.
    QTimer::singleShot(0, this, [this] {
        if (!QApplication::activePopupWidget() && menuBar()->hasFocus())
            Q_EMIT menuDismissed();
    });
}

void MDILanthorn::closeEvent(QCloseEvent* event)
{
    // The frame never closes itself. The close event is ignored, and whoever receives
    // closeRequested decides whether and how to close.
    event->ignore();
    Q_EMIT closeRequested();
}

void MDILanthorn::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The signal follows the base handling, so receivers already see the new size.
    Q_EMIT frameResized();
}

void MDILanthorn::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimising, maximising and restoring change the window state, and minimising brings no
    // resize event, so these changes are reported here as well.
    if (event->type() == QEvent::WindowStateChange)
        Q_EMIT frameResized();
}

} // namespace lanthorn
