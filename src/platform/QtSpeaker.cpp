#include "platform/QtSpeaker.h"

#include "core/Clock.h"

#include <QLocale>
#include <QTextToSpeech>

namespace lanthorn {

namespace {
/// An utterance the engine has not begun by then is taken as ended, so that a speech service
/// that stopped answering never holds up what waits.
constexpr qint64 kStartWaitMs = 5000;
} // namespace

QtSpeaker::QtSpeaker(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
}

QtSpeaker::~QtSpeaker() = default;

bool QtSpeaker::available() const
{
    return !QTextToSpeech::availableEngines().isEmpty();
}

void QtSpeaker::say(const QString& text)
{
    if (!m_engine) {
        m_engine = std::make_unique<QTextToSpeech>();
        // Without a language of its own (the "C" locale) the engine takes its first voice,
        // which may speak any language; English reads a world's text best then.
        if (m_engine->locale().language() == QLocale::C)
            m_engine->setLocale(QLocale(QLocale::English));
        connect(m_engine.get(), &QTextToSpeech::stateChanged, this,
            [this](QTextToSpeech::State state) { stateChanged(int(state)); });
    }
    // The end of an utterance cut off by this one is reported before this one begins; only an
    // end after a beginning counts.
    m_active = true;
    m_started = false;
    m_watchdog = m_clock.callAfter(kStartWaitMs, [this] {
        if (m_active && !m_started)
            ended();
    });
    m_engine->say(text);
}

void QtSpeaker::stop()
{
    m_active = false;
    m_watchdog.reset();
    if (m_engine)
        m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
}

void QtSpeaker::stateChanged(int state)
{
    if (!m_active)
        return;
    if (state == QTextToSpeech::Speaking) {
        m_started = true;
        m_watchdog.reset();
    } else if ((state == QTextToSpeech::Ready && m_started) || state == QTextToSpeech::Error) {
        ended();
    }
}

void QtSpeaker::ended()
{
    m_active = false;
    m_watchdog.reset();
    if (finished)
        finished();
}

} // namespace lanthorn
