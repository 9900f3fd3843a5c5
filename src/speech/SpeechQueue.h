#pragma once

#include <QString>
#include <deque>

namespace lanthorn {

class Speaker;

/// The utterances waiting for the speaker, spoken one after another in the order they were
/// given. A burst that would leave more than `bound` lines waiting is not read out line by
/// line: the lines beyond the bound are counted, and where they would have been the player
/// hears "N more lines" once, so speech never falls minutes behind the world.
class SpeechQueue {
public:
    static constexpr int kDefaultBound = 50;

    explicit SpeechQueue(Speaker& speaker, int bound = kDefaultBound);
    ~SpeechQueue();
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    /// Speaks the text after everything that waits.
    void enqueue(const QString& text);
    /// Cuts off what is being said and speaks the text at once; what waits follows it.
    void interrupt(const QString& text);
    /// Stops speaking and forgets everything that waits.
    void clear();

    /// Lines waiting (a summary counts as one).
    int waiting() const { return int(m_waiting.size()); }
    bool speaking() const { return m_speaking; }

    /// The words of the summary that stands for `lines` lines left out.
    static QString summary(int lines);

private:
    struct Entry {
        QString text;
        int leftOut = 0; // more than 0: the summary of that many lines
    };

    void speakNext();
    void finished();

    Speaker& m_speaker;
    const int m_bound;
    std::deque<Entry> m_waiting;
    int m_waitingLines = 0; // entries that are lines, not summaries
    bool m_speaking = false;
};

} // namespace lanthorn
