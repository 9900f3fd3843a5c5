#pragma once

#include "core/Speaker.h"

#include <QStringList>

namespace lanthorn::testing {

/// A speaker that records what it was asked to say, in order, and ends an utterance only when
/// a test says so (as the real one ends it later, from the event loop).
class RecordingSpeaker : public Speaker {
public:
    bool available() const override { return true; }
    void say(const QString& text) override
    {
        said.append(text);
        speaking = true;
    }
    void stop() override
    {
        if (speaking)
            ++stops;
        speaking = false;
    }

    /// The utterance being said ends by itself.
    void finish()
    {
        if (!speaking)
            return;
        speaking = false;
        if (finished)
            finished();
    }
    /// Lets every utterance end, the ones that follow included; returns what was said.
    QStringList finishAll()
    {
        while (speaking)
            finish();
        return said;
    }

    QStringList said;
    bool speaking = false;
    int stops = 0; // utterances cut off
};

} // namespace lanthorn::testing
