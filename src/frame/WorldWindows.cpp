/*
 * Keeps one world window per slot, created the first time the slot is asked for and reused for the
 * rest of the run, and ties it to three views of the same ProgramState: the world area's active
 * window, the Worlds menu entries and the toolbar's activity list. Every way of choosing a world
 * (window activation, a menu entry, a double-click or Enter on an activity entry, toggling) goes
 * through showWorld or ActivateWorldWindow. These set CurrentWorld, retitle the frame, lay the
 * window out and drop the world's activity entry. Activity entries are tied to worlds only by the
 * number their text begins with (slot + 1). RebuildWorldList releases the free slots through
 * resetSlot, which emits slotReset so that other per-slot state is cleared too.
 */
#include "frame/WorldWindows.h"

#include "core/Program.h"
#include "core/SettingsValues.h"
#include "frame/MDILanthorn.h"
#include "frame/Twips.h"
#include "frame/WorldTitle.h"
#include "frame/frmOpen.h"
#include "frame/frmTool.h"
#include "input/SendHistory.h"
#include "platform/TcpConnection.h"
#include "platform/TerminalDisplay.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QShortcut>

namespace lanthorn {

namespace {
}

WorldWindows::WorldWindows(Program& program, MDILanthorn& frame, frmTool& toolbar)
    : m_program(program)
    , m_frame(frame)
    , m_toolbar(toolbar)
{
    // Only visible world windows count: a released slot's window is hidden, and activating it must
    // not make the free slot current.
    connect(m_frame.worldArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (auto* window = qobject_cast<frmOpen*>(sub); window && window->isVisible())
            ActivateWorldWindow(window);
    });
    // Each menu entry reports only its position; worldEntryClicked reads the slot from the entry's
    // data, because entries follow the order of the worlds in use, not the slots.
    for (std::size_t i = 0; i < m_frame.mnuArray.size(); ++i)
        connect(m_frame.mnuArray[i], &QAction::triggered, this, [this, i] { worldEntryClicked(int(i)); });
    connect(m_toolbar.lworlds, &QListWidget::itemDoubleClicked, this, &WorldWindows::activityDoubleClicked);
    // Enter on the entry that has the keyboard's attention does what a double-click does.
    for (const QKeySequence& key : { QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) }) {
        // A widget shortcut fires only while the list itself has the focus, so Enter typed in the
        // input box is not taken by it.
        auto* shortcut = new QShortcut(key, m_toolbar.lworlds, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (QListWidgetItem* entry = m_toolbar.lworlds->currentItem())
                activityDoubleClicked(entry);
        });
    }
}

// Pads m_windows with null pointers up to the slot: asking for slot 3 on an empty list appends
// four nulls and then creates only the window of slot 3. The slot must not be negative.
frmOpen* WorldWindows::window(int slot)
{
    while (m_windows.size() <= slot)
        m_windows.append(nullptr);
    if (!m_windows[slot]) {
        auto* created = new frmOpen(slot, m_program.services.clock());
        m_frame.worldArea()->addSubWindow(created);
        m_windows[slot] = created;
        // The handler captures the window itself, so it knows which world dropped without
        // searching m_windows.
        connect(
            created->IPPort1, &TcpConnection::disconnectedEvent, this, [this, created] { worldDisconnected(created); });
        // Loading comes before the signal, so listeners get a window with its colours set and its
        // screen cleared.
        loadWindow(created);
        Q_EMIT windowCreated(created);
    }
    return m_windows[slot];
}

// Skips the null padding of slots never used; the result keeps slot order.
QList<frmOpen*> WorldWindows::windows() const
{
    QList<frmOpen*> created;
    for (frmOpen* window : m_windows) {
        if (window)
            created.append(window);
    }
    return created;
}

