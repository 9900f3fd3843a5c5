// The quote being sent: one line per tick of the program's clock, and every way it ends.
#include "input/QuoteSender.h"

#include "ProgramTest.h"
#include "QtPrinters.h"
#include "core/Clock.h"

#include <optional>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

/// Worlds that record what the quote sends and shows.
class FakeQuoteWorlds : public QuoteWorlds {
public:
    // One connected flag answers for every slot; a case clears it so that the next tick sees a
    // lost connection.
    bool isConnected(int) override { return connected; }
    void send(int slot, const QByteArray& bytes) override
    {
        // When a failure is set, every send throws it instead of recording the bytes, which drives
        // the sender's error handling.
        if (failure)
            throw *failure;
        sent.append({ slot, bytes });
    }
    void showInDisplay(int slot, const QByteArray& text) override { shown.append({ slot, text }); }

    bool connected = true;
    std::optional<LanthornError> failure;
    QList<std::pair<int, QByteArray>> sent;
    QList<std::pair<int, QByteArray>> shown;
};

class QuoteSenderTest : public ProgramTest {
protected:
    // Declared before sender, which is built with a reference to it, so the fake exists first and
    // outlives the sender.
    FakeQuoteWorlds worlds;
    QuoteSender sender { program, worlds };
    // The program's clock is fake: the sender's timer fires only when advance moves its time on.
    FakeClock& clock = services.fakeClock;

    // Drops the slot numbers, for checks that care only about which lines went and in what order.
    QList<QByteArray> sentBytes() const
    {
        QList<QByteArray> bytes;
        for (const auto& [slot, text] : worlds.sent)
            bytes.append(text);
        return bytes;
    }
};

TEST_F(QuoteSenderTest, OneLinePerDelayToItsWorldThenCompleteOneDelayAfterTheLast)
{
    int started = 0;
    int ended = 0;
    QObject::connect(&sender, &QuoteSender::started, [&] { ++started; });
    QObject::connect(&sender, &QuoteSender::ended, [&] { ++ended; });
    // Slot 2, a 1500 ms delay, the Say prefix and two lines, one ended by CR LF and one by LF.
    sender.Start(2, 1500, "Say", "one\r\ntwo\n");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(sender.world(), 2);
    EXPECT_EQ(sender.tmQuote->objectName(), "tmQuote");

    // Trace: line one is due at 1500 ms, line two at 3000 and the complete line at 4500.
    clock.advance(1499);
    EXPECT_TRUE(worlds.sent.isEmpty()) << "the first line goes one delay after the start";
    clock.advance(1);
    // The prefix goes in lower case and every line ends in LF CR, whatever ended it in the file.
    EXPECT_EQ(worlds.sent, (QList<std::pair<int, QByteArray>> { { 2, "say one\n\r" } }));
    clock.advance(1500);
    EXPECT_EQ(sentBytes(), (QList<QByteArray> { "say one\n\r", "say two\n\r" }));
    EXPECT_TRUE(worlds.shown.isEmpty());
    EXPECT_TRUE(sender.isRunning());

    clock.advance(1500);
    EXPECT_EQ(worlds.shown, (QList<std::pair<int, QByteArray>> { { 2, "     ---------Quote Complete---------\r\n" } }));
    EXPECT_FALSE(sender.isRunning());
    // Once ended, the sender names no world and reports -1.
    EXPECT_EQ(sender.world(), -1);
    EXPECT_EQ(ended, 1);
    // No timer call is left waiting on the clock after the quote ends.
    EXPECT_EQ(clock.pendingCalls(), 0);
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(QuoteSenderTest, AnEmptyFileEndsAtTheFirstTickWithOnlyTheCompleteLine)
{
    // With empty bytes there is no line to send, so the tick at 1000 ms goes straight to the
    // complete line.
    sender.Start(0, 1000, "Raw", {});
    clock.advance(1000);
    EXPECT_TRUE(worlds.sent.isEmpty());
    EXPECT_EQ(worlds.shown.size(), 1);
    EXPECT_FALSE(sender.isRunning());
}

// Every way a quote stops early. The quote is to slot 1 and has sent its first line when the
// cause comes; the tick after it ends the quote (a released slot ends it at once).
TEST_F(QuoteSenderTest, StoppingEarly)
{
    enum class Cause { Cancel, Disconnected, SendNotConnected, SendSlotGone, SendOther, SlotReleased };
    const struct {
        const char* name;
        Cause cause;
        QString message;
        MessageIcon icon;
        bool completeLine;
    } cases[] = {
        { "cancel", Cause::Cancel, "Quoting Stopped, Cancelled", MessageIcon::Information, true },
        { "disconnected", Cause::Disconnected, "Quoting Stopped, Connection Lost!", MessageIcon::Information, true },
        { "send: not connected", Cause::SendNotConnected, "Quoting Stopped, Connection Lost!", MessageIcon::Information,
            true },
        { "send: slot gone", Cause::SendSlotGone, "Quoting Stopped, Connection Lost!", MessageIcon::Information,
            false },
        { "send: other failure", Cause::SendOther, "An Error Occurred While Attempting to Quote: 5Invalid call",
            MessageIcon::Warning, false },
        { "slot released", Cause::SlotReleased, "Quoting Stopped, Connection Lost!", MessageIcon::Information, false },
    };
    // sender and worlds are shared by every case, so the fakes and the recorded messages are reset
    // each time and Start begins a fresh quote.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        worlds.connected = true;
        worlds.failure.reset();
        worlds.sent.clear();
        worlds.shown.clear();
        services.messages.clear();
        int cancelRequests = 0;
        // The lambda holds a reference to a local of this iteration, so the connection is removed
        // at the end of each case.
        const auto counting = QObject::connect(&sender, &QuoteSender::cancelRequested, [&] { ++cancelRequests; });
        sender.Start(1, 1000, "Raw", "one\ntwo\nthree\n");
        clock.advance(1000);
        // By 1000 ms the first of three lines has gone, which leaves two lines for the early stop
        // to cut off.
        ASSERT_EQ(worlds.sent.size(), 1);

        // From the case table: a cancel, a lost connection and a NotConnected send still show the
        // complete line, while SubscriptOutOfRange, any other error number and a released slot
        // show none; the other error is a warning whose text runs its number straight into its
        // description.
        switch (c.cause) {
        case Cause::Cancel:
            // The second Cancel must not ask again, so two calls give one cancelRequested.
            sender.Cancel();
            sender.Cancel();
            EXPECT_EQ(cancelRequests, 1);
            EXPECT_TRUE(sender.cancelPending());
            EXPECT_TRUE(sender.isRunning()) << "a cancel takes effect at the next tick";
            break;
        case Cause::Disconnected:
            worlds.connected = false;
            break;
        case Cause::SendNotConnected:
            worlds.failure = LanthornError(ErrorNumber::NotConnected, "Not connected");
            break;
        case Cause::SendSlotGone:
            worlds.failure = LanthornError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
            break;
        case Cause::SendOther:
            worlds.failure = LanthornError(5, "Invalid call");
            break;
        case Cause::SlotReleased:
            sender.WorldReleased(0);
            EXPECT_TRUE(sender.isRunning()) << "another slot's release is no concern of the quote";
            sender.WorldReleased(1);
            EXPECT_FALSE(sender.isRunning()) << "released: the quote stops at once";
            break;
        }
        // This is the tick at which the cause takes effect; for a released slot the quote has
        // already stopped, and no second message may appear.
        clock.advance(1000);
        EXPECT_FALSE(sender.isRunning());
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, c.message);
        EXPECT_EQ(services.messages[0].icon, c.icon);
        EXPECT_EQ(worlds.shown.size(), c.completeLine ? 1 : 0);
        // Ten more delays' worth of time, to show that no timer is left to send the third line.
        clock.advance(10000);
        EXPECT_EQ(worlds.sent.size(), 1) << "nothing is sent after the quote stopped";
        EXPECT_EQ(clock.pendingCalls(), 0);
        QObject::disconnect(counting);
    }
}

