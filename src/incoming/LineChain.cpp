#include "incoming/LineChain.h"

#include "core/Program.h"
#include "incoming/AnsiText.h"
#include "incoming/ChatRouting.h"
#include "incoming/IncomingMainFrame.h"
#include "incoming/IncomingWorldWindow.h"
#include "incoming/MarkNewActivity.h"
#include "incoming/ReceiveBuffer.h"
#include "incoming/Reception.h"
#include "incoming/ShownTextListener.h"
#include "incoming/Triggers.h"

#include <QScopeGuard>
#include <algorithm>
#include <cstring>
#include <utility>

namespace lanthorn {

namespace {

/// An escape fragment longer than this is no sequence a world would send; it is dropped
/// rather than carried, so that a world cannot make the carry grow without end.
constexpr qsizetype kLongestCarry = 256;

bool containsBellOrTab(const QByteArray& text)
{
    const auto size = std::size_t(text.size());
    return std::memchr(text.constData(), Ctl::Bel, size) || std::memchr(text.constData(), Ctl::Tab, size);
}

} // namespace

LineChain::LineChain(Program& program, IncomingMainFrame& frame)
    : m_program(program)
    , m_frame(frame)
    , m_filters(program)
    , m_triggerGuard(program.services.clock())
    , m_bell(program.services)
{
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    QObject::connect(&m_nextSlice, &QTimer::timeout, &m_nextSlice, [this] { runSlice(); });
}

void LineChain::DataIn(IncomingWorldWindow& window, QByteArray& text, bool endOfLine)
{
    if (m_running || !m_waiting.empty()) {
        // Busy: the unit waits its turn behind those already waiting.
        // A copy: the connection fills its buffer again with the next unit.
        m_waiting.push_back({ &window, text, endOfLine });
        hold(window);
        return;
    }
    {
        m_running = true;
        const auto finished = qScopeGuard([this] { m_running = false; });
        dispatch(window, text, endOfLine);
    }
    if (!m_waiting.empty())
        runSlice();
    else if (!m_held.empty())
        releaseHeld(); // the units that held them were dropped
}

void LineChain::runSlice()
{
    // Inside a unit (a box's event loop let the timer run) the unit's caller goes on instead.
    if (m_running)
        return;
    const Clock& clock = m_program.services.clock();
    const qint64 start = clock.steadyMs();
    {
        m_running = true;
        const auto finished = qScopeGuard([this] { m_running = false; });
        while (!m_waiting.empty()) {
            Unit unit = std::move(m_waiting.front());
            m_waiting.pop_front();
            dispatch(*unit.window, unit.text, unit.endOfLine);
            if (!m_waiting.empty() && clock.steadyMs() - start >= kSliceMs) {
                m_nextSlice.start();
                return;
            }
        }
    }
    releaseHeld();
}

void LineChain::hold(IncomingWorldWindow& window)
{
    // Also when it is held already: the player may have ended a pause meanwhile.
    window.setAcceptData(false);
    if (std::find(m_held.begin(), m_held.end(), &window) == m_held.end())
        m_held.push_back(&window);
}

void LineChain::releaseHeld()
{
    const QList<WorldState>& worlds = m_program.state.WorldStates;
    for (IncomingWorldWindow* window : std::exchange(m_held, {})) {
        const int slot = window->slot();
        if (slot >= 0 && slot < worlds.size() && worlds[slot].Paused)
            continue;
        window->setAcceptData(true);
    }
}

void LineChain::ResetWorld(int slot)
{
    m_carries.remove(slot);
    m_triggerGuard.forget(slot);
    m_bell.forget(slot);
    std::erase_if(m_waiting, [slot](const Unit& unit) { return unit.window->slot() == slot; });
    // The slot's connection is used again by the next world played there.
    std::erase_if(m_held, [slot](IncomingWorldWindow* window) {
        if (window->slot() != slot)
            return false;
        window->setAcceptData(true);
        return true;
    });
    if (!m_running && m_waiting.empty())
        releaseHeld();
}

void LineChain::dispatch(IncomingWorldWindow& window, QByteArray& text, bool endOfLine)
{
    try {
        const SiteRecord& record = std::as_const(m_program.state).site(window.siteIndex());
        const DisplaySettings settings = DisplaySettings::of(record);
        if (record.Type == kSiteTypeMush) {
            if (!endOfLine)
                return;
            if (text.endsWith(Ctl::Cr))
                text.chop(1);
            if (text.contains(Ctl::Cr))
                text.removeIf([](char c) { return c == Ctl::Cr; });
            ProcessMushLine(text, window, settings);
        } else if (record.Type == kSiteTypeMud) {
            ProcessMudChunk(text, window, settings);
        }
    } catch (const LanthornError& error) {
        // A unit for a slot that is gone: the world list is put in order. Any other failure
        // ends this unit; the next one starts afresh.
        if (error.number() == ErrorNumber::SubscriptOutOfRange)
            m_frame.RebuildWorldList();
    }
}

void LineChain::takeCarry(int slot, QByteArray& text)
{
    if (m_carries.isEmpty())
        return;
    const auto carry = m_carries.find(slot);
    if (carry == m_carries.end())
        return;
    text.prepend(*carry);
    m_carries.erase(carry);
}

QByteArray LineChain::plainTextKeepingCarry(int slot, QByteArray& text)
{
    PlainText plain = DerivePlainText(text);
    if (plain.complete < text.size()) {
        // The unfinished sequence is shown once, at the front of the world's next unit.
        if (text.size() - plain.complete <= kLongestCarry)
            m_carries.insert(slot, text.sliced(plain.complete));
        text.truncate(plain.complete);
    }
    return std::move(plain.plain);
}

void LineChain::activityNotice(IncomingWorldWindow& window)
{
    ProgramState& state = m_program.state;
    if (!m_frame.isMinimized() || !m_frame.notifyChecked() || state.NotifyPending != 0)
        return;
    const QString caption = window.caption();
    m_program.ShowMessage(QStringLiteral("Activity in ") + caption, MessageKind::Information);
    state.NotifyPending = 1;
    m_frame.setCaption(QStringLiteral("ACTIVITY:") + caption);
}

void LineChain::runTriggers(const QByteArray& text, IncomingWorldWindow& window, const DisplaySettings& site)
{
    const int slot = window.slot();
    if (m_triggerGuard.isPaused(slot))
        return;
    RunTriggers(m_program, m_filters, m_triggerGuard, text, window);
    if (m_triggerGuard.isPaused(slot)) {
        // Told once, in the world's own display: a box would stop every world.
        TextDisplay& term = window.term();
        term.Disp(QByteArray(kTriggersPausedNotice));
        site.applyColours(term);
    }
}

void LineChain::ProcessMushLine(QByteArray& text, IncomingWorldWindow& window, const DisplaySettings& site)
{
    ProgramState& state = m_program.state;
    const int slot = window.slot();
    takeCarry(slot, text);
    if (containsBellOrTab(text) && ExpandBellsAndTabs(text))
        m_bell.ring(slot);
    if (text.size() >= 4 && std::memcmp(text.constData(), "1234", 4) == 0) {
        m_frame.GrabResult(text);
        return;
    }
    const QByteArray plain = plainTextKeepingCarry(slot, text);

    if (state.world(slot).Logging)
        m_frame.LogLine(plain, slot);
    AppendToReceiveBuffer(state.world(slot).ReceiveBuffer, "\r\n", plain);

    // Gags see the received text, triggers the plain text.
    if (state.Features.GagsEnabled != 0 && m_filters.IsGagged(text))
        return;
    if (state.Features.TriggersEnabled != 0)
        runTriggers(plain, window, site);

    if (state.Features.WhoWindowEnabled != 0 && window.whoArmed()) {
        if (slot == state.CurrentWorld) {
            m_frame.WhoCapture(text, window);
        } else {
            m_frame.WhoCancel(window);
            window.disarmWho();
        }
    }
    if (slot != state.CurrentWorld)
        MarkNewActivity(m_program, m_frame, window, site);
    activityNotice(window);
    if (m_listener && m_listener->listening())
        m_listener->unitShown(slot, plain);

    TextDisplay& target
        = RouteMushLine(plain, state.world(slot)) == DisplayTarget::Chat ? window.chat() : window.term();
    m_writer.DisplayMushText(text, site, m_filters.hilites(), target);
}

void LineChain::ProcessMudChunk(QByteArray& text, IncomingWorldWindow& window, const DisplaySettings& site)
{
    ProgramState& state = m_program.state;
    const int slot = window.slot();
    takeCarry(slot, text);
    if (text.contains(Ctl::Bel)) {
        ExpandBellsAndTabs(text);
        m_bell.ring(slot);
    }
    const QByteArray plain = plainTextKeepingCarry(slot, text);
    if (text.isEmpty())
        return; // only the start of an escape sequence arrived

    if (state.world(slot).Logging)
        m_frame.LogLine(plain, slot);
    AppendToReceiveBuffer(state.world(slot).ReceiveBuffer, {}, plain);

    // Gags and triggers both see the received chunk.
    if (state.Features.GagsEnabled != 0 && m_filters.IsGagged(text))
        return;
    if (state.Features.TriggersEnabled != 0)
        runTriggers(text, window, site);

    if (slot != state.CurrentWorld)
        MarkNewActivity(m_program, m_frame, window, site);
    activityNotice(window);
    if (m_listener && m_listener->listening())
        m_listener->unitShown(slot, plain);
    m_writer.DisplayMudText(text, site, m_filters.hilites(), window.term());
}

} // namespace lanthorn
