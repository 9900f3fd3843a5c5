#pragma once

#include "BenchSpeaker.h"
#include "core/CoreServices.h"

namespace lanthorn::bench {

/// Core services for benchmarks without windows: every box answers with its default button and
/// the beep is silent.
class QuietCoreServices : public CoreServices {
public:
    int messageBox(const MessageBoxRequest& request) override { return request.defaultButton; }
    void beep() override { }
    Clock& clock() override { return m_clock; }
    Speaker& speaker() override { return m_speaker; }

private:
    SystemClock m_clock;
    BenchSpeaker m_speaker;
};

} // namespace lanthorn::bench
