/*
 * Feeds the speaker one entry at a time. speakNext runs when enqueue finds the queue idle, and
 * again from the speaker's finished callback, which the constructor sets and the destructor
 * clears. interrupt speaks ahead of the waiting entries without removing them.
 */
#include "speech/SpeechQueue.h"

#include "core/Speaker.h"

namespace lanthorn {

SpeechQueue::SpeechQueue(Speaker& speaker, int bound)
    : m_speaker(speaker)
    , m_bound(bound)
{
    m_speaker.finished = [this] { finished(); };
}

SpeechQueue::~SpeechQueue()
{
    m_speaker.finished = nullptr;
}

QString SpeechQueue::summary(int lines)
{
    return lines == 1 ? QStringLiteral("1 more line") : QStringLiteral("%1 more lines").arg(lines);
}

void SpeechQueue::enqueue(const QString& text)
{
    // Once bound lines are waiting, later lines only raise the count of a summary at the back.
    // Bound 50, with 50 waiting and three more arriving, gives one entry that is heard as "3 more
    // lines".
    if (m_waitingLines >= m_bound) {
        if (m_waiting.empty() || m_waiting.back().leftOut == 0)
            m_waiting.push_back({ {}, 0 });
        ++m_waiting.back().leftOut;
    } else {
        m_waiting.push_back({ text, 0 });
        ++m_waitingLines;
    }
    if (!m_speaking)
        speakNext();
}

void SpeechQueue::interrupt(const QString& text)
{
    m_speaker.stop();
    m_speaking = true;
    m_speaker.say(text);
}

void SpeechQueue::clear()
{
    m_speaker.stop();
    m_speaking = false;
    m_waiting.clear();
    m_waitingLines = 0;
}

void SpeechQueue::speakNext()
{
    if (m_waiting.empty()) {
        m_speaking = false;
        return;
    }
    Entry next = std::move(m_waiting.front());
    m_waiting.pop_front();
    // Only line entries count toward the bound, so speaking a summary frees no room.
    if (next.leftOut == 0)
        --m_waitingLines;
    m_speaking = true;
    m_speaker.say(next.leftOut == 0 ? next.text : summary(next.leftOut));
}

void SpeechQueue::finished()
{
    speakNext();
}

} // namespace lanthorn
