#pragma once

#include "core/Speaker.h"

namespace lanthorn::bench {

/// A voice that is there but never finishes a sentence, as a real one falls behind a flood:
/// what is asked of it is only counted, so the speech output's own cost is what is measured.
class BenchSpeaker : public Speaker {
public:
    bool available() const override { return true; }
    void say(const QString&) override { ++utterances; }
    void stop() override { }
    long utterances = 0;
};

} // namespace lanthorn::bench