// Applies the screen colours, clears the main display, resets the send history's cursor and shows
// the new window's caption as the frame title.
void WorldWindows::loadWindow(frmOpen* window)
{
    const ScreenDefaults& screen = m_program.state.Screen;
    window->Term->setBackColor(screen.TBColor);
    window->Term->setForeColor(screen.TFColor);
    window->Term->Disp(kClearScreen);
    SendHistory(m_program.state).ResetCursor();
    m_frame.setWindowTitle(window->caption());
}

void WorldWindows::worldDisconnected(frmOpen* window)
{
    // The world ended the connection: the slot stays in use until the player closes it.
    const QString reason = window->IPPort1->disconnectReason();
    window->IPPort1->setConnected(false);
    if (!reason.isEmpty())
        window->Term->Disp("\x1b[1m\x1b[31m" + reason.toUtf8() + "\r\n");
    window->Term->Disp(QByteArray("\x1b[1m") + "\x1b[34mDisconnected from this world." + "\r\n");
    m_program.Announce(window->caption() + QStringLiteral(": Disconnected from this world."));
    window->setCaption(window->caption() + QStringLiteral("[Disconnected]"));
    // The frame title follows the caption only while this world is the current one.
    if (window->slot() == m_program.state.CurrentWorld)
        m_frame.setWindowTitle(window->caption());
    if (focusInput)
        focusInput();
}

void WorldWindows::LayoutWorldWindow(frmOpen* window)
{
    if (!window)
        return;
    const int slot = window->slot();
    // A slot outside WorldStates gets no chat pane.
    const bool split = slot < m_program.state.WorldStates.size() && m_program.state.WorldStates[slot].SplitScreen;
    const QSize area = m_frame.worldArea()->viewport()->size();
    window->setGeometry(0, 0, area.width(), area.height());
    // The chat pane height is converted from twips (1/1440 inch each) to this window's pixels; the
    // scroll bars follow the menu's check mark.
    window->layoutDisplays(split, TwipsToPixels(kChatPaneTwips, window), m_frame.mnuScrollbars->isChecked());
}

// Hidden windows are skipped; they are laid out when they are activated.
void WorldWindows::layoutAll()
{
    for (frmOpen* window : windows()) {
        if (window->isVisible())
            LayoutWorldWindow(window);
    }
}

// Creates the slot's window if it has none yet.
void WorldWindows::showWorld(int slot)
{
    frmOpen* shown = window(slot);
    shown->move(0, 0);
    shown->show();
    m_frame.worldArea()->setActiveSubWindow(shown);
    // Activating a window that is already the active one reports nothing; it is current anyway.
    if (m_program.state.CurrentWorld != slot)
        ActivateWorldWindow(shown);
}

void WorldWindows::ActivateWorldWindow(frmOpen* window)
{
    ProgramState& state = m_program.state;
    const int slot = window->slot();
    // A slot outside WorldStates changes nothing, not even the title.
    if (slot < 0 || slot >= state.WorldStates.size())
        return;
    state.CurrentWorld = slot;
    m_frame.setWindowTitle(window->caption());
    // reconnecting may be unset, so it is tested before it is called: Disconnect is enabled for a
    // live connection or a pending reconnect.
    m_frame.mnuDisconnect->setEnabled(window->IPPort1->Connected() || (reconnecting && reconnecting(slot)));
    LayoutWorldWindow(window);
    // The world is on screen now, so its entry in the list of unseen activity goes.
    if (state.WorldStates[slot].ActivityListed)
        removeActivity(slot);
    updateToolbarLabels();
}

void WorldWindows::updateToolbarLabels()
{
    const ProgramState& state = m_program.state;
    // CurrentWorld is used as an index unchecked, so it must be within WorldStates.
    const WorldState& world = state.WorldStates[state.CurrentWorld];
    m_toolbar.lblAnnounce->setText(world.Logging ? QStringLiteral("Logging.") : QString());
    const frmOpen* current = state.CurrentWorld < m_windows.size() ? m_windows[state.CurrentWorld] : nullptr;
    m_toolbar.lblPause->setText(
        world.Paused && current ? current->caption() + QStringLiteral(" is Paused!") : QString());
}