// However long the player leaves a stop message open, the quote's timer does not fire again
// underneath it.
TEST_F(QuoteSenderTest, NothingRunsUnderneathTheStopMessage)
{
    int ticksWhileShown = 0;
    // whileShown runs while the stop message is open, so advancing the clock inside it shows
    // whether the timer could still fire at that moment.
    services.whileShown = [&](const RecordedMessage&) {
        const qsizetype before = worlds.sent.size() + worlds.shown.size();
        clock.advance(5000);
        // Counts every send or display that happens during those 5000 ms; it must stay zero.
        ticksWhileShown += int(worlds.sent.size() + worlds.shown.size() - before);
        EXPECT_FALSE(sender.isRunning());
    };
    sender.Start(0, 1000, "Say", "one\ntwo\nthree\n");
    clock.advance(1000);
    // The tick at 2000 ms sees the lost connection and opens the stop message.
    worlds.connected = false;
    clock.advance(1000);
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(ticksWhileShown, 0);
    EXPECT_EQ(worlds.sent.size(), 1);
}

TEST_F(QuoteSenderTest, AStartSendsOnlyItsOwnLines)
{
    sender.Start(0, 1000, "Raw", "old one\nold two\n");
    clock.advance(1000);
    // A second Start while the first quote runs. At 1000 ms "old one" has gone, the new line goes
    // at 3000 ms and its complete line at 5000, and "old two" is never sent.
    sender.Start(1, 2000, "Emit", "new\n");
    clock.advance(2000);
    clock.advance(2000);
    EXPECT_EQ(worlds.sent, (QList<std::pair<int, QByteArray>> { { 0, "old one\n\r" }, { 1, "@emit new\n\r" } }));
    // Only the new quote shows a complete line; the quote it replaced shows none.
    EXPECT_EQ(worlds.shown.size(), 1);
    EXPECT_FALSE(sender.isRunning());
}

} // namespace
