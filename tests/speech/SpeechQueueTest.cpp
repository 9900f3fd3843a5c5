#include "speech/SpeechQueue.h"

#include "RecordingSpeaker.h"

#include <gtest/gtest.h>

namespace lanthorn::testing {
namespace {

QStringList lines(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QStringLiteral("line %1").arg(i));
    return out;
}

TEST(SpeechQueueTest, SpeaksOneAtATimeInTheOrderGiven)
{
    RecordingSpeaker speaker;
    SpeechQueue queue(speaker);
    for (const QString& line : lines(1, 5))
        queue.enqueue(line);
    EXPECT_EQ(speaker.said, QStringList { "line 1" }); // the rest waits for the first to end
    EXPECT_EQ(queue.waiting(), 4);
    EXPECT_EQ(speaker.finishAll(), lines(1, 5));
    EXPECT_FALSE(queue.speaking());
    // After a quiet spell the next line starts at once.
    queue.enqueue(QStringLiteral("again"));
    EXPECT_EQ(speaker.said.last(), "again");
}

TEST(SpeechQueueTest, ABurstBeyondTheBoundIsSummarisedWhereItsLinesWouldHaveBeen)
{
    struct Case {
        int burst;
        int finishedBeforeLate; // utterances that ended before one more line came; -1: none came
        QStringList expectedTail; // what is heard after "line 51"
    };
    const Case cases[] = {
        { 51, -1, {} }, // one speaking and fifty waiting: nothing left out
        { 52, -1, { "1 more line" } },
        { 120, -1, { "69 more lines" } },
        // One more line while the queue is still full joins the summary ...
        { 120, 0, { "70 more lines" } },
        // ... and once there is room again it is heard after the summary, in its turn.
        { 120, 1, { "69 more lines", "late" } },
        { 120, 30, { "69 more lines", "late" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.burst << " lines, " << c.finishedBeforeLate << " finished");
        RecordingSpeaker speaker;
        SpeechQueue queue(speaker, 50);
        for (const QString& line : lines(1, c.burst))
            queue.enqueue(line);
        for (int i = 0; i < c.finishedBeforeLate; ++i)
            speaker.finish();
        if (c.finishedBeforeLate >= 0)
            queue.enqueue(QStringLiteral("late"));
        EXPECT_EQ(speaker.finishAll(), lines(1, 51) + c.expectedTail);
    }
}

TEST(SpeechQueueTest, InterruptSpeaksAtOnceAndWhatWaitsFollowsClearForgetsIt)
{
    RecordingSpeaker speaker;
    SpeechQueue queue(speaker);
    queue.enqueue(QStringLiteral("a"));
    queue.enqueue(QStringLiteral("b"));
    queue.interrupt(QStringLiteral("now"));
    EXPECT_EQ(speaker.stops, 1);
    EXPECT_EQ(speaker.finishAll(), (QStringList { "a", "now", "b" }));

    queue.enqueue(QStringLiteral("c"));
    queue.enqueue(QStringLiteral("d"));
    queue.clear();
    EXPECT_EQ(speaker.stops, 2);
    EXPECT_EQ(queue.waiting(), 0);
    EXPECT_EQ(speaker.finishAll().last(), "c"); // d is never said
    queue.enqueue(QStringLiteral("e")); // and speech starts again with the next line
    EXPECT_EQ(speaker.said.last(), "e");
}

} // namespace
} // namespace lanthorn::testing
