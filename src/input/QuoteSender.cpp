/*
 * Sends a file's lines to one world slot on a timer. Start loads the lines and starts tmQuote, and
 * each tick sends one line or ends the quote. Every ending goes through finish, which resets the
 * state. The toolbar follows along through the started, cancelRequested and ended signals.
 */
#include "input/QuoteSender.h"

#include "core/Clock.h"
#include "core/Program.h"
#include "input/QuoteFormat.h"

namespace lanthorn {

namespace {
const QString kConnectionLost = QStringLiteral("Quoting Stopped, Connection Lost!");
} // namespace

QuoteSender::QuoteSender(Program& program, QuoteWorlds& worlds, QObject* parent)
    : QObject(parent)
    , tmQuote(new ClockTimer(program.services.clock(), this))
    , m_program(program)
    , m_worlds(worlds)
{
    tmQuote->setObjectName(QStringLiteral("tmQuote"));
    connect(tmQuote, &ClockTimer::timeout, this, &QuoteSender::tmQuote_Timer);
}

QuoteSender::~QuoteSender() = default;

void QuoteSender::Start(int slot, int delayMs, const QString& prefix, QByteArray text)
{
    // Assigning new lines drops the rest of any running quote. Clearing the cancel flag keeps an
    // earlier cancel from stopping the new quote.
    m_lines = QuoteFileLines(std::move(text));
    m_slot = slot;
    m_prefix = prefix;
    m_cancel = false;
    m_running = true;
    tmQuote->start(delayMs);
    Q_EMIT started();
}

void QuoteSender::Cancel()
{
    // A second cancel of the same quote emits nothing, so cancelRequested comes at most once per
    // quote.
    if (!m_running || m_cancel)
        return;
    m_cancel = true;
    Q_EMIT cancelRequested();
}

void QuoteSender::WorldReleased(int slot)
{
    // The slot's display was cleared with it: no "Quote Complete" line is left there.
    if (m_running && slot == m_slot)
        finish(false, kConnectionLost, MessageKind::Information);
}

void QuoteSender::tmQuote_Timer()
{
    if (!m_running)
        return;
    // The end is checked before a cancel, so a cancel that comes after the last line was sent ends
    // with "Quote Complete" and no cancel message.
    if (m_lines.atEnd()) {
        finish(true);
        return;
    }
    if (m_cancel) {
        finish(true, QStringLiteral("Quoting Stopped, Cancelled"), MessageKind::Information);
        return;
    }
    if (!m_worlds.isConnected(m_slot)) {
        finish(true, kConnectionLost, MessageKind::Information);
        return;
    }
    try {
        m_worlds.send(m_slot, QuoteWireLine(m_prefix, m_lines.takeLine()));
    } catch (const LanthornError& error) {
        // A lost connection still leaves the complete line, but an out-of-range slot gets none,
        // since showInDisplay would use that same slot.
        if (error.number() == ErrorNumber::NotConnected)
            finish(true, kConnectionLost, MessageKind::Information);
        else if (error.number() == ErrorNumber::SubscriptOutOfRange)
            finish(false, kConnectionLost, MessageKind::Information);
        else
            finish(false,
                QStringLiteral("An Error Occurred While Attempting to Quote: ") + QString::number(error.number())
                    + error.description(),
                MessageKind::Warning);
    }
}

void QuoteSender::finish(bool completeLine, const QString& message, int kind)
{
    // State is reset and the text freed before anything is shown or signalled, so whatever handles
    // ended or the message sees no quote running.
    m_running = false;
    m_cancel = false;
    tmQuote->stop();
    m_lines = {};
    if (completeLine)
        m_worlds.showInDisplay(m_slot, kQuoteCompleteLine);
    Q_EMIT ended();
    if (!message.isEmpty())
        m_program.ShowMessage(message, kind);
}

} // namespace lanthorn
