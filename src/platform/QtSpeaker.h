#pragma once

#include "core/Speaker.h"

#include <QObject>
#include <memory>

class QTextToSpeech;

namespace lanthorn {

class Clock;
class PendingCall;

/// The speaker of the running program: Qt's text-to-speech on the desktop's speech service
/// (speech-dispatcher on Linux, the service screen readers use). The engine is started the
/// first time something is said.
class QtSpeaker : public QObject, public Speaker {
    Q_OBJECT
public:
    explicit QtSpeaker(Clock& clock, QObject* parent = nullptr);
    ~QtSpeaker() override;

    bool available() const override;
    void say(const QString& text) override;
    void stop() override;

private:
    void stateChanged(int state);
    void ended();

    Clock& m_clock;
    std::unique_ptr<QTextToSpeech> m_engine;
    bool m_active = false; // an utterance was asked for and has not ended
    bool m_started = false; // the engine said it began speaking it
    std::unique_ptr<PendingCall> m_watchdog;
};

} // namespace lanthorn
