#pragma once

#include "core/ProgramState.h"
#include "incoming/PatternList.h"
#include "incoming/ShownTextListener.h"
#include "speech/SpeechQueue.h"

#include <QHash>
#include <QString>
#include <deque>

namespace lanthorn {

class Program;
class Speaker;

/// What the program says aloud while speech is on: the lines of the current world as they are
/// shown (after the gags), the pages and chat lines of the worlds in the background with the
/// world's name first, and the program's own messages, all in the order they came. Lines that
/// match a speech filter, and everything from a site set to silent, are shown but never spoken.
///
/// The player's speech keys work whenever a voice is available: stop, repeat the last thing
/// said, review the current world's lines one by one (the lines collected while speech was on,
/// filtered ones left out; a world made current again starts at its newest line), and which
/// worlds have new activity.
class SpeechOutput : public ShownTextListener {
public:
    /// Lines of each world kept for review.
    static constexpr int kReviewLines = 500;

    /// Hears the program's own messages from now on (Program::announce).
    SpeechOutput(Program& program, Speaker& speaker);
    ~SpeechOutput() override;
    SpeechOutput(const SpeechOutput&) = delete;
    SpeechOutput& operator=(const SpeechOutput&) = delete;

    /// The "Speak Incoming Text" switch; what a screen-reader query of the world is answered with.
    bool isOn() const { return m_state.SpeechOn; }
    /// Switching off stops speaking at once.
    void setOn(bool on);
    /// Whether the machine has a voice at all.
    bool available() const;

    bool listening() const override { return m_state.SpeechOn; }
    void unitShown(int slot, const QByteArray& plain) override;

    /// A message of the program itself (a message box, a notice): spoken in turn while speech is on.
    void announce(const QString& text);

    /// Says the text at once, whether speech is on or not (the answer to something the player did).
    void sayNow(const QString& text);

    // The speech keys.
    void StopSpeaking();
    void RepeatLastLine();
    void ReviewBack();
    void ReviewForward();
    void SayActivity();

    /// A world slot was released: its lines are forgotten.
    void forgetWorld(int slot);

    const SpeechQueue& queue() const { return m_queue; }

private:
    struct Review {
        std::deque<QString> lines;
        qint64 first = 0; // number of the oldest line kept
        qint64 cursor = -1; // number of the line reviewed last; -1: review starts at the newest
    };

    void line(int slot, const QByteArray& plain, bool current);
    bool filtered(const QByteArray& plain);
    void say(const QString& text);
    void reviewAt(Review& review, qint64 number);
    Review& currentReview();

    Program& m_program;
    ProgramState& m_state;
    Speaker& m_speaker;
    SpeechQueue m_queue;
    QHash<int, Review> m_reviews;
    int m_reviewWorld = -1; // the world reviewed last: another world's review starts at its newest line
    QString m_last;
    QList<PatternEntry> m_filterSource;
    PatternList m_filters;
};

} // namespace lanthorn
