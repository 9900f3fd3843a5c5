#pragma once

#include <QString>
#include <functional>

namespace lanthorn {

/// The voice of the program: the platform's text-to-speech service. One utterance at a time;
/// whoever speaks through it keeps the queue. Tests put in one that records what it was asked
/// to say.
class Speaker {
public:
    virtual ~Speaker() = default;

    /// Whether anything can be heard: false where the machine has no speech service.
    virtual bool available() const = 0;
    /// Starts speaking the text; an utterance still running is cut off.
    virtual void say(const QString& text) = 0;
    /// Stops speaking at once. `finished` is not called for the utterance stopped.
    virtual void stop() = 0;

    /// Called, from the event loop, when an utterance ended by itself.
    std::function<void()> finished;
};

/// A speaker for machines without speech: says nothing and tells so.
class SilentSpeaker : public Speaker {
public:
    bool available() const override { return false; }
    void say(const QString&) override { }
    void stop() override { }
};

} // namespace lanthorn
