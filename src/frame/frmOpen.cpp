/*
 * Builds a world window from a body widget holding the main display above and the chat pane below,
 * and forwards both displays' keys as its own signals. Each resize of the body reruns
 * layoutDisplays with the last chat settings. That restarts a single-shot timer, and only when 300
 * ms pass without another restart does tellSize send the main display's size in characters to the
 * connection. tellSize also runs when the window is shown and when the connection comes up, and
 * does nothing while the window is hidden.
 */
#include "frame/frmOpen.h"

#include "core/Clock.h"
#include "platform/TcpConnection.h"
#include "platform/TerminalDisplay.h"

#include <QLabel>
#include <cmath>
#include <functional>

namespace lanthorn {

namespace {

/// The inner area of a world window; tells the window when its size changes.
class WorldBody : public QWidget {
public:
    explicit WorldBody(std::function<void()> resized)
        : m_resized(std::move(resized))
    {
    }

protected:
    // The base class runs first, so the callback sees the new size.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_resized();
    }

private:
    std::function<void()> m_resized;
};

} // namespace

frmOpen::frmOpen(int slot, Clock& clock, QWidget* parent)
    : QMdiSubWindow(parent)
    , Term(new TerminalDisplay)
    , Chat(new TerminalDisplay)
    , IPPort1(new TcpConnection(this))
    , lblWHO(new QLabel)
    , m_body(new WorldBody([this] { layoutDisplays(m_chatShown, m_chatHeight, Term->isScrollBarVisible()); }))
    , m_sizeNotice(new ClockTimer(clock, this))
    , m_slot(slot)
{
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(QStringLiteral("Lanthorn"));
    // Closing must not free the window, since WorldWindows keeps it for the slot's whole run.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Term->setObjectName(QStringLiteral("Term"));
    Chat->setObjectName(QStringLiteral("Chat"));
    IPPort1->setObjectName(QStringLiteral("IPPort1"));
    lblWHO->setObjectName(QStringLiteral("lblWHO"));
    Term->setAccessibleName(QStringLiteral("World text"));
    Term->setAccessibleDescription(QStringLiteral("What the world sent: the scroll-back, then the screen"));
    Chat->setAccessibleName(QStringLiteral("Chat pane"));
    Chat->setAccessibleDescription(QStringLiteral("Channel lines and pages of this world"));

    m_body->setAutoFillBackground(true);
    // Both displays and the WHO label live in the body; the chat pane and the label stay hidden
    // until layoutDisplays shows the pane.
    Term->setParent(m_body);
    Chat->setParent(m_body);
    lblWHO->setParent(m_body);
    lblWHO->hide();
    Chat->hide();
    setWidget(m_body);

    for (TerminalDisplay* display : { Term, Chat }) {
        connect(display, &TerminalDisplay::keyDown, this, &frmOpen::keyDown);
        connect(display, &TerminalDisplay::keyPress, this, &frmOpen::keyPress);
    }

    // layoutDisplays restarts this timer on each call, so a run of resizes ends in one notice.
    m_sizeNotice->setSingleShot(true);
    m_sizeNotice->setInterval(kSizeNoticeQuietMs);
    connect(m_sizeNotice, &ClockTimer::timeout, this, &frmOpen::tellSize);
    // The wrap column of the new world's site is set before it connects, with no resize.
    connect(IPPort1, &TcpConnection::connectedEvent, this, &frmOpen::tellSize);
}

QSize frmOpen::charactersShown() const
{
    // Columns are the viewport width over the cell width, capped by the wrap column when that is
    // positive, and at least 1: 800 pixels of 8-pixel cells give 100, and a wrap column of 80
    // makes it 80. A zero cell width gives 1.
    int columns = Term->cellWidth() > 0 ? int(Term->viewport()->width() / Term->cellWidth()) : 0;
    if (Term->ScreenColumns() > 0)
        columns = std::min(columns, Term->ScreenColumns());
    return { std::max(1, columns), Term->Rows() };
}

void frmOpen::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    tellSize();
}

void frmOpen::tellSize()
{
    // A hidden display has no width of its own yet; it is told when it is shown.
    if (!isVisible())
        return;
    const QSize size = charactersShown();
    IPPort1->setWindowSize(size.width(), size.height());
}

TextDisplay& frmOpen::term()
{
    return *Term;
}

TextDisplay& frmOpen::chat()
{
    return *Chat;
}

bool frmOpen::connected() const
{
    return IPPort1->Connected();
}

void frmOpen::setAcceptData(bool accept)
{
    IPPort1->setAcceptData(accept);
}

void frmOpen::send(const QByteArray& data)
{
    IPPort1->sendData(data);
}

bool frmOpen::whoArmed() const
{
    return lblWHO->text() == QStringLiteral("WHO");
}

void frmOpen::disarmWho()
{
    lblWHO->clear();
}

void frmOpen::layoutDisplays(bool chatShown, int chatHeight, bool scrollBars)
{
    m_chatShown = chatShown;
    m_chatHeight = chatHeight;
    Term->setScrollBarVisible(scrollBars);
    Chat->setScrollBarVisible(scrollBars);
    const QSize area = m_body->size();
    // A thin bar in the window's own colour tells the chat pane from the main display.
    const int bar = chatShown ? kChatDivider : 0;
    // With a 600-pixel body and a 100-pixel chat pane, Term gets 600 − 100 − 4 = 496 pixels, and
    // the pane starts at 500.
    const int termHeight = std::max(0, chatShown ? area.height() - chatHeight - bar : area.height());
    Term->setGeometry(0, 0, area.width(), termHeight);
    if (Term->lineHeight() > 0)
        Term->setRows(std::max(1, int(std::lround(double(termHeight) / Term->lineHeight()))));
    if (chatShown) {
        // The chat pane is never taller than the whole body.
        Chat->setGeometry(0, termHeight + bar, area.width(), std::min(chatHeight, area.height()));
        Chat->show();
        if (Chat->lineHeight() > 0)
            Chat->setRows(std::max(1, int(std::lround(double(Chat->height()) / Chat->lineHeight()))));
    } else {
        Chat->hide();
    }
    m_sizeNotice->start();
}

} // namespace lanthorn