// Returns the new entry's position: with two entries already listed, the third gets 2. The caption
// must begin with the world's number (slot + 1), since renumberActivities and
// activityDoubleClicked read the slot back from it.
int WorldWindows::AddActivity(const QString& caption)
{
    m_toolbar.lworlds->addItem(caption);
    return m_toolbar.lworlds->count() - 1;
}

void WorldWindows::removeActivity(int slot)
{
    WorldState& world = m_program.state.WorldStates[slot];
    if (world.ActivityIndex >= 0 && world.ActivityIndex < m_toolbar.lworlds->count())
        delete m_toolbar.lworlds->takeItem(world.ActivityIndex);
    world.ActivityListed = false;
    world.ActivityIndex = -1;
    // Removal shifts the later entries up: after removing entry 1 of three, the former entry 2 is
    // entry 1.
    renumberActivities();
}

void WorldWindows::renumberActivities()
{
    // Each entry begins with its world's number (slot + 1); the worlds learn their entry's
    // position again.
    QList<WorldState>& worlds = m_program.state.WorldStates;
    for (int i = 0; i < m_toolbar.lworlds->count(); ++i) {
        // An entry "3 …" belongs to slot 2; a number that gives no valid slot leaves no world
        // updated.
        const int slot = int(NumericValue(m_toolbar.lworlds->item(i)->text())) - 1;
        if (slot >= 0 && slot < worlds.size())
            worlds[slot].ActivityIndex = i;
    }
}

void WorldWindows::activityDoubleClicked(QListWidgetItem* item)
{
    const int slot = int(NumericValue(item->text())) - 1;
    // A world no longer in use is not reopened from a leftover entry.
    if (slot < 0 || slot >= m_program.state.WorldStates.size() || !m_program.state.WorldStates[slot].InUse)
        return;
    showWorld(slot);
    if (focusInput)
        focusInput();
}

void WorldWindows::worldEntryClicked(int entry)
{
    bool ok = false;
    // The slot comes from the data RebuildWorldList stored; an entry that was never filled fails
    // toInt and is ignored.
    const int slot = m_frame.mnuArray[std::size_t(entry)]->data().toString().toInt(&ok);
    if (!ok || slot < 0 || slot >= m_program.state.WorldStates.size())
        return;
    showWorld(slot);
    if (focusInput)
        focusInput();
}

// k counts the listed worlds, and each gets the next menu entry. The index is clamped to the last
// entry, so with three entries and five worlds, the third, fourth and fifth world all write entry
// 2, and the last of them stays.
void WorldWindows::RebuildWorldList()
{
    ProgramState& state = m_program.state;
    int k = 0;
    for (int i = 0; i < state.WorldStates.size(); ++i) {
        // A world still being connected is listed when its connection comes up.
        if (state.WorldStates[i].InUse && state.WorldStates[i].Connecting)
            continue;
        if (state.WorldStates[i].InUse) {
            QAction* entry = m_frame.mnuArray[std::size_t(std::min(k, kWorldMenuEntries - 1))];
            const SiteRecord* site = state.findSiteOf(i);
            const QString name = site ? WorldTitle(*site) : QString();
            entry->setText(QString::number(i + 1) + QStringLiteral(". ") + name);
            entry->setData(QString::number(i));
            entry->setVisible(true);
            ++k;
        } else {
            resetSlot(i);
        }
    }
    state.WorldMenuCount = k;
    state.LastWorldIndex = k;
    // With no world listed, slot 0 is shown and made current.
    if (k == 0) {
        state.CurrentWorld = 0;
        window(0)->show();
        ActivateWorldWindow(window(0));
    }
    // Entries left over from a longer list are hidden.
    for (int entry = k; entry < kWorldMenuEntries; ++entry)
        m_frame.mnuArray[std::size_t(entry)]->setVisible(false);
    // LastWorldIndex is k, so with no world listed ToggleWorld returns at once.
    ToggleWorld();
    if (focusInput)
        focusInput();
}

