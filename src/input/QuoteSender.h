#pragma once

#include "input/QuoteFileLines.h"

#include <QObject>
#include <QString>

namespace lanthorn {

class ClockTimer;
class Program;

/// What a running quote needs of the worlds, by world slot.
class QuoteWorlds {
public:
    virtual ~QuoteWorlds() = default;

    virtual bool isConnected(int slot) = 0;
    /// Sends the bytes as they are; raises LanthornError when that fails.
    virtual void send(int slot, const QByteArray& bytes) = 0;
    /// Writes text into the world's main display only; nothing is sent.
    virtual void showInDisplay(int slot, const QByteArray& text) = 0;
};

/// The quote being sent: one line of a file per tick of `tmQuote` to the world it was started
/// for, whatever world the player goes to meanwhile. One quote runs at a time.
///
/// A quote ends when its lines are all sent (one delay after the last line), when the player
/// cancelled it (at the next tick), when its world is no longer connected (at the next tick),
/// or at once when its world's slot is released. However it ends, the timer is stopped and
/// the quote is over before any message is shown, so nothing fires underneath a message box.
class QuoteSender : public QObject {
    Q_OBJECT
public:
    QuoteSender(Program& program, QuoteWorlds& worlds, QObject* parent = nullptr);
    ~QuoteSender() override;

    ClockTimer* const tmQuote;

    bool isRunning() const { return m_running; }
    /// The player cancelled the running quote; it stops at the next tick.
    bool cancelPending() const { return m_running && m_cancel; }
    /// The world slot of the running quote (-1 when none runs).
    int world() const { return m_running ? m_slot : -1; }

    /// Starts quoting the text to a world slot, each line with the prefix (see QuoteWireLine),
    /// one line every delay; the first line goes one delay from now. A quote still running is
    /// replaced.
    void Start(int slot, int delayMs, const QString& prefix, QByteArray text);

    /// The toolbar's "Cancel Quote": the quote stops at its next tick.
    void Cancel();

    /// A world slot was released: a quote to it stops now, so that not one more line goes to
    /// whatever world takes the slot next.
    void WorldReleased(int slot);

Q_SIGNALS:
    void started();
    void cancelRequested();
    void ended();

private:
    void tmQuote_Timer();
    /// Ends the quote; with completeLine the "Quote Complete" line is shown in the world's
    /// display. The message (when there is one) comes last.
    void finish(bool completeLine, const QString& message = {}, int kind = 0);

    Program& m_program;
    QuoteWorlds& m_worlds;
    bool m_running = false;
    bool m_cancel = false;
    int m_slot = -1;
    QString m_prefix;
    QuoteFileLines m_lines;
};

/// The line a finished quote leaves in its world's display.
inline const QByteArray kQuoteCompleteLine = "     ---------Quote Complete---------\r\n";

} // namespace lanthorn