void WorldWindows::resetSlot(int slot)
{
    if (slot < m_windows.size() && m_windows[slot]) {
        frmOpen* released = m_windows[slot];
        released->IPPort1->setConnected(false);
        // A pause ends with the world: the next world played here must get its text.
        released->IPPort1->setAcceptData(true);
        // The released window keeps its object but gives up its size and text.
        released->setGeometry(0, 0, 0, 0);
        released->Term->setScreenText(QString());
        released->Chat->setScreenText(QString());
        released->Chat->setScrollbackRows(0);
        // Chat's scroll-back is emptied and then given 100 rows again, while Term's stays at 0.
        released->Chat->setScrollbackRows(100);
        released->Chat->hide();
        released->Term->setScrollbackRows(0);
        released->lblWHO->clear();
        released->hide();
        // Same caption as a newly constructed window.
        released->setCaption(QStringLiteral("Lanthorn"));
    }
    // A released world's activity entry goes too, so that no entry points at a free slot.
    if (m_program.state.WorldStates[slot].ActivityListed)
        removeActivity(slot);
    // Everything the world played is set back to defaults; SiteIndex is left as it is.
    WorldState& world = m_program.state.WorldStates[slot];
    world.InUse = false;
    world.Connecting = false;
    world.Logging = false;
    world.ActivityIndex = -1;
    world.LogFileName.clear();
    world.LogSize = 0;
    world.LogPart = 0;
    world.SplitScreen = false;
    world.PuppetsToChat = false;
    world.PagesToChat = false;
    world.Paused = false;
    world.ReceiveBuffer.clear();
    // Emitted last, so listeners see the slot already reset.
    Q_EMIT slotReset(slot);
}

void WorldWindows::ToggleWorld()
{
    ProgramState& state = m_program.state;
    // LastWorldIndex is 0 when RebuildWorldList listed no world.
    if (state.LastWorldIndex == 0)
        return;
    state.ToggleIndex = state.CurrentWorld;
    // n is the last slot index; advance wraps from n to 0, so with four slots, 3 is followed by 0.
    const int n = int(state.WorldStates.size()) - 1;
    if (n == 0) {
        state.LastWorldIndex = 0;
        state.ToggleIndex = 0;
        return;
    }
    const auto advance = [n](int index) { return index >= n ? 0 : index + 1; };
    state.ToggleIndex = advance(state.ToggleIndex);
    const int start = state.ToggleIndex;
    const auto listed = [&state](int slot) {
        const WorldState& world = state.WorldStates[slot];
        return world.InUse && !world.Connecting;
    };
    // The search starts after the current world and reaches it last, so with one listed world that
    // world is shown again. A full round without a listed world changes nothing.
    while (!listed(state.ToggleIndex)) {
        state.ToggleIndex = advance(state.ToggleIndex);
        if (state.ToggleIndex == start)
            return;
    }
    showWorld(state.ToggleIndex);
    if (focusInput)
        focusInput();
}

// Sites are matched by name; when several share it, the last one wins.
void WorldWindows::siteBookReloaded()
{
    ProgramState& state = m_program.state;
    for (int slot = 0; slot < state.WorldStates.size() && slot < m_windows.size(); ++slot) {
        frmOpen* window = m_windows[slot];
        if (!state.WorldStates[slot].InUse || !window)
            continue;
        int found = -1;
        for (int i = 0; i < state.Sites.size(); ++i) {
            if (state.Sites[i].Name == window->openedSite.Name)
                found = i;
        }
        if (found < 0) {
            // A site gone from the book is appended again as it was opened, so the world keeps its
            // settings.
            state.Sites.append(window->openedSite);
            found = int(state.Sites.size()) - 1;
        }
        // Both the world state and the window get the new index.
        state.WorldStates[slot].SiteIndex = found;
        window->setSiteIndex(found);
    }
}

} // namespace lanthorn
